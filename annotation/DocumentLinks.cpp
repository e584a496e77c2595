#include "annotation/DocumentLinks.h"

#include "platform/core/MessageService.h"
#include "platform/core/StringTable.h"

namespace {
DocumentHost g_nullDocumentHost;
}  // namespace

platform::Wire<DocumentHost> g_DocumentHost("DocumentHost", g_nullDocumentHost);

bool DocumentHost::ConfirmSaveChanges(const QString& title)
{
    const QString name = title.isEmpty() ? QStringLiteral("Untitled") : title;
    return platform::messageBox(platform::LoadString(61699).arg(name),
                                platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES;
}

DocumentHost& CurrentDocumentHost()
{
    return g_DocumentHost();
}
