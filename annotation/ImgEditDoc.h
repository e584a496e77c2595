#pragma once

#include "annotation/DrawableArray.h"
#include "annotation/DrawingStyle.h"
#include "platform/core/Geometry.h"
#include "platform/framework/Document.h"

#include <QImage>

#include <ctime>
#include <functional>
#include <memory>

class CAlphaImage;
class CCanvas;
class CDDBImage;
class CDrawable;
class DocumentSaveSnapshot;
class DocumentView;
class XImage;

// The annotated-image document: the canvas (element 0), the picture layer
// and the annotations above it, label numbering and resolution. The same
// document is reused for every new content.
class CImgEditDoc : public platform::Document {
public:
    static constexpr uint32_t kVersion = 7;
    static const QByteArray& Signature();

    // Source formats that are not an image file's type.
    static constexpr int kMadeInMemory = 254;
    static constexpr int kQvdFormat = 18;
    static constexpr int kPngFormat = 8;

    // NewDrawing's types besides the shapes of CDrawings.
    static constexpr int kLineDrawing = 0;
    static constexpr int kTextDrawing = 5;

    // Why the contents are replaced: new contents that the user has not
    // seen a question about may ask to save the old ones first.
    enum class Replace { NewContents, WorkImageRoundTrip, AfterSavePrompt };

    CImgEditDoc();
    ~CImgEditDoc() override;

    DocumentView* GetView() const { return m_view; }
    void SetView(DocumentView* view);

    // --- New contents -------------------------------------------------
    // A document of the pixels (straight ARGB, rows from the top), copied;
    // without pixels an empty canvas of the size.
    int NewFromPixels(const uint32_t* pixels, int width, int height, const QString& title, int dpi,
                      Replace reason = Replace::NewContents);
    // A document of the picture, whose memory becomes the document's.
    int NewFromPicture(QImage picture, const QString& title, int dpi, Replace reason = Replace::NewContents);
    int NewFromBitmap(const QImage* bitmap, const QString& title, int dpi, Replace reason = Replace::NewContents);
    int OpenPngFile(const QString& path);

    // --- Framework ----------------------------------------------------
    void SetPathName(const QString& path, bool addToMru = true) override;
    bool OnNewDocument() override;
    bool OnOpenDocument(const QString& path) override;
    bool OnSaveDocument(const QString& path) override;
    void OnCloseDocument() override;
    void DeleteContents() override;
    void Serialize(platform::Archive& ar) override;
    // Reads a .qvd into this document when asked to and the file is one.
    int OpenQvdFile(const QString& path, bool open);
    // The file outside My Work the contents were opened from (absolute);
    // empty for captures, new pictures and My Work records.
    const QString& GetOpenedFilePath() const { return m_openedFilePath; }

    // --- Objects ------------------------------------------------------
    CDrawableArray& GetObjects() { return m_objects; }
    const CDrawableArray& GetObjects() const { return m_objects; }
    CCanvas* GetCanvas() const;
    void AppendObject(std::unique_ptr<CDrawable> object);
    void AddImageFromBitmap(const QImage& bitmap);
    void InsertObjects(CImgEditDoc& other, int dx, int dy);
    CDrawable* NewCallout(int type);
    CDrawable* NewDrawing(int type);
    CDrawable* NewLabel(int x, int y);
    bool HasAnnotations() const;

    platform::Size GetCanvasSize();
    platform::Point GetCanvasOrigin();
    // The view's layout starts the fit again.
    void ClearFitMarks() { m_fitSizeApplied = m_fitOriginApplied = false; }

    // --- Flattening ---------------------------------------------------
    std::unique_ptr<QImage> FlattenToBitmap();
    bool RenderToImage(XImage* image);
    XImage* ConvertToImage();

    // --- Picture-layer areas ------------------------------------------
    // The uppermost picture layer (CAlphaImage included); null without one.
    CDDBImage* FindTopImageLayer() const;
    // Each changes the pixels of a picture layer (and nothing for any other
    // object) inside the rectangle of layer pixels (right and bottom
    // exclusive), cut to the layer. The blur stays inside the rectangle,
    // repeating its edge pixels.
    void BlurImageArea(CDrawable* layer, int left, int top, int right, int bottom, int radius);
    // The pixels become transparent black.
    void EraseImageArea(CDrawable* layer, int left, int top, int right, int bottom);
    // Tints the whole layer with outside (ARGB, composited over each pixel)
    // and blurs it by the radius, except the rectangle, which keeps its
    // sharp pixels under the inside tint.
    void HighlightImageArea(CDrawable* layer, int left, int top, int right, int bottom, int radius, uint32_t inside,
                            uint32_t outside);
    // Flattens the document and replaces one colour (0x00RRGGBB, any alpha
    // byte ignored) by another; the result becomes the new contents.
    void ReplaceColor(uint32_t oldColor, uint32_t newColor);

