#pragma once

#include "platform/framework/RuntimeClass.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {

// Why an archive could not be read or written. The message id follows the
// framework's rule: format problems are "Unexpected file format.", anything
// else while reading is "Failed to open document.", while writing "Failed to
// save document.".
class ArchiveError : public std::runtime_error {
public:
    enum class Cause {
        EndOfFile,
        BadClass,  // class name too long or not registered
        BadSchema,
        BadIndex,       // index 0, beyond the table, or a table too large
        WrongKind,      // class where an object was expected, or the wrong base
        BackReference,  // an already-read object where an owned one is expected
        NullObject,     // no object where one is required
        AbstractClass,
        ImpossibleCount,
        BadRecord,  // a record value its class does not allow
        TooLarge,   // a picture beyond the picture limit
        ReadOnly,
        WriteOnly,
    };

    ArchiveError(Cause cause, const std::string& what);
    Cause cause() const { return m_cause; }
    bool isFormatError() const;
    // 61728 for format errors, the picture limit's message for pictures too
    // large, 61697 otherwise (reading).
    int readMessageId() const;
    // The message for any failure while reading: memory and other failures
    // that are not archive errors are "Failed to open document.".
    static int readMessageIdFor(const std::exception& e);

private:
    Cause m_cause;
};

// The binary object stream of documents: little-endian primitives, the string
// form, and objects with class tags. Reading works on bytes held in memory so
// every count can be checked against what remains.
class Archive {
public:
    static constexpr uint32_t kMaxTableEntries = 1073741822;
    static constexpr size_t kMaxClassNameLength = 63;

    // An archive for storing.
    Archive();
    // An archive for loading the given bytes.
    explicit Archive(QByteArray bytes);

    bool IsLoading() const { return m_loading; }
    bool IsStoring() const { return !m_loading; }

    // The version of the document being read or written; records test it.
    uint32_t documentVersion() const { return m_documentVersion; }
    void setDocumentVersion(uint32_t version) { m_documentVersion = version; }
    // The document the archive reads or writes (opaque to the archive).
    void* document() const { return m_document; }
    void setDocument(void* document) { m_document = document; }

    const QByteArray& bytes() const { return m_bytes; }
    // Storing goes on in block's allocation, whose bytes become those
    // written so far: a large stream written again and again then lands in
    // pages the process already holds, not in fresh ones faulted in one by
    // one.
    void storeInto(QByteArray block);
    // The bytes written, leaving the archive empty.
    QByteArray takeBytes();
    size_t position() const { return m_pos; }
    size_t remaining() const;

    void writeU8(uint8_t v);
    void writeU16(uint16_t v);
    void writeU32(uint32_t v);
    void writeU64(uint64_t v);
    void writeI32(int32_t v) { writeU32(uint32_t(v)); }
    void writeF32(float v);
    void writeBool(bool v) { writeU8(v ? 1 : 0); }
    void writeBytes(const void* data, size_t size);
    void writeBytes(const QByteArray& data) { writeBytes(data.constData(), size_t(data.size())); }
    // Appends at most maxSize bytes that fill writes in place and whose
    // number it returns; when it returns 0 nothing is appended and the
    // result is false. Spares a large record part (packed pixels) a copy.
    bool writeInPlace(size_t maxSize, const std::function<size_t(uint8_t* out)>& fill);

    uint8_t readU8();
    uint16_t readU16();
    uint32_t readU32();
    uint64_t readU64();
    int32_t readI32() { return int32_t(readU32()); }
    float readF32();
    bool readBool() { return readU8() != 0; }
    QByteArray readBytes(size_t size);
    void skip(size_t size);

    // Refuses a count of items that cannot fit in the bytes that remain,
    // before anything is allocated for them.
    void checkCount(uint64_t count, size_t minBytesEach) const;

    // The length-prefixed string form (8-bit text in Windows-1252, or UTF-16
    // after the 0xFF 0xFFFE marker). Writing always uses UTF-16.
    void writeString(const QString& text);
    QString readString();

    // Writes a new object (or the null reference). An object is written once:
    // the writer never produces a back-reference.
    void writeObject(const CObject* object);
    // Reads an object that the caller will own; it must derive from
    // `expected`. Null only when the stream holds the null reference and
    // `allowNull` is set.
    std::unique_ptr<CObject> readOwnedObject(const RuntimeClass* expected, bool allowNull = false);

    template <class T>
    std::unique_ptr<T> readOwned(const RuntimeClass* expected, bool allowNull = false)
    {
        return std::unique_ptr<T>(static_cast<T*>(readOwnedObject(expected, allowNull).release()));
    }

private:
    struct Entry {
        const RuntimeClass* cls = nullptr;  // class entries
        const CObject* object = nullptr;    // object entries
    };

    void requireLoading() const;
    void requireStoring() const;
    const uint8_t* take(size_t size);
    uint32_t addEntry(Entry entry);
    const RuntimeClass* readNewClass();
    const RuntimeClass* classAt(uint32_t index) const;
    void writeClassReference(const RuntimeClass* cls);

    bool m_loading;
    QByteArray m_bytes;
    size_t m_pos = 0;
    uint32_t m_documentVersion = 0;
    void* m_document = nullptr;
    std::vector<Entry> m_table;  // index 0 is the null entry
    // Lookups of the writer, so that large documents are written in linear time.
    std::unordered_map<const RuntimeClass*, uint32_t> m_writtenClasses;
    std::unordered_set<const CObject*> m_writtenObjects;
};

}  // namespace platform
