// FormLimits, the "Segnale massimo" window: the largest input amplitude the
// verified circuit passes undistorted with the op-amp and supply chosen in
// the Bode window, against frequency, each stretch marked with its limit;
// the verdict for the typed input amplitude at fo, the op-amp this design
// needs, and for each library entry whether it meets that. The data is a
// LimitsScene (limitsview.h); the amplitude and the load are typed settings
// (opampfields.h) kept in the design file under "limits".
#pragma once

#include "limitsview.h"
#include "opampwindow.h"

#include <optional>

namespace vorquel::ui {

class FormLimits : public OpAmpWindow {
    Q_OBJECT

public:
    static constexpr const char* FileSection = "limits";

    explicit FormLimits(QWidget* parent = nullptr);

    // The circuit, the op-amp, its supply (+-V) and the library to check.
    void setInputs(const Circuit& circuit, const OpAmp& amplifier, double supply, const std::vector<OpAmp>& library);
    // Shows the session's circuit with the op-amp and supply its amplifier
    // settings choose, and follows them.
    void follow(Session& session) override;

    const LimitsScene& scene() const { return m_scene; }

private:
    void refresh() override;
    void showReadout(double f) override;

    LimitsScene m_scene;
    std::optional<Circuit> m_circuit;
    OpAmp m_opAmp = IdealOpAmp();
    double m_supply = DefaultSupply;
    std::vector<OpAmp> m_entries;
};

} // namespace vorquel::ui
