/*
 * Opens its own X connection and has the server copy the root window into one shared-memory
 * segment, mapped by both sides. The constructor gives up at the first step that fails, leaving
 * the object not open, and the destructor undoes only what was reached. Check isOpen() before
 * grabbing or reading pixels; every grab overwrites the previous one in place.
 */
#include "BareShmGrab.h"

#include <numeric>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

struct BareShmGrab::State {
    Display* display = nullptr;
    Window root = 0;
    XImage* image = nullptr;
    XShmSegmentInfo info{};
    bool attached = false;
};

BareShmGrab::BareShmGrab() : m_state(std::make_unique<State>())
{
    State& s = *m_state;
    s.display = XOpenDisplay(nullptr);
    if (!s.display || !XShmQueryExtension(s.display))
        return;
    const int screen = DefaultScreen(s.display);
    s.root = RootWindow(s.display, screen);
    s.image = XShmCreateImage(s.display, DefaultVisual(s.display, screen), unsigned(DefaultDepth(s.display, screen)),
                              ZPixmap, nullptr, &s.info, unsigned(DisplayWidth(s.display, screen)),
                              unsigned(DisplayHeight(s.display, screen)));
    if (!s.image)
        return;
    // Sized by bytes_per_line, which includes any padding at the end of a row.
    s.info.shmid = shmget(IPC_PRIVATE, size_t(s.image->bytes_per_line) * size_t(s.image->height), IPC_CREAT | 0600);
    if (s.info.shmid < 0)
        return;
    s.info.shmaddr = s.image->data = static_cast<char*>(shmat(s.info.shmid, nullptr, 0));
    s.info.readOnly = False;
    s.attached = XShmAttach(s.display, &s.info);
    // The attach request must have reached the server before the segment is marked for removal
    // below.
    XSync(s.display, False);
    // A marked segment lives until its last user detaches, so none is left behind even if the
    // program dies.
    shmctl(s.info.shmid, IPC_RMID, nullptr);
}

BareShmGrab::~BareShmGrab()
{
    State& s = *m_state;
    if (s.attached)
        XShmDetach(s.display, &s.info);
    if (s.image) {
        // The pixels belong to the segment, which is detached separately below.
        s.image->data = nullptr;
        XDestroyImage(s.image);
    }
    if (s.info.shmaddr)
        shmdt(s.info.shmaddr);
    if (s.display)
        XCloseDisplay(s.display);
}

bool BareShmGrab::isOpen() const
{
    return m_state->attached;
}

int BareShmGrab::width() const
{
    // Without an image the size is 0 x 0, which callers can take as having no screen.
    return m_state->image ? m_state->image->width : 0;
}

int BareShmGrab::height() const
{
    return m_state->image ? m_state->image->height : 0;
}

bool BareShmGrab::grab()
{
    return XShmGetImage(m_state->display, m_state->root, m_state->image, 0, 0, AllPlanes);
}

uint64_t BareShmGrab::readPixels() const
{
    const ::XImage* image = m_state->image;
    const auto* words = reinterpret_cast<const uint64_t*>(image->data);
    // A 1920 x 1080 image with 7680 bytes per line gives 1036800 words.
    const size_t count = size_t(image->bytes_per_line) * size_t(image->height) / sizeof(uint64_t);
    return std::accumulate(words, words + count, uint64_t(0));
}

const uint8_t* BareShmGrab::row(int y) const
{
    const ::XImage* image = m_state->image;
    return reinterpret_cast<const uint8_t*>(image->data) + size_t(image->bytes_per_line) * size_t(y);
}
