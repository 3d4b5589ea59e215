// design: "Calcola" from fo, B, R and RA; the fields checked in its order
// (RA, fo, B, R) with its messages.
#include "cli.h"

#include "performance.h"

namespace vorquel::cli {

namespace {

int run(Invocation& in)
{
    Invocation::Designed d;
    if (!in.designed(d))
        return in.failure();
    // K and Q of the designed circuit, as the standard values' ideal row has them.
    const Circuit designed{d.R, d.design.C, d.RA, d.design.RB};
    const Performance p = Analyse(designed.R, designed.C, designed.RA, designed.RB);
    return in.emit({{"C", d.design.C}, {"RB", d.design.RB}, {"A_dB", d.design.A}, {"K", designed.K()}, {"Q", p.Q},
                    {"D", d.design.D}});
}

} // namespace

extern const Command DesignCommand;
const Command DesignCommand{"design", "progetta il filtro (\"Calcola\"): C, RB, A, K, Q, D", Output::Json, DesignOptions, run};

} // namespace vorquel::cli
