#pragma once

#include <QSize>
#include <QString>

class QPainter;

namespace platform {

// What EndDoc gives back when the job could not be finished.
constexpr int SP_ERROR = -1;

// Where a print job draws its pages: a printer queue, or in tests a PDF file
// or a recording device. Runs on the GUI thread only.
class PrintTarget {
public:
    virtual ~PrintTarget() = default;

    // The printable page in device pixels.
    virtual QSize PageSizePixels() const = 0;
    // Device pixels per inch.
    virtual int Resolution() const = 0;
    // Starts the job; false when the device cannot be opened.
    virtual bool Begin(const QString& documentName) = 0;
    // The painter of the current page, valid between Begin and End or Abort.
    virtual QPainter& Painter() = 0;
    virtual bool NewPage() = 0;
    virtual void Abort() = 0;
    // 1 when the job went to the device, SP_ERROR when it did not.
    virtual int End() = 0;
};

}  // namespace platform
