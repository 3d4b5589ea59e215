// ngspice in batch mode for the tests' cross-checks: the netlist written
// into a folder of its own, `ngspice -b` run there (no shell, bounded in
// time), and the text of the data file it was asked to write. Header only,
// so that the plain-model tests need not link the windows.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <optional>
#include <string>

namespace testing {

inline constexpr const char* NgspiceMissing = "ngspice is not installed (scripts/setup test installs it)";

inline bool ngspiceInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("ngspice")).isEmpty();
}

inline std::optional<QByteArray> runNgspiceBatch(const std::string& netlist, const QString& dataFile,
                                                 int timeoutMs = 60000)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("vorquel.cir")));
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly))
        return std::nullopt;
    file.write(QByteArray::fromStdString(netlist));
    file.close();
    QProcess spice;
    spice.setWorkingDirectory(dir.path());
    spice.setStandardInputFile(QProcess::nullDevice());
    spice.start(QStringLiteral("ngspice"), {QStringLiteral("-b"), file.fileName()});
    if (!spice.waitForFinished(timeoutMs)) {
        spice.kill();
        spice.waitForFinished(5000);
        return std::nullopt;
    }
    if (spice.exitStatus() != QProcess::NormalExit || spice.exitCode() != 0)
        return std::nullopt;
    QFile data(dir.filePath(dataFile));
    if (!data.open(QIODevice::ReadOnly))
        return std::nullopt;
    return data.readAll();
}

} // namespace testing
