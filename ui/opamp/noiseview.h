// What the "Rumore" view shows, kept as data: the output noise density of
// a circuit with an op-amp over fo/100 .. 100 fo (the total, the five
// resistors together, en and in), the band it is integrated over, and the
// figures: the density and the input-referred density at fo, the
// integrated noise and each source's share.
//
// The window gives the scene its circuit, op-amp and band; the scene calls
// noise.h and fills a LogLogPicture (loglogplot.h) for the plot and the
// texts for the labels. Every change is computed afresh: the whole view
// costs well under a millisecond (bench_noise).
#pragma once

#include "circuit.h"
#include "loglogplot.h"
#include "noise.h"
#include "opamp.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace vorquel::ui {

class NoiseScene {
    Q_DECLARE_TR_FUNCTIONS(vorquel::ui::NoiseScene)

public:
    static constexpr std::size_t Points = 600;

    explicit NoiseScene(std::string separator);

    // The band 0, 0 takes the design's f1 .. f2.
    void set(const Circuit& circuit, const OpAmp& amplifier, double f1, double f2, double temperature);

    bool hasCircuit() const { return m_hasCircuit; }
    const LogLogPicture& picture() const { return m_picture; }
    const BandNoise& band() const { return m_band; }
    double fo() const { return m_fo; }

    // "Densità di rumore in uscita a fo: … nV/√Hz"
    QString densityText() const;
    // "Rumore integrato da … a …: … µV efficaci"
    QString integratedText() const;
    // "Riferito all'ingresso a fo: … nV/√Hz"
    QString inputText() const;
    // One "R1: 12,3 %" a source, in the netlist's order.
    QStringList shareTexts() const;
    // The total density at f, V/sqrt(Hz); NaN without a stable circuit.
    double densityAt(double f) const;

    // f_Hz,densita_nV_rtHz rows of the drawn curve, for CSV.
    const std::vector<double>& frequencies() const { return m_f; }
    const std::vector<double>& densities() const { return m_density; }

private:
    QString volts(double x, const char* unit, int digits = 3) const;

    std::string m_separator;
    bool m_hasCircuit = false;
    Parts m_parts;
    OpAmp m_amplifier;
    double m_temperature = DefaultNoiseTemperature;
    double m_fo = 0;
    BandNoise m_band;
    std::vector<double> m_f, m_density; // V/sqrt(Hz)
    LogLogPicture m_picture;
};

} // namespace vorquel::ui
