#include "tolerancetexts.h"

#include "engineering.h"
#include "numtext.h"


namespace vorquel {

namespace {

// x to four significant digits without the zeros after the separator:
// 2000 -> "2000", 100 -> "100", 99.87 -> "99,87".
std::string ShortNumber(double x, std::string_view separator)
{
    std::string text = SignificantText(x, 4, separator);
    const std::size_t at = text.find(separator);
    if (at == std::string::npos || text.find('E') != std::string::npos)
        return text;
    while (text.back() == '0')
        text.pop_back();
    if (text.size() == at + separator.size())
        text.resize(at);
    return text;
}

std::string_view ToleranceOf(Part part)
{
    switch (part) {
    case Part::R1:
    case Part::R2:
    case Part::R3:
        return "R1, R2 e R3";
    case Part::C1:
    case Part::C2:
        return "C1 e C2";
    case Part::RA:
        return "RA";
    case Part::RB:
        return "RB";
    }
    return "";
}

} // namespace

std::string PercentWithArticle(double x, std::string_view separator)
{
    const std::string number = NumberFormat(x, "0.00", separator);
    // The article follows the number as it is read: uno, otto, undici,
    // ottanta... begin with a vowel, zero with a z; read from the digits
    // shown, which may have rounded up.
    const std::string whole = number.substr(0, number.find(separator));
    const char* article = "il ";
    if (whole == "0")
        article = "lo ";
    else if (whole == "1" || whole == "11" || whole[0] == '8')
        article = "l'";
    return article + number + " %";
}

std::string WindowCentreText(const ToleranceResult& r, std::string_view separator)
{
    return "Finestra centrata su fo = " + ShortNumber(r.windowFo, separator) + " Hz, B = " +
           ShortNumber(r.windowB, separator) + (r.windowOnTargets ? " Hz del progetto" : " Hz del circuito nominale");
}

std::string CircuitText(const Parts& p, std::string_view separator)
{
    const auto part = [&](const char* name, double value, const char* unit) {
        return std::string(name) + " = " + EngineeringText(value, unit, 4, separator);
    };
    if (p.R1 == p.R2 && p.R2 == p.R3 && p.C1 == p.C2)
        return part("R", p.R1, "Ω") + ", " + part("C", p.C1, "F") + ", " + part("RA", p.RA, "Ω") + ", " +
               part("RB", p.RB, "Ω");
    return part("R1", p.R1, "Ω") + ", " + part("R2", p.R2, "Ω") + ", " + part("R3", p.R3, "Ω") + ", " +
           part("C1", p.C1, "F") + ", " + part("C2", p.C2, "F") + ", " + part("RA", p.RA, "Ω") + ", " +
           part("RB", p.RB, "Ω");
}

std::string OscillationText(const ToleranceResult& r, std::string_view separator)
{
    if (r.stableRuns >= r.runs)
        return {};
    std::string text = "Oscilla " + PercentWithArticle(r.unstableShare, separator) + " dei circuiti (a1 ≤ 0).";
    std::string named;
    int count = 0;
    for (const OscillationCause& c : r.causes) {
        if (count == 3 || !(c.unstableShare < r.unstableShare))
            break;
        const std::string name(PartName(c.part));
        const std::string remains = c.unstableShare == 0 ? "non oscillerebbe nessuno"
                                                         : "oscillerebbe " + PercentWithArticle(c.unstableShare, separator);
        if (count == 0)
            named = " Con " + name + " esatto " + remains;
        else
            named += ", con " + name + " " + (c.unstableShare == 0 ? "nessuno" : PercentWithArticle(c.unstableShare, separator));
        ++count;
    }
    if (count == 0)
        return text + " Nessuna parte esatta da sola lo eviterebbe: riduci il guadagno K.";
    return text + named + ": riduci prima la tolleranza di " + std::string(ToleranceOf(r.causes.front().part)) + ".";
}

} // namespace vorquel
