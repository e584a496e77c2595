/*
 * Keeps the contents of the image editor as one object list: the canvas first, then the picture if
 * there is one, then what is drawn on top. New or opened contents replace the old through
 * CloseContents, which may first save them, and the canvas must be added before StartShowing tells
 * the view. A .qvd file goes through the Document base class and keeps the objects, while other
 * formats are written from a flattened rendering. Saves to My Work store both the document and
 * such a rendering, either at once or from a queued snapshot.
 */
#include "annotation/ImgEditDoc.h"

#include "annotation/AlphaImage.h"
#include "annotation/AlphaPNGFile.h"
#include "annotation/CalloutShapes.h"
#include "annotation/Canvas.h"
#include "annotation/DocumentLinks.h"
#include "annotation/DocumentSaveSnapshot.h"
#include "annotation/Label.h"
#include "annotation/RectOutline.h"
#include "annotation/TextDrawing.h"
#include "annotation/ToolObjects.h"
#include "common/BackgroundSaves.h"
#include "common/ImageFormats.h"
#include "common/Messages.h"
#include "common/PathNames.h"
#include "imaging/ImageFileMessages.h"
#include "imaging/ImageFiles.h"
#include "imaging/XImage.h"
#include "platform/core/MessageService.h"
#include "platform/core/PathBytes.h"
#include "platform/core/RegularFile.h"
#include "settings/AnnotationSettings.h"
#include "settings/AnnotationToolState.h"
#include "settings/ImageEffectSettings.h"
#include "settings/MyWorkOptions.h"

#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWidget>

namespace {

constexpr uint32_t kInsufficientMemory = 3129;
constexpr uint32_t kUnexpectedFormat = 61728;

// Shows the wait cursor for as long as it lives.
class WaitCursor {
public:
    // Does nothing when the application object is missing or has no GUI. Override cursors stack,
    // so the destructor must take off what is put on here, also on an early return.
    WaitCursor()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::restoreOverrideCursor();
    }
};

}  // namespace

CImgEditDoc::CImgEditDoc() = default;
CImgEditDoc::~CImgEditDoc() = default;

// Reaches the canvas that exists now; one made later gets the view in StartShowing.
void CImgEditDoc::SetView(DocumentView* view)
{
    m_view = view;
    if (CCanvas* canvas = GetCanvas())
        canvas->SetView(view);
}

// The canvas is by convention object 0. The result is null while the list is empty or when its
// first object is something else, so callers check it.
CCanvas* CImgEditDoc::GetCanvas() const
{
    return m_objects.GetSize() > 0 ? dynamic_cast<CCanvas*>(m_objects.GetAt(0)) : nullptr;
}

// --- New contents -------------------------------------------------------

void CImgEditDoc::StartShowing(const QString& title, int dpi)
{
    // The new objects must already be in the list: the canvas is looked up there, and the view is
    // initialised from the finished contents at the end.
    if (CCanvas* canvas = GetCanvas())
        canvas->SetView(m_view);
    m_hasContents = true;
    ++m_contentsSerial;
    m_resolution = dpi;
    CurrentDocumentHost().DeselectRibbonTool();
    SetTitle(title);
    // The time of creation; for a file, OnOpenDocument later replaces it with the file's
    // modification time.
    m_time = time(nullptr);
    if (m_view)
        m_view->InitForNewImage();
}

// Without pixels the result is a blank canvas. The lambda may capture by reference because
// NewContents runs it before returning.
int CImgEditDoc::NewFromPixels(const uint32_t* pixels, int width, int height, const QString& title, int dpi,
                               Replace reason)
{
    if (!pixels)
        return NewContents(width, height, title, dpi, reason, nullptr);
    return NewContents(width, height, title, dpi, reason,
                       [&](CAlphaImage& picture) { return picture.CreateFromPixels(pixels, width, height); });
}

int CImgEditDoc::NewFromPicture(QImage picture, const QString& title, int dpi, Replace reason)
{
    if (picture.isNull())
        return 0;
    // Read before the lambda moves the picture away.
    const int width = picture.width(), height = picture.height();
    return NewContents(width, height, title, dpi, reason,
                       [&](CAlphaImage& layer) { return layer.CreateFromPicture(std::move(picture)); });
}

