// The test fixture of the window tests: the real main window with its
// messages caught instead of shown, and the moves a person makes on it.
#pragma once

#include "form1.h"
#include "graphwindow.h"
#include "plotarea.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

namespace testing {

// The offscreen platform cannot raise a window and says so at every redraw
// of an open graph, nor pass on a fixed size and says so for each main
// window; those lines are dropped so they cannot crowd the log.
inline void quietOffscreenRaise()
{
    static const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (message != QLatin1String("This plugin does not support raise()")
                && message != QLatin1String("This plugin does not support propagateSizeHints()"))
                previous(type, context, message);
        });
}

struct Window {
    vorquel::ui::Form1 form;
    QStringList messages;

    Window()
    {
        quietOffscreenRaise();
        form.setMessageSink([this](const QString& m) { messages << m; });
        form.show();
    }
    // The controls' parent below the menu bar: their twips places are
    // relative to it.
    QWidget* client() const { return form.findChild<QWidget*>(QStringLiteral("ClientArea")); }
    QLineEdit* text(int n) const { return form.findChild<QLineEdit*>(QStringLiteral("Text%1").arg(n)); }
    QString label(const char* name) const { return form.findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    void type(int n, const QString& s) const { text(n)->setText(s); }
    void click(const char* name) const
    {
        QTest::mouseClick(form.findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }
    void view20fo() const { form.findChild<QRadioButton*>("Option2")->setChecked(true); }
};

// A mouse movement over a graph window's plot at (x, y) twips.
inline void moveTo(vorquel::ui::GraphWindow* w, double x, double y)
{
    const QPointF pos(x / 15, y / 15);
    QMouseEvent move(QEvent::MouseMove, pos, w->picture1()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w->picture1(), &move);
}

// A text as the windows show it with the locale's decimal separator.
inline QString local(QString withPoint)
{
    return withPoint.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}

// A result or readout text is a number in one of the program's formats
// (with either separator) or the word for no value: never "nan", "inf" or
// stray characters.
inline bool showsNumberOrWord(const QString& text)
{
    static const QRegularExpression shown(
        QStringLiteral("^(-?[0-9]+([.,][0-9]+)?(E[+-][0-9]{2,3})?|non definito)$"));
    return shown.match(text).hasMatch();
}

} // namespace testing
