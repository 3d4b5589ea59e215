/*
 * Feeds one tolerance result to three charts and keeps its own copies of the numbers behind them.
 * showResult() draws the charts and fills those copies; clear() empties both, and each of the two
 * switches the export actions to match. An export then has two separate sources: paintExport()
 * lets the charts draw themselves again into fixed rectangles, while writeCsv() reads the copies
 * and does not touch the charts.
 */
#include "tolerancepictures.h"

#include "csv.h"
#include "tolerancechart.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace vorquel::ui {

namespace {

// The exported picture: the histograms side by side over the envelope.
constexpr int HistogramWidth = 360, HistogramHeight = 210, EnvelopeHeight = 260;

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace

TolerancePictures::TolerancePictures(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tolerancePictures"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_fo = new ToleranceChart(tr("Istogramma di fo"), u("fo [Hz]"), tr("prove"), this);
    m_fo->setObjectName(QStringLiteral("toleranceFoHistogram"));
    m_B = new ToleranceChart(tr("Istogramma di B"), u("B [Hz]"), tr("prove"), this);
    m_B->setObjectName(QStringLiteral("toleranceBHistogram"));
    m_envelope = new ToleranceChart(tr("Inviluppo di |Vo/Vi|"), u("f [Hz]"), u("|Vo/Vi|"), this);
    m_envelope->setObjectName(QStringLiteral("toleranceEnvelope"));
    for (ToleranceChart* chart : {m_fo, m_B, m_envelope})
        layout->addWidget(chart, 1);
}

// Acts on the actions the widget has at the moment of the call; one added later keeps its own
// state until the next showResult() or clear().
void TolerancePictures::enableExport(bool enabled)
{
    // installPlotExport() puts its actions on the plot area, this widget.
    for (QAction* action : actions())
        action->setEnabled(enabled);
}

void TolerancePictures::showResult(const ToleranceResult& r, double foWindow, double BWindow)
{
    // The nominal's line, and the acceptance window around its centre (the
    // design's targets or the nominal itself).
    const double fo = r.nominal.fo, B = r.nominal.B;
    // The half-width is a percentage of the window's centre, not of the nominal: a centre of 1000
    // Hz with foWindow 5 gives 950 .. 1050 Hz. The envelope below marks the same two limits as the
    // fo histogram.
    const double foLow = r.windowFo * (1 - foWindow / 100), foHigh = r.windowFo * (1 + foWindow / 100);
    m_fo->showHistogram(r.foHistogram, fo, foLow, foHigh);
    m_B->showHistogram(r.BHistogram, B, r.windowB * (1 - BWindow / 100), r.windowB * (1 + BWindow / 100));
    m_envelope->showEnvelope(r.envelope, fo, foLow, foHigh);
    m_foHistogram = r.foHistogram;
    m_BHistogram = r.BHistogram;
    m_envelopeData = r.envelope;
    m_shown = true;
    enableExport(true);
}

void TolerancePictures::clear()
{
    for (ToleranceChart* chart : {m_fo, m_B, m_envelope})
        chart->clear();
    m_foHistogram = {};
    m_BHistogram = {};
    m_envelopeData = {};
    m_shown = false;
    enableExport(false);
}

QString TolerancePictures::exportTitle() const
{
    return tr("Analisi delle tolleranze");
}

std::vector<LegendEntry> TolerancePictures::exportLegend() const
{
    return ToleranceChart::legend();
}

// With the constants above this is 720 x 470, exactly the area the three rectangles of
// paintExport() cover; the two must change together.
QSize TolerancePictures::exportSize() const
{
    return {2 * HistogramWidth, HistogramHeight + EnvelopeHeight};
}

void TolerancePictures::paintExport(QPainter& painter) const
{
    m_fo->paint(painter, QRectF(0, 0, HistogramWidth, HistogramHeight));
    m_B->paint(painter, QRectF(HistogramWidth, 0, HistogramWidth, HistogramHeight));
    m_envelope->paint(painter, QRectF(0, HistogramHeight, 2 * HistogramWidth, EnvelopeHeight));
}

// One record per frequency of the envelope; the first HistogramBins records
// also hold the bins of fo and B (from, to, count), the others leave those
// fields empty.
bool TolerancePictures::writeCsv(CsvWriter& writer, const std::atomic<bool>& cancel) const
{
    if (!m_shown)
        return false;
    if (!writer.header({"fo_da_Hz", "fo_a_Hz", "fo_prove", "B_da_Hz", "B_a_Hz", "B_prove", "f_Hz",
                        "modulo_nominale", "modulo_min", "modulo_p5", "modulo_mediana", "modulo_p95", "modulo_max"}))
        return false;
    // NaN marks a field that has no value in this record.
    constexpr double None = std::numeric_limits<double>::quiet_NaN();
    const Envelope& e = m_envelopeData;
    // The longest of the three series sets the number of records, so neither a short envelope nor
    // a short histogram cuts off the others.
    const std::size_t records = std::max({e.f.size(), m_foHistogram.counts.size(), m_BHistogram.counts.size()});
    // Writes the three fields of bin i. With low 0, high 10 and 5 bins, bin 1 runs from 2 to 4.
    const auto bin = [](const Histogram& h, std::size_t i, double* out) {
        if (i >= h.counts.size()) {
            out[0] = out[1] = out[2] = None;
            return;
        }
        const double n = double(h.counts.size());
        out[0] = h.low + (h.high - h.low) * double(i) / n;
        // The last bin ends on h.high itself, not on a computed edge that could differ from it by
        // rounding.
        out[1] = i + 1 == h.counts.size() ? h.high : h.low + (h.high - h.low) * double(i + 1) / n;
        out[2] = double(h.counts[i]);
    };
    for (std::size_t i = 0; i < records; ++i) {
        // The flag is read before each record; a cancelled export returns false, as a failed write
        // does.
        if (cancel)
            return false;
        // Fields 0 .. 2 are the fo bin, 3 .. 5 the B bin and 6 .. 12 the envelope, in the order of
        // the header above.
        double record[13];
        bin(m_foHistogram, i, record);
        bin(m_BHistogram, i, record + 3);
        const std::vector<double>* curves[] = {&e.f, &e.nominal, &e.min, &e.p5, &e.median, &e.p95, &e.max};
        for (int k = 0; k < 7; ++k)
            record[6 + k] = i < curves[k]->size() ? (*curves[k])[i] : None;
        if (!writer.row(std::span<const double>(record)))
            return false;
    }
    return true;
}

} // namespace vorquel::ui