    // --- My Work ------------------------------------------------------
    void CloseContents(Replace reason = Replace::NewContents);
    void AddToMyWork();
    // Saves into the record's two files, after any save still queued in the
    // background; false when it failed (the user has been told).
    bool SaveToMyWork();
    // The same save taken now and written in the background (in the order of
    // the queued saves): `then` learns on this thread whether both files
    // were written, after a failure has been reported. False when nothing
    // was queued: no record, or contents that only this thread can write
    // (text objects live in widgets); the caller saves directly then.
    // afterFiles runs on the writing thread once both files are complete,
    // before `then`: what must follow the files on disk without waiting
    // for this thread. afterImage runs once the image file is complete,
    // while the document's may still be written (and afterFiles run beside
    // it): what needs only the image.
    bool QueueSaveToMyWork(std::function<void(bool written)> then, std::function<void()> afterFiles = {},
                           std::function<void()> afterImage = {});
    // The contents as they are now, to be written on another thread; null
    // when they hold objects other than the canvas and picture layers.
    std::unique_ptr<DocumentSaveSnapshot> TakeSaveSnapshot();
    int AutoSaveChanges();

    // --- Enable rules -------------------------------------------------
    bool CanUsePictureCommands() const { return m_hasContents; }
    bool CanApplyEffects() const;
    bool CanMergeObjects() const { return m_objects.GetSize() > 2; }

    int GetResolution() const { return m_resolution; }
    void SetResolution(int dpi);

    // --- Picture commands' round trip ----------------------------------
    // Goes up each time new contents arrive, so a command can tell whether
    // its result replaced the contents.
    unsigned GetContentsSerial() const { return m_contentsSerial; }
    // While set, new contents are this document's own picture coming back
    // from an image command: replacing the old ones asks nothing.
    void SetWorkImageRoundTrip(bool on) { m_workImageRoundTrip = on; }

    // --- Whole-document undo (ImgEditDocSnapshot.cpp) -----------------
    // The contents in their .qvd form, kept in memory so that a command
    // that replaces them can be undone.
    QByteArray ContentsBytes();
    // Makes contents kept by ContentsBytes the current ones, without asking
    // about or storing the ones they replace; false (and no contents) when
    // the bytes do not read.
    bool RestoreContents(const QByteArray& bytes);

    int m_myWorkEntry = 0;
    uint32_t m_version = 0;
    int m_sourceFormat = kMadeInMemory;
    time_t m_time = 0;
    bool m_canvasFollowsObjects = true;
    bool m_fitSizeApplied = false;
    bool m_fitOriginApplied = false;
    int m_firstLabelNumber = 1;
    int m_labelsMade = 0;
    bool m_loadFailed = false;
    bool m_hasContents = false;

private:
    // Reads the document file whole into a document of its own; false (the
    // reader has said why) when it cannot be opened.
    static bool IsReadableQvdFile(const QString& path);
    bool ReadVersion(platform::Archive& ar);
    void SerializeViewRecord(platform::Archive& ar);
    // What the file holds before the objects.
    void SerializeHeader(platform::Archive& ar);
    bool SaveFlattened(const QString& path, bool pdf);
    // Puts a factory's object at the top of the list without selecting it.
    CDrawable* AddMade(std::unique_ptr<CDrawable> object);
    void StartShowing(const QString& title, int dpi);
    // New contents of the size: the picture layer that fill makes once the
    // old contents are closed, or an empty canvas without fill.
    int NewContents(int width, int height, const QString& title, int dpi, Replace reason,
                    const std::function<int(CAlphaImage&)>& fill);

    CDrawableArray m_objects;
    QString m_openedFilePath;
    std::unique_ptr<XImage> m_convertedImage;
    int m_resolution = 72;
    unsigned m_contentsSerial = 0;
    bool m_workImageRoundTrip = false;
    DocumentView* m_view = nullptr;
};
