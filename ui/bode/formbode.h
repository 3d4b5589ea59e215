// FormBode, the "Diagramma di Bode" window: the circuit of the main
// window's verification fields on a logarithmic frequency axis, magnitude
// in dB and phase in degrees, with its markers, a readout that follows the
// mouse, an optional real amplifier and curves pinned for comparison.
//
// The workbench makes the window on first use from Strumenti; following the
// session, it draws the circuit the verification fields last gave a
// command (setCircuit), sweeping it only once the window is shown or its
// scene is read. The window keeps its state in a BodeScene (bodescene.h),
// which BodePlot paints; the amplifier fields are read here, with their
// own messages, and their texts are its settings (settings()), kept in the
// session and the design file.
//
// A line over the figures names the circuit drawn. The figures and markers
// turn grey, with the tooltip "Valore non aggiornato: ricalcola", while the
// verification fields hold another circuit (Session::circuitInFields()) or
// the amplifier's texts differ from the amplifier drawn, until the next
// circuit or amplifier is drawn.
//
// The window is also an ExportablePlot (exportable.h): its plot is saved as
// a picture painted by paintBode() and its curves as CSV from the context
// menu or Ctrl+S / Ctrl+E, and it gives the PDF report its section. It
// draws ngspice's points of the same circuit when the session gets them
// (showSpicePoints).
#pragma once

#include "bodescene.h"
#include "exportable.h"
#include "toolwindow.h"


#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vorquel::ui {

class BodePlot;
class FieldRow;

class FormBode : public ToolWindow, public ExportablePlot {
    Q_OBJECT

public:
    static constexpr const char* FileSection = "amplifier";

    explicit FormBode(QWidget* parent = nullptr);

    // Sweeps and draws this circuit afresh: at once while the window is
    // shown, else when it is shown or its scene is asked for (settle()).
    void setCircuit(const Circuit& circuit);

    // Draws the session's circuit and ngspice's points of it as they come.
    void follow(Session& session) override;

    const BodeScene& scene() const
    {
        settle();
        return m_scene;
    }
    BodePlot* plot() const { return m_plot; }

    // The amplifier settings as texts, for the design file: "reale" ("1"
    // or "0"), "gbw" and "a0" as typed, "amplificatore" (the entry of the
    // "Amplificatore" box: a library entry's name, or "Personalizzato" for
    // the typed GBW and A0, as the library names them in any language) and
    // "alimentazione" (the supply, +-V, as typed).
    Settings settings() const override;
    // Takes settings back; a missing name takes its default (off, 1E6,
    // 2E5, "Personalizzato", 12); a name the library lacks is
    // "Personalizzato" with the GBW and A0 of the settings. The amplifier is turned on only if its texts pass the checks,
    // with their messages.
    void setSettings(const Settings& settings) override;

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
    std::optional<ReportSection> reportSection() const override;
    // The same for the subject's circuit and amplifier, swept afresh at
    // this window's plot size (with ngspice's points when they are of that
    // circuit); the window keeps what it shows.
    std::optional<ReportSection> reportSectionOf(const ReportSubject& subject) const override;

    // ExportablePlot
    QString exportName() const override { return QStringLiteral("diagramma_bode"); }
    QSize exportSize() const override;
    // The legend is in the plot itself.
    QString exportTitle() const override;
    qreal exportPixelRatio() const override { return devicePixelRatioF(); }
    void paintExport(QPainter& painter) const override;
    bool hasExportData() const override { return scene().hasCircuit() && m_scene.drawable(); }
    QString emptyExportMessage() const override
    {
        return tr("Il diagramma è vuoto: questo circuito non ha una curva da disegnare.");
    }
    // f_Hz,modulo_dB,fase_gradi and, with the real amplifier on,
    // reale_dB,reale_fase_gradi: one row per swept frequency, a curve that
    // is not drawn (unstable) as empty fields.
    bool writeCsv(CsvWriter& writer, const std::atomic<bool>& cancel) const override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The circuit given while the window was hidden, swept now. Const, as
    // what reads the scene is: the sweep is the scene's lazy value.
    void settle() const;
    void realAmplifierToggled(bool on);
    void amplifierEntered();
    // A library entry puts its GBW and A0 into their fields, which it then
    // holds; "Personalizzato" gives them back to the person.
    void modelChosen();
    void supplyEntered();
    void pinCurves();
    void unpinCurves();
    void showReadout(double frequency);
    void refresh();
    // Greys the figures and markers when what they are of is not what the
    // fields hold.
    void refreshStale();

    // The section of a scene painted by `plot`.
    std::optional<ReportSection> sectionOf(const BodeScene& scene, const ExportablePlot* plot,
                                           std::shared_ptr<const ExportablePlot> owned) const;

    // The GBW and A0 fields checked in that order; false after a message.
    bool readAmplifier(Amplifier& out);

    BodeScene m_scene;
    BodePlot* m_plot = nullptr;
    QLabel* m_circuit = nullptr;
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
    QCheckBox* m_groupDelay = nullptr;
    QLabel* m_delay = nullptr;
    QLineEdit* m_gbw = nullptr;
    QLineEdit* m_a0 = nullptr;
    QComboBox* m_model = nullptr;
    FieldRow* m_supply = nullptr;
    QPushButton* m_pin = nullptr;
    QPushButton* m_unpin = nullptr;
    bool m_takingSettings = false; // setSettings() writing the fields
    const Session* m_session = nullptr; // once followed
    mutable std::optional<Circuit> m_pending; // given while hidden, not swept yet
};

} // namespace vorquel::ui