// Builds the canvas and, when fill is given, a picture layer above it. Returns 1 on success and 0
// on failure. A bad size is refused while the old contents are still there; a failure after
// CloseContents leaves the document empty.
int CImgEditDoc::NewContents(int width, int height, const QString& title, int dpi, Replace reason,
                             const std::function<int(CAlphaImage&)>& fill)
{
    if (width <= 0 || height <= 0)
        return 0;
    CloseContents(reason);
    auto canvas = std::make_unique<CCanvas>();
    if (!canvas->Create({width, height}, &m_objects)) {
        platform::messageBox(kInsufficientMemory);
        return 0;
    }
    m_objects.Add(std::move(canvas));
    if (fill) {
        auto picture = std::make_unique<CAlphaImage>();
        if (!fill(*picture)) {
            // The canvas is already in the list and has to go too, or a canvas without its picture
            // would remain.
            DeleteContents();
            platform::messageBox(kInsufficientMemory);
            return 0;
        }
        picture->SetLocked(true);
        m_objects.Add(std::move(picture));
        // With a picture the canvas is later fitted to the bounds of the objects; a blank canvas
        // keeps the size that was asked for. GetCanvasSize and GetCanvasOrigin read this flag.
        m_canvasFollowsObjects = true;
    } else {
        m_canvasFollowsObjects = false;
    }
    ClearPathName();
    StartShowing(title, dpi);
    return 1;
}

// Like NewContents, but the canvas takes its size from the finished picture layer and the path
// name is left alone. Both objects are complete before either is added, so a failure leaves an
// empty list rather than a half-filled one.
int CImgEditDoc::NewFromBitmap(const QImage* bitmap, const QString& title, int dpi, Replace reason)
{
    if (!bitmap || bitmap->isNull())
        return 0;
    CloseContents(reason);
    auto picture = std::make_unique<CAlphaImage>();
    auto canvas = std::make_unique<CCanvas>();
    if (!picture->CreateFromBitmap(*bitmap) ||
        !canvas->Create({picture->GetWidth(), picture->GetHeight()}, &m_objects)) {
        platform::messageBox(kInsufficientMemory);
        return 0;
    }
    picture->SetLocked(true);
    m_objects.Add(std::move(canvas));
    m_objects.Add(std::move(picture));
    m_canvasFollowsObjects = true;
    StartShowing(title, dpi);
    return 1;
}

// Reads the whole file before closing anything, so a failure returns 0 with the old contents still
// in place. OnOpenDocument then tries the same file through XImage.
int CImgEditDoc::OpenPngFile(const QString& path)
{
    std::unique_ptr<AlphaPNGFile> png;
    try {
        png = std::make_unique<AlphaPNGFile>(path);
    } catch (const std::exception&) {
        return 0;
    }
    auto picture = std::make_unique<CAlphaImage>();
    auto canvas = std::make_unique<CCanvas>();
    if (!picture->CreateFromPng(*png) || !canvas->Create({int32_t(png->Width()), int32_t(png->Height())}, &m_objects)) {
        platform::messageBox(kInsufficientMemory);
        return 0;
    }
    // Must come before the objects are added, since it empties the list.
    CloseContents(Replace::AfterSavePrompt);
    m_objects.Add(std::move(canvas));
    m_objects.Add(std::move(picture));
    // Set after CloseContents, because a save to My Work made there leaves kQvdFormat in this
    // field.
    m_sourceFormat = kPngFormat;
    m_canvasFollowsObjects = true;
    StartShowing(path, 96);
    return 1;
}

// --- Framework ----------------------------------------------------------

void CImgEditDoc::SetPathName(const QString& path, bool addToMru)
{
    Document::SetPathName(path, addToMru);
    // Replaces the title that StartShowing set, so opening code calls SetPathName after it.
    SetTitle(platform::DisplayPath(GetPathName()));
}

bool CImgEditDoc::OnNewDocument()
{
    if (!Document::OnNewDocument())
        return false;
    m_hasContents = false;
    return true;
}

void CImgEditDoc::OnCloseDocument()
{
    Document::OnCloseDocument();
    m_hasContents = false;
}

// Leaves m_myWorkEntry and the path name as they are; CloseContents and ClearPathName deal with
// those.
void CImgEditDoc::DeleteContents()
{
    m_objects.DeleteAll();
    m_hasContents = false;
    m_openedFilePath.clear();
}

