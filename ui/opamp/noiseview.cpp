/*
 * Turns a circuit, an op-amp, a band and a temperature into a noise picture and the figures beside
 * it. set() integrates the band first, and the status of that result decides whether there is a
 * picture at all; then come the density at each frequency, the curves, the legend and the markers.
 * The text methods work from the inputs and band result that set() keeps, not from the drawn
 * samples, and give nothing unless the status is Ok. Sources are added as powers, and the square
 * root is taken only for display.
 */
#include "noiseview.h"

#include "bode.h"
#include "engineering.h"
#include "filter.h"
#include "numtext.h"
#include "uitext.h"

#include <algorithm>
#include <cmath>

namespace vorquel::ui {

namespace {

const QColor ResistorsColor(0, 70, 200);
const QColor EnColor(0, 140, 60);
const QColor InColor(210, 110, 0);

// Added before any square root: two equal sources together give 1.41 times the density of one, not
// twice.
double resistors(const NoisePowers& d)
{
    return d[NoiseSource::R1] + d[NoiseSource::R2] + d[NoiseSource::R3] + d[NoiseSource::RA] + d[NoiseSource::RB];
}

} // namespace

NoiseScene::NoiseScene(std::string separator) : m_separator(std::move(separator))
{
    m_picture.separator = m_separator;
    m_picture.yUnit = QStringLiteral("V/√Hz");
    // The picture starts with drawable false, so a plot painted before the first set() shows this
    // text alone.
    m_picture.notices = {tr("nessun circuito")};
}

void NoiseScene::set(const Circuit& circuit, const OpAmp& amplifier, double f1, double f2, double temperature)
{
    m_hasCircuit = true;
    m_parts = EqualParts(circuit);
    m_amplifier = amplifier;
    m_temperature = temperature;
    m_fo = CentreFrequency(circuit.R, circuit.C);
    // Only two exact zeros select the design's band. A NaN, which ReadRangeTexts() gives for an
    // empty field, does not match this test.
    if (f1 == 0 && f2 == 0) {
        const BandMarkers design = IdealMarkers(circuit.R, circuit.C, circuit.K());
        f1 = design.f1;
        f2 = design.f2;
    }
    m_band = IntegratedNoise(m_parts, amplifier, temperature, f1, f2);
    // Cleared before the status is looked at, so a refused circuit leaves no curve, legend or CSV
    // rows of the previous one. drawable stays false until the data has passed, which lets each
    // early return show its notice instead of the plot.
    m_f.clear();
    m_density.clear();
    m_picture.curves.clear();
    m_picture.legend.clear();
    m_picture.markers.clear();
    m_picture.notices.clear();
    m_picture.drawable = false;
    switch (m_band.status) {
    case NoiseStatus::Ok:
        break;
    case NoiseStatus::Unstable:
        m_picture.notices = {tr("circuito instabile con questo amplificatore: nessun rumore da calcolare")};
        return;
    case NoiseStatus::BadBand:
    case NoiseStatus::BadParts:
    case NoiseStatus::BadTemperature:
        m_picture.notices = {tr("nessun diagramma con questi valori")};
        return;
    }

    // Two decades on each side put fo in the middle of the axis: 1000 Hz gives 10 Hz to 100 kHz.
    m_picture.fLow = m_fo / 100;
    m_picture.fHigh = m_fo * 100;
    m_f = LogFrequencies(m_picture.fLow, m_picture.fHigh, Points);
    std::vector<NoisePowers> d;
    for (double f : m_f) {
        // d keeps the powers by source under the same index as m_f, so the curves below need no
        // second computation.
        d.push_back(OutputNoiseDensity(m_parts, amplifier, temperature, f));
        m_density.push_back(std::sqrt(d.back().total()));
    }
    const auto [low, high] = std::minmax_element(m_density.begin(), m_density.end());
    // A peak of zero has no logarithm, so it must not reach setYRange().
    if (!(*high > 0) || !std::isfinite(*high)) {
        m_picture.notices = {tr("nessun rumore: temperatura di 0 K e amplificatore senza rumore")};
        return;
    }
    m_picture.drawable = true;
    // The bottom is half the lowest density, but at most four decades under the peak, so a deep
    // notch can't flatten the rest. With 1e-12 and 2e-6 the arguments are 2e-10 and 3e-6, which
    // widen to 1e-10 and 1e-5.
    m_picture.setYRange(std::max(*low / 2, *high * 1e-4), *high * 1.5);

    // Row order is both drawing order and legend order. QT_TR_NOOP only marks the texts for
    // translation; tr() looks them up when the legend is filled.
    const struct {
        QColor color;
        Qt::PenStyle style;
        const char* text;
        double (*of)(const NoisePowers&);
    } curves[] = {
        {Qt::black, Qt::SolidLine, QT_TR_NOOP("totale"), [](const NoisePowers& p) { return p.total(); }},
        {ResistorsColor, Qt::SolidLine, QT_TR_NOOP("resistori"), &resistors},
        {EnColor, Qt::DashLine, QT_TR_NOOP("en dell'operazionale"),
         [](const NoisePowers& p) { return p[NoiseSource::En]; }},
        {InColor, Qt::DotLine, QT_TR_NOOP("in dell'operazionale"),
         [](const NoisePowers& p) { return p[NoiseSource::In]; }},
    };
    for (const auto& curve : curves) {
        // Judged at the middle sample, near fo: a group with no noise there, such as the resistors
        // at 0 K, gets neither curve nor legend row.
        if (!(curve.of(d[m_f.size() / 2]) > 0))
            continue;
        m_picture.curves.addCurve(curve.color, curve.style, 1.5);
        for (std::size_t i = 0; i < m_f.size(); ++i)
            m_picture.curves.append(QPointF(m_f[i], std::sqrt(curve.of(d[i]))));
        m_picture.legend.push_back({curve.color, curve.style, tr(curve.text)});
    }
    // The band's ends named on their outer sides; fo in the middle only when
    // the band leaves it room.
    m_picture.markers = {{m_band.f1, QStringLiteral("f1"), Qt::AlignRight}, {m_band.f2, QStringLiteral("f2"), Qt::AlignLeft}};
    // At the plot's preferred width of 704 for four decades, a ratio of 1.5 is about 31 units. A
    // band from 900 to 1100 Hz (1.22) drops the fo marker, one from 700 to 1400 Hz (2) keeps it.
    if (m_band.f2 / m_band.f1 > 1.5)
        m_picture.markers.push_back({m_fo, QStringLiteral("fo")});
}

QString NoiseScene::volts(double x, const char* unit, int digits) const
{
    return fromStd(EngineeringText(x, unit, digits, m_separator));
}

double NoiseScene::densityAt(double f) const
{
    if (!m_hasCircuit || m_band.status != NoiseStatus::Ok)
        return std::numeric_limits<double>::quiet_NaN();
    // Computed for the f given, not interpolated, so f need not be a drawn sample or lie in the
    // drawn range.
    return std::sqrt(OutputNoiseDensity(m_parts, m_amplifier, m_temperature, f).total());
}

QString NoiseScene::densityText() const
{
    if (!m_hasCircuit || m_band.status != NoiseStatus::Ok)
        return {};
    return tr("Densità di rumore in uscita a fo: %1").arg(volts(densityAt(m_fo), "V/√Hz"));
}

QString NoiseScene::integratedText() const
{
    if (!m_hasCircuit || m_band.status != NoiseStatus::Ok)
        return {};
    return tr("Rumore integrato da %1 a %2: %3 efficaci")
        .arg(volts(m_band.f1, "Hz", 4), volts(m_band.f2, "Hz", 4), volts(m_band.rms(), "V"));
}

QString NoiseScene::inputText() const
{
    if (!m_hasCircuit || m_band.status != NoiseStatus::Ok)
        return {};
    return tr("Riferito all'ingresso a fo: %1")
        .arg(volts(InputReferredDensity(m_parts, m_amplifier, m_temperature, m_fo), "V/√Hz"));
}

QStringList NoiseScene::shareTexts() const
{
    QStringList out;
    if (!m_hasCircuit || m_band.status != NoiseStatus::Ok)
        return out;
    // The index serves both as NoiseSource value and as place in NoiseSourceNames, so the two must
    // keep the same order. A share is a fraction: 0.1234 becomes 12.34 %.
    for (std::size_t i = 0; i < NoiseSourceCount; ++i)
        out << fromUtf8(NoiseSourceNames[i]) + QStringLiteral(": ") +
                   fromStd(NumberFormat(100 * m_band.share(static_cast<NoiseSource>(i)), "0.00", m_separator)) +
                   QStringLiteral(" %");
    return out;
}

} // namespace vorquel::ui
