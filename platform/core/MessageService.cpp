/*
 * Routes message boxes to one replaceable service and works out which answers a box type offers.
 * Both messageBox forms build a request and pass it to the current service, whose answer they
 * return. The built-in service logs the request and picks the default button without waiting.
 */
#include "platform/core/MessageService.h"

#include "platform/core/StringTable.h"

#include <QDebug>

namespace platform {

namespace {

class LoggingMessageService final : public MessageService {
public:
    int show(const MessageRequest& request) override
    {
        const int answer = defaultMessageAnswer(request.type);
        qWarning().noquote() << "message" << request.id << request.text << "answered" << answer;
        return answer;
    }
};

LoggingMessageService g_loggingService;
MessageService* g_current = &g_loggingService;

}  // namespace

MessageService::~MessageService() = default;

QList<int> messageAnswers(uint32_t type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

int defaultMessageAnswer(uint32_t type)
{
    const QList<int> answers = messageAnswers(type);
    // MB_DEFBUTTON2 is 0x100 and gives index 1, so MB_YESNO with it answers IDNO.
    const qsizetype index = qsizetype((type & MB_DEFMASK) >> 8);
    return index < answers.size() ? answers[index] : answers.front();
}

MessageService& currentMessageService()
{
    return *g_current;
}

MessageService* setMessageService(MessageService* service)
{
    MessageService* previous = g_current;
    // Null selects the logging service, so g_current always points to a service.
    g_current = service ? service : &g_loggingService;
    // The logging default is reported as null; handing that back later restores it.
    return previous == &g_loggingService ? nullptr : previous;
}

int messageBox(const QString& text, uint32_t type, const QString& caption, QObject* owner)
{
    return g_current->show({.text = text, .caption = caption, .type = type, .owner = owner});
}

int messageBox(uint32_t id, uint32_t type, QObject* owner)
{
    return g_current->show({.id = id, .text = LoadString(id), .type = type, .owner = owner});
}

}  // namespace platform
