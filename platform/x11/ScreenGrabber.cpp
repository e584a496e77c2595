/*
 * Copies rectangles of the root window out of the X server through one shared-memory segment and
 * hands them on as raw pixel bands, a 24-bit DIB block or a QImage. A grab makes sure of the
 * connection, clips the rectangle to the root window's current size and passes the rest to
 * grabPart, which cuts it into bands and has grabBand fetch them one after another. The bands
 * share the segment, so one must be used up before the next is fetched. Positions are measured
 * from the top left of the rectangle asked for, even when that corner lies off the screen.
 */
#include "platform/x11/ScreenGrabber.h"

#include "platform/x11/XErrorTrap.h"

#include <algorithm>
#include <cstring>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace platform {

namespace {

struct DisplayCloser {
    void operator()(Display* display) const
    {
        // The watch ends while the display is still open, because XCloseDisplay frees the Display
        // and the pointer is dead afterwards.
        XErrorTrap::unwatch(display);
        XCloseDisplay(display);
    }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// A System V shared-memory segment attached to us and to the server. The
// segment is marked for removal as soon as both are attached, so it goes
// away with the process even when the process dies.
class ShmSegment {
public:
    ShmSegment(Display* display, size_t size) : m_display(display)
    {
        m_info.shmid = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
        if (m_info.shmid < 0)
            return;
        void* address = shmat(m_info.shmid, nullptr, 0);
        // shmat reports failure as -1, not as null. The segment is not yet marked for removal
        // here, so without this shmctl it would outlive the process.
        if (address == reinterpret_cast<void*>(-1)) {
            shmctl(m_info.shmid, IPC_RMID, nullptr);
            return;
        }
        m_info.shmaddr = static_cast<char*>(address);
        m_info.readOnly = False;
        // Older errors are taken first, so that what is found after the XSync belongs to the
        // attach. XShmAttach only queues its request: a refusal comes back later as an X error,
        // and XSync waits for it.
        XErrorTrap::takeErrors(display);
        const Bool requested = XShmAttach(display, &m_info);
        XSync(display, False);
        const bool attached = requested && XErrorTrap::takeErrors(display) == 0;
        // Not before the XSync, since the server may not have attached until then. This runs on
        // failure too, where the shmdt below drops the last attachment and the segment is gone.
        shmctl(m_info.shmid, IPC_RMID, nullptr);
        if (!attached) {
            shmdt(m_info.shmaddr);
            m_info.shmaddr = nullptr;
            return;
        }
        m_size = size;
        m_attached = true;
    }

    ~ShmSegment()
    {
        if (m_attached) {
            // The server lets go first, and XSync waits until it has, before our own mapping is
            // removed.
            XShmDetach(m_display, &m_info);
            XSync(m_display, False);
        }
        if (m_info.shmaddr)
            shmdt(m_info.shmaddr);
    }

    ShmSegment(const ShmSegment&) = delete;
    ShmSegment& operator=(const ShmSegment&) = delete;

