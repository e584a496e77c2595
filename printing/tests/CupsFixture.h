#pragma once

#include "printing/tests/support/PrivateCupsServer.h"

#include <QString>
#include <QStringList>

// The private CUPS server the test fixture started (scripts/cups/start).
namespace cupsfixture {

// What the fixture's start recorded about the server.
const CupsServerRecord& server();
// Runs /usr/sbin/lpadmin against the server; true when it succeeds.
bool lpadmin(const QStringList& arguments);
// Runs a program to its end within 20 s and gives its standard output.
QString run(const QString& program, const QStringList& arguments);

}  // namespace cupsfixture
