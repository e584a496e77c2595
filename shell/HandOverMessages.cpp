#include "shell/HandOverMessages.h"

#include "platform/core/PathBytes.h"

#include <algorithm>

namespace {

// The box stays smaller than the screen however many files came.
constexpr qsizetype kNamesShown = 20;

}  // namespace

void HandOverMessages::open(const QStringList& paths, const std::function<bool(const QString&)>& open)
{
    // A box shown here runs the event loop, and the next hand-over may come
    // in while it is up: that one finds this service installed already.
    platform::MessageService* const previous = platform::setMessageService(this);
    if (previous != this)
        m_shown = previous;
    const QString outer = m_opening;
    for (const QString& path : paths) {
        m_opening = path;
        open(path);
    }
    m_opening = outer;
    platform::setMessageService(previous);
}

int HandOverMessages::show(const platform::MessageRequest& request)
{
    if ((request.type & platform::MB_TYPEMASK) != platform::MB_OK)
        return m_shown->show(request);
    if (m_showing) {
        if (!m_collected.contains(m_opening))
            m_collected.append(m_opening);
        return platform::IDOK;
    }
    m_showing = true;
    const int answer = m_shown->show(request);
    while (!m_collected.isEmpty()) {
        QStringList names;
        for (const QString& path : m_collected.first(std::min(m_collected.size(), kNamesShown)))
            names.append(platform::DisplayPath(path));
        if (m_collected.size() > kNamesShown)
            names.append(QStringLiteral("and %1 more").arg(m_collected.size() - kNamesShown));
        const QString text =
            QStringLiteral("%1 files could not be opened:\n\n%2").arg(m_collected.size()).arg(names.join(u'\n'));
        m_collected.clear();
        m_shown->show({.text = text, .type = platform::MB_OK | platform::MB_ICONWARNING});
    }
    m_showing = false;
    return answer;
}
