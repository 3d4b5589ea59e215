#include "workbench.h"

#include "designfiles.h"
#include "formbode.h"
#include "formtime.h"
#include "formlimits.h"
#include "formnoise.h"
#include "formstandard.h"
#include "formtolerance.h"
#include "look.h"
#include "session.h"

#include <QAction>
#include <QMenu>
#include <QScopedValueRollback>

namespace vorquel::ui {

namespace {

using W = Workbench;

// The tool windows, in the menu's order (and the report's).
constexpr Workbench::Tool Tools[] = {
    W::tool<FormStandard>("actionStandardValues", "&Valori commerciali…"),
    W::tool<FormTolerance>("actionTolerance", "Analisi delle &tolleranze…"),
    W::tool<FormBode>("actionBode", "Diagramma di &Bode…", W::OnCheckedCircuit | W::OnSimulation),
    W::tool<FormTime>("actionTimeResponse", "&Risposta nel tempo…", W::OnCheckedCircuit),
    W::tool<FormNoise>("actionNoise", "R&umore…", W::OnCheckedCircuit),
    W::tool<FormLimits>("actionLimits", "&Segnale massimo…", W::OnCheckedCircuit),
};

} // namespace

Workbench::Workbench(Session& session, DesignFiles& files, QMenu* menu, QWidget* owner)
    : QObject(owner), m_session(session), m_files(files), m_windows(std::size(Tools))
{
    setObjectName(QStringLiteral("Workbench"));
    for (std::size_t i = 0; i < std::size(Tools); ++i) {
        const Tool& tool = Tools[i];
        QAction* action = menu->addAction(QString::fromUtf8(tool.text));
        action->setObjectName(QString::fromLatin1(tool.action));
        connect(action, &QAction::triggered, this, [this, i] { open(i); });
        const std::string section = tool.fileSection;
        if (section.empty())
            continue;
        files.addSection(
            section, [this, section] { return m_session.settings(section); },
            [this, section](const Session::Texts& texts) { m_session.setSettings(section, texts); });
    }
    connect(&m_session, &Session::simulatedChanged, this, &Workbench::simulationArrived);
}

Workbench::~Workbench() = default;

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
        storeSettings(i);
        m_files.sectionSettled(section);
        connect(w, &ToolWindow::settingsChanged, this, [this, i] {
            storeSettings(i);
            m_files.refreshModified();
        });
        connect(&m_session, &Session::settingsChanged, w, [this, i, w, section](const std::string& changed) {
            if (changed != section || m_syncing)
                return;
            {
                const QScopedValueRollback syncing(m_syncing, true);
                w->setSettings(m_session.settings(section));
            }
            storeSettings(i);
        });
    }
    w->follow(m_session);
    return w;
}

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
        m_session.setCircuit(*circuit);
    }
    bringForward(window(i));
}

void Workbench::simulationArrived()
{
    if (m_session.simulated().f.empty())
        return;
    for (std::size_t i = 0; i < std::size(Tools); ++i)
        if (Tools[i].opening & OnSimulation)
            bringForward(window(i));
}

std::vector<ReportSection> Workbench::reportSections() const
{
    std::vector<ReportSection> sections;
    for (const std::unique_ptr<ToolWindow>& w : m_windows)
        if (w)
            if (std::optional<ReportSection> section = w->reportSection())
                sections.push_back(std::move(*section));
    return sections;
}

void Workbench::closeAll()
{
    for (const std::unique_ptr<ToolWindow>& w : m_windows)
        if (w) {
            w->stopWork();
            w->close();
        }
}

} // namespace vorquel::ui
