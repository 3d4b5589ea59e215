#include "spicecheck.h"

#include "engineering.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorquel::ui {

namespace {

// ngspice's output kept for its error line; the rest is read and dropped.
constexpr qsizetype MaxKeptOutput = 16 * 1024;
// The data file of 801 points takes about 60 KiB.
constexpr qsizetype MaxDataBytes = 64 << 20;

// ngspice and whatever it starts, as one group.
void killGroup(qint64 pid)
{
    if (pid > 0)
        ::kill(-static_cast<pid_t>(pid), SIGKILL);
}

struct DataFile {
    QByteArray bytes;
    QString problem; // empty when read
};

// Opened without waiting (a pipe left in its place would block open()),
// checked on the descriptor to be a regular file, and read up to the limit
// whatever size it claims (a link to /dev/zero claims none).
DataFile readDataFile(const QString& path)
{
    DataFile data;
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        data.problem = errno == ENOENT ? QStringLiteral("ngspice non ha scritto il file dei dati")
                                       : QStringLiteral("il file dei dati non si apre");
        return data;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        data.problem = QStringLiteral("il file dei dati non è un file normale");
        return data;
    }
    data.bytes.resize(std::min<qsizetype>(MaxDataBytes + 1, info.st_size + 1));
    qsizetype filled = 0;
    for (;;) {
        if (filled == data.bytes.size()) {
            if (filled > MaxDataBytes)
                break;
            data.bytes.resize(std::min<qsizetype>(MaxDataBytes + 1, 2 * filled));
        }
        const ssize_t got = ::read(fd, data.bytes.data() + filled, static_cast<size_t>(data.bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            data.problem = QStringLiteral("il file dei dati non si legge");
            break;
        }
        if (got == 0)
            break;
        filled += got;
    }
    ::close(fd);
    data.bytes.resize(filled);
    if (data.problem.isEmpty() && filled > MaxDataBytes)
        data.problem = QStringLiteral("il file dei dati supera i 64 MiB");
    if (!data.problem.isEmpty())
        data.bytes.clear();
    return data;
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
        run.errorLine = QStringLiteral("la cartella temporanea non è scrivibile");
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
        spice.waitForReadyRead(100);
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
    const DataFile data = readDataFile(dir.filePath(QString::fromStdString(NetlistOptions{}.dataFile)));
    if (!data.problem.isEmpty()) {
        run.status = SpiceRun::Unreadable;
        if (run.errorLine.isEmpty())
            run.errorLine = data.problem;
        return run;
    }
    run.points = ReadSpiceData(std::string_view(data.bytes.constData(), std::size_t(data.bytes.size())));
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
        return QStringLiteral("ngspice non ha finito entro 30 secondi ed è stato fermato") + detail;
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

bool enoughCompared(const Deviation& worst, std::size_t expected)
{
    return worst.compared > 0 && 10 * worst.compared >= 9 * expected;
}

QString spiceComparisonMessage(const Deviation& worst, std::size_t received, std::string_view separator,
                               std::size_t expected)
{
    if (!enoughCompared(worst, expected))
        return QStringLiteral("I dati scritti da ngspice non bastano per un confronto: %1 punti confrontabili su %2 "
                              "attesi (%3 letti). Un punto vale se frequenza e modulo sono positivi e finiti e la "
                              "risposta del circuito vi è definita.")
            .arg(worst.compared)
            .arg(expected)
            .arg(received);
    return QStringLiteral("Scarto massimo rispetto a ngspice: %1 dB, %2°")
        .arg(QString::fromStdString(SignificantText(worst.db, 2, separator)),
             QString::fromStdString(SignificantText(worst.degrees, 2, separator)));
}

} // namespace vorquel::ui
