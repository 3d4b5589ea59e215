// sensitivity: the tolerance window's "Sensibilità" of a circuit: each
// part's relative sensitivities of fo, B and Q, dA/d ln x in dB, its share
// of the variance of fo and B under the tolerance settings, and the
// first-order sigma of fo and B.
#include "cli.h"
#include "tolerancesettings.h"

#include "sensitivity.h"

namespace vorquel::cli {

namespace {

constexpr Option Options[] = {
    CircuitOptions[0],   CircuitOptions[1],   CircuitOptions[2],   CircuitOptions[3],
    ToleranceOptions[0], ToleranceOptions[1], ToleranceOptions[2], ToleranceOptions[3], ToleranceOptions[4],
};

int run(Invocation& in)
{
    ToleranceSettings s;
    if (!ReadToleranceCircuit(in, s))
        return in.failure();
    const Sensitivities sensitivity = Sensitivity(s.nominal);
    const VarianceShares shares = FirstOrderSpread(s.nominal, s.tolerance, s.spread);
    Json parts = Json::object();
    for (Part part : AllParts) {
        const PartSensitivity& x = sensitivity[part];
        const int i = static_cast<int>(part);
        parts[std::string(PartName(part))] = {{"fo", x.fo},           {"B", x.B},
                                              {"Q", x.Q},             {"A_dB", x.A},
                                              {"share_fo", shares.fo[i]}, {"share_B", shares.B[i]}};
    }
    return in.emit({{"parts", parts}, {"sigma_fo_Hz", shares.sigmaFo}, {"sigma_B_Hz", shares.sigmaB}});
}

} // namespace

extern const Command SensitivityCommand;
const Command SensitivityCommand{"sensitivity",
                                 "le sensibilit\u00E0 delle sette parti e le loro quote della dispersione di fo e B",
                                 Output::Json, Options, run};

} // namespace vorquel::cli
