#pragma once

#include <QByteArray>
#include <QIcon>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <ctime>
#include <optional>

// A whole file held in memory as one zlib stream, with its name, path, time
// and length, so that it can travel with a picture, a record or a mail
// attachment and be written out again byte for byte.
class XFile {
public:
    XFile() = default;

    // Reads and packs the file; the name is its last path part. False when
    // the file cannot be read, is larger than 2 GiB or memory runs out
    // (then "Insufficient memory!" is shown); the XFile is left unchanged.
    bool LoadFromFile(const QString& path);

    // The file's bytes; nullopt when the packed contents are damaged or do
    // not unpack to exactly the file length, or memory runs out.
    std::optional<QByteArray> Unpack() const;

    // Writes the contents to the path, replacing the file there only once
    // all is written. Without wholeFile at most the first 5000 bytes are
    // written. False when the contents do not unpack or the file cannot be
    // written.
    bool WriteToFile(const QString& path, bool wholeFile) const;

    // Where WriteToTempFolder puts the file: the temporary folder and the
    // last part of the name; empty for a name that is no file name ("",
    // "." or "..").
    QString TempFilePath() const;
    // Writes the whole file to TempFilePath().
    bool WriteToTempFolder() const;
    // The desktop's icon for a file of this kind, found from the copy in the
    // temporary folder; a null icon when the copy cannot be written.
    QIcon GetShellIcon() const;

    // The packed bytes one per character (code 0-255), as text fields of
    // records store them, and back from the low byte of each character.
    QString GetPackedBytesAsWords() const;
    bool SetPackedBytesFromWords(QStringView words);

    const QString& name() const { return m_strName; }
    const QString& path() const { return m_strPath; }
    time_t modificationTime() const { return m_tModified; }
    int32_t fileLength() const { return m_nFileLength; }
    int32_t packedLength() const { return int32_t(m_packed.size()); }
    const QByteArray& packedContents() const { return m_packed; }

    // For readers that rebuild a file from a stored record.
    void setName(const QString& name) { m_strName = name; }
    void setModificationTime(time_t time) { m_tModified = time; }
    void setFileLength(int32_t length) { m_nFileLength = length; }
    void setPackedContents(const QByteArray& packed) { m_packed = packed; }

private:
    QString m_strName;
    QString m_strPath;
    time_t m_tModified = 0;
    int32_t m_nFileLength = 0;
    QByteArray m_packed;
};
