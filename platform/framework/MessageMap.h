#pragma once

#include "platform/framework/PrivateMessage.h"

#include <QHash>
#include <QObject>
#include <functional>

namespace platform {

// Dispatches the private messages a receiver gets to handlers by number. It
// watches the receiver as an event filter and lives as long as the receiver
// (its child), so any QObject can take messages without subclassing.
//
//   auto* map = new MessageMap(frame);
//   map->on(WM_PROGRESS_EVENT, [this](WPARAM w, LPARAM l) { ...; return 0; });
//
// Messages without a handler pass on to the receiver's own event().
class MessageMap : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<LRESULT(WPARAM, LPARAM)>;

    explicit MessageMap(QObject* receiver);

    // Replaces any handler of that number.
    void on(uint message, Handler handler);
    void remove(uint message);
    bool handles(uint message) const { return m_handlers.contains(message); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<uint, Handler> m_handlers;
};

}  // namespace platform
