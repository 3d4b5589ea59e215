// Renders the time-response window for the default design (fo 2000 Hz,
// B 100 Hz, R 10 kΩ, RA 10 kΩ) into PNG files for the README: the burst
// tab, and the "Poli e zeri" tab with the cloud of 2000 boards of the
// default tolerance run; and the Bode view with its group delay.
//   screenshots_time OUTDIR
// Run it under a real display (Xvfb) or offscreen.
#include "formbode.h"
#include "formtime.h"
#include "tolerance.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QTabWidget>
#include <QTest>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    const vorquel::Circuit circuit{10000, 1.1254e-8, 10000, 29293};

    vorquel::ui::FormTime time;
    time.setCircuit(circuit, std::nullopt);
    vorquel::ToleranceSettings tolerance;
    tolerance.nominal = vorquel::EqualParts(circuit);
    std::vector<vorquel::Parts> boards;
    for (std::uint64_t run = 0; run < 2000; ++run)
        boards.push_back(vorquel::DrawParts(tolerance, run));
    time.setBoards(boards);
    time.show();
    auto* tabs = time.findChild<QTabWidget*>(QStringLiteral("timeTabs"));
    tabs->setCurrentIndex(2);
    QTest::qWait(300);
    time.grab().save(out.filePath(QStringLiteral("time.png")));
    tabs->setCurrentIndex(3);
    QTest::qWait(300);
    time.grab().save(out.filePath(QStringLiteral("poles.png")));

    vorquel::ui::FormBode bode;
    bode.setCircuit(circuit);
    bode.findChild<QCheckBox*>(QStringLiteral("bodeGroupDelay"))->setChecked(true);
    bode.show();
    QTest::qWait(300);
    bode.grab().save(out.filePath(QStringLiteral("bode_delay.png")));
    return 0;
}
