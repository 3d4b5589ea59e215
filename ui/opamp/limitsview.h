// What the limits view shows, kept as data: the largest undistorted input
// amplitude over fo/100 .. 100 fo, each stretch in the colour of the limit
// that sets it (output swing, slew rate, output current), the input
// amplitude as a level, and the texts: the verdict for that amplitude at
// fo, the op-amp requirement and, for each library entry, whether it
// meets it.
//
// The window gives the scene its circuit, op-amp, supply, load, amplitude
// and the library; the scene calls signallimits.h and fills a
// LogLogPicture (loglogplot.h) and the label texts.
#pragma once

#include "circuit.h"
#include "loglogplot.h"
#include "opamp.h"
#include "signallimits.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace vorquel::ui {

struct LimitsSettings {
    double supply = DefaultSupply;       // V, each rail
    double load = DefaultLoad;           // ohm
    double amplitude = DefaultInputAmplitude; // V peak
    double temperature = 300;            // K, for the noise requirement
};

class LimitsScene {
    Q_DECLARE_TR_FUNCTIONS(vorquel::ui::LimitsScene)

public:
    static constexpr std::size_t Points = 600;

    explicit LimitsScene(std::string separator);

    void set(const Circuit& circuit, const OpAmp& amplifier, const LimitsSettings& settings,
             const std::vector<OpAmp>& library);

    bool hasCircuit() const { return m_hasCircuit; }
    const LogLogPicture& picture() const { return m_picture; }
    const SignalCheck& check() const { return m_check; }
    const OpAmpRequirement& requirement() const { return m_requirement; }

    // "Con 100 mV in ingresso a fo l'uscita è 5,6 V di picco: entro i limiti"
    // or the limit passed and by how much; and a warning when the supply is
    // outside the op-amp's range.
    QString verdictText() const;
    // "A fo l'ingresso più grande è …: escursione …, slew rate …, corrente …"
    QString limitsText() const;
    // "Per fo entro l'1 % e Q entro il 5 %: GBW ≥ … MHz; per 5,6 V di picco
    // a fo: slew rate ≥ … V/µs; rumore: en ≤ … nV/√Hz, in ≤ … pA/√Hz"
    QString requirementText() const;
    // "Nome: adatto" or "Nome: non adatto (GBW, slew rate, …)", one an entry.
    QStringList libraryTexts() const;

    // f_Hz,ingresso_max_V,causa rows of the drawn curve, for CSV.
    const std::vector<double>& frequencies() const { return m_f; }
    const std::vector<InputLimits>& limits() const { return m_limits; }

    // "escursione", "slew rate", "corrente": as the legend names them.
    static QString causeName(SignalLimit limit);

private:
    QString eng(double x, const char* unit, int digits = 3) const;
    QString signalVerdict() const;

    std::string m_separator;
    bool m_hasCircuit = false;
    Circuit m_circuit;
    OpAmp m_amplifier;
    LimitsSettings m_settings;
    double m_fo = 0;
    SignalCheck m_check;
    OpAmpRequirement m_requirement;
    std::vector<std::pair<std::string, RequirementCheck>> m_library;
    std::vector<double> m_f;
    std::vector<InputLimits> m_limits;
    LogLogPicture m_picture;
};

} // namespace vorquel::ui
