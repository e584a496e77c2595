/*
 * Reads and writes the document's binary form, with the archive's direction choosing the branch in
 * Serialize. The stream holds signature, version, label settings, canvas flag, resolution, view
 * record and then the objects, and no tags mark the fields, so reading and writing must agree on
 * order and width. Differences between versions are handled by tests on m_version. A refused
 * version sets m_loadFailed and returns, whereas impossible counts throw ArchiveError, so a caller
 * has to handle both.
 */
#include "annotation/DocumentLinks.h"
#include "annotation/ImgEditDoc.h"
#include "platform/core/MessageService.h"
#include "platform/framework/Archive.h"
#include "settings/AnnotationSettings.h"

#include <algorithm>
#include <climits>

using platform::Archive;
using platform::ArchiveError;

namespace {

constexpr uint32_t kIncompatibleFormat = 47344;
constexpr int kColorMenuColors = 16;

constexpr platform::COLORREF kColorMenuDefaults[kColorMenuColors] = {
    platform::RGB(0, 0, 0),       platform::RGB(128, 0, 0),     platform::RGB(0, 128, 0),
    platform::RGB(128, 128, 0),   platform::RGB(0, 0, 128),     platform::RGB(255, 0, 255),
    platform::RGB(0, 255, 255),   platform::RGB(192, 192, 192), platform::RGB(192, 220, 192),
    platform::RGB(166, 202, 240), platform::RGB(255, 0, 0),     platform::RGB(0, 255, 0),
    platform::RGB(255, 255, 0),   platform::RGB(0, 0, 255),     platform::RGB(128, 128, 128),
    platform::RGB(255, 255, 255),
};

// A colour menu as freshly made: what older readers expect; its values are
// never used when read.
void WriteColorMenuRecord(Archive& ar)
{
    for (platform::COLORREF c : kColorMenuDefaults)
        ar.writeU32(c);
    // The first zero is the name count that SkipColorMenuRecord reads, and the other two are the 8
    // bytes it skips last. A record is 16 * 4 + 12 = 76 bytes.
    ar.writeI32(0);
    ar.writeI32(0);
    ar.writeI32(0);
}

void SkipColorMenuRecord(Archive& ar)
{
    ar.skip(kColorMenuColors * 4);
    const int32_t names = ar.readI32();
    if (names < 0)
        throw ArchiveError(ArchiveError::Cause::ImpossibleCount, "negative colour name count");
    // The count is checked at one byte a name before the loop trusts it.
    ar.checkCount(uint64_t(names), 1);
    for (int32_t i = 0; i < names; ++i)
        ar.readString();
    ar.skip(8);
}

// Older files carry a block of settings and a text, all ignored now.
void SkipLegacyBlock(Archive& ar)
{
    ar.skip(3 * 4 + 4);
    const int32_t n = ar.readI32();
    // INT_MIN has no positive counterpart in 32 bits, so negating it below would overflow.
    if (n == INT_MIN)
        throw ArchiveError(ArchiveError::Cause::ImpossibleCount, "legacy text length");
    // A negative length counts by its size: -12 means up to 12 units of 16 bits.
    const uint32_t units = uint32_t(n < 0 ? -n : n);
    // The text ends at its length or at a line break, whichever comes first. A 13 takes the unit
    // after it along, so a 13, 10 pair is consumed whole.
    for (uint32_t i = 0; i < units; ++i) {
        const uint16_t unit = ar.readU16();
        if (unit == 10)
            break;
        if (unit == 13) {
            ar.readU16();
            break;
        }
    }
    ar.skip(4 * 4);
}

}  // namespace

const QByteArray& CImgEditDoc::Signature()
{
    static const QByteArray signature("\x26\x46\x7A\xF5\x25\xD1\x45\x49\x80\x2F\xA1\x39\x03\xEF\xCD\x52", 16);
    return signature;
}

bool CImgEditDoc::ReadVersion(Archive& ar)
{
    m_version = ar.readU32();
    // With kVersion at 7, a file of version 8 stops here, before any setting of the document is
    // changed.
    if (m_version > kVersion) {
        platform::messageBox(kIncompatibleFormat, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        m_loadFailed = true;
        return false;
    }
    if (m_version == 1) {
        platform::messageBox(QStringLiteral("Unable to open this older image format. Use Quorvane 8 to open it."),
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
        m_loadFailed = true;
        return false;
    }
    return true;
}

void CImgEditDoc::SerializeViewRecord(Archive& ar)
{
    if (ar.IsStoring()) {
        for (int i = 0; i < 3; ++i)
            WriteColorMenuRecord(ar);
        ar.writeI32(0);
        // Without a view the origin is stored as 0, 0, which keeps the record's length the same.
        const platform::Point origin = m_view ? m_view->GetScrollOrigin() : platform::Point{0, 0};
        ar.writeI32(origin.x);
        ar.writeI32(origin.y);
        return;
    }
    for (int i = 0; i < 3; ++i)
        SkipColorMenuRecord(ar);
    ar.readI32();
    // Both values are read even when no view can use them, because the objects follow directly in
    // the stream.
    const int32_t x = ar.readI32();
    const int32_t y = ar.readI32();
    if (m_view)
        m_view->SetScrollOrigin({x, y});
}

void CImgEditDoc::SerializeHeader(Archive& ar)
{
    ar.writeBytes(Signature());
    ar.writeU32(kVersion);
    ar.setDocumentVersion(kVersion);
    ar.writeI32(m_firstLabelNumber);
    ar.writeI32(m_labelsMade);
    ar.writeI32(g_AnnotationSettings.labelStyle);
    ar.writeI32(g_AnnotationSettings.labelSize);
    ar.writeBool(m_canvasFollowsObjects);
    // These two zeros fill the places that Serialize reads and discards before the resolution.
    ar.writeI32(0);
    ar.writeI32(0);
    ar.writeI32(m_resolution);
    SerializeViewRecord(ar);
}

void CImgEditDoc::Serialize(Archive& ar)
{
    if (ar.IsStoring()) {
        SerializeHeader(ar);
        m_objects.Serialize(ar);
        return;
    }
    m_loadFailed = false;
    ar.skip(size_t(Signature().size()));
    if (!ReadVersion(ar))
        return;
    // Set before the objects are read, so that the archive carries the file's version and not
    // kVersion.
    ar.setDocumentVersion(m_version);
    if (m_version == 0 || m_version == 2)
        SkipLegacyBlock(ar);
    m_firstLabelNumber = ar.readI32();
    m_labelsMade = ar.readI32();
    // A file's label style and size become the user's; a crafted file must
    // not push them outside what the label dialog offers.
    g_AnnotationSettings.labelStyle = std::clamp(ar.readI32(), 0, 5);
    g_AnnotationSettings.labelSize = std::clamp(ar.readI32(), 10, 800);
    // Files before version 4 have no such flag; nothing is read for them and the canvas follows
    // its objects.
    m_canvasFollowsObjects = m_version >= 4 ? ar.readBool() : true;
    ar.readI32();
    ar.readI32();
    // Version 0 stores no resolution, so the document keeps the one it had.
    if (m_version > 1)
        m_resolution = ar.readI32();
    SerializeViewRecord(ar);
    m_objects.Serialize(ar);
}
