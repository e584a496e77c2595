#pragma once

#include "platform/print/DevMode.h"
#include "platform/print/PrintTarget.h"

#include <QPainter>
#include <QPrinter>

#include <memory>

namespace platform {

// Puts a device mode's page, copies, sides, colour and resolution on a printer.
void ApplyDevMode(QPrinter& printer, const DevMode& mode);
// The device mode a printer is set up for (page, orientation, copies, sides,
// colour, resolution and queue).
DevMode ReadDevMode(const QPrinter& printer);

// A print target over a QPrinter: the queue of the device mode's printer, or
// any printer a test builds (a PDF file).
class PrinterTarget final : public PrintTarget {
public:
    explicit PrinterTarget(std::unique_ptr<QPrinter> printer);
    // A high-resolution printer on the queue with the device mode applied.
    static std::unique_ptr<PrinterTarget> ForQueue(const DevMode& mode);

    QSize PageSizePixels() const override;
    int Resolution() const override;
    bool Begin(const QString& documentName) override;
    QPainter& Painter() override { return m_painter; }
    bool NewPage() override;
    void Abort() override;
    int End() override;

    QPrinter& printer() { return *m_printer; }

private:
    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
};

}  // namespace platform
