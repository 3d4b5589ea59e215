// step, impulse, burst: the time-response window's curves as CSV t_s,vo (a
// unit step, a unit-area impulse, a burst of amplitude 1 at fo from t = 0),
// over the window's default span or --span, with --points samples; poles:
// the poles and zero of H(s) in rad/s with w0, Q and whether the circuit is
// stable. With --gbw or --a0, the circuit with the real amplifier.
#include "cli.h"

#include "curvecsv.h"
#include "poles.h"
#include "timeresponse.h"

#include <cmath>

namespace vorquel::cli {

namespace {

// These options are separate constants so that the tables below can share them and the readers can
// pass them by name, whatever their position in a table.
constexpr Option CyclesOption{"cycles", OptionKind::Value, "", "N, i cicli del treno d'onda (predefinito 10)"};
constexpr Option SpanOption{"span", OptionKind::Value, "s",
                            "l'intervallo di tempo (predefinito 10 Q/fo, con il treno d'onda in pi\u00F9)"};
constexpr Option PointsOption{"points", OptionKind::Value, "", "i campioni da 0 all'intervallo (predefinito 2001)"};

constexpr Option ResponseOptions[] = {
    CircuitOptions[0], CircuitOptions[1], CircuitOptions[2], CircuitOptions[3], GbwOption, A0Option,
    SpanOption,        PointsOption,
};
// Differs from ResponseOptions only by CyclesOption, which response() reads for a burst alone.
constexpr Option BurstOptions[] = {
    CircuitOptions[0], CircuitOptions[1], CircuitOptions[2], CircuitOptions[3], GbwOption, A0Option,
    CyclesOption,      SpanOption,        PointsOption,
};
constexpr Option PoleOptions[] = {
    CircuitOptions[0], CircuitOptions[1], CircuitOptions[2], CircuitOptions[3], GbwOption, A0Option,
};

// The circuit and, when asked, the real amplifier.
bool readCircuit(Invocation& in, Circuit& circuit, Amplifier& amplifier)
{
    // Both outputs are set only when this returns true; on false the caller must return
    // in.failure() without using them.
    AmplifierChoice choice;
    if (!in.circuit(circuit) || !ReadAmplifier(in, choice))
        return false;
    amplifier = choice.on ? Amplifier{choice.gbw, choice.a0} : IdealAmplifier;
    return true;
}

// A whole number from low to high, or the default when not given.
bool readCount(Invocation& in, const Option& option, int low, int high, std::string_view message, int& out)
{
    // When the option is absent, out is left as it was, so the default is whatever the caller put
    // there: here the initial values of TimeSettings.
    std::optional<double> typed;
    if (!in.value(option, typed))
        return false;
    if (!typed)
        return true;
    // The range is tested first, which rules out NaN and infinity and keeps the cast to int within
    // bounds. The floor test then refuses fractions: with limits 2 and 2001, 2.5 is refused and 3
    // becomes 3.
    if (!(*typed >= low && *typed <= high) || *typed != std::floor(*typed)) {
        in.refuse(message);
        return false;
    }
    out = int(*typed);
    return true;
}

// The common path of step, impulse and burst: read the circuit and settings, derive H(s) and its
// poles, fill in the span, compute the samples, then write them. Everything that can be refused is
// settled before the writer exists.
int response(Invocation& in, TimeInput input)
{
    Circuit circuit;
    Amplifier amplifier;
    if (!readCircuit(in, circuit, amplifier))
        return in.failure();
    TimeSettings settings;
    settings.input = input;
    // The order of the && matters: for a step or an impulse the cycles are never read, as those
    // commands do not offer the option.
    if ((input == TimeInput::Burst && !readCount(in, CyclesOption, 1, MaxCycles, msg::Cycles, settings.cycles))
        || !readCount(in, PointsOption, 2, MaxTimePoints, msg::TimePoints, settings.points))
        return in.failure();
    std::optional<double> span;
    if (!in.value(SpanOption, span))
        return in.failure();
    // An infinite span is greater than zero, so it needs the separate isfinite test; NaN already
    // fails the comparison.
    if (span && !(*span > 0 && std::isfinite(*span)))
        return in.refuse(msg::Span);

    const Transfer h = CircuitTransfer(EqualParts(circuit), amplifier);
    const PoleZero pz = PolesAndZeros(h);
    // The frequency and the cycles must be set before the next line, because DefaultSpan takes
    // both. A typed span bypasses that calculation.
    settings.frequency = BurstFrequency(circuit, amplifier);
    settings.span = span ? *span : DefaultSpan(pz, input, settings.frequency, settings.cycles);
    const TimeResponse r = ComputeTimeResponse(h, settings);
    // Two failures have their own messages; the last test catches every other status, so only an
    // Ok response reaches the writer.
    if (r.status == TimeResponse::Overflow)
        return in.refuse(msg::TimeOverflow);
    if (r.status == TimeResponse::InvalidSettings)
        return in.refuse(msg::SpanTooLong);
    if (r.status != TimeResponse::Ok)
        return in.refuse("Il grafico \u00E8 vuoto: questo circuito non ha una risposta da disegnare.");
    CsvWriter writer(in.stdoutSink());
    const std::atomic<bool> never{false};
    // finish() is called only if the rows were written, and finishOutput turns the combined
    // outcome into the exit value.
    return in.finishOutput(WriteTimeCsv(writer, r, never) && writer.finish());
}

// The Command entries take a function with the invocation as its only argument, so each input kind
// gets a thin wrapper.
int step(Invocation& in)
{
    return response(in, TimeInput::Step);
}
int impulse(Invocation& in)
{
    return response(in, TimeInput::Impulse);
}
int burst(Invocation& in)
{
    return response(in, TimeInput::Burst);
}

int poles(Invocation& in)
{
    Circuit circuit;
    Amplifier amplifier;
    if (!readCircuit(in, circuit, amplifier))
        return in.failure();
    const PoleZero pz = PolesAndZeros(EqualParts(circuit), amplifier);
    // The validity test comes first because w0, Q and the lists are meaningful only for a valid
    // result.
    if (!pz.valid)
        return in.refuse("Con questi valori il circuito non ha poli da calcolare.");
    // JSON has no complex numbers, so each root becomes a pair of real and imaginary parts:
    // -500+3000j is written as [-500, 3000]. Starting from Json::array() makes an empty list come
    // out as [].
    const auto points = [](const std::vector<std::complex<double>>& list) {
        Json out = Json::array();
        for (const auto& s : list)
            out.push_back({s.real(), s.imag()});
        return out;
    };
    return in.emit(
        {{"poles", points(pz.poles)}, {"zeros", points(pz.zeros)}, {"w0_rad_s", pz.w0}, {"Q", pz.Q}, {"stable", pz.stable}});
}

} // namespace

// One declaration gives all four commands external linkage; a fifth would have to be added here as
// well as defined below.
extern const Command StepCommand, ImpulseCommand, BurstCommand, PolesCommand;
const Command StepCommand{"step", "la risposta al gradino unitario, in CSV t_s,vo", Output::Csv, ResponseOptions, step};
const Command ImpulseCommand{"impulse", "la risposta all'impulso di area unitaria, in CSV t_s,vo", Output::Csv,
                             ResponseOptions, impulse};
const Command BurstCommand{"burst", "la risposta a un treno d'onda di ampiezza 1 a fo, in CSV t_s,vo", Output::Csv,
                           BurstOptions, burst};
const Command PolesCommand{"poles", "i poli e lo zero di H(s) in rad/s, con w0, Q e la stabilit\u00E0", Output::Json,
                           PoleOptions, poles};

} // namespace vorquel::cli
