#pragma once

#include "platform/print/DevMode.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace platform {

// A printer as the spooler reports it.
struct PrinterRecord {
    QString name;
    QString driver;  // make and model
    QString port;    // the device, or else the printer's own address

    friend bool operator==(const PrinterRecord&, const PrinterRecord&) = default;
};

// What a printer can do, for its properties dialog.
struct PrinterCapabilities {
    struct Media {
        QString name;
        int32_t width = 0;  // hundredths of a millimetre
        int32_t length = 0;
    };
    QList<Media> media;
    bool duplex = false;
    bool color = false;
    QList<int16_t> resolutions;  // dpi
};

// The print spooler. Every call may run on any thread and returns within a
// few seconds; a spooler that cannot be reached has no printers.
class Spooler {
public:
    virtual ~Spooler() = default;

    // The queues, in the spooler's order.
    virtual std::vector<PrinterRecord> InstalledPrinters() = 0;
    // The names of every printer found, with or without a queue.
    virtual QStringList NetworkPrinters() = 0;
    // Nothing when the printer cannot be queried or has no port.
    virtual std::optional<PrinterRecord> QueryPrinterInfo(const QString& name) = 0;
    // The printer's default device mode; nothing when it cannot be queried.
    virtual std::optional<DevMode> DefaultDevMode(const QString& name) = 0;
    virtual std::optional<PrinterCapabilities> Capabilities(const QString& name) = 0;
};

}  // namespace platform
