// FormLimits, the "Segnale massimo" window: the largest input amplitude the
// verified circuit passes undistorted with the op-amp and supply chosen in
// the Bode window, against frequency, each stretch marked with its limit;
// the verdict for the typed input amplitude at fo, the op-amp this design
// needs, and for each library entry whether it meets that. The data is a
// LimitsScene (limitsview.h); the amplitude and the load are typed settings
// (opampfields.h) kept in the design file.
#pragma once

#include "fieldrow.h"
#include "toolwindow.h"
#include "limitsview.h"

#include <optional>

class QLabel;

namespace vorquel::ui {

class FormLimits : public ToolWindow {
    Q_OBJECT

public:
    static constexpr const char* FileSection = "limits";

    explicit FormLimits(QWidget* parent = nullptr);

    // The circuit, the op-amp, its supply (+-V) and the library to check.
    void setInputs(const Circuit& circuit, const OpAmp& amplifier, double supply, const std::vector<OpAmp>& library);

    const LimitsScene& scene() const { return m_scene; }
    Settings settings() const override { return m_fields->texts(); }
    void setSettings(const Settings& texts) override;
    // Shows the session's circuit with the op-amp its amplifier settings
    // choose, and follows both.
    void follow(Session& session) override;

private:
    void fieldsEntered();
    void refresh();
    void showReadout(double f);

    LimitsScene m_scene;
    FieldRow* m_fields = nullptr;
    LogLogPlot* m_plot = nullptr;
    QLabel* m_amplifier = nullptr;
    QLabel* m_verdict = nullptr;
    QLabel* m_atFo = nullptr;
    QLabel* m_requirement = nullptr;
    QLabel* m_library = nullptr;
    QLabel* m_readout = nullptr;
    std::optional<Circuit> m_circuit;
    OpAmp m_opAmp = IdealOpAmp();
    double m_supply = DefaultSupply;
    std::vector<OpAmp> m_entries;
    std::vector<double> m_values; // amplitude, load as last read
};

} // namespace vorquel::ui
