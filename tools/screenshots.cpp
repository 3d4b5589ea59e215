// Renders the windows as a user sees them after "Calcola" and a graph of
// each view, into PNG files for the README:
//   screenshots OUTDIR
// Run it under a real display (Xvfb) or offscreen.
#include "form1.h"
#include "graphwindow.h"
#include "plotarea.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    vorquel::ui::Form1 form1;
    form1.show();
    const auto click = [&](const char* name) {
        QTest::mouseClick(form1.findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    };
    click("Command1");
    click("Command5");
    click("Command6");
    form1.findChild<QRadioButton*>(QStringLiteral("Option2"))->setChecked(true);
    click("Command6");
    QTest::qWait(300);

    const auto moveTo = [](vorquel::ui::GraphWindow* w, QPointF twips) {
        const QPointF pos = twips / 15;
        QMouseEvent move(QEvent::MouseMove, pos, w->picture1()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w->picture1(), &move);
    };
    auto* form2 = form1.form2();
    auto* form3 = form1.form3();
    moveTo(form2, QPointF(5400, 1500));
    form3->option2()->setChecked(true);
    moveTo(form3, QPointF(1500, 2000));
    QTest::qWait(300);

    form1.grab().save(out.filePath(QStringLiteral("form1.png")));
    form2->grab().save(out.filePath(QStringLiteral("form2.png")));
    form3->grab().save(out.filePath(QStringLiteral("form3.png")));
    return 0;
}
