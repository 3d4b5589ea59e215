#include "tolerancetexts.h"

#include "engineering.h"
#include "numtext.h"
#include "translate.h"

namespace vorquel {

using numtext::Fill;
using numtext::Tr;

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

std::string ToleranceOf(Part part)
{
    switch (part) {
    case Part::R1:
    case Part::R2:
    case Part::R3:
        return Tr("vorquel", "R1, R2 e R3");
    case Part::C1:
    case Part::C2:
        return Tr("vorquel", "C1 e C2");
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
    //: A share in per cent with its Italian article; a language without
    //: articles keeps the number and the sign alone.
    if (whole == "0")
        return Fill(Tr("vorquel", "lo %1 %"), {number});
    if (whole == "1" || whole == "11" || whole[0] == '8')
        return Fill(Tr("vorquel", "l'%1 %"), {number});
    return Fill(Tr("vorquel", "il %1 %"), {number});
}

std::string WindowCentreText(const ToleranceResult& r, std::string_view separator)
{
    const std::string fo = ShortNumber(r.windowFo, separator);
    const std::string B = ShortNumber(r.windowB, separator);
    if (r.windowOnTargets)
        return Fill(Tr("vorquel", "Finestra centrata su fo = %1 Hz, B = %2 Hz del progetto"), {fo, B});
    return Fill(Tr("vorquel", "Finestra centrata su fo = %1 Hz, B = %2 Hz del circuito nominale"), {fo, B});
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
    const std::string share =
        Fill(Tr("vorquel", "Oscilla %1 dei circuiti (a1 ≤ 0)."), {PercentWithArticle(r.unstableShare, separator)});
    // The parts named in order of effect, each with the share that would
    // still oscillate were it exact.
    std::string named;
    int count = 0;
    for (const OscillationCause& c : r.causes) {
        if (count == 3 || !(c.unstableShare < r.unstableShare))
            break;
        const std::string name(PartName(c.part));
        const bool none = c.unstableShare == 0;
        const std::string remains = none ? std::string() : PercentWithArticle(c.unstableShare, separator);
        //: The first part named: "Con C1 esatto oscillerebbe il 4,91 %"; the
        //: others follow as ", con C2 il 5,15 %".
        if (count == 0)
            named = none ? Fill(Tr("vorquel", "Con %1 esatto non oscillerebbe nessuno"), {name})
                         : Fill(Tr("vorquel", "Con %1 esatto oscillerebbe %2"), {name, remains});
        else
            named += ", " + (none ? Fill(Tr("vorquel", "con %1 nessuno"), {name})
                                  : Fill(Tr("vorquel", "con %1 %2"), {name, remains}));
        ++count;
    }
    if (count == 0)
        return share + " " + Tr("vorquel", "Nessuna parte esatta da sola lo eviterebbe: riduci il guadagno K.");
    //: %1 the parts named above, %2 the parts whose tolerance to reduce.
    return share + " " +
           Fill(Tr("vorquel", "%1: riduci prima la tolleranza di %2."), {named, ToleranceOf(r.causes.front().part)});
}

} // namespace vorquel
