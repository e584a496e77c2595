#include "annotation/Canvas.h"
#include "annotation/DocumentLinks.h"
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
