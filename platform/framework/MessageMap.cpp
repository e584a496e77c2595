/*
 * Installs itself as an event filter on its parent and routes private messages to handlers by
 * number. A handler's return value is stored in the event, where sendMessage picks it up.
 */
#include "platform/framework/MessageMap.h"

namespace platform {

MessageMap::MessageMap(QObject* receiver) : QObject(receiver)
{
    Q_ASSERT(receiver);
    receiver->installEventFilter(this);
}

void MessageMap::on(uint message, Handler handler)
{
    m_handlers.insert(message, std::move(handler));
}

void MessageMap::remove(uint message)
{
    m_handlers.remove(message);
}

bool MessageMap::eventFilter(QObject* watched, QEvent* event)
{
    // The type check must precede the cast below, since the filter sees every kind of event sent
    // to the receiver.
    if (watched != parent() || event->type() != PrivateMessageEvent::eventType())
        return false;
    auto* message = static_cast<PrivateMessageEvent*>(event);
    const auto it = m_handlers.constFind(message->message());
    if (it == m_handlers.constEnd())
        return false;
    // A handler may replace or remove its own entry; call a copy.
    const Handler handler = *it;
    message->setResult(handler(message->wParam(), message->lParam()));
    return true;
}

}  // namespace platform
