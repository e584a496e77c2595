/*
 * Stores and loads object trees in a tagged little-endian byte format. An archive works in one
 * direction, fixed by its constructor; reads go through take() and writes append to the same byte
 * array. Classes and objects share one numbered table, which writer and reader must fill in the
 * same order, because later class references are indexes into it. Loading checks lengths, indexes
 * and classes before using them and reports bad data by throwing ArchiveError.
 */
#include "platform/framework/Archive.h"

#include "platform/core/PictureLimit.h"
#include "platform/core/Windows1252.h"

#include <cstring>
#include <limits>
#include <utility>

namespace platform {

namespace {

// The 16-bit tag before an object: null, a 32-bit index follows, a new class follows, or, with the
// top bit set, the index of a known class.
constexpr uint16_t kNullTag = 0x0000;
constexpr uint16_t kBigTag = 0x7FFF;
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTagBit = 0x8000;
constexpr uint32_t kBigClassBit = 0x80000000u;
// Index 0x7FFF must take the long form: alone it is kBigTag, and with the class bit it would be
// 0xFFFF, kNewClassTag.
constexpr uint32_t kMaxShortIndex = 0x7FFE;
constexpr uint16_t kUnicodeMarker = 0xFFFE;

const char* causeText(ArchiveError::Cause cause)
{
    using C = ArchiveError::Cause;
    switch (cause) {
    case C::EndOfFile:
        return "unexpected end of file";
    case C::BadClass:
        return "unknown or invalid class name";
    case C::BadSchema:
        return "unsupported schema";
    case C::BadIndex:
        return "invalid object or class index";
    case C::WrongKind:
        return "object of the wrong kind";
    case C::BackReference:
        return "shared object where an owned one is expected";
    case C::NullObject:
        return "missing object";
    case C::AbstractClass:
        return "abstract class";
    case C::ImpossibleCount:
        return "count larger than the data";
    case C::BadRecord:
        return "value not allowed in this record";
    case C::TooLarge:
        return "picture larger than the picture limit";
    case C::ReadOnly:
        return "archive is for loading";
    case C::WriteOnly:
        return "archive is for storing";
    }
    return "archive error";
}

}  // namespace

ArchiveError::ArchiveError(Cause cause, const std::string& what)
    : std::runtime_error(std::string(causeText(cause)) + (what.empty() ? "" : ": " + what)), m_cause(cause)
{
}

// These three causes mean the data was understood but cannot be loaded; every other cause counts
// as a format error.
bool ArchiveError::isFormatError() const
{
    return m_cause != Cause::AbstractClass && m_cause != Cause::ImpossibleCount && m_cause != Cause::TooLarge;
}

int ArchiveError::readMessageId() const
{
    if (m_cause == Cause::TooLarge)
        return int(kPictureTooLargeMessage);
    return isFormatError() ? 61728 : 61697;
}

// Exceptions of other types get the same number as an ArchiveError that is not a format error.
int ArchiveError::readMessageIdFor(const std::exception& e)
{
    const auto* archiveError = dynamic_cast<const ArchiveError*>(&e);
    return archiveError ? archiveError->readMessageId() : 61697;
}

// The table starts with one unused entry, so real indexes begin at 1 and 0 is never valid.
Archive::Archive() : m_loading(false), m_table(1) {}

Archive::Archive(QByteArray bytes) : m_loading(true), m_bytes(std::move(bytes)), m_table(1) {}

// Moves the bytes written so far into the caller's block, so that later writes can use its
// capacity.
void Archive::storeInto(QByteArray block)
{
    requireStoring();
    // Shrinking keeps the allocation of a block held nowhere else.
    block.resize(0);
    block.append(QByteArrayView(m_bytes));
    m_bytes = std::move(block);
}

QByteArray Archive::takeBytes()
{
    return std::exchange(m_bytes, QByteArray());
}

size_t Archive::remaining() const
{
    return size_t(m_bytes.size()) - m_pos;
}

void Archive::requireLoading() const
{
    if (!m_loading)
        throw ArchiveError(ArchiveError::Cause::WriteOnly, {});
}

void Archive::requireStoring() const
{
    if (m_loading)
        throw ArchiveError(ArchiveError::Cause::ReadOnly, {});
}

void Archive::writeBytes(const void* data, size_t size)
{
    requireStoring();
    if (size > 0)
        m_bytes.append(static_cast<const char*>(data), qsizetype(size));
}

// Lets fill write straight into the buffer, at most maxSize bytes, and return how many it wrote. A
// result of 0 or above maxSize drops the whole addition and returns false. The fill function must
// not write to this archive, since that could move the buffer under its pointer.
bool Archive::writeInPlace(size_t maxSize, const std::function<size_t(uint8_t* out)>& fill)
{
    requireStoring();
    const qsizetype start = m_bytes.size();
    // Subtracting on this side keeps the size sum below from overflowing.
    if (maxSize > size_t(std::numeric_limits<qsizetype>::max() - start))
        return false;
    m_bytes.resize(start + qsizetype(maxSize));
    const size_t written = fill(reinterpret_cast<uint8_t*>(m_bytes.data()) + start);
    const bool kept = written > 0 && written <= maxSize;
    m_bytes.resize(start + (kept ? qsizetype(written) : 0));
    return kept;
}

// The single step by which loading advances. The pointer leads into m_bytes and is valid only
// while that array is unchanged.
const uint8_t* Archive::take(size_t size)
{
    requireLoading();
    // Compared with what is left, not as m_pos + size, which could wrap for a huge size.
    if (size > remaining())
        throw ArchiveError(ArchiveError::Cause::EndOfFile, {});
    const auto* p = reinterpret_cast<const uint8_t*>(m_bytes.constData()) + m_pos;
    m_pos += size;
    return p;
}

void Archive::writeU8(uint8_t v)
{
    writeBytes(&v, 1);
}

void Archive::writeU16(uint16_t v)
{
    const uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
    writeBytes(b, 2);
}

void Archive::writeU32(uint32_t v)
{
    const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    writeBytes(b, 4);
}

void Archive::writeU64(uint64_t v)
{
    writeU32(uint32_t(v));
    writeU32(uint32_t(v >> 32));
}

void Archive::writeF32(float v)
{
    uint32_t bits = 0;
    // Copies the bit pattern, so NaNs and signed zeros keep their bits.
    std::memcpy(&bits, &v, 4);
    writeU32(bits);
}

uint8_t Archive::readU8()
{
    return *take(1);
}

uint16_t Archive::readU16()
{
    const uint8_t* p = take(2);
    return uint16_t(p[0] | (p[1] << 8));
}

uint32_t Archive::readU32()
{
    const uint8_t* p = take(4);
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

uint64_t Archive::readU64()
{
    // The low half is read in a statement of its own, because the order of two reads within one
    // expression is not fixed.
    const uint64_t low = readU32();
    return low | (uint64_t(readU32()) << 32);
}

float Archive::readF32()
{
    const uint32_t bits = readU32();
    float v = 0;
    std::memcpy(&v, &bits, 4);
    return v;
}

QByteArray Archive::readBytes(size_t size)
{
    const uint8_t* p = take(size);
    return QByteArray(reinterpret_cast<const char*>(p), qsizetype(size));
}

void Archive::skip(size_t size)
{
    take(size);
}

// Rejects a count the remaining bytes cannot hold, before the caller allocates for it. With 10
// bytes left and 4 per item, 10 / 4 = 2, so a count of 3 throws. Dividing avoids the overflow that
// count * each could cause.
void Archive::checkCount(uint64_t count, size_t minBytesEach) const
{
    requireLoading();
    const uint64_t each = minBytesEach == 0 ? 1 : minBytesEach;
    if (count > remaining() / each)
        throw ArchiveError(ArchiveError::Cause::ImpossibleCount, std::to_string(count));
}

// Writes the Unicode marker, a length in the shortest form that fits, then UTF-16 units. 300 units
// give FF, FE FF, then FF, 2C 01 for the length.
void Archive::writeString(const QString& text)
{
    writeU8(0xFF);
    writeU16(kUnicodeMarker);
    const uint64_t length = uint64_t(text.size());
    if (length < 0xFF) {
        writeU8(uint8_t(length));
    } else if (length < 0xFFFE) {
        writeU8(0xFF);
        writeU16(uint16_t(length));
    } else {
        writeU8(0xFF);
        writeU16(0xFFFF);
        if (length < 0xFFFFFFFFu) {
            writeU32(uint32_t(length));
        } else {
            writeU32(0xFFFFFFFFu);
            writeU64(length);
        }
    }
    for (QChar c : text)
        writeU16(c.unicode());
}

// Reads both forms: without the marker the text is Windows-1252, one byte per character. Each
// length field at its highest value means that a wider one follows.
QString Archive::readString()
{
    bool unicode = false;
    uint64_t length = readU8();
    if (length == 0xFF) {
        length = readU16();
        if (length == kUnicodeMarker) {
            unicode = true;
            length = readU8();
            if (length == 0xFF)
                length = readU16();
        }
        if (length == 0xFFFF) {
            length = readU32();
            if (length == 0xFFFFFFFFu)
                length = readU64();
        }
    }
    if (length > uint64_t(std::numeric_limits<int32_t>::max()))
        throw ArchiveError(ArchiveError::Cause::ImpossibleCount, "string length");
    // Must come before the allocation below, so a damaged length cannot ask for far more memory
    // than the data justifies.
    checkCount(length, unicode ? 2 : 1);
    if (!unicode)
        return fromWindows1252(readBytes(size_t(length)));
    QString text(qsizetype(length), Qt::Uninitialized);
    for (qsizetype i = 0; i < qsizetype(length); ++i)
        text[i] = QChar(readU16());
    return text;
}

// Gives the next table index. Any change to when entries are added on one side must be made on the
// other too, or stored indexes shift.
uint32_t Archive::addEntry(Entry entry)
{
    if (m_table.size() >= kMaxTableEntries)
        throw ArchiveError(ArchiveError::Cause::BadIndex, "too many objects");
    m_table.push_back(entry);
    return uint32_t(m_table.size() - 1);
}

// The first use of a class writes its schema and name and gives it an index; later uses write only
// that index. If the first object takes entries 1 (class) and 2 (object) and holds no others, the
// next of its class is written as tag 0x8001.
void Archive::writeClassReference(const RuntimeClass* cls)
{
    if (auto known = m_writtenClasses.find(cls); known != m_writtenClasses.end()) {
        const uint32_t i = known->second;
        if (i <= kMaxShortIndex) {
            writeU16(uint16_t(kClassTagBit | i));
        } else {
            writeU16(kBigTag);
            writeU32(kBigClassBit | i);
        }
        return;
    }
    writeU16(kNewClassTag);
    writeU16(cls->schema);
    writeU16(uint16_t(cls->name.size()));
    writeBytes(cls->name.data(), cls->name.size());
    m_writtenClasses.emplace(cls, addEntry({cls, nullptr}));
}

void Archive::writeObject(const CObject* object)
{
    requireStoring();
    if (!object) {
        writeU16(kNullTag);
        return;
    }
    // The reader accepts no reference to an earlier object, so a second write of the same one is
    // refused as a program error.
    if (!m_writtenObjects.insert(object).second)
        throw std::logic_error("an object is written to an archive once");
    writeClassReference(object->GetRuntimeClass());
    // The object takes its index before its contents, so objects nested in it get higher ones;
    // readOwnedObject does the same.
    addEntry({nullptr, object});
    // Serialize serves both directions and so is not const.
    const_cast<CObject*>(object)->Serialize(*this);
}

const RuntimeClass* Archive::readNewClass()
{
    const uint16_t schema = readU16();
    const uint16_t length = readU16();
    if (length > kMaxClassNameLength)
        throw ArchiveError(ArchiveError::Cause::BadClass, "name of " + std::to_string(length) + " bytes");
    const QByteArray name = readBytes(length);
    const RuntimeClass* cls = ClassRegistry::instance().find(name.toStdString());
    if (!cls)
        throw ArchiveError(ArchiveError::Cause::BadClass, name.toStdString());
    // The schema must match exactly; older and newer ones are both refused.
    if (schema != cls->schema)
        throw ArchiveError(ArchiveError::Cause::BadSchema, name.toStdString());
    addEntry({cls, nullptr});
    return cls;
}

// Valid only for entries that hold a class: index 0, an index past the end and an object's index
// all throw.
const RuntimeClass* Archive::classAt(uint32_t index) const
{
    if (index == 0 || index >= m_table.size())
        throw ArchiveError(ArchiveError::Cause::BadIndex, std::to_string(index));
    if (!m_table[index].cls)
        throw ArchiveError(ArchiveError::Cause::WrongKind, "object index used as a class");
    return m_table[index].cls;
}

// Reads a tag, settles the class, then creates and fills the object, which the caller owns. A null
// expected class accepts any concrete one.
std::unique_ptr<CObject> Archive::readOwnedObject(const RuntimeClass* expected, bool allowNull)
{
    requireLoading();
    const uint16_t tag = readU16();
    const RuntimeClass* cls = nullptr;
    if (tag == kNullTag) {
        if (!allowNull)
            throw ArchiveError(ArchiveError::Cause::NullObject, expected ? expected->name : std::string());
        return nullptr;
    }
    if (tag == kNewClassTag) {
        cls = readNewClass();
    } else if (tag & kClassTagBit) {
        cls = classAt(tag & ~kClassTagBit);
    } else {
        uint32_t index = tag;
        if (tag == kBigTag) {
            const uint32_t big = readU32();
            if (big & kBigClassBit)
                cls = classAt(big & ~kBigClassBit);
            index = big;
        }
        // No class means the tag named an earlier object. All such references throw; the checks
        // only choose the cause.
        if (!cls) {
            if (index == 0 || index >= m_table.size())
                throw ArchiveError(ArchiveError::Cause::BadIndex, std::to_string(index));
            if (m_table[index].cls)
                throw ArchiveError(ArchiveError::Cause::WrongKind, "class index used as an object");
            throw ArchiveError(ArchiveError::Cause::BackReference, std::to_string(index));
        }
    }
    if (cls->isAbstract())
        throw ArchiveError(ArchiveError::Cause::AbstractClass, cls->name);
    // Checked before the factory runs, so an object of the wrong kind is never created.
    if (expected && !cls->isDerivedFrom(expected))
        throw ArchiveError(ArchiveError::Cause::WrongKind, cls->name + " is not a " + expected->name);
    std::unique_ptr<CObject> object = cls->factory();
    // The table keeps a plain pointer; ownership stays with the unique_ptr, which frees the object
    // if Serialize throws.
    addEntry({nullptr, object.get()});
    object->Serialize(*this);
    return object;
}

}  // namespace platform
