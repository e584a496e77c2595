/*
 * Gives tests one shared record of the private CUPS server and runs command-line programs for
 * them, waiting for each to end.
 */
#include "printing/tests/CupsFixture.h"

#include "printing/tests/support/PrivateCupsServer.h"

#include <QProcess>

namespace cupsfixture {

const CupsServerRecord& server()
{
    static const CupsServerRecord started(QStringLiteral(QV_CUPS_DIR));
    return started;
}

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that cannot start also lands here, so it gives an empty string just as one that
    // overruns does.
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
