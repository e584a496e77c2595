#pragma once

#include "imaging/ImageEncoding.h"
#include "platform/core/Color.h"
#include "platform/core/DibHeaders.h"
#include "platform/core/Geometry.h"
#include "platform/imaging/LibraryBitmap.h"
#include "platform/imaging/MemoryBlock.h"

#include <QImage>
#include <QList>
#include <QRgb>
#include <QString>

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>

class QMovie;
class QPainter;
class XFile;

namespace platform {
class AnimationPlayer;
}

// String-table ids that images use.
constexpr int IDS_INSUFFICIENT_MEMORY = 3129;
constexpr int IDS_DEFAULT_IMAGE_TITLE = 3;
constexpr int IDS_CLIPBOARD_IMAGE = 4199;
constexpr int IDS_IMAGE_COPY = 43226;
constexpr int IDS_SCREEN_GRAB_UNAVAILABLE = 3950;

// The file type of an image made in memory (a capture, a paste, an
// operation's result).
constexpr int IMAGE_FILE_TYPE_IN_MEMORY = 254;

// The one raster image of the program. It keeps up to three forms of the
// same picture side by side and converts between them on demand:
// - the library bitmap (m_pBitmap): loading, saving, clipboard, depth
//   changes and painting; for a GIF of several frames it carries the
//   animation;
// - the packed DIB (m_hDibHeader, m_hDibBits): the form every pixel
//   operation works on directly;
// - the device bitmap (m_ddb): a QImage in the screen's format, for grabs and
//   for handing the picture to the display.
//
// The fields are public because the pixel operations, the file code and the
// capture code read and set them directly, by these names.
//
// The packed DIB. m_hDibHeader holds a 40-byte BITMAPINFOHEADER (size 40,
// width, height, 1 plane, bit count, all else 0) followed by the colour
// table: 2 entries at 1 bit, 16 at 4, 256 at 8, none otherwise.
// m_hDibBits holds m_nHeight rows of GetRowBytes() bytes, bottom row first;
// 24-bit pixels are blue, green, red. The one exception is the 32-bit ARGB
// picture that the pixel operations make: its rows run top-down, each pixel
// a little-endian 0xAARRGGBB. Both blocks are handles: CopyInfo shares them,
// and the bytes live until the last image holding them lets go.
class XImage {
public:
    XImage();
    ~XImage();

    XImage(const XImage&) = delete;
    XImage& operator=(const XImage&) = delete;

    // --- Lifetime and information -------------------------------------

    // Takes over size, depth, resolutions, both DIB handles, crop state,
    // time, display rectangle and crop margins; clears the colour count and
    // the error. The DIB blocks are shared, not copied: a caller that changes
    // pixels gives this image blocks of its own first.
    void CopyInfo(const XImage& source);
    // A copy of the source's bitmap, titled "Copy of " + its title, with its
    // file type, resolutions and attachment. Size, depth and DIB stay: the
    // caller follows with UpdateInfo().
    void CopyFrom(const XImage& source);
    // After a new bitmap was put in place in memory (paste, capture): file
    // type "in memory" unless the image is a copy, the title from the string
    // table when it has the title id, no animation, resolutions into the
    // bitmap, UpdateInfo(), time now.
    void InitInfo();
    // Colour count, crop state and margins cleared; size and depth from the
    // bitmap; zoom mode 2.
    void UpdateInfo();

    // Asked of the bitmap: 0, 0 and 4 without one.
    int GetWidth() const;
    int GetHeight() const;
    int GetBitsPerPixel() const;
    // 2 without a bitmap.
    int GetZoomMode() const;

    int GetCroppedWidth() const;
    int GetCroppedHeight() const;
    void ClearCropMargins();

    bool HasDIB() const { return bool(m_hDibBits); }
    bool HasDDB() const { return !m_ddb.isNull(); }

    // Sizes of the DIB blocks for m_nBitsPerPixel, m_nWidth and m_nHeight.
    int GetPaletteSize() const;
    int GetHeaderSize() const;
    int GetRowBytes() const;
    qsizetype GetBitsSize() const;

    void FreeAttachment();

    // --- The DIB, read through the header block -------------------------

    // The header as stored; nullopt without a header block.
    std::optional<platform::BITMAPINFOHEADER> GetDibInfo() const;
    // The colour table in the header block; null without one.
    platform::RGBQUAD* GetColorTable() const;
    // Row y counted from the top of the picture, for 24-bit bottom-up DIBs
    // and top-down ARGB pictures alike; null without a pixel block.
    uint8_t* GetDibRow(int y) const;
    // Whether the stored rows run top-down (the 32-bit ARGB pictures).
    bool HasTopDownRows() const { return m_nBitsPerPixel == 32; }

