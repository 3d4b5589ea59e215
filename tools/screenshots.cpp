// Renders the windows as a user sees them, into PNG files for the README:
// the main window after "Calcola" and "Calcola Vo/Vi ", a graph of each
// view with its readout, and each tool window after its work, opened from
// the Strumenti menu for the default design (fo 2000 Hz, B 100 Hz,
// R 10 kΩ, RA 10 kΩ); with a second argument also the standard values' and
// the tolerance analysis' sections of the PDF report alone, to look at;
// with --english, the windows in English:
//   screenshots [--english] OUTDIR [REPORT.pdf]
// Run it under a real display (Xvfb) or offscreen.
#include "amplifierlibrary.h"
#include "bodeplot.h"
#include "formbode.h"
#include "formlimits.h"
#include "formnoise.h"
#include "formstandard.h"
#include "formtime.h"
#include "formtolerance.h"
#include "graphwindow.h"
#include "language.h"
#include "report.h"
#include "trimpanel.h"
#include "window.h"
#include "workbench.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

using vorquel::ui::FormBode;
using vorquel::ui::FormLimits;
using vorquel::ui::FormNoise;
using vorquel::ui::FormStandard;
using vorquel::ui::FormTime;
using vorquel::ui::FormTolerance;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--english") == 0) {
        vorquel::ui::useLanguage(vorquel::ui::Language::English);
        --argc;
        ++argv;
    }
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

    // The Bode window with the real amplifier on, the general-purpose bipolar
    // op-amp of the library, the pointer just above fo.
    w.choose("actionBode");
    FormBode* bode = w.form.workbench()->window<FormBode>();
    bode->findChild<QCheckBox*>(QStringLiteral("bodeRealAmp"))->setChecked(true);
    auto* model = bode->findChild<QComboBox*>(QStringLiteral("bodeAmplifierModel"));
    model->setCurrentIndex(model->findText(vorquel::ui::amplifierName("Bipolare d'uso generale (tipico)")));
    QTest::qWait(300);
    const QRectF plot = bode->plot()->plotRect();
    const QPointF pos(plot.left() + plot.width() * 0.53, plot.center().y());
    QMouseEvent move(QEvent::MouseMove, pos, bode->plot()->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(bode->plot(), &move);
    QTest::qWait(100);
    bode->grab().save(out.filePath(QStringLiteral("bode.png")));

    // The noise and the largest signal of the same circuit with that op-amp,
    // the pointers on their curves.
    w.choose("actionNoise");
    w.choose("actionLimits");
    QTest::qWait(300);
    const struct {
        QWidget* window;
        const char* plot;
        const char* file;
    } views[] = {{w.form.workbench()->window<FormNoise>(), "noisePlot", "noise.png"},
                 {w.form.workbench()->window<FormLimits>(), "limitsPlot", "limits.png"}};
    for (const auto& view : views) {
        auto* plotWidget = view.window->findChild<QWidget*>(QString::fromLatin1(view.plot));
        const QPointF at(plotWidget->width() * 0.62, plotWidget->height() * 0.5);
        QMouseEvent hover(QEvent::MouseMove, at, plotWidget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(plotWidget, &hover);
        view.window->grab().save(out.filePath(QString::fromLatin1(view.file)));
    }

    // The standard values of the last "Calcola".
    w.choose("actionStandardValues");
    FormStandard* standard = w.form.workbench()->window<FormStandard>();
    QTest::qWait(300);
    standard->grab().save(out.filePath(QStringLiteral("standard.png")));

    // The tolerance analysis of the verification fields' circuit.
    FormTolerance* tolerance = w.form.workbench()->window<FormTolerance>();
    tolerance->resize(1500, 1100);
    w.choose("actionTolerance");
    QTest::qWait(200);
    QSignalSpy finished(tolerance, &FormTolerance::runFinished);
    QTest::mouseClick(tolerance->findChild<QPushButton*>(QStringLiteral("toleranceRun")), Qt::LeftButton);
    if (!finished.wait(60000) || !finished.at(0).at(0).toBool())
        return 1;
    QTest::qWait(300);
    tolerance->grab().save(out.filePath(QStringLiteral("tolerance.png")));

    // Its sections: the sensitivities, the trimming plan of B on the same
    // boards, and the bill of materials with that plan.
    auto* sections = tolerance->findChild<QTabWidget*>(QStringLiteral("toleranceSections"));
    auto* trim = tolerance->findChild<vorquel::ui::TrimPanel*>(QStringLiteral("trimPanel"));
    sections->setCurrentIndex(1);
    QTest::qWait(100);
    QSignalSpy planned(trim, &vorquel::ui::TrimPanel::planFinished);
    QTest::mouseClick(tolerance->findChild<QPushButton*>(QStringLiteral("trimRun")), Qt::LeftButton);
    if (!planned.wait(60000) || !planned.at(0).at(0).toBool())
        return 1;
    QTest::mouseClick(tolerance->findChild<QPushButton*>(QStringLiteral("trimUse")), Qt::LeftButton);
    const char* shots[] = {"tolerance_sensitivity.png", "tolerance_trim.png", "tolerance_bom.png"};
    for (int tab = 0; tab < 3; ++tab) {
        sections->setCurrentIndex(tab);
        QTest::qWait(200);
        tolerance->grab().save(out.filePath(QLatin1String(shots[tab])));
    }
    sections->setCurrentIndex(0);

    // The time responses with the real amplifier still on: the burst, and
    // the poles with the cloud of the tolerance run's circuits.
    w.choose("actionTimeResponse");
    FormTime* time = w.form.workbench()->window<FormTime>();
    auto* tabs = time->findChild<QTabWidget*>(QStringLiteral("timeTabs"));
    tabs->setCurrentIndex(2);
    QTest::qWait(300);
    time->grab().save(out.filePath(QStringLiteral("time.png")));
    tabs->setCurrentIndex(3);
    QTest::qWait(300);
    time->grab().save(out.filePath(QStringLiteral("poles.png")));

    // The Bode view's group delay under its curves.
    w.choose("actionBode");
    bode->findChild<QCheckBox*>(QStringLiteral("bodeGroupDelay"))->setChecked(true);
    QTest::qWait(300);
    bode->grab().save(out.filePath(QStringLiteral("bode_delay.png")));

    // The nearest standard parts (K = 4) verified: the status bar's warning.
    w.choose("actionStandardValues");
    QTest::mouseClick(standard->findChild<QPushButton*>(QStringLiteral("useNearest")), Qt::LeftButton);
    w.click("Command5");
    QTest::qWait(300);
    w.form.grab().save(out.filePath(QStringLiteral("form1_oscillator.png")));

    if (argc > 2) {
        QFile pdf(QString::fromLocal8Bit(argv[2]));
        if (!pdf.open(QIODevice::WriteOnly)
            || !vorquel::ui::writeReport(pdf, QStringLiteral("Valori commerciali e tolleranze"), QString(),
                                         {*standard->reportSection(), *tolerance->reportSection()}))
            return 1;
    }
    return w.messages.isEmpty() ? 0 : 1;
}
