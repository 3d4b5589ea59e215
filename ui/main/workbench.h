// Workbench, the owner of the tool windows of the "Strumenti" menu.
//
// One list in workbench.cpp (Tools[]) names every tool window: its action's
// object name, its menu text, the window class and how it opens. From that
// list the workbench builds the menu's actions, registers each window's
// design-file section (the section name the class declares as FileSection,
// its texts kept in the Session, so they count before the window is made),
// makes a window on first use, keeps its settings and the Session's in
// step, gathers the report sections in list order and closes every window
// with the main window. The windows learn the design only from the Session
// (session.h), through ToolWindow::follow().
//
// Adding a tool window: write the class, deriving from ToolWindow
// (ui/common/toolwindow.h), in a folder of its own under ui/ with its
// library; override settings()/setSettings() and declare FileSection if it
// has settings, reportSection() if it adds to the report, follow() to read
// the Session; then add one row to Tools[] in workbench.cpp, and link its
// library to vorquel_main.
//
// The workbench is a child of Form1, and so are its actions, so
// form1->findChild<QAction*>("actionTolerance") reaches them.
#pragma once

#include "reportsection.h"
#include "toolwindow.h"

#include <QObject>

#include <memory>
#include <optional>
#include <vector>

class QMenu;
class QWidget;

namespace vorquel::ui {

class DesignFiles;
class Session;

class Workbench : public QObject {
    Q_OBJECT

public:
    // How a tool opens besides being made and shown.
    enum Opening : unsigned {
        Plain = 0,
        // The verification fields are checked first, with their messages,
        // and their circuit shown; nothing opens after a message.
        OnCheckedCircuit = 1u << 0,
        // Opened, as well, when ngspice's points arrive.
        OnSimulation = 1u << 1,
    };

    struct Tool {
        const char* action; // object name of the menu action
        const char* text;   // menu text
        const QMetaObject* type; // the window's class
        ToolWindow* (*make)();
        const char* fileSection; // "" for a window without settings
        unsigned opening;
    };

    // One row of the list for the window class W.
    template <class W>
    static constexpr Tool tool(const char* action, const char* text, unsigned opening = Plain)
    {
        return {action, text, &W::staticMetaObject, []() -> ToolWindow* { return new W; }, W::FileSection, opening};
    }

    // Adds the tools' actions to `menu` and their sections to `files`.
    Workbench(Session& session, DesignFiles& files, QMenu* menu, QWidget* owner);
    ~Workbench() override;

    // The window of the first tool of class W, made on first use.
    template <class W>
    W* window()
    {
        return static_cast<W*>(window(W::staticMetaObject));
    }
    // The same, or null while it has not been made.
    template <class W>
    W* madeWindow() const
    {
        for (const std::unique_ptr<ToolWindow>& w : m_windows)
            if (auto* found = qobject_cast<W*>(w.get()))
                return found;
        return nullptr;
    }

    // The sections of the windows made, in the list's order; a window with
    // nothing to show gives none.
    std::vector<ReportSection> reportSections() const;
    // Stops the windows' work and closes them.
    void closeAll();

private:
    ToolWindow* window(const QMetaObject& type);
    ToolWindow* window(std::size_t i);
    void open(std::size_t i);
    void storeSettings(std::size_t i);
    void simulationArrived();

    Session& m_session;
    DesignFiles& m_files;
    std::vector<std::unique_ptr<ToolWindow>> m_windows; // one per row of the list, null until made
    bool m_syncing = false; // settings going between a window and the Session
};

} // namespace vorquel::ui
