/*
 * Holds the circuit, the optional amplifier and the visible range, and derives from them the
 * curves, scales and texts that the plot shows. A change of circuit or amplifier runs sweep(),
 * which computes traces, markers, the dB scale and the delay peaks. A change of view runs only
 * sweepView(), which resamples the curves. Both end in rebuildCurves(), which refills the stores.
 * The view is kept in decades relative to m_fo, so it stays centred in the same way when the
 * circuit changes. The queries and texts read this state, and many of them first check
 * m_hasCircuit or m_drawable.
 */
#include "bodescene.h"

#include "bodepaint.h"

#include "engineering.h"
#include "filter.h"
#include "numtext.h"

#include <algorithm>
#include <cmath>

namespace vorquel::ui {

namespace {

const QColor MagnitudeColor(0, 0, 0);
const QColor PhaseColor(255, 0, 0);
const QColor DelayColor(0, 120, 0);
// pin() takes the colour at the index of the new pin, so this table needs MaxPinned entries; a
// missing one would be an invalid QColor.
const QColor PinColors[BodeScene::MaxPinned] = {
    {0, 140, 0}, {150, 0, 170}, {230, 120, 0}, {0, 140, 150}, {130, 80, 20},
};

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

// The trace's phase at f, read off its samples by straight lines on the
// logarithmic axis: the branch the readout follows.
double curvePhaseAt(const BodeCurve& curve, double f)
{
    const auto& x = curve.f;
    if (x.empty())
        return 0;
    // The samples must ascend. This finds the first one strictly above f, so x[i - 1] <= f < x[i]
    // and the logarithm below is never divided by zero. Outside the samples the phase of the
    // nearest end is used.
    const auto above = std::upper_bound(x.begin(), x.end(), f);
    if (above == x.begin())
        return curve.phase.front();
    if (above == x.end())
        return curve.phase.back();
    const auto i = static_cast<std::size_t>(above - x.begin());
    // Between samples at 100 Hz and 10 kHz, f = 1 kHz gives t = 0.5, so phases of 0 and -90 read
    // as -45.
    const double t = std::log(f / x[i - 1]) / std::log(x[i] / x[i - 1]);
    return curve.phase[i - 1] + t * (curve.phase[i] - curve.phase[i - 1]);
}

// f and y must have the same length, as y is indexed up to the size of f. Samples that are not
// finite are left out.
void addCurve(CurveStore& store, const std::vector<double>& f, const std::vector<double>& y, const QColor& color,
              Qt::PenStyle style, qreal width)
{
    store.addCurve(color, style, width);
    for (std::size_t i = 0; i < f.size(); ++i)
        if (std::isfinite(y[i]))
            store.append(QPointF(f[i], y[i]));
}

// The highest sample, or the peak itself where the markers know it.
double curveMaximum(const BodeTrace& trace)
{
    // Samples can fall on either side of a narrow peak, so the markers' gain is the starting value
    // when there is one. With no finite value at all the result stays minus infinity, which
    // sweep() tests for.
    double top = std::isfinite(trace.markers.peak) ? trace.markers.gainDb() : -HUGE_VAL;
    for (double db : trace.curve.db)
        if (std::isfinite(db))
            top = std::max(top, db);
    return top;
}

} // namespace

BodeScene::BodeScene(std::string separator) : m_separator(std::move(separator)) {}

void BodeScene::setCircuit(const Circuit& circuit)
{
    m_circuit = circuit;
    m_hasCircuit = true;
    sweep();
}

// Without a circuit the amplifier is only stored; the sweep started by setCircuit() then uses it.
void BodeScene::setAmplifier(std::optional<Amplifier> amplifier)
{
    m_amplifier = amplifier;
    if (m_hasCircuit)
        sweep();
}

// Everything derived is reset before it is computed again, so a circuit that cannot be drawn
// leaves no trace of the previous one. The ngspice points go too, since they were compared with
// the old circuit or amplifier.
void BodeScene::sweep()
{
    m_spice = {};
    m_fo = CentreFrequency(m_circuit.R, m_circuit.C);
    const double K = m_circuit.K();
    m_drawable = std::isfinite(m_fo) && m_fo > 0 && std::isfinite(K);
    m_real.reset();
    m_ideal = {};
    m_minimumGbw = std::nan("");
    if (m_drawable) {
        const std::vector<double> f = BodeViewFrequencies(m_fo);
        m_ideal = SweepTrace(m_circuit, IdealAmplifier, f);
        // Minus infinity lets a stable real trace set the scale alone when the ideal one is
        // unstable.
        double top = m_ideal.stable ? curveMaximum(m_ideal) : -HUGE_VAL;
        if (m_amplifier) {
            m_real = SweepTrace(m_circuit, *m_amplifier, f);
            if (m_real->stable)
                top = std::max(top, curveMaximum(*m_real));
            m_minimumGbw = MinimumGbw(m_circuit.R, m_circuit.C, K, m_amplifier->a0);
        }
        // An unstable ideal circuit still sets the scale from its curve.
        if (!std::isfinite(top))
            top = curveMaximum(m_ideal);
        // With no finite level there is no dB scale, so the circuit counts as not drawable from
        // here on.
        m_drawable = std::isfinite(top);
        m_topDb = top;
    }
    // Needs the final m_drawable and both traces' stability, so it comes after them.
    measureDelay();
    if (wholeRange())
        rebuildCurves();
    else
        sweepView();
}

// A zoomed view gets its own Points samples, so a narrow peak is drawn as
// finely as the whole range; the markers and the scale stay those of the
// whole sweep.
void BodeScene::sweepView()
{
    if (m_drawable) {
        const std::vector<double> f = LogFrequencies(viewLow(), viewHigh(), Points);
        const double K = m_circuit.K();
        m_ideal.curve = BodeSweep(f, m_circuit.R, m_circuit.C, K, IdealAmplifier);
        // m_real is set only in sweep() and only with an amplifier, so m_amplifier has a value
        // here.
        if (m_real)
            m_real->curve = BodeSweep(f, m_circuit.R, m_circuit.C, K, *m_amplifier);
    }
    rebuildCurves();
}

// Takes both ends in decades from m_fo. The span is limited first and the centre then moved so
// that this span fits, so a pan past the edge slides back without changing the zoom. If Decades
// were 4, a request for 1.5 to 2.5 would become 1 to 2.
void BodeScene::setView(double from, double to)
{
    constexpr double Half = Decades / 2;
    const double span = std::clamp(to - from, MinimumViewDecades, Decades);
    const double centre = std::clamp((from + to) / 2, -Half + span / 2, Half - span / 2);
    // The full span gets the exact limits, so wholeRange() does not depend on rounding in the
    // centre.
    const double low = span >= Decades ? -Half : centre - span / 2;
    const double high = span >= Decades ? Half : centre + span / 2;
    // Pushing against an edge ends here, without a new sweep.
    if (low == m_viewLow && high == m_viewHigh)
        return;
    m_viewLow = low;
    m_viewHigh = high;
    sweepView();
}

void BodeScene::zoom(double aboutFrequency, double factor)
{
    // The negated comparisons also reject NaN.
    if (!m_drawable || !(aboutFrequency > 0) || !(factor > 0) || !std::isfinite(factor))
        return;
    const double c = std::clamp(std::log10(aboutFrequency / m_fo), m_viewLow, m_viewHigh);
    // The point c keeps its place on the screen. In a view of -1 to 1, zooming by 0.8 about 0.5
    // gives -0.7 to 0.9, and 0.5 is still three quarters of the way across.
    setView(c + (m_viewLow - c) * factor, c + (m_viewHigh - c) * factor);
}

void BodeScene::pan(double decades)
{
    if (m_drawable && std::isfinite(decades))
        setView(m_viewLow + decades, m_viewHigh + decades);
}

void BodeScene::showWholeRange()
{
    setView(-Decades / 2, Decades / 2);
}

bool BodeScene::wholeRange() const
{
    return m_viewLow <= -Decades / 2 && m_viewHigh >= Decades / 2;
}

double BodeScene::viewLow() const
{
    return m_fo * std::pow(10.0, m_viewLow);
}

double BodeScene::viewHigh() const
{
    return m_fo * std::pow(10.0, m_viewHigh);
}

// The largest delay of each stable trace over the whole range, and the
// scale of the strip.
void BodeScene::measureDelay()
{
    m_idealDelayPeak = m_realDelayPeak = {};
    m_delayTop = 0;
    if (!m_drawable)
        return;
    const double half = std::pow(10.0, Decades / 2);
    // These frequencies span the whole range even when the view is zoomed, so the delay scale and
    // the peaks in the text stay put while zooming.
    const std::vector<double> f = LogFrequencies(m_fo / half, m_fo * half, Points);
    const Parts parts = EqualParts(m_circuit);
    const auto measure = [&](const BodeTrace& trace, const Amplifier& amplifier, DelayPeak& peak) {
        if (!trace.stable)
            return;
        const Transfer h = CircuitTransfer(parts, amplifier);
        peak = GroupDelayPeak(h, f.front(), f.back());
        // The scale comes from the samples and starts at zero, so negative delays do not affect
        // it.
        for (double x : f)
            if (const double delay = GroupDelay(h, x); std::isfinite(delay))
                m_delayTop = std::max(m_delayTop, delay);
    };
    measure(m_ideal, IdealAmplifier, m_idealDelayPeak);
    if (m_real)
        measure(*m_real, *m_amplifier, m_realDelayPeak);
}

// The delays are measured in each sweep whether shown or not, so only the stores need refilling.
void BodeScene::setGroupDelayShown(bool shown)
{
    m_delayShown = shown;
    rebuildCurves();
}

QString BodeScene::delayText() const
{
    if (!m_delayShown || !m_drawable)
        return {};
    const auto delay = [this](const DelayPeak& peak) {
        return text(EngineeringText(peak.delay, "s", 4, m_separator));
    };
    const bool ideal = std::isfinite(m_idealDelayPeak.f);
    const bool real = std::isfinite(m_realDelayPeak.f);
    if (ideal && real)
        return tr("Ritardo di gruppo massimo: %1 a %2; con questo amplificatore %3 a %4")
            .arg(delay(m_idealDelayPeak), frequencyText(m_idealDelayPeak.f), delay(m_realDelayPeak),
                 frequencyText(m_realDelayPeak.f));
    if (ideal)
        return tr("Ritardo di gruppo massimo: %1 a %2")
            .arg(delay(m_idealDelayPeak), frequencyText(m_idealDelayPeak.f));
    if (real)
        return tr("Ritardo di gruppo massimo; con questo amplificatore %1 a %2")
            .arg(delay(m_realDelayPeak), frequencyText(m_realDelayPeak.f));
    return {};
}

QRectF BodeScene::bodeArea(const QRectF& target) const
{
    if (!m_delayShown)
        return target;
    // A target 520 high gives 364 to the Bode plot and leaves 156 to the delay strip.
    return QRectF(target.left(), target.top(), target.width(), target.height() * 0.7);
}

QRectF BodeScene::delayArea(const QRectF& target) const
{
    const QRectF top = bodeArea(target);
    return QRectF(target.left(), top.bottom(), target.width(), target.bottom() - top.bottom());
}

AxisMap BodeScene::delayMap(const QRectF& plot) const
{
    // Zero delay lies at the bottom and a tenth is left free above the largest: 2 ms gives an axis
    // up to 2.2 ms. Without a positive delay the axis runs to 1, so its range is never empty.
    return AxisMap::linear(0, plot.bottom(), m_delayTop > 0 ? 1.1 * m_delayTop : 1, plot.top());
}

// Refills all three stores from the current traces, so it must run after any change to the traces,
// the pins or the delay switch.
void BodeScene::rebuildCurves()
{
    m_magnitude.clear();
    m_phase.clear();
    m_delay.clear();
    if (m_delayShown && m_drawable) {
        const Parts parts = EqualParts(m_circuit);
        const auto delays = [&](const BodeTrace& trace, const Amplifier& amplifier, Qt::PenStyle style) {
            if (!trace.stable)
                return;
            const Transfer h = CircuitTransfer(parts, amplifier);
            m_delay.addCurve(DelayColor, style, 1);
            for (double f : trace.curve.f)
                if (const double delay = GroupDelay(h, f); std::isfinite(delay))
                    m_delay.append(QPointF(f, delay));
        };
        delays(m_ideal, IdealAmplifier, Qt::SolidLine);
        if (m_real)
            delays(*m_real, *m_amplifier, Qt::DashLine);
    }
    const auto add = [this](const BodeTrace& trace, const QColor& magnitude, const QColor& phase,
                            Qt::PenStyle style, qreal width) {
        addCurve(m_magnitude, trace.curve.f, trace.curve.db, magnitude, style, width);
        addCurve(m_phase, trace.curve.f, trace.curve.phase, phase, style, width);
    };
    // Pins are added before the check of m_drawable, so they remain when the current circuit has
    // no diagram. They have no delay curve.
    for (const PinnedTrace& pin : m_pinned) {
        add(pin.ideal, pin.color, pin.color.lighter(140), Qt::SolidLine, 1);
        if (pin.real)
            add(*pin.real, pin.color, pin.color.lighter(140), Qt::DashLine, 1);
    }
    if (!m_drawable)
        return;
    if (m_ideal.stable)
        add(m_ideal, MagnitudeColor, PhaseColor, Qt::SolidLine, 1);
    if (m_real && m_real->stable)
        add(*m_real, MagnitudeColor, PhaseColor, Qt::DashLine, 1);
}

bool BodeScene::pin()
{
    // The limit on the count also keeps the index into PinColors within range.
    if (m_pinned.size() >= MaxPinned || !m_drawable || !m_ideal.stable)
        return false;
    PinnedTrace pin;
    pin.color = PinColors[m_pinned.size()];
    // What sets the pin apart from the others: its figures, its parts and,
    // with the real amplifier, that amplifier.
    pin.legend = QStringLiteral("fo = %1, B = %2 (R = %3, C = %4, K = %5)")
                     .arg(frequencyText(m_ideal.markers.fo), frequencyText(m_ideal.markers.bandwidth()),
                          text(EngineeringText(m_circuit.R, "Ω", 4, m_separator)),
                          text(EngineeringText(m_circuit.C, "F", 4, m_separator)),
                          text(SignificantText(m_circuit.K(), 4, m_separator)));
    pin.ideal = m_ideal;
    // An unstable real trace is not kept, which is why rebuildCurves() can add pin.real without
    // testing its stability.
    if (m_real && m_real->stable) {
        pin.real = m_real;
        pin.legend += QStringLiteral("; GBW = %1, A0 = %2")
                          .arg(frequencyText(m_amplifier->gbw), text(SignificantText(m_amplifier->a0, 3, m_separator)));
    }
    m_pinned.push_back(std::move(pin));
    rebuildCurves();
    return true;
}

void BodeScene::unpin()
{
    // All pins go at once, so the next one starts again from the first colour.
    m_pinned.clear();
    rebuildCurves();
}

void BodeScene::setSpicePoints(const std::vector<double>& f, const std::vector<double>& magnitude,
                               const std::vector<double>& phaseDegrees)
{
    m_spice = {};
    if (!m_hasCircuit || !m_drawable)
        return;
    const BodeTrace& trace = m_real ? *m_real : m_ideal;
    const Amplifier amplifier = m_amplifier ? *m_amplifier : IdealAmplifier;
    // The three lists may differ in length; only the common part is plotted.
    const std::size_t n = std::min({f.size(), magnitude.size(), phaseDegrees.size()});
    for (std::size_t i = 0; i < n; ++i) {
        if (!(f[i] > 0 && std::isfinite(f[i]) && magnitude[i] > 0 && std::isfinite(magnitude[i])
              && std::isfinite(phaseDegrees[i])))
            continue;
        m_spice.f.push_back(f[i]);
        // ngspice's magnitude is a plain ratio, so 10 becomes 20 dB. The check above keeps zero
        // and negative values away from the logarithm.
        m_spice.db.push_back(20 * std::log10(magnitude[i]));
        // The curve's phase at the same frequency serves as the reference, so that the point lands
        // on the branch the curve is drawn on.
        m_spice.phase.push_back(NearestTurn(phaseDegrees[i], curvePhaseAt(trace.curve, f[i])));
    }
    const Deviation worst = LargestDeviation(f, magnitude, phaseDegrees, m_circuit.R, m_circuit.C, m_circuit.K(), amplifier);
    // If no point could be compared there is no deviation to report, and the points collected
    // above are dropped as well.
    if (worst.compared == 0) {
        m_spice = {};
        return;
    }
    m_spice.worstDb = worst.db;
    m_spice.worstDegrees = worst.degrees;
}

QString BodeScene::spiceText() const
{
    if (m_spice.empty())
        return {};
    return tr("Scarto massimo rispetto a ngspice: %1 dB, %2°")
        .arg(text(SignificantText(m_spice.worstDb, 2, m_separator)),
             text(SignificantText(m_spice.worstDegrees, 2, m_separator)));
}

QRectF BodeScene::plotRect(const QRectF& target)
{
    // Room for the dB labels on the left, the degrees on the right, the
    // decade labels below and the marker names above.
    return target.adjusted(56, 24, -52, -28);
}

AxisMap BodeScene::frequencyMap(const QRectF& plot) const
{
    // The view's ends lie on the plot's sides, so equal distances are equal ratios: halfway
    // between 10 Hz and 1 kHz is 100 Hz.
    return AxisMap::logarithmic(viewLow(), plot.left(), viewHigh(), plot.right());
}

// Gives the floor of the dB scale only when a stable curve goes below it. The samples are those of
// the current view, so the answer can change with zoom. With a top of 20 dB and a range of 60, the
// floor would be -40 dB. With no stable trace, lowest stays infinite and nothing is returned.
std::optional<double> BodeScene::cutBelowDb() const
{
    if (!m_drawable)
        return std::nullopt;
    double lowest = HUGE_VAL;
    for (const BodeTrace* trace : {&m_ideal, m_real ? &*m_real : nullptr})
        if (trace && trace->stable)
            for (double db : trace->curve.db)
                if (std::isfinite(db))
                    lowest = std::min(lowest, db);
    if (!(lowest < m_topDb - RangeDb))
        return std::nullopt;
    return m_topDb - RangeDb;
}

AxisMap BodeScene::dbMap(const QRectF& plot) const
{
    return AxisMap::linear(m_topDb, plot.top(), m_topDb - RangeDb, plot.bottom());
}

AxisMap BodeScene::phaseMap(const QRectF& plot)
{
    return AxisMap::linear(180, plot.top(), -180, plot.bottom());
}

// The response is computed at f itself, not interpolated, so the readout does not depend on the
// sample spacing. The sampled curve only selects the phase branch.
std::optional<BodeValue> BodeScene::valueAt(const BodeTrace& trace, const Amplifier& amplifier, double f) const
{
    if (!m_drawable || !trace.stable || !(f > 0))
        return std::nullopt;
    const std::complex<double> g = AmplifierResponse(f, m_circuit.R, m_circuit.C, m_circuit.K(), amplifier);
    return BodeValue{Decibel(g), NearestTurn(PhaseDegrees(g), curvePhaseAt(trace.curve, f))};
}

std::optional<BodeValue> BodeScene::idealAt(double f) const
{
    return valueAt(m_ideal, IdealAmplifier, f);
}

std::optional<BodeValue> BodeScene::realAt(double f) const
{
    if (!m_real)
        return std::nullopt;
    return valueAt(*m_real, *m_amplifier, f);
}

QString BodeScene::frequencyText(double f, int digits) const
{
    return text(EngineeringText(f, "Hz", digits, m_separator));
}

QString BodeScene::dbText(double db) const
{
    return text(FixedText(db, 2, "dB", m_separator));
}

QString BodeScene::phaseText(double degrees) const
{
    return text(NumberFormat(degrees, "0.00", m_separator)) + QStringLiteral("°");
}

QString BodeScene::figures() const
{
    if (!m_hasCircuit)
        return {};
    if (!m_drawable)
        return tr("Questo circuito: nessun diagramma con questi valori");
    if (!m_ideal.stable)
        return tr("Questo circuito: fo = %1, instabile (K = 1 + RB/RA non è minore di 4)")
            .arg(frequencyText(m_fo));
    // fo = sqrt2 / (2 Pi R C), Q = sqrt2 / (4 - K), B = fo / Q, A = 20 log10(K / (4 - K))
    const BandMarkers& m = m_ideal.markers;
    // By the formulas above, K = 3 with fo = 1 kHz gives Q = 1.414, B = 707 Hz and A = 9.54 dB.
    return tr("Questo circuito: fo = %1, B = %2, Q = %3, A = %4")
        .arg(frequencyText(m.fo), frequencyText(m.bandwidth()), text(SignificantText(m.quality(), 4, m_separator)),
             dbText(m.gainDb()));
}

QString BodeScene::realFigures() const
{
    if (!m_hasCircuit || !m_amplifier || !m_real)
        return {};
    if (!m_real->stable)
        return tr("Con questo amplificatore: instabile");
    const BandMarkers& m = m_real->markers;
    return tr("Con questo amplificatore: fo = %1, B = %2, A = %3")
        .arg(frequencyText(m.fo), frequencyText(m.bandwidth()), dbText(m.gainDb()));
}

QString BodeScene::minimumGbwText() const
{
    // The minimum is computed with the amplifier's a0, so there is none to show without an
    // amplifier.
    if (!m_hasCircuit || !m_amplifier || !m_drawable)
        return {};
    return tr("GBW minimo per un errore di fo sotto l'1 %: %1").arg(frequencyText(m_minimumGbw, 3));
}

// Having no diagram excludes the other notices, while the two about instability can appear
// together. The texts are marked for translation in the BodeScene context, which is where tr()
// looks them up here.
QStringList BodeScene::notices() const
{
    QStringList notices;
    if (!m_hasCircuit)
        return notices;
    if (!m_drawable)
        return {tr(NoDiagramText)};
    if (!m_ideal.stable)
        notices << tr(UnstableCircuitText);
    if (m_real && !m_real->stable)
        notices << tr(UnstableAmplifierText);
    return notices;
}

} // namespace vorquel::ui
