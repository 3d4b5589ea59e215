// Renders the standard-values and tolerance windows as a user sees them for
// the default design (fo 2000 Hz, B 100 Hz, R 10 kΩ, RA 10 kΩ), into PNG
// files for the README, and with a second argument their two sections of
// the PDF report alone, to look at:
//   screenshots_parts OUTDIR [REPORT.pdf]
// Run it under a real display (Xvfb) or offscreen.
#include "filter.h"
#include "formstandard.h"
#include "formtolerance.h"
#include "parts.h"
#include "report.h"
#include "trimpanel.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));

    // "Calcola" with the defaults hands this design over.
    vorquel::Design d;
    vorquel::DesignFilter(2000, 100, 10000, 10000, d);
    vorquel::ui::FormStandard standard;
    standard.setDesign({2000, 100, d.A}, {10000, d.C, 10000, d.RB});
    standard.show();
    QTest::qWait(300);
    standard.grab().save(out.filePath(QStringLiteral("standard.png")));

    // The verification fields after "Calcola": R, C, RA, RB as shown.
    vorquel::ui::FormTolerance tolerance;
    tolerance.setNominalSource([] { return std::optional(vorquel::EqualParts(10000, 1.1254e-8, 10000, 29293)); });
    tolerance.resize(1500, 1100);
    tolerance.show();
    QTest::qWait(200);
    QSignalSpy finished(&tolerance, &vorquel::ui::FormTolerance::runFinished);
    QTest::mouseClick(tolerance.findChild<QPushButton*>(QStringLiteral("toleranceRun")), Qt::LeftButton);
    if (!finished.wait(60000) || !finished.at(0).at(0).toBool())
        return 1;
    QTest::qWait(300);
    tolerance.grab().save(out.filePath(QStringLiteral("tolerance.png")));

    // Its sections: the sensitivities, the trimming plan of B on the same
    // boards, and the bill of materials with that plan.
    auto* sections = tolerance.findChild<QTabWidget*>(QStringLiteral("toleranceSections"));
    auto* trim = tolerance.findChild<vorquel::ui::TrimPanel*>(QStringLiteral("trimPanel"));
    QSignalSpy planned(trim, &vorquel::ui::TrimPanel::planFinished);
    sections->setCurrentIndex(1);
    QTest::qWait(100);
    QTest::mouseClick(tolerance.findChild<QPushButton*>(QStringLiteral("trimRun")), Qt::LeftButton);
    if (!planned.wait(60000) || !planned.at(0).at(0).toBool())
        return 1;
    QTest::mouseClick(tolerance.findChild<QPushButton*>(QStringLiteral("trimUse")), Qt::LeftButton);
    const char* shots[] = {"tolerance_sensitivity.png", "tolerance_trim.png", "tolerance_bom.png"};
    for (int tab = 0; tab < 3; ++tab) {
        sections->setCurrentIndex(tab);
        QTest::qWait(200);
        tolerance.grab().save(out.filePath(QLatin1String(shots[tab])));
    }

    if (argc > 2) {
        QFile pdf(QString::fromLocal8Bit(argv[2]));
        if (!pdf.open(QIODevice::WriteOnly)
            || !vorquel::ui::writeReport(pdf, QStringLiteral("Valori commerciali e tolleranze"), QString(),
                                         {*standard.reportSection(), *tolerance.reportSection()}))
            return 1;
    }
    return 0;
}
