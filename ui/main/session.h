// Session, the one design the windows share: what the main window's
// commands produced and the settings of the tools, each with a change
// signal. Plain data with Qt signals; it shows nothing and reads no widget.
//
// Form1 writes it after each successful command: the last design of
// "Calcola" (its targets and ideal parts), the circuit the verification
// fields gave the last command that read them (what the Bode view draws),
// the circuit of the last successful verification or graph (what the
// netlist, the ngspice check and the report use) and ngspice's points of
// that circuit. The tool windows observe it (a window made with a session
// follows it) and the workbench (workbench.h) keeps the tools' settings in
// it under their file-section names, so that the amplifier of an opened
// design counts for the netlist before the Bode window is ever made.
//
// Two requests go the other way, to the main window: checkedCircuit() reads
// the verification fields with their messages (the tolerance analysis and
// the Bode view ask before they work), and chooseParts() puts a row of parts
// into them ("Usa questi valori").
#pragma once

#include "amplifier.h"
#include "amplifiermessages.h"
#include "circuit.h"
#include "standard.h"
#include "tolerance.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorquel::ui {

// The section names of the design file the session knows by meaning.
inline constexpr std::string_view AmplifierSection = "amplifier";
inline constexpr std::string_view ToleranceSection = "tolerance";
// The real amplifier's texts before the person types any.
inline constexpr std::string_view DefaultGbwText = msg::DefaultGbwText;
inline constexpr std::string_view DefaultA0Text = msg::DefaultA0Text;

struct LastDesign {
    Targets targets;  // fo and B as typed, A as computed
    Circuit designed; // the ideal parts
};

// The Bode window's amplifier settings as typed: "reale" ("1" on), "gbw",
// "a0", the library entry chosen ("amplificatore", "Personalizzato" for the
// typed GBW and A0 alone) and the supply ("alimentazione", +-V).
struct AmplifierSettings {
    bool on = false;
    std::string gbw{DefaultGbwText};
    std::string a0{DefaultA0Text};
    std::string model{"Personalizzato"};
    std::string supply{"12"};
};

// What a PDF report describes, read from the main window's fields when the
// report is made: the design of its design fields, when they give one (else
// why not), and the circuit of its verification fields, drawn with the Bode
// view's real amplifier when that is on. Every section is of this one
// circuit (or of this design) or says why it is left out.
struct ReportSubject {
    std::optional<LastDesign> design;
    std::string noDesign; // the reason when there is no design
    Circuit circuit;
    std::optional<Amplifier> amplifier;
    std::string separator;
};

// ngspice's points: |Vo/Vi| and degrees at each frequency.
struct SimulatedResponse {
    std::vector<double> f, magnitude, phaseDegrees;
};

// The amplifier of the netlist and its check from its settings: none while
// the box is off; on, GBW and A0 read by their rules and a GBW outside
// MinNetlistGbw .. MaxNetlistGbw (netlist.h) refused. The refusal's
// message, or nothing.
std::optional<std::string_view> ReadNetlistAmplifier(const AmplifierSettings& settings,
                                                     std::optional<Amplifier>& amplifier);

class Session : public QObject {
    Q_OBJECT

public:
    using Texts = std::map<std::string, std::string>;
    using CircuitReader = std::function<std::optional<Circuit>()>;

    explicit Session(QObject* parent = nullptr);

    const std::optional<LastDesign>& design() const { return m_design; }
    void setDesign(const LastDesign& design);

    const std::optional<Circuit>& circuit() const { return m_circuit; }
    void setCircuit(const Circuit& circuit);
    // Whether that circuit is the last design's: the first circuit after
    // setDesign() or chooseParts() (its parts, or a row of standard parts),
    // and the same circuit again, until another comes (parts typed).
    bool circuitFromDesign() const { return m_fromDesign; }

    // Setting it also makes it the circuit shown (setCircuit).
    const std::optional<Circuit>& verified() const { return m_verified; }
    void setVerified(const Circuit& circuit);

    // Whether the main window's fields still hold what the session shows:
    // the design fields its last design, the verification fields its
    // circuit. A change typed into one of those fields clears it (and says
    // so with fieldsEdited()); the next design or circuit sets it again.
    // A window greys what it shows of the one that no longer holds.
    bool designInFields() const { return m_designInFields; }
    bool circuitInFields() const { return m_circuitInFields; }
    void designFieldsEdited();
    void circuitFieldsEdited();

    // Of the circuit shown; a new circuit clears them.
    const SimulatedResponse& simulated() const { return m_simulated; }
    void setSimulated(SimulatedResponse response);

    // A tool's settings as texts under its file-section name; empty until
    // the tool or a design file gives some.
    Texts settings(std::string_view section) const;
    void setSettings(std::string_view section, const Texts& texts);

    // The "amplifier" section read: a missing text takes its default.
    AmplifierSettings amplifier() const;
    // That amplifier while it is on and its texts are positive numbers;
    // nothing otherwise (the ideal amplifier), without a message.
    std::optional<Amplifier> realAmplifier() const;
    // The "tolerance" section: field name -> text.
    Texts tolerance() const { return settings(ToleranceSection); }
    // The settings of the last complete tolerance run: DrawParts() gives
    // each of its circuits again (the pole-zero view draws their poles).
    const std::optional<ToleranceSettings>& toleranceRun() const { return m_toleranceRun; }
    void setToleranceRun(const ToleranceSettings& settings);

    void setCircuitReader(CircuitReader reader) { m_reader = std::move(reader); }
    // The verification fields' circuit, checked with their messages in the
    // verification's order; nothing after a message (or with no reader).
    std::optional<Circuit> checkedCircuit() const;
    // Asks the main window to put these parts, as texts, into its
    // verification fields.
    void chooseParts(const QString& R, const QString& C, const QString& RA, const QString& RB);

signals:
    void designChanged();
    void circuitChanged();
    void verifiedChanged();
    void simulatedChanged();
    // Any section; amplifierChanged() and toleranceChanged() follow for theirs.
    void settingsChanged(const std::string& section);
    void amplifierChanged();
    void toleranceChanged();
    void toleranceRunChanged();
    void partsChosen(const QString& R, const QString& C, const QString& RA, const QString& RB);
    void fieldsEdited();

private:
    std::optional<LastDesign> m_design;
    std::optional<Circuit> m_circuit;
    bool m_fromDesign = false;
    bool m_designCircuitNext = false;
    std::optional<Circuit> m_verified;
    SimulatedResponse m_simulated;
    bool m_designInFields = true;
    bool m_circuitInFields = true;
    std::optional<ToleranceSettings> m_toleranceRun;
    std::map<std::string, Texts, std::less<>> m_settings;
    CircuitReader m_reader;
};

} // namespace vorquel::ui