    // --- Representations ----------------------------------------------

    // Builds the DIB from the bitmap, at depth 1, 4, 8 or 24; true at once
    // when the pixel block exists. False (with m_nErrorId) when there is no
    // bitmap to take it from or the memory cannot be had.
    bool MakeDIB();
    // A new bitmap from the DIB blocks; 1 on success, 0 when the blocks do
    // not form a DIB (the old bitmap is then gone, as the caller asked).
    int BitmapFromDIB();
    void FreeDIB();
    // A new header block of GetHeaderSize() bytes with a zero colour table;
    // false when it cannot be had.
    bool AllocHeader();
    // Above 8 bits the depth becomes 24; up to 8 bits the colour table comes
    // from the palette's entries.
    bool AllocHeaderFromPalette(const QList<QRgb>& palette);
    // The same with the display's colours: the built-in 16-colour table, or
    // black and white for 1 bit (a TrueColor display has no palette of its
    // own).
    bool AllocHeaderWithSystemPalette();
    // The built-in table into a palette: as many entries as the display has
    // colours, at most 16 and at most palette->size(); black and white on a
    // 2-colour display.
    static void FillVgaPalette(QList<QRgb>& palette);
    // An even grey ramp into the colour table: entry i = 256 / entries x i.
    void FillGrayPalette();
    // m_palette from the DIB colour table, for depths up to 8.
    void CreatePaletteFromDIB();

    // The DIB from the device bitmap; the device bitmap and the palette are
    // gone afterwards. False (m_nErrorId 3129) when the memory cannot be had
    // or there is no device bitmap.
    bool DIBFromDDB();
    // Grabs the screen rectangle (root-window coordinates) into a 24-bit
    // DIB. False with a message id in m_nErrorId when the display cannot be
    // grabbed; the DIB is then unchanged. Parts outside the screen are black.
    bool CaptureScreenRect(const platform::Rect& rect);

    bool CreateDDB();
    // The device bitmap, made from the bitmap when there is none yet; null
    // when it cannot be made.
    QImage* GetDDB();
    void FreeDDB();
    // The bitmap from the device bitmap; false without one.
    bool BitmapFromDDB();
    // The bitmap from a given device bitmap, then UpdateInfo(); the palette
    // is dropped.
    bool SetFromDDB(const QImage& ddb);

    // --- Colours and pixels -------------------------------------------

    // Distinct colours of the DIB, cached; 0 when the DIB cannot be made.
    int GetColorCount();
    // The same count of the DIB as it stands, neither made nor cached: it
    // only reads the image, so it may run on any thread while the image
    // stays unchanged. nullopt when the memory for counting cannot be had.
    std::optional<int> CountDibColors() const;
    // Caches a count made by CountDibColors; a failed one says so and
    // counts 0.
    void KeepColorCount(std::optional<int> counted);
    void CountColors24();
    // The smallest depth that holds the image's colours, for a current depth
    // of 8 or 24; other depths come back unchanged.
    int GetLeastBitsPerPixel(int bitsPerPixel);
    // The same for a known number of colours.
    static int LeastBitsPerPixel(int bitsPerPixel, int colours);
    // The pixel at column x, row y from the top as 0x00BBGGRR; 0 without a
    // DIB, outside the image, or at a depth without direct colours.
    platform::COLORREF GetPixel(int x, int y) const;
    // Each channel of the pixel within 10 of the colour's (clamped to 0-255).
    bool IsPixelNearColor(int x, int y, platform::COLORREF color) const;
    // Same size and the same blue, green and red bytes in every pixel.
    bool IsSameImage(const XImage& other) const;
    // Every pure red or pure blue pixel of this 24-bit image makes the same
    // pixel of the mask (same size, 24-bit) white.
    void MarkMaskPixels(XImage& mask) const;

    // --- Display ------------------------------------------------------

    // The four rectangles the bitmap is painted with.
    struct PaintRects {
        platform::Rect source;
        platform::Rect clipSource;
        platform::Rect destination;
        platform::Rect clipDestination;
        friend bool operator==(const PaintRects&, const PaintRects&) = default;
    };
    const PaintRects& GetPaintRects() const { return m_paintRects; }

