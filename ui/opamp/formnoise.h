// FormNoise, the "Rumore" window: the output noise density of the verified
// circuit with the op-amp chosen in the Bode window, drawn against
// frequency on log axes, with the density and the input-referred density
// at fo, the noise integrated over a band (the design's f1 .. f2 unless
// typed) and each source's share. The data is a NoiseScene (noiseview.h);
// its band and temperature are typed settings (opampfields.h) kept in the
// design file.
#pragma once

#include "fieldrow.h"
#include "toolwindow.h"
#include "noiseview.h"

#include <optional>

class QLabel;

namespace vorquel::ui {

class FormNoise : public ToolWindow {
    Q_OBJECT

public:
    static constexpr const char* FileSection = "noise";

    explicit FormNoise(QWidget* parent = nullptr);

    // The circuit and the op-amp to analyse; computed afresh.
    void setInputs(const Circuit& circuit, const OpAmp& amplifier);

    const NoiseScene& scene() const { return m_scene; }
    Settings settings() const override { return m_fields->texts(); }
    void setSettings(const Settings& texts) override;
    // Shows the session's circuit with the op-amp its amplifier settings
    // choose, and follows both.
    void follow(Session& session) override;

private:
    void fieldsEntered();
    void refresh();
    void showReadout(double f);

    NoiseScene m_scene;
    FieldRow* m_fields = nullptr;
    LogLogPlot* m_plot = nullptr;
    QLabel* m_amplifier = nullptr;
    QLabel* m_density = nullptr;
    QLabel* m_integrated = nullptr;
    QLabel* m_input = nullptr;
    QLabel* m_shares = nullptr;
    QLabel* m_readout = nullptr;
    std::optional<Circuit> m_circuit;
    OpAmp m_opAmp = IdealOpAmp();
    std::vector<double> m_values; // f1, f2, temperature as last read
};

} // namespace vorquel::ui