// Replaces the contents with those of a file, by one of three routes: .qvd through the base class,
// PNG through OpenPngFile, and anything else, or a PNG that failed there, through XImage. The
// shared steps after the branches then link the document to its My Work entry or its file.
bool CImgEditDoc::OnOpenDocument(const QString& path)
{
    if (!m_view)
        return false;
    // A pipe would hold the program until something writes into it, and a
    // device may never end: refused before the current picture is touched.
    if (const QString notAFile = platform::NotAFileReason(path); !notAFile.isEmpty()) {
        ShowMessageWithReason(IDS_UNSUPPORTED_IMAGE_FILE, platform::DisplayPath(path), notAFile);
        return false;
    }
    // The current contents go only once the new file has been read: a file
    // that cannot be read leaves the editor as it was.
    if (IsQvdFile(path)) {
        // A .qvd file is loaded twice, first into a scratch document as a test and then into this
        // one, because loading here needs the old contents gone.
        if (!IsReadableQvdFile(path))
            return false;
        CloseContents(Replace::AfterSavePrompt);
        // The base class can return true although the load failed, so the flag is checked as well.
        if (!Document::OnOpenDocument(path) || m_loadFailed) {
            DeleteContents();
            return false;
        }
        m_sourceFormat = kQvdFormat;
        CCanvas* canvas = GetCanvas();
        if (!canvas) {
            DeleteContents();
            return false;
        }
        // The outline of a loaded canvas has to be pointed at this document's object list.
        if (auto* outline = dynamic_cast<CRectOutline*>(canvas->GetOutline()))
            outline->SetObjects(&m_objects);
        m_view->PostRefreshObjects();
        canvas->SetView(m_view);
        m_hasContents = true;
    } else if (!(IsPngFile(path) && OpenPngFile(path))) {
        XImage image;
        {
            // Ends with this block, so the wait cursor is gone before NewFromBitmap can show a
            // message.
            WaitCursor wait;
            if (!image.LoadFile(path))
                return false;
        }
        if (!NewFromBitmap(image.GetDDB(), image.m_strTitle, image.m_nXResolution, Replace::AfterSavePrompt))
            return false;
        m_sourceFormat = GetFormatIndexFromExtension(path);
    }
    // Looked up only now because closing the old contents may have reset the entry to 0.
    m_myWorkEntry = CurrentDocumentHost().FindStoredImageByDocument(path);
    // Kept only for a file that is not a document stored in My Work.
    m_openedFilePath = m_myWorkEntry ? QString() : QFileInfo(path).absoluteFilePath();
    SetPathName(path);
    m_time = GetFileModificationTime(path);
    m_view->InitForNewImage();
    DocumentHost& host = CurrentDocumentHost();
    host.DeselectRibbonTool();
    if (!m_myWorkEntry) {
        if (g_MyWorkOptions.autoSaveOpen) {
            m_myWorkEntry = host.AddToMyWork(path);
        } else {
            host.ClearNewestMarks();
            host.RefreshMyWorkPane();
        }
    }
    // Comes last, so that a document just opened counts as unmodified whatever the steps above did
    // to the flag.
    SetModifiedFlag(false);
    return true;
}

