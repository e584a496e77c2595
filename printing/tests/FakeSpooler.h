#pragma once

#include "platform/print/Spooler.h"

#include <QMap>

#include <chrono>
#include <mutex>

// A spooler with given printers and defaults; a printer named in `failing`
// cannot be queried, and every call first waits `stall`.
class FakeSpooler final : public platform::Spooler {
public:
    struct Printer {
        platform::PrinterRecord record;
        platform::DevMode defaults;
    };

    void setInstalled(std::vector<platform::PrinterRecord> installed);
    void setNetwork(QStringList names);
    // The printer's record for queries and its defaults, named by record.name.
    void addPrinter(const Printer& printer);
    void setFailing(QStringList names);
    void setStall(std::chrono::milliseconds stall);
    int defaultsFetched() const;

    std::vector<platform::PrinterRecord> InstalledPrinters() override;
    QStringList NetworkPrinters() override;
    std::optional<platform::PrinterRecord> QueryPrinterInfo(const QString& name) override;
    std::optional<platform::DevMode> DefaultDevMode(const QString& name) override;
    std::optional<platform::PrinterCapabilities> Capabilities(const QString& name) override;

    // Defaults of a printer with the given page width.
    static platform::DevMode defaultsFor(const QString& name, int32_t paperWidth = 21590);

private:
    void wait() const;
    std::optional<Printer> find(const QString& name) const;

    mutable std::mutex m_mutex;
    std::vector<platform::PrinterRecord> m_installed;
    QStringList m_network;
    QList<Printer> m_printers;
    QStringList m_failing;
    std::chrono::milliseconds m_stall{0};
    int m_defaultsFetched = 0;
};
