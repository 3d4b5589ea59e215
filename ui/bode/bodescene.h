// What the Bode window shows, kept as data: the circuit of the verification
// fields swept over fo/100 .. 100 fo with the ideal amplifier and, when it
// is on, with the real one; their markers; the curves pinned for
// comparison; the points of an ngspice run drawn over them; and the figure
// lines under the plot.
//
// FormBode (formbode.h) gives the scene its circuit and amplifier and
// shows its texts; BodePlot paints it with paintBode() (bodepaint.h), which
// draws from the curve stores and axis maps made here, on any QPainter.
// Every new circuit or amplifier is swept afresh.
#pragma once

#include "amplifier.h"
#include "axismap.h"
#include "bode.h"
#include "circuit.h"
#include "curves.h"
#include "poles.h"

#include <QColor>
#include <QCoreApplication>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace vorquel::ui {

// The magnitude and phase of a trace at one frequency.
struct BodeValue {
    double db;
    double phase; // degrees, on the branch of the drawn curve
};

// The points of a simulation of the same circuit (ngspice's AC sweep), as
// drawn: dB, and degrees on the branch of the curve they are compared with
// (the real amplifier's when it is on, else the ideal one), with the
// largest differences from that curve's model.
struct SpicePoints {
    std::vector<double> f;     // Hz
    std::vector<double> db;    // 20 log10 |Vo/Vi|
    std::vector<double> phase; // degrees
    double worstDb = 0;
    double worstDegrees = 0;

    bool empty() const { return f.empty(); }
};

struct PinnedTrace {
    QColor color;
    QString legend; // "fo = 2 kHz, B = 100 Hz (R = 10 kΩ, C = 11.25 nF, K = 3.929); GBW = 1 MHz, A0 = 100000"
    BodeTrace ideal;
    std::optional<BodeTrace> real;
};

class BodeScene {
    Q_DECLARE_TR_FUNCTIONS(vorquel::ui::BodeScene)

public:
    static constexpr std::size_t Points = BodeViewPoints;
    static constexpr std::size_t MaxPinned = 5;
    static constexpr double Decades = BodeViewDecades; // fo/100 .. 100 fo
    static constexpr double RangeDb = 60;

    explicit BodeScene(std::string separator);

    void setCircuit(const Circuit& circuit);
    // No amplifier: the ideal curve only.
    void setAmplifier(std::optional<Amplifier> amplifier);

    bool hasCircuit() const { return m_hasCircuit; }
    const Circuit& circuit() const { return m_circuit; }
    const std::optional<Amplifier>& amplifier() const { return m_amplifier; }
    // The parts give a picture: R C > 0, a finite K and a curve with a finite peak.
    bool drawable() const { return m_drawable; }
    double fo() const { return m_fo; }
    const BodeTrace& ideal() const { return m_ideal; }
    const std::optional<BodeTrace>& real() const { return m_real; }
    const std::vector<PinnedTrace>& pinned() const { return m_pinned; }
    double topDb() const { return m_topDb; }
    // The smallest GBW for fo within 1 %, with the amplifier's A0; NaN without one.
    double minimumGbw() const { return m_minimumGbw; }
    // The lowest magnitude the drawn curves reach in the view, when it lies
    // below the scale's RangeDb: the plot says where it cuts them.
    std::optional<double> cutBelowDb() const;

    // Keeps the current curves; false when MaxPinned are kept already or
    // there is nothing to keep.
    bool pin();
    void unpin();

    // Takes simulated points: |Vo/Vi| and its phase in degrees at each
    // frequency (the three lists in step). Points that are not a positive
    // frequency with a positive magnitude and a finite phase are passed
    // over. A new circuit or amplifier drops them: they belong to the run
    // of the one drawn.
    void setSpicePoints(const std::vector<double>& f, const std::vector<double>& magnitude,
                        const std::vector<double>& phaseDegrees);
    const SpicePoints& spicePoints() const { return m_spice; }
    // "Scarto massimo rispetto a ngspice: … dB, …°", empty without points.
    QString spiceText() const;

