/*
 * Settles which op-amp a command computes with, and loads the library that named entries come
 * from. ReadOpAmp starts from the ideal amplifier and then follows one of two paths: the command
 * line when an op-amp option is typed, otherwise the choice kept in the design file. On the first
 * path a library entry is copied whole and single figures are then written over it; on the second,
 * fromDesign takes an entry by name or falls back to the stored GBW and A0. What neither path sets
 * keeps its ideal value. The library is read again at each call, so its messages can repeat.
 */
#include "opampchoice.h"

#include "amplifiermessages.h"
#include "amplifiers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace vorquel::cli {

namespace {

// PREFIX/bin/vorquel-cli (or the build tree's cli/vorquel-cli) finds
// PREFIX/share/vorquel (the build tree's share/vorquel).
std::string shippedPath()
{
    // The error_code overload reports a failed read instead of throwing, and the path is then
    // empty. Two parent_path steps drop the program's name and its directory: /usr/bin/vorquel-cli
    // leads to /usr/share/vorquel/amplifiers.json.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return (self.parent_path().parent_path() / "share" / "vorquel" / "amplifiers.json").string();
}

// Qt's AppConfigLocation for an application named Vorquel.
std::string userPath()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path base;
    // A variable that is set but empty counts as unset; otherwise the path would become relative
    // to the current directory.
    if (config && *config)
        base = config;
    else if (home && *home)
        base = std::filesystem::path(home) / ".config";
    else
        return {};
    return (base / "Vorquel" / "amplifiers.json").string();
}

} // namespace

std::vector<OpAmp> CliAmplifierLibrary()
{
    AmplifierLibrary library = LoadAmplifierLibrary(shippedPath(), ShippedAmplifiersText(), userPath());
    for (const std::string& message : library.messages) {
        // Messages go to stderr so that stdout carries only the command's own output.
        const std::string line = message + " Restano disponibili gli amplificatori forniti con Vorquel.\n";
        std::fputs(line.c_str(), stderr);
    }
    // The list is a member of a local object, which a plain return would copy; the move hands it
    // over instead.
    return std::move(library.amplifiers);
}

// The pointer leads into the design document and must not outlive it. Null also covers a design
// that failed to load, so callers that care must ask designFailed().
const SectionTexts* DesignAmplifier(Invocation& in)
{
    if (const DesignDocument* d = in.design())
        if (const auto it = d->sections.find("amplifier"); it != d->sections.end())
            return &it->second;
    return nullptr;
}

namespace {

// The Bode window's choice kept in a design file: its entry, else its GBW
// and A0 as typed, while "Amplificatore reale" was on.
bool fromDesign(Invocation& in, const SectionTexts& section, const std::vector<OpAmp>& library, OpAmp& out)
{
    const auto text = [&](const char* key) {
        const auto it = section.find(key);
        return it != section.end() ? it->second : std::string();
    };
    // Success with out untouched: the caller has already set it to the ideal amplifier. A missing
    // key reads as an empty string and ends here too.
    if (text("reale") != "1")
        return true;
    for (const OpAmp& entry : library)
        if (entry.name == text("amplificatore")) {
            out = entry;
            return true;
        }
    // Reached when no library entry has the stored name. Both fields are read before out changes,
    // so a refused one leaves it ideal.
    double gbw = 0, a0 = 0;
    const Field gbwField{"gbw", 0, &msg::Gbw, msg::GbwNegative};
    const Field a0Field{"a0", 0, &msg::A0, msg::A0Negative};
    if (!in.fieldFrom(gbwField, text("gbw"), gbw) || !in.fieldFrom(a0Field, text("a0"), a0))
        return false;
    out.name = "Personalizzato";
    out.gbw = gbw;
    out.a0 = a0;
    return true;
}

} // namespace

bool ReadOpAmp(Invocation& in, OpAmp& out)
{
    out = IdealOpAmp();
    bool typed = in.has("amplifier");
    for (const Option& option : AmplifierOptions)
        typed = typed || in.has(option.name);
    if (!typed) {
        // Any typed op-amp option sets the design's choice aside as a whole: --en 5 alone gives an
        // ideal amplifier with 5 nV/√Hz of noise, without the design's GBW.
        if (const SectionTexts* section = DesignAmplifier(in))
            return fromDesign(in, *section, CliAmplifierLibrary(), out);
        return !in.designFailed();
    }
    if (const std::optional<std::string> name = in.text("amplifier")) {
        const std::vector<OpAmp> library = CliAmplifierLibrary();
        const auto found = std::find_if(library.begin(), library.end(), [&](const OpAmp& a) { return a.name == *name; });
        if (found == library.end()) {
            in.refuse("L'amplificatore \"" + *name + "\" non \u00E8 nella libreria: vorquel-cli amplifiers li elenca.");
            return false;
        }
        out = *found;
    }
    // Each figure: its option, the factor from the option's unit to SI, and
    // whether 0 is allowed.
    const struct {
        const Option& option;
        double OpAmp::*member;
        double toSi;
        bool zeroAllowed;
    } figures[] = {
        {AmplifierOptions[1], &OpAmp::gbw, 1, false},         {AmplifierOptions[2], &OpAmp::a0, 1, false},
        {AmplifierOptions[3], &OpAmp::slewRate, 1e6, false},  {AmplifierOptions[4], &OpAmp::en, 1e-9, true},
        {AmplifierOptions[5], &OpAmp::in, 1e-12, true},       {AmplifierOptions[6], &OpAmp::railMargin, 1, true},
        {AmplifierOptions[7], &OpAmp::outputCurrent, 1e-3, false},
    };
    // Runs after the entry is copied, so a typed figure wins over the entry's. Options not given
    // are skipped and keep what out already holds.
    for (const auto& figure : figures) {
        std::optional<double> value;
        if (!in.value(figure.option, value))
            return false;
        if (!value)
            continue;
        // Tested after scaling, so a product that overflows is refused as well: a slew rate of
        // 1e305 V/µs times 1e6 is infinite. An ordinary 13 V/µs is stored as 1.3e7 V/s.
        const double si = *value * figure.toSi;
        if (!std::isfinite(si) || (figure.zeroAllowed ? !(si >= 0) : !(si > 0))) {
            in.usage(figure.option.name, figure.zeroAllowed ? "deve essere un numero da 0 in su"
                                                            : "deve essere un numero maggiore di zero");
            return false;
        }
        out.*figure.member = si;
    }
    return true;
}

} // namespace vorquel::cli
