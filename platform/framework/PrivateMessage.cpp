/*
 * Carries numbered messages with two parameters between QObjects as Qt events. Posting queues an
 * event and returns at once; sending waits for the receiver and returns its result, across threads
 * if needed.
 */
#include "platform/framework/PrivateMessage.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QThread>

namespace platform {

PrivateMessageEvent::PrivateMessageEvent(uint message, WPARAM wParam, LPARAM lParam)
    : QEvent(eventType()), m_message(message), m_wParam(wParam), m_lParam(lParam)
{
}

QEvent::Type PrivateMessageEvent::eventType()
{
    // Registered once on first use, so all messages share one event type.
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

bool postMessage(QObject* receiver, uint message, WPARAM wParam, LPARAM lParam)
{
    if (!receiver)
        return false;
    // The event must be on the heap, because Qt's queue takes ownership and deletes it after
    // delivery.
    QCoreApplication::postEvent(receiver, new PrivateMessageEvent(message, wParam, lParam));
    return true;
}

LRESULT sendMessage(QObject* receiver, uint message, WPARAM wParam, LPARAM lParam)
{
    if (!receiver)
        return 0;
    PrivateMessageEvent event(message, wParam, lParam);
    // A blocking queued call to the current thread would deadlock, so that case is delivered
    // directly.
    if (receiver->thread() == QThread::currentThread()) {
        QCoreApplication::sendEvent(receiver, &event);
    } else {
        // The receiver may go away before its thread gets to the call.
        QPointer<QObject> guard(receiver);
        QMetaObject::invokeMethod(
            receiver,
            [&] {
                if (guard)
                    QCoreApplication::sendEvent(guard, &event);
            },
            Qt::BlockingQueuedConnection);
    }
    return event.result();
}

void sendMessageToDescendants(QObject* parent, uint message, WPARAM wParam, LPARAM lParam)
{
    if (!parent)
        return;
    // A handler may create or delete children: walk a guarded snapshot.
    QList<QPointer<QObject>> children;
    for (QObject* child : parent->children())
        children.append(child);
    for (const QPointer<QObject>& child : children) {
        if (child)
            sendMessage(child, message, wParam, lParam);
        // Checked again because the message just sent may have deleted the child.
        if (child)
            sendMessageToDescendants(child, message, wParam, lParam);
    }
}

uint registerMessage(const QString& name)
{
    constexpr uint kFirst = 0xC000;
    constexpr uint kLast = 0xFFFF;
    if (name.isEmpty())
        return 0;
    static QMutex mutex;
    static QHash<QString, uint> registered;
    QMutexLocker lock(&mutex);
    if (const auto it = registered.constFind(name); it != registered.constEnd())
        return *it;
    // Names are never removed, so the count gives the next free number: the first name gets
    // 0xC000, the second 0xC001. After 16384 names the range is used up and new ones get 0.
    const uint next = kFirst + uint(registered.size());
    if (next > kLast)
        return 0;
    registered.insert(name, next);
    return next;
}

}  // namespace platform
