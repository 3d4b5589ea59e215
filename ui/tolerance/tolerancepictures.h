// The three pictures of the tolerance window - the histograms of fo and B
// and the envelope of |Vo/Vi| - side by side on the screen, and as one
// ExportablePlot: the picture saved or put in the report holds the two
// histograms over the envelope, each painted by ToleranceChart::paint(),
// and the CSV holds the histograms' bins and the envelope's curves.
//
// The window hands over a complete result with showResult(); clear() empties the
// pictures. "Salva immagine…" and "Esporta dati (CSV)…" are enabled only
// while there is something to save.
#pragma once

#include "exportable.h"
#include "tolerance.h"

#include <QWidget>

namespace vorquel::ui {

class ToleranceChart;

class TolerancePictures : public QWidget, public ExportablePlot {
    Q_OBJECT

public:
    explicit TolerancePictures(QWidget* parent = nullptr);

    // The stable runs' histograms and envelope, with the acceptance window
    // (per cent around the nominal fo and B) marked.
    void showResult(const ToleranceResult& result, double foWindow, double BWindow);
    void clear();

    ToleranceChart* foChart() const { return m_fo; }
    ToleranceChart* BChart() const { return m_B; }
    ToleranceChart* envelopeChart() const { return m_envelope; }

    // ExportablePlot
    QString exportName() const override { return QStringLiteral("tolleranze"); }
    QSize exportSize() const override;
    QString exportTitle() const override;
    std::vector<LegendEntry> exportLegend() const override;
    qreal exportPixelRatio() const override { return devicePixelRatioF(); }
    void paintExport(QPainter& painter) const override;
    bool hasExportData() const override { return m_shown; }
    bool writeCsv(CsvWriter& writer, const std::atomic<bool>& cancel) const override;

private:
    void enableExport(bool enabled);

    ToleranceChart* m_fo = nullptr;
    ToleranceChart* m_B = nullptr;
    ToleranceChart* m_envelope = nullptr;
    bool m_shown = false;
    Histogram m_foHistogram, m_BHistogram;
    Envelope m_envelopeData;
};

} // namespace vorquel::ui
