/*
 * Holds the shared design, circuit, simulated points and tool settings, and announces each change
 * by signal. Setters store first and emit afterwards, so a slot that reads back sees the new
 * value. setVerified() passes on to setCircuit(), which also decides whether the circuit still
 * counts as the design's and drops old simulated points. Points must therefore be set after their
 * circuit. Settings are kept as raw texts per section and turned into an amplifier only when asked
 * for.
 */
#include "session.h"

#include "amplifiermessages.h"
#include "fields.h"
#include "netlist.h"

namespace vorquel::ui {

std::optional<std::string_view> ReadNetlistAmplifier(const AmplifierSettings& settings,
                                                     std::optional<Amplifier>& amplifier)
{
    // Cleared first, so both "off" and a refusal leave it empty. The caller tells them apart by
    // the return value: nothing for off, a message for a refusal.
    amplifier.reset();
    if (!settings.on)
        return std::nullopt;
    // texts and rules are matched by position, and read.values comes back in the same order: GBW
    // at 0, A0 at 1.
    const std::string texts[] = {settings.gbw, settings.a0};
    const FieldRule rules[] = {GbwField, A0Field};
    const FieldsRead read = ReadFields(texts, rules);
    if (!read.ok())
        return read.message;
    const double gbw = read.values[0];
    // Written as a negated "inside" test so that a NaN is refused too.
    if (!(gbw >= MinNetlistGbw && gbw <= MaxNetlistGbw))
        return msg::GbwOutsideNetlist;
    amplifier = Amplifier{gbw, read.values[1]};
    return std::nullopt;
}

Session::Session(QObject* parent) : QObject(parent) {}

void Session::setDesign(const LastDesign& design)
{
    m_design = design;
    m_designInFields = true;
    m_designCircuitNext = true;
    emit designChanged();
}

void Session::setCircuit(const Circuit& circuit)
{
    // Compared before m_circuit is overwritten. After setDesign() the first circuit X counts as
    // the design's and X again keeps that; Y clears it, and a return to X does not restore it,
    // since m_fromDesign is already false.
    const bool same = m_circuit && m_circuit->R == circuit.R && m_circuit->C == circuit.C &&
                      m_circuit->RA == circuit.RA && m_circuit->RB == circuit.RB;
    m_fromDesign = m_design && (m_designCircuitNext || (same && m_fromDesign));
    m_designCircuitNext = false;
    m_circuit = circuit;
    m_circuitInFields = true;
    emit circuitChanged();
    // The points belong to the circuit they were computed for. The signal is sent only if there
    // were some, and listeners then see an empty f.
    if (!m_simulated.f.empty()) {
        m_simulated = {};
        emit simulatedChanged();
    }
}

void Session::setVerified(const Circuit& circuit)
{
    m_verified = circuit;
    emit verifiedChanged();
    setCircuit(circuit);
}

void Session::designFieldsEdited()
{
    m_designInFields = false;
    emit fieldsEdited();
}

void Session::circuitFieldsEdited()
{
    m_circuitInFields = false;
    emit fieldsEdited();
}

void Session::setSimulated(SimulatedResponse response)
{
    m_simulated = std::move(response);
    emit simulatedChanged();
}

Session::Texts Session::settings(std::string_view section) const
{
    const auto found = m_settings.find(section);
    return found != m_settings.end() ? found->second : Texts{};
}

void Session::setSettings(std::string_view section, const Texts& texts)
{
    m_settings[std::string(section)] = texts;
    emit settingsChanged(std::string(section));
    if (section == AmplifierSection)
        emit amplifierChanged();
    else if (section == ToleranceSection)
        emit toleranceChanged();
}

AmplifierSettings Session::amplifier() const
{
    // A named copy, because the lambda's iterators point into it.
    const Texts texts = settings(AmplifierSection);
    const auto text = [&](const char* name, std::string_view fallback) {
        const auto it = texts.find(name);
        return it != texts.end() ? it->second : std::string(fallback);
    };
    const AmplifierSettings defaults;
    // Only the exact text "1" turns the amplifier on; a missing "reale" counts as "0".
    return {text("reale", "0") == "1", text("gbw", DefaultGbwText), text("a0", DefaultA0Text),
            text("amplificatore", defaults.model), text("alimentazione", defaults.supply)};
}

// Unlike ReadNetlistAmplifier(), this applies no netlist range to GBW and turns a bad text into no
// amplifier without saying why.
std::optional<Amplifier> Session::realAmplifier() const
{
    const AmplifierSettings settings = amplifier();
    if (!settings.on)
        return std::nullopt;
    const std::optional<double> gbw = ReadField(settings.gbw, GbwField);
    const std::optional<double> a0 = ReadField(settings.a0, A0Field);
    if (!gbw || !a0)
        return std::nullopt;
    return Amplifier{*gbw, *a0};
}

std::optional<Circuit> Session::checkedCircuit() const
{
    return m_reader ? m_reader() : std::nullopt;
}

void Session::chooseParts(const QString& R, const QString& C, const QString& RA, const QString& RB)
{
    // Set before the signal, because a directly connected slot may set the circuit before emit
    // returns.
    m_designCircuitNext = true;
    emit partsChosen(R, C, RA, RB);
}

void Session::setToleranceRun(const ToleranceSettings& settings)
{
    m_toleranceRun = settings;
    emit toleranceRunChanged();
}

} // namespace vorquel::ui
