#include "spicecheck.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace vorquel::ui {

QString ngspiceProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("ngspice"));
}

SpiceRun runNgspice(const std::string& netlist, const std::atomic<bool>& cancel, int timeoutMs)
{
    SpiceRun run;
    const QString program = ngspiceProgram();
    if (program.isEmpty()) {
        run.status = SpiceRun::NotInstalled;
        return run;
    }
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("vorquel.cir")));
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly)
        || file.write(netlist.data(), qint64(netlist.size())) != qint64(netlist.size())) {
        run.errorLine = QStringLiteral("la cartella temporanea non è scrivibile");
        return run;
    }
    file.close();

    QProcess spice;
    spice.setWorkingDirectory(dir.path());
    spice.setProcessChannelMode(QProcess::MergedChannels);
    spice.setStandardInputFile(QProcess::nullDevice());
    spice.start(program, {QStringLiteral("-b"), file.fileName()});
    const QDeadlineTimer deadline(timeoutMs);
    bool finished = spice.waitForStarted(5000);
    while (finished && !spice.waitForFinished(100)) {
        if (cancel || deadline.hasExpired()) {
            spice.kill();
            spice.waitForFinished(5000);
            run.status = cancel ? SpiceRun::Cancelled : SpiceRun::TimedOut;
            return run;
        }
        if (spice.state() == QProcess::NotRunning)
            break;
    }
    const std::string output = spice.readAll().toStdString();
    run.errorLine = QString::fromStdString(FirstSpiceError(output));
    if (!finished || spice.exitStatus() != QProcess::NormalExit || spice.exitCode() != 0) {
        run.status = SpiceRun::Failed;
        return run;
    }
    QFile data(dir.filePath(QString::fromStdString(NetlistOptions{}.dataFile)));
    if (data.open(QIODevice::ReadOnly) && data.size() < (64 << 20))
        run.points = ReadSpiceData(data.readAll().toStdString());
    run.status = run.points.empty() ? SpiceRun::Unreadable : SpiceRun::Done;
    return run;
}

QString spiceRunMessage(const SpiceRun& run)
{
    const QString detail = run.errorLine.isEmpty() ? QString() : QStringLiteral(": ") + run.errorLine;
    switch (run.status) {
    case SpiceRun::NotInstalled:
        return QStringLiteral("ngspice non è installato. Per installarlo: sudo apt install ngspice");
    case SpiceRun::TimedOut:
        return QStringLiteral("ngspice non ha finito entro 30 secondi ed è stato fermato.");
    case SpiceRun::Unreadable:
        return QStringLiteral("I dati scritti da ngspice non si possono leggere") + detail;
    case SpiceRun::Cancelled:
        return QStringLiteral("Verifica con ngspice annullata.");
    case SpiceRun::Failed:
        return QStringLiteral("ngspice non è riuscito a simulare il circuito") + detail;
    case SpiceRun::Done:
        break;
    }
    return {};
}

} // namespace vorquel::ui
