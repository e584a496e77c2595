/*
 * Lets the user drag the picture out of its window onto the My Work bar or the Explorer tree, and
 * scrolls it while the pointer is elsewhere. StartDragOut() must come first: it creates the state
 * that DragOutMoved() updates with the latest target and FinishDragOut() consumes. The release
 * then leads to adding the picture to My Work, replacing a file or saving into a folder, with a
 * question before an existing file is overwritten.
 */
#include "annotation/ImgEditDoc.h"
#include "annotation/ImgEditView.h"
#include "annotation/ViewCursors.h"
#include "common/Messages.h"
#include "common/PathNames.h"
#include "platform/core/MessageService.h"
#include "settings/FileNameSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QScrollBar>

#include <algorithm>

using platform::Point;

namespace {

// A My Work title comes from the store's index file, which anyone can
// edit: only its last part names a file, with no separator or ".." left
// that could lead out of the folder it is dropped on.
QString FileNameFromTitle(QString title)
{
    // Both separators are unified first so that section() finds the last part: "x\y/a..b " ends as
    // "ab".
    title.replace(QLatin1Char('\\'), QLatin1Char('/'));
    title = title.section(QLatin1Char('/'), -1);
    title.remove(QStringLiteral(".."));
    return title.trimmed();
}

}  // namespace

void CImgEditView::StartDragOut()
{
    m_dragOut = DragOut{GetScrollPosition(), {}};
    // The grab keeps moves and the release coming here when the pointer leaves the viewport.
    viewport()->grabMouse();
}

void CImgEditView::DragOutMoved(QPoint global, Point client)
{
    const DragOutTarget under = CurrentDocumentHost().DragOutTargetAt(global);
    switch (under.kind) {
    case DragOutTarget::Kind::MyWork:
        viewport()->setCursor(ProgramCursor(kCursorOverMyWork));
        m_dragOut->target = under;
        return;
    case DragOutTarget::Kind::ExplorerTree:
        viewport()->setCursor(ProgramCursor(kCursorOverExplorer));
        // Between tree items the earlier target stays; FinishDragOut() tests the pointer again
        // before using it.
        if (under.onItem)
            m_dragOut->target = under;
        return;
    case DragOutTarget::Kind::Elsewhere:
        break;
    }
    viewport()->setCursor(ProgramCursor(kCursorDragPicture));
    m_dragOut->target = {};
    // Anywhere else the picture follows the pointer as far as it scrolls.
    const Point scroll = m_dragOut->scrollAtPress;
    bool panned = false;
    if (QScrollBar* h = horizontalScrollBar(); h->maximum() > 0) {
        // Measured from the press, not the last move, so errors do not add up: scroll 50, pressed
        // at 200 and now at 170 gives 80, while 300 gives -50, raised to 0.
        h->setValue(std::max(0, scroll.x + m_pressPoint.x - client.x));
        panned = true;
    }
    if (QScrollBar* v = verticalScrollBar(); v->maximum() > 0) {
        v->setValue(std::max(0, scroll.y + m_pressPoint.y - client.y));
        panned = true;
    }
    if (panned) {
        viewport()->repaint();
        RepositionCalloutEditors();
    }
}

void CImgEditView::FinishDragOut(QPoint global)
{
    if (QWidget::mouseGrabber() == viewport())
        viewport()->releaseMouse();
    // Copied out before reset() destroys it. The tool state is restored before any drop, whose
    // message box may keep the call waiting.
    DragOutTarget target = m_dragOut->target;
    m_dragOut.reset();
    m_buttonDown = false;
    m_toolState = kSelect;
    viewport()->setCursor(Qt::ArrowCursor);
    if (target.kind == DragOutTarget::Kind::ExplorerTree) {
        // A tree item takes the picture only when it is under the pointer
        // at the release.
        const DragOutTarget under = CurrentDocumentHost().DragOutTargetAt(global);
        if (under.kind != DragOutTarget::Kind::ExplorerTree || !under.onItem)
            return;
        target = under;
    }
    switch (target.kind) {
    case DragOutTarget::Kind::MyWork:
        DropOnMyWork();
        break;
    case DragOutTarget::Kind::ExplorerTree:
        if (target.isFile)
            DropOnFile(target.path);
        else
            DropOnFolder(target.path);
        break;
    case DragOutTarget::Kind::Elsewhere:
        break;
    }
}

void CImgEditView::DropOnMyWork()
{
    if (m_document->m_myWorkEntry != 0) {
        platform::messageBox(QStringLiteral("This image is already on My Work bar."));
        return;
    }
    m_document->AddToMyWork();
}

void CImgEditView::DropOnFile(const QString& path)
{
    g_FileNameSettings.fileNameLastSave = path;
    if (ConfirmReplaceFile(path) == platform::IDYES)
        m_document->OnSaveDocument(path);
}

void CImgEditView::DropOnFolder(const QString& folder)
{
    QString name;
    if (m_document->m_myWorkEntry != 0) {
        const QString title = FileNameFromTitle(CurrentDocumentHost().StoredImageTitle(m_document->m_myWorkEntry));
        if (!title.isEmpty())
            name = BuildImageFileName(title);
    }
    // A usable title comes first, then the document's own file name; with neither, nothing is
    // saved.
    if (name.isEmpty())
        name = QFileInfo(m_document->GetPathName()).fileName();
    if (name.isEmpty())
        return;
    const QString path = QDir(folder).filePath(name);
    g_FileNameSettings.fileNameLastSave = path;
    if (QFileInfo::exists(path) && ConfirmReplaceFile(path) != platform::IDYES)
        return;
    m_document->OnSaveDocument(path);
}
