#include "annotation/DocumentLinks.h"

#include "platform/core/MessageService.h"
#include "platform/core/StringTable.h"

namespace {
DocumentHost g_nullHost;
}  // namespace

platform::Wire<DocumentHost> g_documentHost("DocumentHost", g_nullHost);

bool DocumentHost::ConfirmSaveChanges(const QString& title)
{
    const QString name = title.isEmpty() ? QStringLiteral("Untitled") : title;
    return platform::messageBox(platform::LoadString(61699).arg(name), platform::MB_YESNO | platform::MB_ICONQUESTION) ==
           platform::IDYES;
}

DocumentHost& CurrentDocumentHost() { return g_documentHost(); }
