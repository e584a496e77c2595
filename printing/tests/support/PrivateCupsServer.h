#pragma once

#include <QString>
#include <QTemporaryDir>

// What scripts/cups/start records in its folder about the private CUPS
// server it started.
class CupsServerRecord {
public:
    explicit CupsServerRecord(QString folder);

    // Why the server is not there (its tools are not installed), or empty.
    QString skipReason() const;
    // Points this process's CUPS client at the server; false when it is missing.
    bool use() const;
    // The folder where the printer keeps each job as "<job>-<name>.pdf".
    QString jobsFolder() const;
    // The server's TCP port on 127.0.0.1.
    int port() const;

private:
    QString value(const char* name) const;

    QString m_folder;
};

// A private CUPS server of a test's own, started in a folder of its own and
// stopped when it goes out of scope however the test ends, the CUPS client
// then pointed back at its default server.
class PrivateCupsServer {
public:
    PrivateCupsServer();
    ~PrivateCupsServer();
    PrivateCupsServer(const PrivateCupsServer&) = delete;
    PrivateCupsServer& operator=(const PrivateCupsServer&) = delete;

    const CupsServerRecord& record() const { return m_record; }

private:
    QTemporaryDir m_folder;
    CupsServerRecord m_record;
};
