/*
 * Builds message texts from the string table and hands them to the current message service, whose
 * answer is passed back only for the replace question.
 */
#include "common/Messages.h"

#include "platform/core/MessageService.h"
#include "platform/core/StringTable.h"

#include <QCoreApplication>

using namespace platform;

namespace {
constexpr uint32_t IDS_REPLACE_EXISTING_FILE = 3159;
}

void ShowFormattedMessage(uint32_t id, const QString& text)
{
    currentMessageService().show(
        MessageRequest{.id = id, .text = LoadString(id).replace(QStringLiteral("%1"), text), .type = MB_OK});
}

void ShowMessageWithReason(uint32_t id, const QString& text, const QString& reason)
{
    QString shown = LoadString(id).replace(QStringLiteral("%1"), text);
    // Added after the replacement, so a "%1" inside the reason is left as it is.
    if (!reason.isEmpty())
        shown += QStringLiteral("\n\n") + reason;
    currentMessageService().show(MessageRequest{.id = id, .text = shown, .type = MB_OK});
}

int ConfirmReplaceFile(const QString& path)
{
    return currentMessageService().show(MessageRequest{
        .id = IDS_REPLACE_EXISTING_FILE,
        .text = path + LoadString(IDS_REPLACE_EXISTING_FILE),
        .type = MB_YESNO,
    });
}

void PumpMessages()
{
    // User input is included, so handlers may run inside the caller's loop and change state it
    // relies on.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
