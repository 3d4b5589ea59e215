// Renders the windows as a user sees them after "Calcola" and a graph of
// each view, into PNG files for the README:
//   screenshots OUTDIR
// Run it under a real display (Xvfb) or offscreen.
#include "graphwindow.h"
#include "window.h"

#include <QApplication>
#include <QDir>
#include <QRadioButton>
#include <QTest>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    testing::Window w;
    w.click("Command1");
    w.click("Command5");
    w.click("Command6");
    w.view20fo();
    w.click("Command6");
    QTest::qWait(300);

    auto* form2 = w.form.form2();
    auto* form3 = w.form.form3();
    testing::moveTo(form2, 5400, 1500);
    form3->option2()->setChecked(true);
    testing::moveTo(form3, 1500, 2000);
    QTest::qWait(300);

    w.form.grab().save(out.filePath(QStringLiteral("form1.png")));
    form2->grab().save(out.filePath(QStringLiteral("form2.png")));
    form3->grab().save(out.filePath(QStringLiteral("form3.png")));
    return w.messages.isEmpty() ? 0 : 1;
}
