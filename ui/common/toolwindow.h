// ToolWindow, the base of the windows of the "Strumenti" menu (the standard
// values, the tolerance analysis, the Bode view, and the tools to come).
//
// A tool window is a top-level window that Esc and its "Chiudi" button
// (closeButton()) hide, never destroy: the workbench (ui/main/workbench.h)
// makes it on first use and keeps it until the main window closes. It
// declares what its owner needs to know, so that the workbench treats every
// tool alike: its part of the PDF report (reportSection()), its settings as
// texts for the design file under the section name its class declares as
// `FileSection` (settings() / setSettings(), with settingsChanged() after
// the person changes one), and the work to stop when the program ends
// (stopWork()). What the window shows comes from the design session
// (ui/main/session.h), which a window given one observes. At its first
// showing it takes a size its screen holds (fitToScreen(), screenfit.h),
// with its content in a scroll area where the content cannot shrink so far.
#pragma once

#include "reportsection.h"

#include <QWidget>

#include <map>
#include <optional>
#include <string>

class QPushButton;

namespace vorquel::ui {

class Session;

class ToolWindow : public QWidget {
    Q_OBJECT

public:
    // Setting name -> text, as typed; the design file keeps them as they are.
    using Settings = std::map<std::string, std::string>;

    // A tool window with no settings leaves `FileSection` empty.
    static constexpr const char* FileSection = "";

    explicit ToolWindow(QWidget* parent = nullptr);

    // The window's settings as texts; empty for a window without settings.
    virtual Settings settings() const { return {}; }
    // Takes settings back; a missing name takes its default, unknown names
    // are passed over. The owner, not the person, calls it: a window whose
    // fields report every change may emit settingsChanged() meanwhile.
    virtual void setSettings(const Settings& settings) { (void)settings; }

    // The window's part of the PDF report; nothing when it has nothing to show.
    virtual std::optional<ReportSection> reportSection() const { return std::nullopt; }

    // From now on the window shows what the session holds and follows its
    // changes; the workbench calls it once, after setSettings(). A window
    // never given a session is worked through its own functions (tests).
    virtual void follow(Session& session) { (void)session; }

    // Stops work still running (a worker thread) before the window closes
    // with the main window.
    virtual void stopWork() {}

    void setVisible(bool visible) override;

signals:
    // The person changed a setting.
    void settingsChanged();

protected:
    // A "Chiudi" button that hides the window, made with the given parent
    // (none: the layout it goes into gives it one).
    QPushButton* closeButton(const char* objectName, QWidget* parent);
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_fitted = false;
};

} // namespace vorquel::ui
