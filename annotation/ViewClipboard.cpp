#include "annotation/ImgEditView.h"

#include "annotation/AlphaImage.h"
#include "annotation/AnnotationClasses.h"
#include "annotation/Callout.h"
#include "annotation/Canvas.h"
#include "annotation/ImgEditDoc.h"
#include "common/CommandIds.h"
#include "imaging/XImage.h"
#include "platform/framework/CommandRegistry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// Pasted objects land this far right and down from what was copied.
constexpr int32_t kPasteOffset = 10;

bool IsPictureOnly(const CDrawableArray& objects)
{
    return objects.GetSize() == 2 && dynamic_cast<const CAlphaImage*>(objects.GetAt(1));
}

}  // namespace

bool CImgEditView::CopyObjects()
{
    g_ObjectClipboard.DeleteAll();
    QGuiApplication::clipboard()->clear();
    if (QGuiApplication::mouseButtons() == Qt::NoButton && IsPictureOnly(m_document->GetObjects())) {
        if (m_registry)
            m_registry->execute(ID_COPY_TO_CLIPBOARD);
        return false;
    }
    if (CDrawable* focused = GetFocusedObject()) {
        g_ObjectClipboard.Add(focused->Clone());
        return true;
    }
    for (const CDrawable* object : m_selection.GetSelection())
        g_ObjectClipboard.Add(object->Clone());
    return g_ObjectClipboard.GetSize() > 0;
}

void CImgEditView::OnEditCopy()
{
    if (CCallout* callout = EditedCallout()) {
        if (platform::RichTextEdit* editor = callout->EditControl())
            editor->copy();
        return;
    }
    CopyObjects();
}

void CImgEditView::OnEditCut()
{
    if (CCallout* callout = EditedCallout()) {
        if (platform::RichTextEdit* editor = callout->EditControl())
            editor->cut();
        return;
    }
    // What went to the object clipboard leaves the document, undoably; the
    // whole picture copied through the document stays.
    if (!CopyObjects())
        return;
    OnDeleteObject();
    AutoSaveChanges();
}

void CImgEditView::OnEditPaste()
{
    if (CCallout* callout = EditedCallout()) {
        if (platform::RichTextEdit* editor = callout->EditControl())
            editor->paste();
        return;
    }
    PasteObjects();
}

void CImgEditView::PasteObjects()
{
    ClearSelection();
    if (PasteImage())
        return;
    if (g_ObjectClipboard.GetSize() == 0)
        return;
    // Every paste starts again from the stored copies, so each lands at the
    // same offset from the objects that were copied.
    for (int i = 0; i < g_ObjectClipboard.GetSize(); ++i) {
        std::unique_ptr<CDrawable> clone = g_ObjectClipboard.GetAt(i)->Clone();
        clone->RecalcBounds(this);
        CDrawable* pasted = clone.get();
        m_document->AppendObject(std::move(clone));
        pasted->Offset(kPasteOffset, kPasteOffset);
        pasted->SetEffectStale(true);
        if (auto* callout = dynamic_cast<CCallout*>(pasted))
            callout->SetEditParent(this);
    }
    RefreshView();
    MarkDocumentModified();
    AutoSaveChanges();
}

bool CImgEditView::ClipboardHasPicture()
{
    // Our own copies offer PNG and BMP, which within the program are not
    // reported as an image.
    const QMimeData* offer = QGuiApplication::clipboard()->mimeData();
    return offer && (offer->hasImage() || offer->hasFormat(QStringLiteral("image/png")) ||
                     offer->hasFormat(QStringLiteral("image/bmp")));
}

int CImgEditView::PasteImage()
{
    if (!ClipboardHasPicture())
        return 0;
    XImage image;
    if (!image.PasteFromClipboard())
        return 0;
    const QImage* bitmap = image.GetDDB();
    if (!bitmap)
        return 0;
    m_document->AddImageFromBitmap(*bitmap);
    RefreshView();
    MarkDocumentModified();
    AutoSaveChanges();
    return 1;
}
