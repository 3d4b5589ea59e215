// The CSV of the two response plots, as their windows export it and
// vorquel-cli writes it: the graph command's sweep (f_Hz,modulo,fase_gradi,
// samples 0 .. last at the accumulated step) and the Bode view's traces
// (f_Hz,modulo_dB,fase_gradi and, with a real amplifier,
// reale_dB,reale_fase_gradi; a trace that is not stable as empty fields).
// The time responses as t_s,vo, one record a sample. All go through a CsvWriter (csv.h) and stop early, false, once cancel is
// set or the writer's sink refuses a block.
#pragma once

#include "bode.h"
#include "circuit.h"
#include "csv.h"
#include "timeresponse.h"

#include <atomic>
#include <cstddef>

namespace vorquel {

bool WriteSweepCsv(CsvWriter& writer, const Circuit& circuit, double step, std::size_t last,
                   const std::atomic<bool>& cancel);

// real may be null: the ideal amplifier's columns only.
bool WriteBodeCsv(CsvWriter& writer, const BodeTrace& ideal, const BodeTrace* real, const std::atomic<bool>& cancel);

bool WriteTimeCsv(CsvWriter& writer, const TimeResponse& response, const std::atomic<bool>& cancel);

} // namespace vorquel
