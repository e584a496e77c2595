/*
 * Picks the hook library's two client messages out of the X event stream and sends them to the
 * receiver as private messages. The factory turns the two names into atoms once, and the filter
 * then compares numbers only. An event that fails a check goes on to Qt.
 */
#include "shell/HookEventFilter.h"

#include "hooks/HookMessages.h"
#include "platform/x11/X11Connection.h"
#include "shell/FrameMessages.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

HookEventFilter::HookEventFilter(QObject* receiver, unsigned long hotkeyAtom, unsigned long captureAtom)
    : m_receiver(receiver), m_hotkeyAtom(hotkeyAtom), m_captureAtom(captureAtom)
{
}

HookEventFilter* HookEventFilter::forApplication(QObject* receiver)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    // Atoms belong to the server, so our own connection gives Qt's numbers.
    platform::X11Connection& x11 = platform::X11Connection::shared();
    if (!x11.isOpen())
        return nullptr;
    return new HookEventFilter(receiver, x11.atom(hooks::kHotkeyEventAtom), x11.atom(hooks::kCaptureEventAtom));
}

bool HookEventFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    // The receiver is a QPointer, so events arriving after its deletion pass on instead of
    // reaching a dead object.
    if (eventType != "xcb_generic_event_t" || !m_receiver)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client: 0xA1 masked gives 0x21, a client message.
    if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    // The data32 words read below are meaningful only in this format.
    if (client->format != 32)
        return false;
    uint messageNumber = 0;
    if (client->type == m_hotkeyAtom)
        messageNumber = WM_HOTKEY_EVENT;
    else if (client->type == m_captureAtom)
        messageNumber = WM_CAPTURE_EVENT;
    else
        return false;
    // The words travel as 32-bit values; wParam and lParam are unsigned here.
    platform::sendMessage(m_receiver, messageNumber, platform::WPARAM(client->data.data32[0]),
                          platform::LPARAM(client->data.data32[1]));
    return true;
}
