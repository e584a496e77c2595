#include "printing/tests/CupsFixture.h"

#include <QFile>
#include <QProcess>

#include <cups/cups.h>

namespace cupsfixture {

namespace {

QString read(const char* name)
{
    QFile file(QStringLiteral(QV_CUPS_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

}  // namespace

QString skipReason()
{
    const QString missing = read("skip");
    return missing.isEmpty() ? QString() : QStringLiteral("no private CUPS server: %1 is not installed").arg(missing);
}

bool use()
{
    const QString server = read("server");
    if (server.isEmpty())
        return false;
    qputenv("CUPS_SERVER", server.toUtf8());
    cupsSetServer(nullptr);
    return true;
}

QString jobsFolder()
{
    return read("jobs");
}

int port()
{
    return read("port").toInt();
}

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool lpadmin(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("/usr/sbin/lpadmin"), arguments);
    return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

}  // namespace cupsfixture
