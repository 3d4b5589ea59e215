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
#include <QTest>

namespace testing {

struct Window {
    vorquel::ui::Form1 form;
    QStringList messages;

    Window()
    {
        form.setMessageSink([this](const QString& m) { messages << m; });
        form.show();
    }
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

} // namespace testing
