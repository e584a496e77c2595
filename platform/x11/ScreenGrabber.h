#pragma once

#include "platform/core/Geometry.h"
#include "platform/x11/GrabbedPixels.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// Grabs rectangles of the root window through MIT-SHM: XShmGetImage into a
// shared-memory segment that is kept between grabs. A large rectangle comes
// in bands of rows with the server held for them, so the bands show one
// moment of the screen while the segment stays at most a band instead of a
// whole large screen that would sit idle between captures. It keeps a
// connection of its own, so grabs never wait behind the toolkit's requests.
// Without a display, or when the server offers no shared memory to us (a
// remote display), every grab fails and errorText() says why.
class ScreenGrabber {
public:
    // The largest band of a grab: a screen of 1920 x 1080 comes in one
    // request, each extra request being one more wait for the server.
    static constexpr int64_t kBandBytes = int64_t(8) << 20;

    // Connects to the display named by DISPLAY; grabs come in bands of at
    // most bandBytes.
    explicit ScreenGrabber(int64_t bandBytes = kBandBytes);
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

    // Takes one band of a grab: its pixels (valid until the call returns) and
    // where its top left pixel lies inside the grabbed rectangle.
    using BandSink = std::function<void(const GrabbedPixels& band, Point at)>;

    // Grabs the part of rect that lies on the screen, band by band from the
    // top. False when nothing of rect is on the screen or the grab failed
    // (some bands may have been taken by then).
    bool grab(const Rect& rect, const BandSink& take);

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
    // Grabs a rectangle that lies wholly on the screen, in bands.
    bool grabPart(const Rect& part, const BandSink& take);
    // One band: a rectangle no larger than the segment allows.
    bool grabBand(const Rect& band, GrabbedPixels& pixels);

    std::unique_ptr<Connection> m_connection;
    int64_t m_bandBytes;
    QString m_errorText;
};

}  // namespace platform