    void ApplyResolution();
    // Zoom mode 0 shows animation frames as stored, any other scales them to
    // the destination.
    void ApplyZoomMode(int mode);
    void SetZoomMode(int mode);
    void StopAnimation();
    void ApplyDisplayRect();
    // Centres the image in the area, not above xMin and yMin.
    void CenterInRect(int xMin, int yMin, const platform::Rect& area);
    // Scales the image into the area inside the view margins, keeping its
    // proportions; m_rcDisplay is not changed.
    void FitInRect(const platform::Rect& area);
    void Draw(QPainter& painter);
    // A dotted frame and four corner squares, drawn by inverting what lies
    // below: drawing it twice restores the picture.
    void DrawCropFrame(QPainter& painter) const;
    void DrawInRect(QPainter& painter, const platform::Rect& destination);
    // The movie of an animated image once it is shown, so a view can repaint
    // on its frameChanged signal; null otherwise.
    QMovie* GetMovie() const;

    // --- Files and clipboard (ImageFiles.cpp, ImageClipboard.cpp) ----

    // Loads an image file into this new image, by what the file holds. A GIF
    // of several frames named .gif becomes an animation; cursors and icons
    // are drawn onto a white 32 x 32 bitmap. attachMode 0 never keeps the
    // file's bytes, 2 keeps them for EPS, PCD, CUR, ICO and animated GIFs,
    // anything else always. With showErrors a failure shows 3223, with the
    // system's reason when the file could not be read.
    bool LoadFile(const QString& path, int attachMode = 2, bool showErrors = true);
    // WriteFile refused on a CD or DVD file system, then the note file.
    bool SaveFile(const QString& path, const PreparedFile& prepared = {});
    // Writes the image in the format of the path's extension, at the depth
    // that format stores; shows its own messages.
    bool WriteFile(const QString& path, const PreparedFile& prepared = {});
    // Writes the image as the given type whatever the path's extension says,
    // showing nothing: 0 once written, else the id of the message that says
    // why it was not (and m_strFileError the system's reason when the file
    // could not be written). A file prepared for that type is written as it
    // is.
    int WriteFileAs(const QString& path, int type, const PreparedFile& prepared = {});
    // The file WriteFileAs writes for type, made in two steps (see
    // ImageEncoding) so that several types can be encoded at once. An image
    // held only as its device bitmap is written as its DIB (at
    // m_nBitsPerPixel) would be.
    ImageEncoding PrepareEncoding(int type);
    // A one-page PDF holding the picture as a JPEG; false, with a message
    // shown, when any step fails.
    bool SaveAsPdf(const QString& path);
    // The note beside an image written to path, in UTF-16LE; nothing for an
    // empty note.
    void WriteNoteFile(const QString& path);
    // Keeps the file's bytes with the image, to write them back unchanged.
    void AttachFile(const QString& path);
    // Offers the picture as image/png and image/bmp.
    void CopyToClipboard();
    // Replaces the picture by the clipboard's; false (the picture kept) when
    // the clipboard holds none.
    bool PasteFromClipboard();
    // Writes the device bitmap as a BMP file.
    bool SaveDDBAsBmp(const QString& path);

    // --- Fields -------------------------------------------------------

    std::unique_ptr<platform::LibraryBitmap> m_pBitmap;
    bool m_bAnimation = false;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nBitsPerPixel = 0;
    int m_nXResolution = 0;
    int m_nYResolution = 0;
    platform::MemoryBlock m_hDibBits;
    platform::MemoryBlock m_hDibHeader;
    int m_nZoomMode = 0;
    time_t m_tTime = 0;
    QString m_strNote;
    int m_nTitleId = IDS_DEFAULT_IMAGE_TITLE;
    QString m_strTitle;
    int m_nFileType = 0;
    int m_nErrorId = 0;
    // Why the last file write failed, naming the folder; empty when the
    // format, not the file system, was the cause.
    QString m_strFileError;
    platform::Rect m_rcCropMargins;
    int m_nColorCount = 0;
    platform::Rect m_rcDisplay;
    bool m_bCropping = false;
    bool m_bCropped = false;
    QImage m_ddb;
    // The colour table of the DIB as a palette; empty when there is none.
    QList<QRgb> m_palette;
    bool m_bHasAttachment = false;
    // An attachment never changes once attached, so copies of the image
    // share it.
    std::shared_ptr<XFile> m_pAttachment;

private:
    void PaintBitmap(QPainter& painter, const PaintRects& rects);
    platform::AnimationPlayer* Animation();

    PaintRects m_paintRects;
    std::unique_ptr<platform::AnimationPlayer> m_pAnimationPlayer;
};
