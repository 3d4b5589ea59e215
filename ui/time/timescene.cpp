/*
 * Turns one circuit into everything the time-response plots display. Each setter stores its input
 * and, once a circuit is known, runs compute(), which rebuilds the poles, the locus, the board
 * cloud and the three responses together. The text methods work nothing out afresh: they put the
 * stored numbers into words with the scene's decimal separator. Settings and boards may arrive
 * before the circuit; they are kept and take effect with the first setCircuit().
 */
#include "timescene.h"

#include "engineering.h"
#include "filter.h"
#include "language.h"
#include "messages.h"

#include <cmath>

namespace vorquel::ui {

namespace {

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

TimeScene::TimeScene(std::string separator) : m_separator(std::move(separator)) {}

// m_hasCircuit goes up here and is never lowered, so from now on setSettings() and setBoards()
// recompute at once.
void TimeScene::setCircuit(const Circuit& circuit, const std::optional<Amplifier>& amplifier)
{
    m_circuit = circuit;
    m_amplifier = amplifier;
    m_hasCircuit = true;
    compute();
}

void TimeScene::setSettings(int cycles, std::optional<double> span)
{
    m_cycles = cycles;
    m_span = span;
    if (m_hasCircuit)
        compute();
}

void TimeScene::setBoards(const std::vector<Parts>& boards)
{
    // Keeps the first MaxBoards in the order given: of 5000 boards the first 2000 stay, of 300 all
    // of them.
    m_boardParts.assign(boards.begin(), boards.begin() + std::ptrdiff_t(std::min(boards.size(), MaxBoards)));
    if (m_hasCircuit)
        compute();
}

// Order matters: old results are emptied before the drawable test, so a circuit that fails it
// leaves no curves, locus or boards of the previous one behind the early return.
void TimeScene::compute()
{
    const Amplifier amplifier = m_amplifier.value_or(IdealAmplifier);
    m_parts = EqualParts(m_circuit);
    const Transfer h = CircuitTransfer(m_parts, amplifier);
    m_poles = PolesAndZeros(h);
    m_locus = {};
    m_boards.clear();
    m_boardCount = m_unstableBoards = 0;
    m_responses = {};
    for (CurveStore& store : m_curves)
        store.clear();
    // A NaN w0 fails the first comparison and an infinite one the second, so the code below works
    // with a positive, finite w0.
    m_drawable = m_poles.valid && m_poles.w0 > 0 && std::isfinite(m_poles.w0);
    if (!m_drawable)
        return;
    m_burstFrequency = BurstFrequency(m_circuit, amplifier);
    // The enumerator's value is the index into m_responses and m_curves, which hold three entries
    // each.
    for (TimeInput input : {TimeInput::Step, TimeInput::Impulse, TimeInput::Burst}) {
        TimeSettings settings;
        settings.input = input;
        settings.frequency = m_burstFrequency;
        settings.cycles = m_cycles;
        settings.points = Points;
        // A span set by the person is shared by the three plots; without one each input gets its
        // own default, worked out from the poles and the burst.
        settings.span = m_span.value_or(DefaultSpan(m_poles, input, m_burstFrequency, m_cycles));
        const TimeResponse& r = m_responses[std::size_t(input)] = ComputeTimeResponse(h, settings);
        CurveStore& store = m_curves[std::size_t(input)];
        store.addCurve(Qt::blue, Qt::SolidLine, 1.5);
        for (std::size_t i = 0; i < r.t.size(); ++i)
            store.append(QPointF(r.t[i], r.vo[i]));
    }
    m_locus = PoleLocus(m_parts, amplifier);
    for (const Parts& board : m_boardParts) {
        const PoleZero pz = PolesAndZeros(board, amplifier);
        // A board whose parts give no valid poles is left out of the count too, so boardCount()
        // can be lower than the number of boards kept.
        if (!pz.valid)
            continue;
        ++m_boardCount;
        m_unstableBoards += !pz.stable;
        // Each pole carries its board's verdict, not its own: one pole over the axis marks all the
        // poles of that board as unstable.
        for (const auto& pole : pz.poles)
            m_boards.push_back({pole, pz.stable});
    }
}

QString TimeScene::title(TimeInput input)
{
    switch (input) {
    case TimeInput::Step:
        return tr("Risposta al gradino unitario");
    case TimeInput::Impulse:
        return tr("Risposta all'impulso unitario");
    case TimeInput::Burst:
        // Leaves the switch for the return after it, so that every path returns a title.
        break;
    }
    return tr("Treno d'onda a fo");
}

QString TimeScene::poleZeroTitle()
{
    return tr("Poli e zeri");
}

QString TimeScene::timeText(double seconds) const
{
    return text(EngineeringText(seconds, "s", 4, m_separator));
}

QString TimeScene::rateText(double perSecond) const
{
    return text(SignificantText(perSecond, 4, m_separator)) + QString::fromUtf8(" s⁻¹");
}

// Writes a conjugate pair as one text: the sign of the imaginary part goes into ±, so -3+4j and
// -3-4j read the same. A pole counts as real only when its imaginary part is exactly 0. Hyphens in
// the real part become true minus signs.
QString TimeScene::poleText(std::complex<double> pole) const
{
    const QString re = text(SignificantText(pole.real(), 5, m_separator)).replace(QLatin1Char('-'), QChar(0x2212));
    if (pole.imag() == 0)
        return re + QStringLiteral(" rad/s");
    return re + QString::fromUtf8(" ± j ") + text(SignificantText(std::fabs(pole.imag()), 5, m_separator)) +
           QStringLiteral(" rad/s");
}

QString TimeScene::notice() const
{
    // Tested first, because without a circuit m_drawable is false as well and the less helpful
    // text would win.
    if (!m_hasCircuit)
        return tr("Nessun circuito: premi «Calcola Vo/Vi» nella finestra principale.");
    if (!m_drawable)
        return tr("nessuna risposta con questi valori");
    return {};
}

QStringList TimeScene::marks(TimeInput input) const
{
    const TimeResponse& r = response(input);
    QStringList lines;
    if (!m_drawable)
        return lines;
    // Added before the status is looked at, so the burst's plot names its cycles and frequency
    // even when the response overflowed.
    if (input == TimeInput::Burst)
        lines << tr("%n cicli a %1, ampiezza 1 V", nullptr, m_cycles)
                     .arg(text(EngineeringText(m_burstFrequency, "Hz", 4, m_separator)));
    if (r.status == TimeResponse::Overflow) {
        lines << tr("instabile: l'uscita esce da ogni scala entro questo intervallo");
        return lines;
    }
    if (r.status == TimeResponse::InvalidSettings) {
        lines << translated(msg::SpanTooLong);
        return lines;
    }
    if (r.status != TimeResponse::Ok)
        return lines;
    lines << tr("Picco: %1 V a %2").arg(text(SignificantText(r.peak, 4, m_separator)), timeText(r.peakTime));
    // An unstable response ends here, without tau or settling times. A positive growth rate means
    // a growing output; otherwise the poles are taken to lie on the imaginary axis.
    if (!r.stable) {
        if (r.growthRate > 0)
            lines << tr("instabile: l'uscita cresce come e^(σt), σ = %1").arg(rateText(r.growthRate));
        else
            lines << tr("instabile: poli sull'asse immaginario, l'oscillazione non si smorza");
        return lines;
    }
    lines << QString::fromUtf8("τ = 2Q/ω0 = %1").arg(timeText(r.tau));
    // A settling time that is not finite means the output did not settle within the span.
    const auto settling = [this](double t) {
        return std::isfinite(t) ? timeText(t) : tr("oltre l'intervallo mostrato");
    };
    lines << tr("Assestamento all'1 %: %1").arg(settling(r.settling1));
    lines << tr("Assestamento allo %1 %: %2")
                 .arg(text(SignificantText(0.1, 1, m_separator)), settling(r.settling01));
    return lines;
}

QStringList TimeScene::poleLines() const
{
    QStringList lines;
    if (!m_drawable)
        return lines;
    // One line for a conjugate pair, since only its upper pole passes; two real poles give two
    // lines.
    for (const auto& pole : m_poles.poles)
        if (pole.imag() >= 0)
            lines << tr("Polo: %1").arg(poleText(pole));
    lines << QStringLiteral("Zero: s = 0");
    const QString q = std::isfinite(m_poles.Q) ? text(SignificantText(m_poles.Q, 4, m_separator))
                                                : QString::fromUtf8("∞");
    const QString w0 = text(SignificantText(m_poles.w0, 5, m_separator));
    lines << (m_poles.stable ? QString::fromUtf8("ω0 = %1 rad/s, Q = %2").arg(w0, q)
                             : tr("ω0 = %1 rad/s, Q = %2 (instabile)").arg(w0, q));
    // A crossing K that is not finite means there is no crossing to report.
    if (std::isfinite(m_locus.crossingK))
        lines << tr("Al crescere di K i poli passano l'asse immaginario a K = %1 (ω = %2 rad/s)")
                     .arg(text(SignificantText(m_locus.crossingK, 6, m_separator)),
                          text(SignificantText(m_locus.crossingW, 5, m_separator)));
    if (m_boardCount > 0)
        lines << tr("Nuvola: %1 circuiti della prova di tolleranza, %2 instabili (in rosso)")
                     .arg(m_boardCount)
                     .arg(m_unstableBoards);
    return lines;
}

} // namespace vorquel::ui
