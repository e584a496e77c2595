#include "annotation/DDBImage.h"

#include "annotation/RectOutline.h"
#include "platform/core/Compression.h"
#include "platform/core/PictureLimit.h"
#include "platform/framework/Archive.h"
#include "platform/imaging/OwningImage.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

using platform::Archive;
using platform::ArchiveError;
using platform::Point;

QV_IMPLEMENT_SERIAL(CDDBImage, CDrawable, 1)

void ForceOpaque(QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] |= 0xFF000000u;
    }
}

namespace {

// The inflated rows become the picture's memory, saving a copy of a whole
// screen on every open.
QImage ImageOverBytes(QByteArray bytes, int32_t width, int32_t height)
{
    if (int64_t(width) * 4 > std::numeric_limits<int>::max())
        return {};
    return platform::ImageOwning(std::move(bytes), width, height, qsizetype(width) * 4, QImage::Format_ARGB32);
}

// The smallest rectangle outside which two pictures of one size and format
// are the same; empty when they are equal.
platform::Rect DifferingRect(const QImage& a, const QImage& b)
{
    platform::Rect r{a.width(), a.height(), 0, 0};
    const size_t rowBytes = size_t(a.width()) * 4;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const uint32_t*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const uint32_t*>(b.constScanLine(y));
        if (std::memcmp(ra, rb, rowBytes) == 0)
            continue;
        r.top = std::min(r.top, y);
        r.bottom = y + 1;
        int x = 0;
        while (ra[x] == rb[x])
            ++x;
        r.left = std::min(r.left, x);
        x = a.width() - 1;
        while (ra[x] == rb[x])
            --x;
        r.right = std::max(r.right, x + 1);
    }
    return r.isEmpty() ? platform::Rect{} : r;
}

bool SameBlock(const QImage& a, const QImage& b)
{
    return !a.isNull() && a.constBits() == b.constBits();
}

}  // namespace

int CDDBImage::CreateFromBitmap(const QImage& bitmap)
{
    if (bitmap.isNull() || bitmap.width() < 1 || bitmap.height() < 1)
        return 0;
    QImage pixels = bitmap.convertToFormat(QImage::Format_ARGB32);
    if (pixels.isNull())
        return 0;
    ForceOpaque(pixels);
    AdoptPixels(std::move(pixels));
    return 1;
}

void CDDBImage::AdoptPixels(QImage pixels)
{
    SetBox(0, 0, pixels.width(), pixels.height());
    SetOutline(std::make_unique<CRectOutline>(platform::Rect::fromXYWH(0, 0, pixels.width(), pixels.height())));
    m_pixels = std::move(pixels);
    SetEffectStale(true);
}

QImage& CDDBImage::EditPixels()
{
    SetEffectStale(true);
    return m_pixels;
}

void CDDBImage::MoveToPoint(Point pt)
{
    SetBox(pt.x, pt.y, GetWidth(), GetHeight());
    SetOutlineRect(platform::Rect::fromXYWH(pt.x, pt.y, GetWidth(), GetHeight()));
}

int CDDBImage::HitTest(Point pt) const
{
    if (IsDeleted() || IsLocked())
        return 0;
    const int64_t x = GetX();
    const int64_t y = GetY();
    const bool inside = pt.x >= x && pt.x <= x + GetWidth() && pt.y >= y && pt.y <= y + GetHeight();
    return inside ? 11 : 0;
}

int CDDBImage::Refresh(int32_t, int32_t)
{
    return 1;
}

void CDDBImage::Serialize(Archive& ar)
{
    CDrawable::Serialize(ar);
    const bool validBox = GetWidth() >= 0 && GetHeight() >= 0;
    // Up to (2^31 - 1)^2 x 4: held by 64 unsigned bits.
    const uint64_t expected = validBox ? uint64_t(GetWidth()) * uint64_t(GetHeight()) * 4 : 0;
    if (ar.IsStoring()) {
        if (!validBox || expected > std::numeric_limits<uint32_t>::max())
            throw std::runtime_error("picture layer too large for a document");
        const QByteArray pixels = BoxPixels(expected);
        ar.writeU32(uint32_t(expected));
        // The packed size and the packed pixels go straight into the stream:
        // a screen's worth of packed pixels is not copied once more.
        const size_t room = 4 + platform::DeflateBound(size_t(pixels.size()));
        const bool packed = ar.writeInPlace(room, [&](uint8_t* out) -> size_t {
            const size_t length = platform::DeflateInto(pixels, out + 4, room - 4);
            if (length == 0 || length > std::numeric_limits<uint32_t>::max())
                return 0;
            qToLittleEndian(uint32_t(length), out);
            return 4 + length;
        });
        if (!packed)
            throw std::runtime_error("picture layer could not be packed");
        return;
    }
    const uint32_t unpacked = ar.readU32();
    const uint32_t packedSize = ar.readU32();
    const QByteArray packed = ar.readBytes(packedSize);
    if (!validBox || unpacked != expected)
        throw ArchiveError(ArchiveError::Cause::BadRecord, "picture layer of another size than its box");
    // Refused before anything is sized by the box: the packed bytes may
    // claim no more than the file holds, the pixels far more.
    if (expected != 0 && !platform::PictureSizeAllowed(GetWidth(), GetHeight()))
        throw ArchiveError(ArchiveError::Cause::TooLarge, "picture layer");
    std::optional<QByteArray> raw = platform::InflateBuffer(packed, qsizetype(expected));
    if (!raw)
        throw ArchiveError(ArchiveError::Cause::BadRecord, "damaged picture layer pixels");
    m_pixels = QImage();
    if (expected == 0)
        return;
    // A picture that cannot be held leaves the layer without pixels; the
    // rest of the document still reads.
    QImage pixels = ImageOverBytes(std::move(*raw), GetWidth(), GetHeight());
    if (pixels.isNull())
        return;
    if (!KeepsAlpha())
        ForceOpaque(pixels);
    m_pixels = std::move(pixels);
}

