#pragma once

#include "platform/print/Spooler.h"

#include <chrono>

namespace platform {

// The CUPS server that CUPS_SERVER (or the client configuration) names,
// reached on a connection of the calling thread's own, so calls from the
// enumeration worker and the GUI thread never share one. Each wait is bounded:
// a server that never answers has no printers.
class CupsSpooler final : public Spooler {
public:
    explicit CupsSpooler(std::chrono::milliseconds bound = std::chrono::seconds(3));

    std::vector<PrinterRecord> InstalledPrinters() override;
    QStringList NetworkPrinters() override;
    std::optional<PrinterRecord> QueryPrinterInfo(const QString& name) override;
    std::optional<DevMode> DefaultDevMode(const QString& name) override;
    std::optional<PrinterCapabilities> Capabilities(const QString& name) override;

private:
    std::chrono::milliseconds m_bound;
};

}  // namespace platform
