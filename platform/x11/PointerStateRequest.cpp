#include "platform/x11/PointerStateRequest.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>

namespace platform {

namespace {

// A reply or error xcb allocated, freed with it.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

}  // namespace

// The questions go out through the XCB side of the Xlib connection, which
// can leave a reply waiting while other requests are made.
struct PointerStateRequest::Questions {
    xcb_connection_t* connection = nullptr;
    std::optional<xcb_xfixes_get_cursor_image_cookie_t> cursor;
    std::optional<xcb_get_property_cookie_t> active;
};

PointerStateRequest::PointerStateRequest(X11Connection& x) : m_questions(std::make_unique<Questions>())
{
    if (!x.isOpen())
        return;
    Questions& q = *m_questions;
    q.connection = XGetXCBConnection(x.display());
    // The server answers XFixes requests only after the client has said which
    // version it speaks; Xlib's XFixes says so once per connection.
    int eventBase = 0, errorBase = 0;
    if (XFixesQueryExtension(x.display(), &eventBase, &errorBase))
        q.cursor = xcb_xfixes_get_cursor_image(q.connection);
    q.active = xcb_get_property(q.connection, 0, xcb_window_t(x.root()), xcb_atom_t(x.atom("_NET_ACTIVE_WINDOW")),
                                XCB_ATOM_WINDOW, 0, 1);
    xcb_flush(q.connection);
}

PointerStateRequest::~PointerStateRequest()
{
    Questions& q = *m_questions;
    if (q.cursor)
        xcb_discard_reply(q.connection, q.cursor->sequence);
    if (q.active)
        xcb_discard_reply(q.connection, q.active->sequence);
}

std::optional<CursorImage> PointerStateRequest::takeCursor()
{
    Questions& q = *m_questions;
    if (!q.cursor)
        return std::nullopt;
    xcb_generic_error_t* failure = nullptr;
    const Reply<xcb_xfixes_get_cursor_image_reply_t> shown(
        xcb_xfixes_get_cursor_image_reply(q.connection, *q.cursor, &failure));
    q.cursor.reset();
    const Reply<xcb_generic_error_t> failed(failure);
    if (!shown)
        return std::nullopt;
    const int width = shown->width, height = shown->height;
    const uint32_t* pixels = xcb_xfixes_get_cursor_image_cursor_image(shown.get());
    if (int64_t(xcb_xfixes_get_cursor_image_cursor_image_length(shown.get())) < int64_t(width) * height)
        return std::nullopt;
    CursorImage cursor;
    cursor.image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    if (cursor.image.isNull())
        return std::nullopt;
    cursor.hotSpot = {shown->xhot, shown->yhot};
    cursor.serial = shown->cursor_serial;
    cursor.pointer = {shown->x, shown->y};
    // XFixes hands the premultiplied ARGB pixels over row by row.
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(cursor.image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = pixels[size_t(y) * size_t(width) + size_t(x)];
    }
    return cursor;
}

WindowId PointerStateRequest::takeActiveWindow()
{
    Questions& q = *m_questions;
    if (!q.active)
        return 0;
    xcb_generic_error_t* failure = nullptr;
    const Reply<xcb_get_property_reply_t> property(xcb_get_property_reply(q.connection, *q.active, &failure));
    q.active.reset();
    const Reply<xcb_generic_error_t> failed(failure);
    if (!property || property->type != XCB_ATOM_WINDOW || property->format != 32 ||
        xcb_get_property_value_length(property.get()) < 4)
        return 0;
    return *static_cast<const uint32_t*>(xcb_get_property_value(property.get()));
}

}  // namespace platform