bool CImgEditDoc::IsReadableQvdFile(const QString& path)
{
    // A file's label style becomes the user's only when the file is opened.
    const AnnotationSettings kept = g_AnnotationSettings;
    // A throwaway document takes the load, so this one stays untouched. It is given no view, which
    // OnOpenDocument would refuse, hence the call to OpenQvdFile.
    CImgEditDoc scratch;
    const bool read = scratch.OpenQvdFile(path, true) != 0;
    g_AnnotationSettings = kept;
    // A file that loads but holds no canvas gets its own message here.
    if (read && !scratch.GetCanvas())
        platform::messageBox(kUnexpectedFormat, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    return read && scratch.GetCanvas();
}

int CImgEditDoc::OpenQvdFile(const QString& path, bool open)
{
    // The qualified call goes to the base class and bypasses the override above, with its view, My
    // Work and path handling.
    return open && IsQvdFile(path) && Document::OnOpenDocument(path) && !m_loadFailed ? 1 : 0;
}

bool CImgEditDoc::SaveFlattened(const QString& path, bool pdf)
{
    XImage image;
    if (!RenderToImage(&image))
        return false;
    // When EditPdfOptions returns false nothing is written, and the save counts as failed.
    if (pdf)
        return CurrentDocumentHost().EditPdfOptions(image) && image.SaveAsPdf(path);
    return image.WriteFile(path) != 0;
}

bool CImgEditDoc::OnSaveDocument(const QString& requested)
{
    QString path = requested;
    // A name without a dot becomes a .qvd file: "shot" is saved as "shot.qvd", while "shot.v2"
    // stays as it is.
    if (!QFileInfo(path).fileName().contains(QLatin1Char('.')))
        path += QStringLiteral(".qvd");
    DocumentHost& host = CurrentDocumentHost();
    // A PDF is an export: path name and source format stay, so the document goes on under its
    // earlier name.
    if (IsPdfPath(path))
        return SaveFlattened(path, true);
    if (!IsQvdPath(path)) {
        if (!SaveFlattened(path, false))
            return false;
        // The document takes on the new format and path only after the file has been written.
        m_sourceFormat = GetFormatIndexFromExtension(path);
        SetPathName(path);
        host.NotifyExplorerFileSaved(path, true);
        return true;
    }
    if (!Document::OnSaveDocument(path))
        return false;
    SetPathName(path);
    m_sourceFormat = kQvdFormat;
    host.NotifyExplorerFileSaved(path, true);
    return true;
}

// --- Objects --------------------------------------------------------------

void CImgEditDoc::AppendObject(std::unique_ptr<CDrawable> object)
{
    // The list takes ownership in the next line, so the pointer the view needs is fetched first.
    CDrawable* raw = object.get();
    m_objects.Add(std::move(object));
    if (m_view) {
        m_view->SetBufferDirty();
        m_view->SelectNewObject(raw);
        m_view->RecalcLayout();
    }
}

void CImgEditDoc::AddImageFromBitmap(const QImage& bitmap)
{
    auto picture = std::make_unique<CAlphaImage>();
    // If the layer cannot be made, nothing is added and no message is shown.
    if (picture->CreateFromBitmap(bitmap))
        AppendObject(std::move(picture));
}

void CImgEditDoc::InsertObjects(CImgEditDoc& other, int dx, int dy)
{
    if (m_view)
        m_view->ClearSelection();
    // Object 0 is the other document's canvas and is not copied; its picture comes over as an
    // ordinary object. The other document keeps its objects, since only clones are added.
    for (int i = 1; i < other.m_objects.GetSize(); ++i) {
        std::unique_ptr<CDrawable> clone = other.m_objects.GetAt(i)->Clone();
        CDrawable* raw = clone.get();
        AppendObject(std::move(clone));
        raw->Offset(dx, dy);
        // A copied callout carries its text without an editor; it gets one
        // in this document's view.
        if (auto* callout = dynamic_cast<CCallout*>(raw); callout && m_view)
            callout->SetEditParent(dynamic_cast<QWidget*>(m_view));
    }
}

// Hands a freshly made object to the list and returns a pointer the caller does not own, or null
// when there was nothing to add. Unlike AppendObject it does not select the object or tell the
// view.
CDrawable* CImgEditDoc::AddMade(std::unique_ptr<CDrawable> object)
{
    CDrawable* raw = object.get();
    if (object)
        m_objects.Add(std::move(object));
    return raw;
}

CDrawable* CImgEditDoc::NewCallout(int type)
{
    return AddMade(MakeCallout(type, CalloutToolStyle(g_AnnotationToolState)));
}

CDrawable* CImgEditDoc::NewDrawing(int type)
{
    return AddMade(MakeDrawing(type, DrawingToolStyle(g_AnnotationToolState)));
}

CDrawable* CImgEditDoc::NewLabel(int x, int y)
{
    // The number is the first one plus the labels made so far: with a first number of 5 and two
    // labels made, the next shows 7. The counter therefore goes up only after this line.
    const CLabel::Placement placement{LabelToolStamp(), g_AnnotationSettings.labelSize,
                                      m_firstLabelNumber + m_labelsMade, x, y};
    auto label = std::make_unique<CLabel>(LabelToolStyle(g_AnnotationToolState), placement);
    ++m_labelsMade;
    if (g_AnnotationToolState.labelShadow)
        label->SetShadowOn(true);
    return AddMade(std::move(label));
}

bool CImgEditDoc::HasAnnotations() const
{
    // Positions 0 and 1 are the canvas and the picture when the contents came from a picture. A
    // deleted object can still be in the list, so its flag is checked.
    for (int i = 2; i < m_objects.GetSize(); ++i)
        if (!m_objects.GetAt(i)->IsDeleted())
            return true;
    return false;
}

// A getter with a side effect: while the canvas follows its objects, the first call resizes it to
// their union, and later calls return the stored size for as long as m_fitSizeApplied is set.
// Bounds from (-50, 0) to (800, 600) give 850 by 600.
platform::Size CImgEditDoc::GetCanvasSize()
{
    CCanvas* canvas = GetCanvas();
    if (!canvas)
        return {0, 0};
    if (!m_canvasFollowsObjects || m_fitSizeApplied)
        return {canvas->GetWidth(), canvas->GetHeight()};
    m_fitSizeApplied = true;
    const platform::Rect u = m_objects.GetUnionBounds();
    canvas->SetSize({u.width(), u.height()});
    return {u.width(), u.height()};
}

// The counterpart of GetCanvasSize for the position, with a flag of its own, so the two can be
// called in either order. For the same bounds it moves the canvas to (-50, 0).
platform::Point CImgEditDoc::GetCanvasOrigin()
{
    CCanvas* canvas = GetCanvas();
    if (!canvas)
        return {0, 0};
    if (!m_canvasFollowsObjects || m_fitOriginApplied)
        return canvas->GetPosition();
    m_fitOriginApplied = true;
    const platform::Rect u = m_objects.GetUnionBounds();
    if (canvas->GetX() != u.left || canvas->GetY() != u.top)
        canvas->MoveTo(u.left, u.top);
    return {u.left, u.top};
}

// --- Flattening -------------------------------------------------------------

std::unique_ptr<QImage> CImgEditDoc::FlattenToBitmap()
{
    CCanvas* canvas = GetCanvas();
    if (!canvas)
        return nullptr;
    // Text editing ends before the origin and size are taken, so that these and the rendering work
    // on the same state of the objects.
    if (m_view)
        m_view->EndTextEditing();
    const platform::Point origin = GetCanvasOrigin();
    const platform::Size size = GetCanvasSize();
    QImage bitmap = canvas->RenderToBitmap(m_objects, origin.x, origin.y, size.cx, size.cy);
    return bitmap.isNull() ? nullptr : std::make_unique<QImage>(std::move(bitmap));
}

// Fills the caller's image with the flattened pixels and with the title, format, resolution and
// time the document holds at this moment, so callers set those fields first. Because of
// FlattenToBitmap it can also end text editing and refit the canvas.
bool CImgEditDoc::RenderToImage(XImage* image)
{
    if (!image)
        return false;
    std::unique_ptr<QImage> bitmap = FlattenToBitmap();
    if (!bitmap)
        return false;
    image->m_strTitle = GetTitle();
    image->m_nTitleId = 4200;
    image->m_nFileType = m_sourceFormat;
    image->m_nXResolution = image->m_nYResolution = m_resolution;
    image->m_tTime = m_time;
    return image->SetFromDDB(*bitmap);
}

XImage* CImgEditDoc::ConvertToImage()
{
    auto image = std::make_unique<XImage>();
    if (!RenderToImage(image.get())) {
        platform::messageBox(QStringLiteral("Convert to image failed"));
        return nullptr;
    }
    // The document keeps the image, so the caller must not delete it. The next successful
    // conversion replaces it, while a failed one leaves the earlier image in place.
    m_convertedImage = std::move(image);
    return m_convertedImage.get();
}

// --- My Work ---------------------------------------------------------------

void CImgEditDoc::CloseContents(Replace reason)
{
    // During a round trip, contents announced as new are treated as its result: no question is
    // asked and the opened file's path is carried over.
    if (m_workImageRoundTrip && reason == Replace::NewContents)
        reason = Replace::WorkImageRoundTrip;
    // The view is reset while the objects still exist, before DeleteContents removes them.
    if (GetCanvas() && m_view)
        m_view->ResetView();
    // A canvas with nothing on it is not worth saving. Automatic saving applies whatever the
    // reason; the question is asked only when it is off and the contents are plainly new.
    if (m_objects.GetSize() > 1 && IsModified()) {
        if (g_MyWorkOptions.autoSaveChanges) {
            DocumentHost& host = CurrentDocumentHost();
            if (m_myWorkEntry) {
                SaveToMyWork();
                host.ReloadThumbnail(m_myWorkEntry);
            } else {
                AddToMyWork();
            }
        } else if (reason == Replace::NewContents && CurrentDocumentHost().ConfirmSaveChanges(GetTitle())) {
            // The new contents come whatever the save gives: the question
            // offers no way to keep the old ones.
            DoFileSave();
        }
    }
    if (m_objects.GetSize() > 1)
        m_myWorkEntry = 0;
    // A picture command's result is still the picture of the file it came from.
    const QString openedFile = reason == Replace::WorkImageRoundTrip ? m_openedFilePath : QString();
    DeleteContents();
    m_openedFilePath = openedFile;
    SetModifiedFlag(false);
}

// An entry of 0 means the document has none, and AutoSaveChanges reads a 0 from the host as a
// failed add.
void CImgEditDoc::AddToMyWork()
{
    m_myWorkEntry = CurrentDocumentHost().AddToMyWork(GetFileTitleFromPath(GetTitle(), false));
}

// Writes the document first and its flattened image second, both before returning. False can thus
// also mean that the document was stored, and the path name changed to it, but the image was not.
bool CImgEditDoc::SaveToMyWork()
{
    // A queued write of the same record must not land over this one.
    g_BackgroundSaves().WaitForAll();
    DocumentHost& host = CurrentDocumentHost();
    const QString documentPath = host.StoredDocumentPath(m_myWorkEntry);
    if (documentPath.isEmpty() || !Document::OnSaveDocument(documentPath))
        return false;
    SetPathName(documentPath);
    // Set before rendering, because RenderToImage copies the format into the image.
    m_sourceFormat = kQvdFormat;
    XImage image;
    return RenderToImage(&image) && image.WriteFile(host.StoredImagePath(m_myWorkEntry)) != 0;
}

// The queued form of SaveToMyWork. True means only that the write was queued; its outcome goes to
// then, which may be empty. With no stored path, canvas or snapshot it returns false and queues
// nothing.
bool CImgEditDoc::QueueSaveToMyWork(std::function<void(bool written)> then, std::function<void()> afterFiles,
                                    std::function<void()> afterImage)
{
    DocumentHost& host = CurrentDocumentHost();
    const QString documentPath = host.StoredDocumentPath(m_myWorkEntry);
    const QString imagePath = host.StoredImagePath(m_myWorkEntry);
    if (documentPath.isEmpty() || !GetCanvas())
        return false;
    if (m_view)
        m_view->EndTextEditing();
    const int formatBefore = m_sourceFormat;
    // In place while the snapshot is taken, and put back if there is none.
    m_sourceFormat = kQvdFormat;
    std::shared_ptr<DocumentSaveSnapshot> snapshot = TakeSaveSnapshot();
    if (!snapshot) {
        m_sourceFormat = formatBefore;
        return false;
    }
    SetPathName(documentPath);
    // Cleared when the save is queued, not when it is written: a change made from here on sets the
    // flag again and belongs to the next save.
    SetModifiedFlag(false);
    // The write captures the snapshot and copies of the paths instead of this document. Both
    // functions share the snapshot, as the second one needs it to report a failure.
    g_BackgroundSaves().Queue(
        [snapshot, documentPath, imagePath, afterFiles = std::move(afterFiles), afterImage = std::move(afterImage)] {
            return snapshot->WriteDocumentAndImage(documentPath, imagePath, afterImage, afterFiles);
        },
        [snapshot, then = std::move(then)](bool written) {
            if (!written)
                snapshot->ReportFailure();
            if (then)
                then(written);
        });
    return true;
}

int CImgEditDoc::AutoSaveChanges()
{
    if (!g_MyWorkOptions.autoSaveChanges || !IsModified())
        return 0;
    DocumentHost& host = CurrentDocumentHost();
    // Set before the save, since the rendered image takes its time from this field.
    m_time = time(nullptr);
    if (m_myWorkEntry)
        host.StampNow(m_myWorkEntry);
    else
        m_myWorkEntry = host.AddToMyWork(GetFileTitleFromPath(GetTitle(), false));
    if (!m_myWorkEntry)
        return 0;
    SaveToMyWork();
    // Comes after the save, so that the thumbnail is reloaded from the new files.
    host.ReloadThumbnail(m_myWorkEntry);
    if (g_MyWorkOptions.moveChangeToTop)
        host.MoveStoredImageToTop(m_myWorkEntry);
    host.RefreshMyWorkPane();
    return 1;
}

// --- Enable rules and resolution ---------------------------------------------

bool CImgEditDoc::CanApplyEffects() const
{
    // The general switch alone is not enough: at least one of the four effects must be on too.
    return m_hasContents && g_ImageEffectSettings.enableFX &&
           (IsGlareEnabled() || IsTearEnabled() || IsStrokeEnabled() || IsDropShadowEnabled());
}

void CImgEditDoc::SetResolution(int dpi)
{
    m_resolution = dpi;
    if (m_view)
        m_view->RecalcLayout();
    // The resolution is written into each rendered image, so changing it counts as a change to the
    // document.
    SetModifiedFlag();
}
