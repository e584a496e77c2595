#pragma once

#include "platform/print/Spooler.h"

#include <atomic>
#include <chrono>

namespace platform {

// The CUPS server that CUPS_SERVER (or the client configuration) names,
// reached on a connection of the calling thread's own, so calls from the
// enumeration worker and the GUI thread never share one. Each wait for an
// answer gives up after `answerWait`; the client library adds about a second
// to a request and tries it twice, so a server that never answers costs a
// call about 2 x (answerWait + 1 s), and has no printers.
class CupsSpooler final : public Spooler {
public:
    explicit CupsSpooler(std::chrono::milliseconds answerWait = std::chrono::seconds(1));

    std::vector<PrinterRecord> InstalledPrinters() override;
    QStringList NetworkPrinters() override;
    std::optional<PrinterRecord> QueryPrinterInfo(const QString& name) override;
    std::optional<DevMode> DefaultDevMode(const QString& name) override;
    std::optional<PrinterCapabilities> Capabilities(const QString& name) override;

private:
    std::chrono::milliseconds m_answerWait;
    // Whether the last listing of the queues was answered: the search for
    // printers without a queue asks the server on a connection the library
    // keeps without our bound, so it runs only after an answer.
    std::atomic<bool> m_answered{false};
};

}  // namespace platform
