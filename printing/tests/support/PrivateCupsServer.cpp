#include "printing/tests/support/PrivateCupsServer.h"

#include <QFile>
#include <QProcess>

#include <cups/cups.h>

#include <utility>

CupsServerRecord::CupsServerRecord(QString folder) : m_folder(std::move(folder)) {}

QString CupsServerRecord::value(const char* name) const
{
    QFile file(m_folder + QLatin1Char('/') + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

QString CupsServerRecord::skipReason() const
{
    const QString missing = value("skip");
    return missing.isEmpty() ? QString() : QStringLiteral("no private CUPS server: %1 is not installed").arg(missing);
}

bool CupsServerRecord::use() const
{
    const QString server = value("server");
    if (server.isEmpty())
        return false;
    qputenv("CUPS_SERVER", server.toUtf8());
    cupsSetServer(nullptr);
    return true;
}

QString CupsServerRecord::jobsFolder() const
{
    return value("jobs");
}

int CupsServerRecord::port() const
{
    return value("port").toInt();
}

PrivateCupsServer::PrivateCupsServer() : m_record(m_folder.path())
{
    QProcess::execute(QStringLiteral(QV_CUPS_SCRIPTS "/start"), {m_folder.path()});
}

PrivateCupsServer::~PrivateCupsServer()
{
    QProcess::execute(QStringLiteral(QV_CUPS_SCRIPTS "/stop"), {m_folder.path()});
    qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
}