    // The curves in hertz and decibel, and in hertz and degrees: pinned
    // first, then the ideal, then the real amplifier's.
    const CurveStore& magnitudeCurves() const { return m_magnitude; }
    const CurveStore& phaseCurves() const { return m_phase; }

    // The frequencies shown: the whole fo/100 .. 100 fo, or a part of it
    // after zooming, as decades from fo. The view follows fo to a new
    // circuit; the dB scale stays that of the whole range.
    static constexpr double MinimumViewDecades = 0.01;
    void zoom(double aboutFrequency, double factor); // factor < 1 shows less
    void pan(double decades);                         // > 0 towards higher f
    void showWholeRange();
    bool wholeRange() const;
    double viewLow() const;  // Hz
    double viewHigh() const; // Hz

    // The group delay tau_g = -d phi / d omega (poles.h, closed form) of the
    // ideal and the real amplifier's circuit as a third curve, in a strip
    // under the plot; its largest value is marked. Off at first.
    void setGroupDelayShown(bool shown);
    bool groupDelayShown() const { return m_delayShown; }
    // Seconds against hertz, ideal then real.
    const CurveStore& delayCurves() const { return m_delay; }
    const DelayPeak& idealDelayPeak() const { return m_idealDelayPeak; }
    const DelayPeak& realDelayPeak() const { return m_realDelayPeak; }
    // "Ritardo di gruppo massimo: … a …", empty when off.
    QString delayText() const;
    // The part of a target the magnitude and phase take, all of it unless
    // the delay is shown, and the delay's strip under it.
    QRectF bodeArea(const QRectF& target) const;
    QRectF delayArea(const QRectF& target) const;
    // Seconds, 0 at the bottom of the strip's plot.
    AxisMap delayMap(const QRectF& plot) const;

    // The plot area inside a target, and its maps.
    static QRectF plotRect(const QRectF& target);
    AxisMap frequencyMap(const QRectF& plot) const;
    AxisMap dbMap(const QRectF& plot) const;
    static AxisMap phaseMap(const QRectF& plot);

    // The traces at frequency f.
    std::optional<BodeValue> idealAt(double f) const;
    std::optional<BodeValue> realAt(double f) const;

    // "Questo circuito: fo = …, B = …, Q = …, A = … dB"
    QString figures() const;
    // "Con questo amplificatore: fo = …, B = …, A = … dB", empty when off.
    QString realFigures() const;
    // "GBW minimo per un errore di fo sotto l'1 %: … MHz", empty when off.
    QString minimumGbwText() const;
    // What the plot says instead of a curve it does not draw.
    QStringList notices() const;

    // Texts of the program's formats with the window's separator.
    QString frequencyText(double f, int digits = 4) const;
    QString dbText(double db) const;
    QString phaseText(double degrees) const;
    const std::string& separator() const { return m_separator; }

private:
    void sweep();
    void measureDelay();
    void rebuildCurves();
    std::optional<BodeValue> valueAt(const BodeTrace& trace, const Amplifier& amplifier, double f) const;

    std::string m_separator;
    bool m_hasCircuit = false;
    bool m_drawable = false;
    Circuit m_circuit;
    std::optional<Amplifier> m_amplifier;
    void setView(double from, double to);
    void sweepView();

    double m_fo = 0;
    double m_viewLow = -Decades / 2, m_viewHigh = Decades / 2; // decades from fo
    double m_topDb = 0;
    double m_minimumGbw = 0;
    BodeTrace m_ideal;
    std::optional<BodeTrace> m_real;
    std::vector<PinnedTrace> m_pinned;
    SpicePoints m_spice;
    CurveStore m_magnitude;
    CurveStore m_phase;
    bool m_delayShown = false;
    CurveStore m_delay;
    DelayPeak m_idealDelayPeak, m_realDelayPeak;
    double m_delayTop = 0; // s, over the whole range
};

} // namespace vorquel::ui
