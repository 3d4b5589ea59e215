// Renders the windows as a user sees them after "Calcola" and a graph of
// each view, into PNG files for the README:
//   screenshots OUTDIR
// Run it under a real display (Xvfb) or offscreen.
#include "amplifierlibrary.h"
#include "bodeplot.h"
#include "formbode.h"
#include "formlimits.h"
#include "formnoise.h"
#include "graphwindow.h"
#include "window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QMouseEvent>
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

    // The Bode window with the real amplifier on, the pointer just above fo.
    vorquel::ui::FormBode bode;
    bode.setCircuit({w.text(9)->text().toDouble(), w.text(6)->text().toDouble(), w.text(7)->text().toDouble(),
                     w.text(8)->text().toDouble()});
    bode.findChild<QCheckBox*>(QStringLiteral("bodeRealAmp"))->setChecked(true);
    bode.show();
    QTest::qWait(300);
    const QRectF plot = bode.plot()->plotRect();
    const QPointF pos(plot.left() + plot.width() * 0.53, plot.center().y());
    QMouseEvent move(QEvent::MouseMove, pos, bode.plot()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(bode.plot(), &move);
    QTest::qWait(100);
    bode.grab().save(out.filePath(QStringLiteral("bode.png")));

    // The noise and limits of the same circuit with the general-purpose
    // bipolar op-amp of the library.
    const vorquel::Circuit circuit{w.text(9)->text().toDouble(), w.text(6)->text().toDouble(),
                                   w.text(7)->text().toDouble(), w.text(8)->text().toDouble()};
    const std::vector<vorquel::OpAmp>& library = vorquel::ui::amplifierLibrary(nullptr);
    vorquel::ui::FormNoise noise;
    noise.setInputs(circuit, library.front());
    noise.show();
    vorquel::ui::FormLimits limits;
    limits.setInputs(circuit, library.front(), 12, library);
    limits.show();
    QTest::qWait(300);
    noise.grab().save(out.filePath(QStringLiteral("noise.png")));
    limits.grab().save(out.filePath(QStringLiteral("limits.png")));

    w.form.grab().save(out.filePath(QStringLiteral("form1.png")));
    form2->grab().save(out.filePath(QStringLiteral("form2.png")));
    form3->grab().save(out.filePath(QStringLiteral("form3.png")));
    return w.messages.isEmpty() ? 0 : 1;
}
