/*
 * Captures the whole document in memory in two forms: the bytes Serialize writes, used to undo
 * commands that replace the contents, and a snapshot of header, objects and picture data for a
 * background save. Restoring first detaches and deletes the current contents, then reads the
 * bytes, and finally ties outline, canvas and view together again.
 */
#include "annotation/Canvas.h"
#include "annotation/DDBImage.h"
#include "annotation/DocumentLinks.h"
#include "annotation/DocumentSaveSnapshot.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/RectOutline.h"
#include "platform/framework/Archive.h"

#include <new>

QByteArray CImgEditDoc::ContentsBytes()
{
    platform::Archive ar;
    ar.setDocument(this);
    Serialize(ar);
    return ar.bytes();
}

bool CImgEditDoc::RestoreContents(const QByteArray& bytes)
{
    // The selection is reset while its objects still exist, hence before DeleteContents.
    if (m_view && GetCanvas())
        m_view->ResetView();
    DeleteContents();
    try {
        platform::Archive ar(bytes);
        ar.setDocument(this);
        Serialize(ar);
    } catch (const platform::ArchiveError&) {
        m_loadFailed = true;
    } catch (const std::bad_alloc&) {
        m_loadFailed = true;
    }
    CCanvas* canvas = GetCanvas();
    // A read that broke off may have left some objects behind; they are deleted so that no partial
    // document remains.
    if (m_loadFailed || !canvas) {
        DeleteContents();
        return false;
    }
    if (auto* outline = dynamic_cast<CRectOutline*>(canvas->GetOutline()))
        outline->SetObjects(&m_objects);
    canvas->SetView(m_view);
    m_hasContents = true;
    ++m_contentsSerial;
    if (m_view) {
        m_view->PostRefreshObjects();
        m_view->InitForNewImage();
    }
    SetModifiedFlag();
    return true;
}

std::unique_ptr<DocumentSaveSnapshot> CImgEditDoc::TakeSaveSnapshot()
{
    // Element 0 is the canvas, so the test starts above it.
    for (int i = 1; i < m_objects.GetSize(); ++i)
        if (!dynamic_cast<const CDDBImage*>(m_objects.GetAt(i)))
            return nullptr;
    if (!GetCanvas())
        return nullptr;
    auto header = std::make_unique<platform::Archive>();
    SerializeHeader(*header);
    DocumentSaveSnapshot::Picture picture;
    picture.origin = GetCanvasOrigin();
    picture.size = GetCanvasSize();
    picture.title = GetTitle();
    picture.fileType = m_sourceFormat;
    picture.resolution = m_resolution;
    picture.time = m_time;
    return std::make_unique<DocumentSaveSnapshot>(std::move(header), m_objects, std::move(picture));
}
