#pragma once

#include <QString>
#include <QStringList>

// The private CUPS server the test fixture started (scripts/cups/start).
namespace cupsfixture {

// Why the server is not there (its tools are not installed), or empty.
QString skipReason();
// Points this process's CUPS client at the server; false when it is missing.
bool use();
// The folder where the printer keeps each job as "<job>-<name>.pdf".
QString jobsFolder();
// The server's TCP port on 127.0.0.1.
int port();
// Runs /usr/sbin/lpadmin against the server; true when it succeeds.
bool lpadmin(const QStringList& arguments);
// Runs a program to its end within 20 s and gives its standard output.
QString run(const QString& program, const QStringList& arguments);

}  // namespace cupsfixture
