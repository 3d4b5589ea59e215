// FormBode, the "Diagramma di Bode" window: the circuit of the main
// window's verification fields on a logarithmic frequency axis, magnitude
// in dB and phase in degrees, with its markers, a readout that follows the
// mouse, an optional real amplifier and curves pinned for comparison.
//
// Form1 makes the window on first use from Strumenti and hands it the
// checked circuit then and whenever "Calcola" or "Calcola Vo/Vi " changes
// it (setCircuit). The window keeps its state in a BodeScene (bodescene.h),
// which BodePlot paints; the amplifier fields are read here, with their
// own messages, and the design file stores their texts (settings()).
//
// The window is also an ExportablePlot (exportable.h): its plot is saved as
// a picture painted by paintBode() and its curves as CSV from the context
// menu or Ctrl+S / Ctrl+E, and it gives the PDF report its section. The
// main window hands it ngspice's points of the same circuit
// (showSpicePoints) and asks it for the amplifier to simulate
// (realAmplifier).
#pragma once

#include "bodescene.h"
#include "exportable.h"
#include "report.h"

#include <QWidget>

#include <map>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vorquel::ui {

class BodePlot;

class FormBode : public QWidget, public ExportablePlot {
    Q_OBJECT

public:
    explicit FormBode(QWidget* parent = nullptr);

    // Sweeps and draws this circuit afresh.
    void setCircuit(const Circuit& circuit);

    const BodeScene& scene() const { return m_scene; }
    BodePlot* plot() const { return m_plot; }

    // The amplifier settings as texts, for the design file: "reale" ("1"
    // or "0"), "gbw" and "a0" as typed.
    std::map<std::string, std::string> settings() const;
    // Takes settings back; a missing name takes its default (off, 1E6,
    // 2E5). The amplifier is turned on only if its texts pass the checks,
    // with their messages.
    void setSettings(const std::map<std::string, std::string>& settings);

    // The amplifier of the "Amplificatore reale" box as its fields read now;
    // nullopt when the box is off or a field does not read as a positive
    // number. No message: the fields give theirs when entered.
    std::optional<Amplifier> realAmplifier() const;

    // The amplifier of the netlist and its check, which is the one drawn:
    // with the box off, none; with it on, the fields read with their
    // messages as Enter reads them (so a change typed without Enter is
    // drawn first), and a GBW outside MinNetlistGbw..MaxNetlistGbw refused.
    // False after the message.
    bool amplifierForNetlist(std::optional<Amplifier>& amplifier);

    // Draws a simulation's points (|Vo/Vi| and degrees at each frequency)
    // over the curves and writes their largest difference from the curve
    // of the amplifier drawn; the next circuit or amplifier clears them.
    void showSpicePoints(const std::vector<double>& f, const std::vector<double>& magnitude,
                         const std::vector<double>& phaseDegrees);

    // The view, its markers and its figure lines for the PDF report;
    // nullopt before a circuit.
    std::optional<ReportSection> reportSection() const;

    // ExportablePlot
    QString exportName() const override { return QStringLiteral("diagramma_bode"); }
    QSize exportSize() const override;
    qreal exportPixelRatio() const override { return devicePixelRatioF(); }
    void paintExport(QPainter& painter) const override;
    bool hasExportData() const override { return m_scene.hasCircuit() && m_scene.drawable(); }
    QString emptyExportMessage() const override
    {
        return QString::fromUtf8("Il diagramma è vuoto: questo circuito non ha una curva da disegnare.");
    }
    // f_Hz,modulo_dB,fase_gradi and, with the real amplifier on,
    // reale_dB,reale_fase_gradi: one row per swept frequency, a curve that
    // is not drawn (unstable) as empty fields.
    bool writeCsv(CsvWriter& writer, const std::atomic<bool>& cancel) const override;

signals:
    // The person changed the amplifier settings: the box, or a value
    // entered.
    void settingsChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void realAmplifierToggled(bool on);
    void amplifierEntered();
    void pinCurves();
    void unpinCurves();
    void showReadout(double frequency);
    void refresh();

    // The GBW and A0 fields checked in that order; false after a message.
    bool readAmplifier(Amplifier& out);

    BodeScene m_scene;
    BodePlot* m_plot = nullptr;
    QLabel* m_figures = nullptr;
    QLabel* m_realFigures = nullptr;
    QLabel* m_minimumGbw = nullptr;
    QLabel* m_spice = nullptr;
    QLabel* m_markerFo = nullptr;
    QLabel* m_markerF1 = nullptr;
    QLabel* m_markerF2 = nullptr;
    QLabel* m_readoutF = nullptr;
    QLabel* m_readoutDb = nullptr;
    QLabel* m_readoutPhase = nullptr;
    QCheckBox* m_realAmp = nullptr;
    QLineEdit* m_gbw = nullptr;
    QLineEdit* m_a0 = nullptr;
    QPushButton* m_pin = nullptr;
    QPushButton* m_unpin = nullptr;
};

} // namespace vorquel::ui
