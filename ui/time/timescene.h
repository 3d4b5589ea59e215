// What the time-response window shows, kept as data: for one circuit (the
// verification fields' parts, with the real amplifier when it is on) the
// step, impulse and tone-burst responses with their marks, the poles and
// zero, the root locus in K and, after a tolerance run, the poles of a
// sample of its boards.
//
// FormTime (formtime.h) hands the scene its circuit and settings and shows
// its texts; paintTimeResponse() and paintPoleZero() (timepaint.h) draw it
// on any QPainter. The numbers come from model/timeresponse.h and
// model/poles.h; nothing here computes a response.
#pragma once

#include "amplifier.h"
#include "circuit.h"
#include "curves.h"
#include "parts.h"
#include "poles.h"
#include "timeresponse.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <array>
#include <complex>
#include <optional>
#include <string>
#include <vector>

namespace vorquel::ui {

struct BoardPole {
    std::complex<double> pole; // rad/s
    bool stable;               // the board's circuit, all its poles left of the axis
};

class TimeScene {
    Q_DECLARE_TR_FUNCTIONS(vorquel::ui::TimeScene)

public:
    static constexpr int Points = 2001;
    static constexpr std::size_t MaxBoards = 2000;

    explicit TimeScene(std::string separator);

    // Works the responses, poles and locus out afresh.
    void setCircuit(const Circuit& circuit, const std::optional<Amplifier>& amplifier);
    // The burst's length; the span, nullopt for the default of each plot
    // (timeresponse.h's DefaultSpan).
    void setSettings(int cycles, std::optional<double> span);
    // The boards of a tolerance run (up to MaxBoards are kept), or none.
    void setBoards(const std::vector<Parts>& boards);

    bool hasCircuit() const { return m_hasCircuit; }
    // Parts that make a circuit and responses that stay finite.
    bool drawable() const { return m_drawable; }
    const Circuit& circuit() const { return m_circuit; }
    const std::optional<Amplifier>& amplifier() const { return m_amplifier; }
    int cycles() const { return m_cycles; }
    const std::optional<double>& spanSetting() const { return m_span; }

    const PoleZero& poles() const { return m_poles; }
    const RootLocus& locus() const { return m_locus; }
    const std::vector<BoardPole>& boards() const { return m_boards; }
    std::size_t boardCount() const { return m_boardCount; }
    const TimeResponse& response(TimeInput input) const { return m_responses[std::size_t(input)]; }
    // The response as a curve in seconds and volts.
    const CurveStore& curve(TimeInput input) const { return m_curves[std::size_t(input)]; }
    // The burst's sine: fo, the peak of |Vo/Vi| (with the real amplifier,
    // where it has one).
    double burstFrequency() const { return m_burstFrequency; }

    // "Risposta al gradino unitario", ...
    static QString title(TimeInput input);
    // "Poli e zeri"
    static QString poleZeroTitle();
    // The marks under a plot: the peak, tau, the settling times, or the
    // growth of an unstable circuit.
    QStringList marks(TimeInput input) const;
    // The poles, the zero, w0 and Q, and the locus crossing, one a line.
    QStringList poleLines() const;
    // What a plot says instead of a curve.
    QString notice() const;

    QString timeText(double seconds) const;
    QString rateText(double perSecond) const;
    QString poleText(std::complex<double> pole) const;
    const std::string& separator() const { return m_separator; }

private:
    void compute();

    std::string m_separator;
    bool m_hasCircuit = false;
    bool m_drawable = false;
    Circuit m_circuit;
    std::optional<Amplifier> m_amplifier;
    int m_cycles = DefaultCycles;
    std::optional<double> m_span;
    Parts m_parts;
    PoleZero m_poles;
    RootLocus m_locus;
    std::vector<Parts> m_boardParts;
    std::vector<BoardPole> m_boards;
    std::size_t m_boardCount = 0, m_unstableBoards = 0;
    double m_burstFrequency = 0;
    std::array<TimeResponse, 3> m_responses;
    std::array<CurveStore, 3> m_curves;
};

} // namespace vorquel::ui
