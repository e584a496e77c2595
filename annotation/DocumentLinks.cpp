/*
 * Holds the shared link to the document host, which the Null host answers by default.
 */
#include "annotation/DocumentLinks.h"

#include "annotation/NullDocumentHost.h"

namespace {
NullDocumentHost g_nullDocumentHost;
}  // namespace

platform::Wire<DocumentHost> g_DocumentHost("DocumentHost", g_nullDocumentHost);

DocumentHost& CurrentDocumentHost()
{
    return g_DocumentHost();
}
