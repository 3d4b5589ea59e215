// FormNoise, the "Rumore" window: the output noise density of the verified
// circuit with the op-amp chosen in the Bode window, drawn against
// frequency on log axes, with the density and the input-referred density
// at fo, the noise integrated over a band (the design's f1 .. f2 unless
// typed) and each source's share. The data is a NoiseScene (noiseview.h);
// its band and temperature are typed settings (opampfields.h) kept in the
// design file under "noise".
#pragma once

#include "noiseview.h"
#include "opampwindow.h"

#include <optional>

namespace vorquel::ui {

class FormNoise : public OpAmpWindow {
    Q_OBJECT

public:
    static constexpr const char* FileSection = "noise";

    explicit FormNoise(QWidget* parent = nullptr);

    // The circuit and the op-amp to analyse; computed afresh.
    void setInputs(const Circuit& circuit, const OpAmp& amplifier);
    // Shows the session's circuit with the op-amp its amplifier settings
    // choose, and follows both.
    void follow(Session& session) override;

    const NoiseScene& scene() const { return m_scene; }

private:
    void refresh() override;
    void showReadout(double f) override;

    NoiseScene m_scene;
    std::optional<Circuit> m_circuit;
    OpAmp m_opAmp = IdealOpAmp();
};

} // namespace vorquel::ui
