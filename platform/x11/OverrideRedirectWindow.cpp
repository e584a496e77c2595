/*
 * Keeps one solid-colour window that can be slid beneath another program's window. The constructor
 * makes it unmapped, showBelow places, stacks and maps it, and hide unmaps it for later reuse. An
 * m_window of 0 means creation failed, and the other methods then do nothing. The connection is
 * held by reference and must outlive the object.
 */
#include "platform/x11/OverrideRedirectWindow.h"

#include "platform/x11/OwnWindows.h"
#include "platform/x11/WindowQueries.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform {

OverrideRedirectWindow::OverrideRedirectWindow(X11Connection& x, uint32_t rgb) : m_x(x)
{
    if (!x.isOpen())
        return;
    Display* display = x.display();
    x.beginChecked();
    XColor colour{};
    // X colour channels have 16 bits; times 257 maps 0xFF to 0xFFFF and 0x80 to 0x8080.
    colour.red = static_cast<unsigned short>(((rgb >> 16) & 0xFF) * 257);
    colour.green = static_cast<unsigned short>(((rgb >> 8) & 0xFF) * 257);
    colour.blue = static_cast<unsigned short>((rgb & 0xFF) * 257);
    XAllocColor(display, DefaultColormap(display, x.screen()), &colour);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = colour.pixel;
    // X refuses a window of zero size, so it starts as one pixel until showBelow sets the real
    // rectangle.
    m_window = XCreateWindow(display, x.root(), 0, 0, 1, 1, 0, CopyFromParent, InputOutput, CopyFromParent,
                             CWOverrideRedirect | CWBackPixel, &attributes);
    MarkAsOwnWindow(x, m_window);
    if (!x.syncWithoutErrors())
        m_window = 0;
}

OverrideRedirectWindow::~OverrideRedirectWindow()
{
    if (m_window == 0)
        return;
    XDestroyWindow(m_x.display(), m_window);
    m_x.syncWithoutErrors();
}

bool OverrideRedirectWindow::showBelow(WindowId window, const Rect& rect)
{
    // X stacks a window only against a sibling, so the root's child that holds the target is
    // needed, not the target itself.
    const WindowId sibling = TopLevelOf(m_x, window);
    if (m_window == 0 || sibling == 0 || rect.isEmpty())
        return false;
    m_x.beginChecked();
    XWindowChanges changes{};
    changes.x = rect.left;
    changes.y = rect.top;
    changes.width = rect.width();
    changes.height = rect.height();
    changes.sibling = sibling;
    changes.stack_mode = Below;
    // Configured before it is mapped, so it never appears at its old place or above the target.
    XConfigureWindow(m_x.display(), m_window, CWX | CWY | CWWidth | CWHeight | CWSibling | CWStackMode, &changes);
    XMapWindow(m_x.display(), m_window);
    return m_x.syncWithoutErrors();
}

void OverrideRedirectWindow::hide()
{
    if (m_window == 0)
        return;
    XUnmapWindow(m_x.display(), m_window);
    m_x.syncWithoutErrors();
}

}  // namespace platform
