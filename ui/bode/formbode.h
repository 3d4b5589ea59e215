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
#pragma once

#include "bodescene.h"

#include <QWidget>

#include <map>
#include <optional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vorquel::ui {

class BodePlot;

class FormBode : public QWidget {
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
