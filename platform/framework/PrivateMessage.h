#pragma once

#include <QEvent>
#include <QString>
#include <QtGlobal>

class QObject;

namespace platform {

using WPARAM = quintptr;
using LPARAM = qintptr;
using LRESULT = qintptr;

// Message numbers keep the system's values so the program's tables read the same.
constexpr uint WM_USER = 0x0400;
constexpr uint WM_APP = 0x8000;

// A private window message travelling as a Qt event. One event type carries
// all message numbers; a receiver tells them apart by message().
class PrivateMessageEvent : public QEvent {
public:
    PrivateMessageEvent(uint message, WPARAM wParam, LPARAM lParam);

    static QEvent::Type eventType();

    uint message() const { return m_message; }
    WPARAM wParam() const { return m_wParam; }
    LPARAM lParam() const { return m_lParam; }
    LRESULT result() const { return m_result; }
    void setResult(LRESULT result) { m_result = result; }

private:
    uint m_message;
    WPARAM m_wParam;
    LPARAM m_lParam;
    LRESULT m_result = 0;
};

// Queues the message for the receiver's thread and returns at once; false
// when there is no receiver.
bool postMessage(QObject* receiver, uint message, WPARAM wParam = 0, LPARAM lParam = 0);

// Delivers the message and returns the receiver's result (0 when nobody
// handles it or there is no receiver). From another thread the caller waits
// until the receiver's thread has handled it, so a worker can have the GUI
// thread do its work; that thread must not be waiting for the caller.
LRESULT sendMessage(QObject* receiver, uint message, WPARAM wParam = 0, LPARAM lParam = 0);

// Sends the message to every descendant of the parent, depth first: each
// child in order, then that child's descendants; not to the parent itself.
void sendMessageToDescendants(QObject* parent, uint message, WPARAM wParam = 0, LPARAM lParam = 0);

// The process-wide number of a named message, in 0xC000-0xFFFF, the same
// for the same name (compared exactly) on every call; 0 when all numbers are
// taken or the name is empty.
uint registerMessage(const QString& name);

}  // namespace platform
