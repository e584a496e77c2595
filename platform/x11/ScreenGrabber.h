#pragma once

#include "platform/core/Geometry.h"
#include "platform/x11/GrabbedPixels.h"

#include <QImage>
#include <QString>

#include <memory>

namespace platform {

// Grabs rectangles of the root window through MIT-SHM: one XShmGetImage into
// a shared-memory segment that is kept between grabs and only grows. It keeps
// a connection of its own, so grabs never wait behind the toolkit's requests.
// Without a display, or when the server offers no shared memory to us (a
// remote display), every grab fails and errorText() says why.
class ScreenGrabber {
public:
    // Connects to the display named by DISPLAY.
    ScreenGrabber();
    ~ScreenGrabber();

    ScreenGrabber(const ScreenGrabber&) = delete;
    ScreenGrabber& operator=(const ScreenGrabber&) = delete;

    // The grabber of the user-interface thread, connected on first use; a
    // failed connection is tried again by the next call.
    static ScreenGrabber& shared();

    bool isOpen() const;
    QString errorText() const { return m_errorText; }

    // The root window in its own coordinates; empty when not open.
    Rect screenRect() const;

    // Grabs the part of rect that lies on the screen. offset receives where
    // that part starts inside rect. False when nothing of rect is on the
    // screen or the grab failed.
    bool grab(const Rect& rect, GrabbedPixels& pixels, Point& offset);

    // The rectangle into a 24-bit DIB pixel block of rect's size (rows
    // bottom-up, stride bytes apart). Every byte is written: parts off the
    // screen and the row padding become 0, so the block needs no clearing.
    bool grabToDib24(const Rect& rect, uint8_t* bits, qsizetype stride);
    // The rectangle as a Format_RGB32 image; parts off the screen are black.
    // Null when the grab failed.
    QImage grabToImage(const Rect& rect);

private:
    struct Connection;
    bool ensureOpen();
    // Grabs a rectangle that lies wholly on the screen.
    bool grabPart(const Rect& part, GrabbedPixels& pixels);

    std::unique_ptr<Connection> m_connection;
    QString m_errorText;
};

}  // namespace platform
