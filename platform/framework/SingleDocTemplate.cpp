/*
 * Runs each document change as a chain that stops at the first refusal: SaveModified comes first,
 * while the old contents still exist, and a new title or path is set only after success.
 */
#include "platform/framework/SingleDocTemplate.h"

#include "platform/framework/Document.h"

namespace platform {

bool SingleDocTemplate::NewDocument()
{
    if (!m_document.SaveModified() || !m_document.OnNewDocument())
        return false;
    m_document.SetTitle(QStringLiteral("Untitled"));
    return true;
}

bool SingleDocTemplate::OpenDocumentFile(const QString& path)
{
    if (!m_document.SaveModified())
        return false;
    if (!m_document.OnOpenDocument(path))
        return false;
    m_document.SetPathName(path);
    return true;
}

bool SingleDocTemplate::CloseAllDocuments()
{
    if (!m_document.SaveModified())
        return false;
    m_document.OnCloseDocument();
    return true;
}

}  // namespace platform
