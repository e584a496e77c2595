#include "annotation/NullDocumentHost.h"

#include "platform/core/MessageService.h"
#include "platform/core/StringTable.h"

bool NullDocumentHost::ConfirmSaveChanges(const QString& title)
{
    const QString name = title.isEmpty() ? QStringLiteral("Untitled") : title;
    return platform::messageBox(platform::LoadString(61699).arg(name),
                                platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES;
}
