// ngspice run on a netlist in batch mode for the model and export tests:
// the netlist written into the test's temporary folder, ngspice started
// there (at most a minute), and the data file it writes read back whole.
// Header only, so that tests linking no window code can use it.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace vorquel::testing {

// The data file's bytes; empty when ngspice fails, stalls or writes none.
inline QByteArray runNgspice(const QByteArray& netlist, const QTemporaryDir& dir, const QString& dataFile)
{
    QFile file(dir.filePath(QStringLiteral("netlist.cir")));
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly))
        return {};
    file.write(netlist);
    file.close();
    QProcess spice;
    spice.setWorkingDirectory(dir.path());
    spice.start(QStringLiteral("ngspice"), {QStringLiteral("-b"), file.fileName()});
    if (!spice.waitForFinished(60000) || spice.exitCode() != 0)
        return {};
    QFile data(dir.filePath(dataFile));
    if (!data.open(QIODevice::ReadOnly))
        return {};
    return data.readAll();
}

} // namespace vorquel::testing
