#include "spicecheck.h"

#include "boundedread.h"
#include "engineering.h"
#include "exporttext.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>

#include <unistd.h>

namespace vorquel::ui {

namespace {

// ngspice's output kept for its error line; the rest is read and dropped.
constexpr qsizetype MaxKeptOutput = 16 * 1024;
// The data file of 801 points takes about 60 KiB.
constexpr std::size_t MaxDataBytes = std::size_t{64} << 20;

// ngspice and whatever it starts, as one group.
void killGroup(qint64 pid)
{
    if (pid > 0)
        ::kill(-static_cast<pid_t>(pid), SIGKILL);
}

// The data file as boundedread.h reads what another program left: a pipe
// in its place, a link to /dev/zero or a flood cannot hold the check.
QString dataFileProblem(BoundedRead::Status status)
{
    switch (status) {
    case BoundedRead::Ok:
        break;
    case BoundedRead::Missing:
        return ExportText::tr("ngspice non ha scritto il file dei dati");
    case BoundedRead::Folder:
    case BoundedRead::NotRegularFile:
        return ExportText::tr("il file dei dati non è un file normale");
    case BoundedRead::TooLarge:
        return ExportText::tr("il file dei dati supera i 64 MiB");
    case BoundedRead::Unreadable:
        return ExportText::tr("il file dei dati non si legge");
    }
    return {};
}

} // namespace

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
        || file.write(netlist.data(), qint64(netlist.size())) != qint64(netlist.size()) || !file.flush()) {
        run.errorLine = ExportText::tr("la cartella temporanea non è scrivibile");
        return run;
    }
    file.close();

    QProcess spice;
    spice.setWorkingDirectory(dir.path());
    spice.setProcessChannelMode(QProcess::MergedChannels);
    spice.setStandardInputFile(QProcess::nullDevice());
    // A group of its own, so a stop reaches whatever ngspice (or a wrapper
    // script in its name) has started.
    spice.setChildProcessModifier([] { ::setpgid(0, 0); });
    spice.start(program, {QStringLiteral("-b"), file.fileName()});
    QByteArray output;
    const auto keep = [&] {
        const QByteArray chunk = spice.readAll();
        // One byte over tells Utf8Prefix where a character was cut.
        if (output.size() <= MaxKeptOutput)
            output += chunk.left(MaxKeptOutput + 1 - output.size());
    };
    const auto errorLine = [&] {
        const std::string_view kept = Utf8Prefix(std::string_view(output.constData(), std::size_t(output.size())),
                                                 std::size_t(MaxKeptOutput));
        return QString::fromStdString(FirstSpiceError(kept));
    };
    const QDeadlineTimer deadline(timeoutMs);
    const bool started = spice.waitForStarted(5000);
    const qint64 pid = spice.processId();
    while (started && spice.state() != QProcess::NotRunning) {
        if (cancel || deadline.hasExpired()) {
            killGroup(pid);
            spice.waitForFinished(5000);
            keep();
            run.status = cancel ? SpiceRun::Cancelled : SpiceRun::TimedOut;
            run.errorLine = errorLine();
            return run;
        }
        // Once ngspice has closed its output, waiting for more returns at
        // once: wait for its end instead.
        if (!spice.waitForReadyRead(100))
            spice.waitForFinished(100);
        keep();
    }
    keep();
    // Anything the run left behind goes with it.
    killGroup(pid);
    run.errorLine = errorLine();
    if (!started || spice.exitStatus() != QProcess::NormalExit || spice.exitCode() != 0) {
        run.status = SpiceRun::Failed;
        return run;
    }
    const QByteArray dataPath = QFile::encodeName(dir.filePath(QString::fromStdString(NetlistOptions{}.dataFile)));
    const BoundedRead data = ReadRegularFile(dataPath.constData(), MaxDataBytes, std::chrono::seconds(10));
    if (data.status != BoundedRead::Ok) {
        run.status = SpiceRun::Unreadable;
        if (run.errorLine.isEmpty())
            run.errorLine = dataFileProblem(data.status);
        return run;
    }
    run.points = ReadSpiceData(data.bytes);
    run.status = run.points.empty() ? SpiceRun::Unreadable : SpiceRun::Done;
    return run;
}
QString spiceRunMessage(const SpiceRun& run)
{
    // The sentence alone, or with ngspice's error line after it.
    const auto told = [&run](const QString& alone, const QString& withLine) {
        return run.errorLine.isEmpty() ? alone : withLine.arg(run.errorLine);
    };
    switch (run.status) {
    case SpiceRun::NotInstalled:
        return ExportText::tr("ngspice non è installato. Per installarlo: sudo apt install ngspice");
    case SpiceRun::TimedOut:
        return told(ExportText::tr("ngspice non ha finito entro 30 secondi ed è stato fermato"),
                    ExportText::tr("ngspice non ha finito entro 30 secondi ed è stato fermato: %1"));
    case SpiceRun::Unreadable:
        return told(ExportText::tr("I dati scritti da ngspice non si possono leggere"),
                    ExportText::tr("I dati scritti da ngspice non si possono leggere: %1"));
    case SpiceRun::Cancelled:
        return ExportText::tr("Verifica con ngspice annullata.");
    case SpiceRun::Failed:
        return told(ExportText::tr("ngspice non è riuscito a simulare il circuito"),
                    ExportText::tr("ngspice non è riuscito a simulare il circuito: %1"));
    case SpiceRun::Done:
        break;
    }
    return {};
}

bool enoughCompared(const Deviation& worst, std::size_t expected)
{
    return worst.compared > 0 && 10 * worst.compared >= 9 * expected;
}

QString spiceComparisonMessage(const Deviation& worst, std::size_t received, std::string_view separator,
                               std::size_t expected)
{
    if (!enoughCompared(worst, expected))
        return ExportText::tr("I dati scritti da ngspice non bastano per un confronto: %1 punti confrontabili su %2 "
                              "attesi (%3 letti). Un punto vale se frequenza e modulo sono positivi e finiti e la "
                              "risposta del circuito vi è definita.")
            .arg(worst.compared)
            .arg(expected)
            .arg(received);
    return ExportText::tr("Scarto massimo rispetto a ngspice: %1 dB, %2°")
        .arg(QString::fromStdString(SignificantText(worst.db, 2, separator)),
             QString::fromStdString(SignificantText(worst.degrees, 2, separator)));
}

} // namespace vorquel::ui
