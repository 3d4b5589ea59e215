/*
 * Writes a frequency sweep, Bode traces or a time response as CSV, a header and then one record
 * per sample. The three writers stop with false when cancel is set or the CsvWriter reports a
 * failure. None of them calls finish, so true means the records were accepted; the caller must
 * still call finish to hand over the last block and learn whether it was taken.
 */
#include "curvecsv.h"

#include "filter.h"
#include "sweep.h"

#include <cmath>
#include <vector>

namespace vorquel {

bool WriteSweepCsv(CsvWriter& writer, const Circuit& circuit, double step, std::size_t last,
                   const std::atomic<bool>& cancel)
{
    // The samples again, as the graph command computes them.
    std::vector<double> gain, phase;
    SweepResponse(step, circuit.C, circuit.R, circuit.K(), last, last + 1, gain, phase);
    const std::vector<double> frequency = SweepFrequencies(step, last);
    if (!writer.header({"f_Hz", "modulo", "fase_gradi"}))
        return false;
    // The bound is inclusive, giving last + 1 records, so all three vectors must hold at least
    // last + 1 values.
    for (std::size_t i = 0; i <= last; ++i) {
        // The flag is read at sample 0 and then every 4096 samples, so a cancel set beforehand
        // leaves just the header.
        if (i % 4096 == 0 && cancel)
            return false;
        if (!writer.row({frequency[i], gain[i], phase[i]}))
            return false;
    }
    return true;
}

bool WriteBodeCsv(CsvWriter& writer, const BodeTrace& ideal, const BodeTrace* real, const std::atomic<bool>& cancel)
{
    const bool ok = real ? writer.header({"f_Hz", "modulo_dB", "fase_gradi", "reale_dB", "reale_fase_gradi"})
                         : writer.header({"f_Hz", "modulo_dB", "fase_gradi"});
    if (!ok)
        return false;
    const double none = std::nan("");
    const auto at = [none](const BodeTrace& trace, const std::vector<double>& values, std::size_t i) {
        // NaN becomes an empty field in CsvNumber, so an unstable trace keeps its columns and its
        // values are not read.
        return trace.stable ? values[i] : none;
    };
    const std::vector<double>& f = ideal.curve.f;
    // The ideal trace's frequencies drive both traces, so a stable real trace must be sampled on
    // the same grid.
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (i % 512 == 0 && cancel)
            return false;
        const bool written =
            real ? writer.row({f[i], at(ideal, ideal.curve.db, i), at(ideal, ideal.curve.phase, i),
                               at(*real, real->curve.db, i), at(*real, real->curve.phase, i)})
                 : writer.row({f[i], at(ideal, ideal.curve.db, i), at(ideal, ideal.curve.phase, i)});
        if (!written)
            return false;
    }
    return true;
}

bool WriteTimeCsv(CsvWriter& writer, const TimeResponse& response, const std::atomic<bool>& cancel)
{
    if (!writer.header({"t_s", "vo"}))
        return false;
    // vo is indexed by the length of t and must be at least as long.
    for (std::size_t i = 0; i < response.t.size(); ++i) {
        if (i % 4096 == 0 && cancel)
            return false;
        if (!writer.row({response.t[i], response.vo[i]}))
            return false;
    }
    return true;
}

} // namespace vorquel
