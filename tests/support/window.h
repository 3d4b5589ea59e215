// The test fixture of the window tests, benchmarks and tools: the real main
// window with its messages caught instead of shown, and the moves a person
// makes on it. Linked as vorquel_test_support with memory.h and shown.h.
#pragma once

#include "form1.h"
#include "graphwindow.h"
#include "plotarea.h"

#include <QLineEdit>
#include <QString>
#include <QStringList>

namespace testing {

// The offscreen platform cannot raise a window and says so at every redraw
// of an open graph, nor pass on a fixed size and says so for each main
// window; those lines are dropped so they cannot crowd the log.
void quietOffscreenRaise();

// Form1, shown, with every message going into `messages` while it lives.
struct Window {
    vorquel::ui::Form1 form;
    QStringList messages;

    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The controls' parent below the menu bar: their twips places are
    // relative to it.
    QWidget* client() const;
    QLineEdit* text(int n) const;
    QString label(const char* name) const;
    void type(int n, const QString& s) const;
    void click(const char* name) const;
    // A menu command by its action's name, as the person chooses it.
    void choose(const char* action) const;
    void view20fo() const;
};

// A mouse movement over a graph window's plot at (x, y) twips.
void moveTo(vorquel::ui::GraphWindow* w, double x, double y);

} // namespace testing
