/*
 * Writes a circuit as an ngspice netlist and reads back what the simulator produces. SpiceNetlist
 * puts together source, filter, amplifier, analysis and a control block that saves the result with
 * wrdata. ReadSpiceData takes the three columns of an AC run and ReadSpiceWave the two of a
 * transient one, so the readers and the wrdata line must change together. SpicePointCount likewise
 * repeats the arithmetic of the .ac line. FirstSpiceError picks a short message out of the
 * simulator's output.
 */
#include "netlist.h"

#include "csv.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>

namespace vorquel {

namespace {

std::string number(double x)
{
    // A netlist takes no empty value: a non-finite one is written as 0 and
    // ngspice refuses the circuit rather than read a command.
    const std::string text = CsvNumber(x);
    return text.empty() ? "0" : text;
}

// The name is placed unquoted in a wrdata command, where a blank or line break would end it and
// start something else. Separators are refused too, so the name cannot hold a path. The cast is
// needed because isalnum is undefined for negative char values.
bool safeFileName(std::string_view name)
{
    if (name.empty() || name.front() == '.' || name.front() == '-')
        return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-'))
            return false;
    return true;
}

std::string transientSource(const TransientAnalysis& tran)
{
    switch (tran.input) {
    case TimeInput::Step:
        // A ramp from 0 to 1 V over the edge; PWL holds its last value, so the step stays at 1.
        return "V1 vi 0 PWL(0 0 " + number(tran.edge) + " 1)\n";
    case TimeInput::Impulse:
        // A triangle of unit area, standing in for an impulse: with an edge of 1e-6 s it peaks at
        // 2e6 V after 0.5e-6 s, and half of base times height is 1.
        return "V1 vi 0 PWL(0 0 " + number(tran.edge / 2) + " " + number(2 / tran.edge) + " " + number(tran.edge) +
               " 0)\n";
    case TimeInput::Burst:
        break;
    }
    const std::string f = number(tran.frequency);
    // Two sources in series make the burst: VB starts an opposite sine after the wanted cycles and
    // cancels V1 from then on. For 10 cycles at 1000 Hz its delay is 0.01 s. The cancelling needs
    // a whole number of cycles, so that both sines are at phase zero there.
    return "V1 vi vb SIN(0 1 " + f + " 0 0 0)\nVB vb 0 SIN(0 -1 " + f + " " + number(tran.cycles / tran.frequency) +
           " 0 0)\n";
}

// The leading numbers of a line, up to `count`, when the line holds exactly
// that many and each is finite.
bool readNumbers(std::string_view line, double* values, int count)
{
    int read = 0;
    const char* p = line.data();
    const char* const last = line.data() + line.size();
    const auto blanks = [&] {
        while (p != last && (*p == ' ' || *p == '\t' || *p == '\r'))
            ++p;
    };
    while (read < count) {
        blanks();
        const auto res = std::from_chars(p, last, values[read]);
        // from_chars skips no blanks and stops at the first foreign character, so a heading fails
        // here. On failure, values may already be partly written.
        if (res.ec != std::errc() || !std::isfinite(values[read]))
            return false;
        p = res.ptr;
        ++read;
    }
    blanks();
    // Anything left over rejects the line, so a three-column line is not taken for a two-column
    // one.
    return p == last;
}

// Each line of text in turn.
template <class Line>
void forEachLine(std::string_view text, Line line)
{
    while (!text.empty()) {
        const auto end = text.find('\n');
        line(text.substr(0, end));
        // A final line break leaves an empty rest and ends the loop, so no extra empty line is
        // passed on.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
}

} // namespace

std::string SpiceNetlist(const Circuit& circuit, double fo, const std::optional<Amplifier>& amplifier,
                         const NetlistOptions& options)
{
    const std::string R = number(circuit.R);
    const std::string C = number(circuit.C);
    // A file name that is refused is replaced by the default one, without an error.
    const std::string data = safeFileName(options.dataFile) ? options.dataFile : NetlistOptions{}.dataFile;
    const int points = options.pointsPerDecade > 0 ? options.pointsPerDecade : 200;
    // The amplifier is ideal only when both a0 and gbw are infinite. With one of them finite the
    // one-pole model is used and the element for the infinite one is left out.
    const bool real = amplifier && !(std::isinf(amplifier->a0) && std::isinf(amplifier->gbw));

    std::string n;
    // SPICE takes the first line as the title, so this has to stay ahead of every element.
    n += "* Vorquel: filtro attivo passa banda del secondo ordine a retroazione positiva\n";
    // With an AC amplitude of 1, the voltage at vo is the gain itself and needs no division by the
    // input.
    n += options.transient ? transientSource(*options.transient) : "V1 vi 0 DC 0 AC 1\n";
    n += "R1 vi n1 " + R + "\n";
    n += "C1 n1 0 " + C + "\n";
    n += "C2 n1 n2 " + C + "\n";
    n += "R2 n2 0 " + R + "\n";
    n += "R3 vo n1 " + R + "\n";
    // RB = 0 (K = 1) is a wire: a 0 V source in its place.
    n += circuit.RB == 0 ? "VRB vo ninv 0\n" : "RB vo ninv " + number(circuit.RB) + "\n";
    n += "RA ninv 0 " + number(circuit.RA) + "\n";
    if (real) {
        // The current (n2 - ninv) x 1 S into RP || CP gives
        // A0 / (1 + s A0 CP) with RP = A0 and CP = 1 / (2 Pi GBW).
        n += "* operazionale reale a un polo: A0 " + number(amplifier->a0) + ", GBW " + number(amplifier->gbw) +
             " Hz\n";
        n += "GA 0 np n2 ninv 1\n";
        if (!std::isinf(amplifier->a0))
            n += "RP np 0 " + number(amplifier->a0) + "\n";
        // For A0 = 1e5 and GBW = 1e6 Hz, CP is about 1.59e-7 F; with RP = 1e5 ohm the pole falls
        // at 10 Hz, which is GBW / A0.
        if (!std::isinf(amplifier->gbw))
            n += "CP np 0 " + number(1 / (2 * std::numbers::pi * amplifier->gbw)) + "\n";
        // A unity-gain source copies np to vo, so the current drawn by R3 and RB does not load RP
        // and CP.
        n += "EO vo 0 np 0 1\n";
    } else {
        n += "E1 vo 0 n2 ninv " + number(options.openLoopGain) + "\n";
    }
    if (const auto& tran = options.transient) {
        // Tight tolerances: the trapezoidal rule's phase lag, about
        // (w h)^2 / 12 a radian per radian, is what remains with steps h
        // below a 2000th of a period.
        n += ".options reltol=1e-8 abstol=1e-15 vntol=1e-12 method=trap\n";
        // The step is given twice: first as the output step, last as the upper limit on the
        // simulator's internal step.
        n += ".tran " + number(tran->maxStep) + " " + number(tran->span) + " 0 " + number(tran->maxStep) + "\n";
    } else {
        // Two decades on each side of fo: 10 Hz to 100 kHz for fo = 1000. The sweep is
        // logarithmic, so fo must be above zero.
        n += ".ac dec " + std::to_string(points) + " " + number(fo / 100) + " " + number(100 * fo) + "\n";
    }
    n += ".control\n";
    // Writes the scale column once instead of before each vector, which gives the three or two
    // columns the readers expect.
    n += "set wr_singlescale\n";
    n += "option numdgt=15\n";
    n += "run\n";
    n += "wrdata " + data + (options.transient ? " v(vo)\n" : " vm(vo) vp(vo)\n");
    n += "quit\n";
    n += ".endc\n";
    n += ".end\n";
    return n;
}

std::string SpiceNetlist(const Circuit& circuit, double fo, const NetlistOptions& options)
{
    // openLoopGain serves both ways: as the A0 of the one-pole model when a gain-bandwidth is set,
    // otherwise as the gain of the single source E1.
    if (options.gainBandwidth > 0)
        return SpiceNetlist(circuit, fo, Amplifier{options.gainBandwidth, options.openLoopGain}, options);
    return SpiceNetlist(circuit, fo, std::nullopt, options);
}

std::vector<SpicePoint> ReadSpiceData(std::string_view text)
{
    std::vector<SpicePoint> points;
    forEachLine(text, [&points](std::string_view line) {
        double v[3];
        if (readNumbers(line, v, 3))
            points.push_back({v[0], v[1], v[2] * 180 / std::numbers::pi});
    });
    return points;
}

std::vector<SpiceSample> ReadSpiceWave(std::string_view text)
{
    std::vector<SpiceSample> samples;
    forEachLine(text, [&samples](std::string_view line) {
        double v[2];
        if (readNumbers(line, v, 2))
            samples.push_back({v[0], v[1]});
    });
    return samples;
}

std::size_t SpicePointCount(const NetlistOptions& options)
{
    const int points = options.pointsPerDecade > 0 ? options.pointsPerDecade : 200;
    // The .ac sweep spans four decades with both ends included: 200 points per decade make 801.
    // The fallback to 200 must match the one in SpiceNetlist.
    return 4 * static_cast<std::size_t>(points) + 1;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes)
{
    // Besides saving work, this guarantees that text[end] below is a valid index.
    if (text.size() <= maxBytes)
        return text;
    std::size_t end = maxBytes;
    // 10xxxxxx continues a character begun before it.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

std::string FirstSpiceError(std::string_view output)
{
    // Takes one line off the front of output and trims its blanks. It changes output itself, so
    // the search for a detail line goes on where the outer loop stopped.
    const auto nextLine = [&output] {
        const auto end = output.find('\n');
        std::string_view line = output.substr(0, end);
        output = end == std::string_view::npos ? std::string_view() : output.substr(end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        return line;
    };
    while (!output.empty()) {
        const std::string_view line = nextLine();
        // The words are matched anywhere in the line and with their case, in these three spellings
        // only.
        for (std::string_view mark : {"Error", "error", "ERROR"}) {
            if (line.find(mark) == std::string_view::npos)
                continue;
            std::string found(line);
            // "Error on line 3 or its substitute:" names the line, which
            // ngspice gives on the next one.
            if (found.ends_with(':'))
                while (!output.empty())
                    if (const std::string_view detail = nextLine(); !detail.empty()) {
                        // The first line that is not blank completes the message; if none follows,
                        // the line ending in a colon is returned alone.
                        found += ' ';
                        found += detail;
                        break;
                    }
            return std::string(Utf8Prefix(found, 300));
        }
    }
    return {};
}

} // namespace vorquel
