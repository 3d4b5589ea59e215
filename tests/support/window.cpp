/*
 * Drives the main window through widgets and actions found by object name. The constructor routes
 * messages into the fixture's list before showing the form; the destructor body removes that sink
 * while the list still exists, as members are destroyed after it.
 */
#include "window.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace testing {

void quietOffscreenRaise()
{
    // Static, so the handler is installed once however many windows are made, and the lambda can
    // use it without a capture.
    static const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (message != QLatin1String("This plugin does not support raise()")
                && message != QLatin1String("This plugin does not support propagateSizeHints()"))
                previous(type, context, message);
        });
}

Window::Window()
{
    quietOffscreenRaise();
    vorquel::ui::setMessageSink([this](const QString& m) { messages << m; });
    form.show();
}

Window::~Window()
{
    vorquel::ui::setMessageSink({});
}

QWidget* Window::client() const
{
    return form.findChild<QWidget*>(QStringLiteral("ClientArea"));
}

QLineEdit* Window::text(int n) const
{
    return form.findChild<QLineEdit*>(QStringLiteral("Text%1").arg(n));
}

QString Window::label(const char* name) const
{
    return form.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

void Window::type(int n, const QString& s) const
{
    // Sets the field whole, without key events: textEdited is not emitted.
    text(n)->setText(s);
}

void Window::click(const char* name) const
{
    QTest::mouseClick(form.findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
}

void Window::choose(const char* action) const
{
    auto* a = form.findChild<QAction*>(QString::fromLatin1(action));
    // On a missing action this returns from choose() only; the calling test runs on.
    QVERIFY2(a, action);
    a->trigger();
}

void Window::view20fo() const
{
    form.findChild<QRadioButton*>("Option2")->setChecked(true);
}

void moveTo(vorquel::ui::GraphWindow* w, double x, double y)
{
    // Twips to pixels, 15 to one: x = 1500 becomes 100.
    const QPointF pos(x / 15, y / 15);
    QMouseEvent move(QEvent::MouseMove, pos, w->picture1()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w->picture1(), &move);
}

} // namespace testing