    bool isAttached() const { return m_attached; }
    size_t size() const { return m_size; }
    XShmSegmentInfo* info() { return &m_info; }

private:
    Display* m_display;
    XShmSegmentInfo m_info{};
    size_t m_size = 0;
    bool m_attached = false;
};

// The image header XShmCreateImage makes; its pixels are the segment's.
struct ShmImageDeleter {
    void operator()(::XImage* image) const
    {
        // XDestroyImage would free the pixels, which belong to the segment.
        image->data = nullptr;
        XDestroyImage(image);
    }
};
using ShmImagePtr = std::unique_ptr<::XImage, ShmImageDeleter>;

// The server serves no other client while a grab's bands are taken, so they
// fit together as one picture.
class ServerHold {
public:
    // With hold false the display stays null and both constructor and destructor do nothing.
    ServerHold(Display* display, bool hold) : m_display(hold ? display : nullptr)
    {
        if (m_display)
            XGrabServer(m_display);
    }
    ~ServerHold()
    {
        if (!m_display)
            return;
        XUngrabServer(m_display);
        // XUngrabServer is only queued; without the flush the other clients would stay blocked
        // until our next request went out.
        XFlush(m_display);
    }
    ServerHold(const ServerHold&) = delete;
    ServerHold& operator=(const ServerHold&) = delete;

private:
    Display* m_display;
};

}  // namespace

struct ScreenGrabber::Connection {
    DisplayPtr display;
    Window root = 0;
    Visual* visual = nullptr;
    int depth = 0;
    // The root window's size, kept up to date from its ConfigureNotify events
    // (the screen resized through RandR) so a grab asks the server only for
    // the pixels.
    Rect rootRect;
    // Declared after the display, so it is detached before the display closes.
    std::unique_ptr<ShmSegment> segment;
};

ScreenGrabber::ScreenGrabber(int64_t bandBytes) : m_bandBytes(bandBytes)
{
    ensureOpen();
}

ScreenGrabber::~ScreenGrabber() = default;

ScreenGrabber& ScreenGrabber::shared()
{
    static ScreenGrabber grabber;
    // With a connection this returns at once; it matters after an earlier attempt to connect has
    // failed.
    grabber.ensureOpen();
    return grabber;
}

bool ScreenGrabber::isOpen() const
{
    return bool(m_connection);
}

// Builds the connection in local variables and stores it in m_connection as the last step. An
// early return therefore closes the display through its DisplayPtr, and a set m_connection means a
// fully usable one.
bool ScreenGrabber::ensureOpen()
{
    if (m_connection)
        return true;
    DisplayPtr display(XOpenDisplay(nullptr));
    if (!display) {
        m_errorText = QStringLiteral("No X display could be opened (DISPLAY is \"%1\").")
                          .arg(QString::fromLocal8Bit(qgetenv("DISPLAY")));
        return false;
    }
    XErrorTrap::watch(display.get());
    if (!XShmQueryExtension(display.get())) {
        m_errorText = QStringLiteral("The X server does not offer shared-memory images (MIT-SHM).");
        return false;
    }
    const int screen = DefaultScreen(display.get());
    Visual* visual = DefaultVisual(display.get(), screen);
    // Only these visual classes keep red, green and blue in bit fields of the pixel, which the
    // masks handed out by grabBand describe.
    if (visual->c_class != TrueColor && visual->c_class != DirectColor) {
        m_errorText = QStringLiteral("The X display does not show true colour.");
        return false;
    }
    auto connection = std::make_unique<Connection>();
    connection->root = RootWindow(display.get(), screen);
    // Listening first, then asking once: no resize can fall in between.
    XSelectInput(display.get(), connection->root, StructureNotifyMask);
    Window root;
    int x, y;
    unsigned width, height, border, rootDepth;
    if (XGetGeometry(display.get(), connection->root, &root, &x, &y, &width, &height, &border, &rootDepth))
        connection->rootRect = {0, 0, int32_t(width), int32_t(height)};
    connection->visual = visual;
    connection->depth = DefaultDepth(display.get(), screen);
    // Moved only now, because the lines above still reach the display through the local pointer.
    connection->display = std::move(display);
    m_connection = std::move(connection);
    m_errorText.clear();
    return true;
}

Rect ScreenGrabber::screenRect() const
{
    if (!m_connection)
        return {};
    Connection& c = *m_connection;
    XEvent event;
    // Does not wait: the loop ends when no such event is at hand, and the newest size wins.
    while (XCheckTypedWindowEvent(c.display.get(), c.root, ConfigureNotify, &event))
        c.rootRect = {0, 0, event.xconfigure.width, event.xconfigure.height};
    return c.rootRect;
}

bool ScreenGrabber::grab(const Rect& rect, const BandSink& take)
{
    if (!ensureOpen())
        return false;
    const Rect part = rect.intersected(screenRect());
    if (part.isEmpty())
        return false;
    return grabPart(part, [&](const GrabbedPixels& band, Point at) {
        // For a rect starting at x = -100 the part starts at 0, so a band at x = 0 of the part is
        // reported at 0 + 0 + 100 = 100.
        take(band, {at.x + part.left - rect.left, at.y + part.top - rect.top});
    });
}

bool ScreenGrabber::grabPart(const Rect& part, const BandSink& take)
{
    Connection& c = *m_connection;
    // Rows of at most 4 bytes a pixel.
    const int64_t rowBytes = int64_t(part.width()) * 4;
    // The part must not be empty, or this would divide by zero. With the default of 8 MiB, 1920 x
    // 1080 has rows of 7680 bytes, room for 1092, clamped to 1080: one band. 3840 x 2160 has rows
    // of 15360 bytes and comes in bands of 546, 546, 546 and 522 rows. The lower limit of 1 keeps
    // the loop moving when a single row exceeds the band size.
    const int bandRows = int(std::clamp<int64_t>(m_bandBytes / rowBytes, 1, part.height()));
    // A single band needs no hold. Otherwise it lasts through the take calls too, so a callback
    // that waits for an answer on another X connection to this server would hang. The early return
    // below releases it as well.
    const ServerHold hold(c.display.get(), bandRows < part.height());
    for (int top = part.top; top < part.bottom; top += bandRows) {
        const Rect band{part.left, top, part.right, std::min(top + bandRows, part.bottom)};
        GrabbedPixels pixels;
        if (!grabBand(band, pixels))
            return false;
        take(pixels, {0, top - part.top});
    }
    return true;
}

bool ScreenGrabber::grabBand(const Rect& part, GrabbedPixels& pixels)
{
    Connection& c = *m_connection;
    Display* display = c.display.get();

    // Only the header is made here, without pixels; it tells the row length, padding included,
    // from which the segment's size follows.
    ShmImagePtr image(XShmCreateImage(display, c.visual, unsigned(c.depth), ZPixmap, nullptr, nullptr,
                                      unsigned(part.width()), unsigned(part.height())));
    if (!image) {
        m_errorText = QStringLiteral("The X server cannot make a shared-memory image.");
        return false;
    }
    const size_t needed = size_t(image->bytes_per_line) * size_t(image->height);
    // The segment grows but never shrinks, and smaller bands reuse it. The old one is dropped
    // before the new one is made, so the two never exist together. If that fails, the next grab
    // starts without a segment.
    if (!c.segment || c.segment->size() < needed) {
        c.segment.reset();
        auto segment = std::make_unique<ShmSegment>(display, needed);
        if (!segment->isAttached()) {
            m_errorText = QStringLiteral("The X server cannot share memory with us (is the display remote?).");
            return false;
        }
        c.segment = std::move(segment);
    }
    // XShmGetImage finds the segment through obdata and works out the offset in it from data, so
    // both must be set before the request.
    image->obdata = reinterpret_cast<char*>(c.segment->info());
    image->data = c.segment->info()->shmaddr;

    XErrorTrap::takeErrors(display);
    // The server refuses a rectangle that reaches beyond the root window, which can still happen
    // when the screen shrinks after the clipping.
    const bool grabbed = XShmGetImage(display, c.root, image.get(), part.left, part.top, AllPlanes) &&
                         XErrorTrap::takeErrors(display) == 0;
    if (!grabbed) {
        m_errorText = QStringLiteral("The X server refused the screen grab.");
        return false;
    }
    if (image->bits_per_pixel != 16 && image->bits_per_pixel != 24 && image->bits_per_pixel != 32) {
        m_errorText = QStringLiteral("The X display has a pixel format we cannot read.");
        return false;
    }
    // The image header is freed on return, so its fields are copied; the pixels stay in the
    // segment until the next band overwrites them or a larger segment replaces it.
    pixels.data = reinterpret_cast<const uint8_t*>(c.segment->info()->shmaddr);
    pixels.width = image->width;
    pixels.height = image->height;
    pixels.bytesPerLine = image->bytes_per_line;
    pixels.bitsPerPixel = image->bits_per_pixel;
    pixels.redMask = uint32_t(image->red_mask);
    pixels.greenMask = uint32_t(image->green_mask);
    pixels.blueMask = uint32_t(image->blue_mask);
    pixels.msbFirst = image->byte_order == MSBFirst;
    return true;
}

bool ScreenGrabber::grabToDib24(const Rect& rect, uint8_t* bits, qsizetype stride)
{
    if (rect.isEmpty() || !ensureOpen())
        return false;
    const Rect part = rect.intersected(screenRect());
    const qsizetype usedBytes = qsizetype(rect.width()) * 3;
    // A partly covered rectangle has its whole block cleared, padding included. A fully covered
    // one needs only the padding cleared: at width 5 a row uses 15 bytes, so a stride of 16 leaves
    // one byte to clear.
    if (part != rect) {
        std::memset(bits, 0, size_t(stride) * size_t(rect.height()));
    } else if (stride > usedBytes) {
        for (int y = 0; y < rect.height(); ++y)
            std::memset(bits + stride * y + usedBytes, 0, size_t(stride - usedBytes));
    }
    // Unlike in grab, a rectangle wholly off the screen succeeds here, with a block of zeros.
    return part.isEmpty() || grabPart(part, [&](const GrabbedPixels& band, Point at) {
               CopyToDib24(band, bits, stride, rect.height(),
                           {part.left - rect.left + at.x, part.top - rect.top + at.y});
           });
}

QImage ScreenGrabber::grabToImage(const Rect& rect)
{
    if (rect.isEmpty() || !ensureOpen())
        return {};
    const Rect part = rect.intersected(screenRect());
    QImage image(rect.width(), rect.height(), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // A new QImage holds undefined pixels, so it is filled unless the grab will cover all of it.
    if (part != rect)
        image.fill(Qt::black);
    const bool grabbed = part.isEmpty() || grabPart(part, [&](const GrabbedPixels& band, Point at) {
                             CopyToImage(band, image, {part.left - rect.left + at.x, part.top - rect.top + at.y});
                         });
    // A grab that fails after some bands gives a null image, not a half-filled one.
    return grabbed ? image : QImage();
}

}  // namespace platform
