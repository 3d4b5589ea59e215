/*
 * Runs the tool windows from one fixed table, making each only when it is needed. A menu action
 * leads to open(), which for some tools first puts the checked circuit into the Session; window()
 * then makes or finds the window. File sections are tied to the Session alone, so settings load
 * and save with no window, and a window made later joins the same texts, with m_syncing stopping
 * the echo between the two. reportSections() collects the windows' sections and puts a note in
 * place of results that belong to another circuit.
 */
#include "workbench.h"

#include "circuittext.h"
#include "designfiles.h"
#include "formbode.h"
#include "formtime.h"
#include "formlimits.h"
#include "formnoise.h"
#include "formstandard.h"
#include "formtolerance.h"
#include "look.h"
#include "session.h"
#include "uitext.h"

#include <QAction>
#include <QMenu>
#include <QScopedValueRollback>


namespace vorquel::ui {

namespace {

using W = Workbench;

// The circuit of the last complete tolerance run.
std::optional<Parts> toleranceAnalysed(const Session& session, const ReportSubject&)
{
    // The nominal parts of the run, not the present fields, tell which circuit the results belong
    // to. Without a complete run there is none.
    const std::optional<ToleranceSettings>& run = session.toleranceRun();
    return run ? std::optional<Parts>(run->nominal) : std::nullopt;
}

// The windows that follow the session show its circuit, with its amplifier.
std::optional<Parts> shownAnalysed(const Session& session, const ReportSubject& subject)
{
    const std::optional<Amplifier> amplifier = session.realAmplifier();
    // Equal when both are off, or both on with the same GBW and A0. With the Session's amplifier
    // off and the subject's on, has_value() differs and no circuit is returned, so the report
    // takes the note instead of the results.
    const bool sameAmplifier = amplifier.has_value() == subject.amplifier.has_value() &&
                               (!amplifier || (amplifier->gbw == subject.amplifier->gbw &&
                                               amplifier->a0 == subject.amplifier->a0));
    if (!session.circuit() || !sameAmplifier)
        return std::nullopt;
    return EqualParts(*session.circuit());
}

// The tool windows, in the menu's order (and the report's).
constexpr Workbench::Tool Tools[] = {
    W::tool<FormStandard>("actionStandardValues", QT_TRANSLATE_NOOP("vorquel::ui::Workbench", "&Valori commerciali…"),
                          W::Reported),
    W::tool<FormTolerance>("actionTolerance",
                           QT_TRANSLATE_NOOP("vorquel::ui::Workbench", "Analisi delle &tolleranze…"), W::Plain,
                           toleranceAnalysed),
    W::tool<FormBode>("actionBode", QT_TRANSLATE_NOOP("vorquel::ui::Workbench", "Diagramma di &Bode…"),
                      W::OnCheckedCircuit | W::OnSimulation | W::Reported),
    W::tool<FormTime>("actionTimeResponse", QT_TRANSLATE_NOOP("vorquel::ui::Workbench", "&Risposta nel tempo…"),
                      W::OnCheckedCircuit, shownAnalysed),
    W::tool<FormNoise>("actionNoise", QT_TRANSLATE_NOOP("vorquel::ui::Workbench", "R&umore…"), W::OnCheckedCircuit,
                       shownAnalysed),
    W::tool<FormLimits>("actionLimits", QT_TRANSLATE_NOOP("vorquel::ui::Workbench", "&Segnale massimo…"),
                        W::OnCheckedCircuit, shownAnalysed),
};

// Exact comparison with no margin: a resistor of 10000 against 10000.1 already makes another
// circuit.
bool sameParts(const Parts& a, const Parts& b)
{
    return a.R1 == b.R1 && a.R2 == b.R2 && a.R3 == b.R3 && a.C1 == b.C1 && a.C2 == b.C2 && a.RA == b.RA &&
           a.RB == b.RB;
}

} // namespace

// m_windows gets its full size here, one empty slot for each entry of Tools, so one index serves
// both throughout.
Workbench::Workbench(Session& session, DesignFiles& files, QMenu* menu, QWidget* owner)
    : QObject(owner), m_session(session), m_files(files), m_windows(std::size(Tools))
{
    setObjectName(QStringLiteral("Workbench"));
    for (std::size_t i = 0; i < std::size(Tools); ++i) {
        const Tool& tool = Tools[i];
        QAction* action = menu->addAction(tr(tool.text));
        action->setObjectName(QString::fromLatin1(tool.action));
        connect(action, &QAction::triggered, this, [this, i] { open(i); });
        const std::string section = tool.fileSection;
        if (section.empty())
            continue;
        // The callbacks go to the Session, not to a window, so a design file's settings are kept
        // even if the tool is never opened.
        files.addSection(
            section, [this, section] { return m_session.settings(section); },
            [this, section](const Session::Texts& texts) { m_session.setSettings(section, texts); });
    }
    connect(&m_session, &Session::simulatedChanged, this, &Workbench::simulationArrived);
}

Workbench::~Workbench() = default;

// Compares meta-object addresses, so only the exact class in the table matches; another type gives
// null.
ToolWindow* Workbench::window(const QMetaObject& type)
{
    for (std::size_t i = 0; i < std::size(Tools); ++i)
        if (Tools[i].type == &type)
            return window(i);
    return nullptr;
}

ToolWindow* Workbench::window(std::size_t i)
{
    if (m_windows[i])
        return m_windows[i].get();
    // The slot is filled before the wiring below, because storeSettings() reads the window through
    // m_windows[i].
    m_windows[i].reset(Tools[i].make());
    ToolWindow* w = m_windows[i].get();
    const std::string section = Tools[i].fileSection;
    if (!section.empty()) {
        // The Session's texts into the window, the window's (with its
        // defaults) back, and from then on each side follows the other.
        {
            const QScopedValueRollback syncing(m_syncing, true);
            w->setSettings(m_session.settings(section));
        }
        // Must stay outside the block above: while m_syncing is true storeSettings() returns
        // without storing.
        storeSettings(i);
        m_files.sectionSettled(section);
        connect(w, &ToolWindow::settingsChanged, this, [this, i] {
            storeSettings(i);
            m_files.refreshModified();
        });
        // The window is the connection's context, so the connection ends with it and the captured
        // pointer is not used afterwards.
        connect(&m_session, &Session::settingsChanged, w, [this, i, w, section](const std::string& changed) {
            if (changed != section || m_syncing)
                return;
            {
                const QScopedValueRollback syncing(m_syncing, true);
                w->setSettings(m_session.settings(section));
            }
            // Writes back what the window made of the texts, for instance with defaults filled in.
            // This emits settingsChanged again, but m_syncing is true by then, so the nested call
            // returns at once and the exchange ends after one round.
            storeSettings(i);
        });
    }
    // Comes last, so the window starts following the Session with its settings already in step.
    w->follow(m_session);
    return w;
}

// The flag is both tested and set here: a change the Session is just handing to a window is not
// stored again, and the signal from this store does not come back to the window.
void Workbench::storeSettings(std::size_t i)
{
    if (m_syncing)
        return;
    const QScopedValueRollback syncing(m_syncing, true);
    m_session.setSettings(Tools[i].fileSection, m_windows[i]->settings());
}

void Workbench::open(std::size_t i)
{
    if (Tools[i].opening & OnCheckedCircuit) {
        const std::optional<Circuit> circuit = m_session.checkedCircuit();
        if (!circuit)
            return;
        // Set before window(i) is called, so a window made just now finds the circuit in the
        // Session when it starts to follow it. After a refused field neither the Session nor the
        // window is touched.
        m_session.setCircuit(*circuit);
    }
    bringForward(window(i));
}

void Workbench::simulationArrived()
{
    // setCircuit() also sends this signal when it clears the points; an empty f must not bring
    // windows forward.
    if (m_session.simulated().f.empty())
        return;
    for (std::size_t i = 0; i < std::size(Tools); ++i)
        if (Tools[i].opening & OnSimulation)
            bringForward(window(i));
}

std::vector<ReportSection> Workbench::reportSections(const ReportSubject& subject)
{
    std::vector<ReportSection> sections;
    const std::string circuit = CircuitText(subject.circuit, subject.separator);
    for (std::size_t i = 0; i < std::size(Tools); ++i) {
        const Tool& tool = Tools[i];
        // A Reported tool is made for the report if need be; the others count only if they were
        // opened before.
        if (!m_windows[i] && !(tool.opening & Reported))
            continue;
        const ToolWindow* w = window(i);
        std::optional<ReportSection> section = w->reportSectionOf(subject);
        // A tool without an analysed function builds its section from the subject itself, so there
        // is no other circuit to guard against.
        if (!section || !tool.analysed) {
            if (section)
                sections.push_back(std::move(*section));
            continue;
        }
        // Results of their own: only those of the subject's circuit.
        const std::optional<Parts> analysed = tool.analysed(m_session, subject);
        // Parts are compared, not texts, so two circuits that print alike but differ in value are
        // still kept apart.
        if (analysed && sameParts(*analysed, EqualParts(subject.circuit))) {
            section->heading += QStringLiteral(": ") + fromStd(circuit);
            sections.push_back(std::move(*section));
        } else {
            // The heading is kept and the content replaced, so the reader sees that the section
            // was left out and why.
            sections.push_back({section->heading,
                                {{ReportBlock::Paragraph,
                                  tr("Non compresa: i risultati della finestra sono di un altro circuito; "
                                     "ricalcolali per %1 per averli nella relazione.")
                                      .arg(fromStd(circuit)),
                                  {},
                                  nullptr}}});
        }
    }
    return sections;
}

void Workbench::closeAll()
{
    for (const std::unique_ptr<ToolWindow>& w : m_windows)
        if (w) {
            // Work is stopped before closing, as a closed window stays alive in m_windows and
            // could go on computing.
            w->stopWork();
            w->close();
        }
}

} // namespace vorquel::ui
