// design: "Calcola" from fo, B, R and RA; the fields checked in its order
// (RA, fo, B, R) with its messages.
#include "cli.h"

#include "filter.h"
#include "performance.h"

namespace vorquel::cli {

namespace {

constexpr Option Options[] = {
    {"fo", OptionKind::Value, "Hz", "fo, la frequenza di centro banda"},
    {"bandwidth", OptionKind::Value, "Hz", "B, la larghezza di banda a -3 dB"},
    {"r", OptionKind::Value, "\u03A9", "R, le tre resistenze uguali"},
    {"ra", OptionKind::Value, "\u03A9", "RA, la resistenza verso massa dell'amplificatore"},
};

int run(Invocation& in)
{
    double RA = 0, fo = 0, B = 0, R = 0;
    if (!in.field(fields::DesignRA, RA) || !in.field(fields::Fo, fo) || !in.field(fields::Bandwidth, B)
        || !in.field(fields::DesignR, R))
        return in.failure();
    const Design d = DesignFilter(fo, B, R, RA);
    if (d.status == DesignStatus::BandTooWide)
        return in.refuse(msg::BandLimit);
    // K and Q of the designed circuit, as the standard values' ideal row has them.
    const Circuit designed{R, d.C, RA, d.RB};
    const Performance p = Analyse(designed.R, designed.C, designed.RA, designed.RB);
    return in.emit({{"C", d.C}, {"RB", d.RB}, {"A_dB", d.A}, {"K", designed.K()}, {"Q", p.Q}, {"D", d.D}});
}

} // namespace

extern const Command DesignCommand;
const Command DesignCommand{"design", "progetta il filtro (\"Calcola\"): C, RB, A, K, Q, D", Output::Json, Options, run};

} // namespace vorquel::cli