QByteArray CDDBImage::BoxPixels(uint64_t bytes) const
{
    if (m_pixels.width() == GetWidth() && m_pixels.height() == GetHeight() && !m_pixels.isNull())
        return QByteArray::fromRawData(reinterpret_cast<const char*>(m_pixels.constBits()), qsizetype(bytes));
    // The record always holds exactly the box: a layer without pixels (or
    // whose pixels do not fill its box) writes transparent black where none.
    QByteArray block(qsizetype(bytes), '\0');
    if (bytes > 0 && !m_pixels.isNull()) {
        QImage box(reinterpret_cast<uchar*>(block.data()), GetWidth(), GetHeight(), GetWidth() * 4,
                   QImage::Format_ARGB32);
        CopyPixels(box, m_pixels.convertToFormat(QImage::Format_ARGB32), 0, 0);
    }
    return block;
}

void CDDBImage::ShrinkNewestUndoState()
{
    auto* state = dynamic_cast<CDDBImage*>(UndoStack().Top());
    if (!state || state->m_isPatch || state->m_pixels.isNull() || state->m_pixels.size() != m_pixels.size() ||
        state->m_pixels.format() != m_pixels.format())
        return;
    const QImage before = state->m_pixels;
    state->BecomePatch(before, DifferingRect(before, m_pixels));
    // The budget counted the state whole when it was pushed.
    UndoStack().TrimToBudget();
}

void CDDBImage::BecomePatch(const QImage& pixels, const platform::Rect& rect)
{
    m_patch = rect.isEmpty() ? QImage() : pixels.copy(rect.toQRect());
    m_patchRect = rect;
    m_pixels = QImage();
    m_isPatch = true;
}

CDrawable::PixelHold CDDBImage::HeldPixels() const
{
    const QImage& held = m_isPatch ? m_patch : m_pixels;
    if (held.isNull())
        return {};
    return {held.cacheKey(), int64_t(held.sizeInBytes())};
}

void CDDBImage::TakeStatePixels(std::unique_ptr<CDrawable> state, CDrawable* counterpart)
{
    auto* image = dynamic_cast<CDDBImage*>(state.get());
    if (image && image->m_isPatch) {
        // The way back needs only the same rectangle of the pixels as they
        // are now, when the counterpart holds them whole.
        if (auto* other = dynamic_cast<CDDBImage*>(counterpart);
            other && !other->m_isPatch && SameBlock(other->m_pixels, m_pixels))
            other->BecomePatch(m_pixels, image->m_patchRect);
        CopyPixels(m_pixels, image->m_patch, image->m_patchRect.left, image->m_patchRect.top);
    } else if (image) {
        m_pixels = image->m_pixels;
    }
    SetEffectStale(true);
}

void CDDBImage::Undo()
{
    if (UndoStack().IsEmpty())
        return;
    CDrawable::Undo();
    TakeStatePixels(UndoStack().Pop(), RedoStack().Top());
}

void CDDBImage::Redo()
{
    Undelete(0);
    if (RedoStack().IsEmpty())
        return;
    CDrawable::Redo();
    TakeStatePixels(RedoStack().Pop(), UndoStack().Top());
}

std::unique_ptr<CDrawable> CDDBImage::Clone() const
{
    std::unique_ptr<platform::CObject> made = GetRuntimeClass()->factory();
    std::unique_ptr<CDDBImage> copy(static_cast<CDDBImage*>(made.release()));
    CloneBaseInto(*copy);
    copy->m_pixels = m_pixels;
    return copy;
}
