#pragma once

#include "shell/mywork/XStoredImage.h"

#include <QString>

#include <cstdint>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// An owned list of My Work records. The store's index list loads and saves
// ImageDB.XML with it; the Today, Yesterday and History groups use only the
// records.
class XStoredImageList {
public:
    // What the index file is to become; empty text removes the file.
    struct IndexCopy {
        QString path;
        QString text;
        uint64_t sequence = 0;
    };

    // Takes ownership.
    void AddHead(std::unique_ptr<XStoredImage> record);
    void AddTail(std::unique_ptr<XStoredImage> record);
    // Gives the record the next id (last id + 1) and links it at the head.
    XStoredImage* AddNew(std::unique_ptr<XStoredImage> record);
    // Destroys every record; files stay.
    void RemoveAll();
    // The first record with the id: files deleted (DeleteById only), record
    // destroyed, list dirty. Nothing when no record has the id.
    void DeleteById(int32_t id);
    void RemoveById(int32_t id);
    // Unlinks the record and hands it to the caller; null when not here.
    std::unique_ptr<XStoredImage> Remove(const XStoredImage* record);
    // Deletes the files of every record; the records stay.
    void DeleteAllFiles() const;

    bool Contains(const XStoredImage* record) const;
    bool IsFirst(const XStoredImage* record) const;
    int GetCount() const { return int(m_records.size()); }
    XStoredImage* GetAt(int position) const;
    int IndexOf(const XStoredImage* record) const;

    // Links the record before the one at the position, one second older than
    // it; a position at or past the end appends it one second older than the
    // last record.
    void InsertAt(std::unique_ptr<XStoredImage> record, int position);
    // Moves the record at from before the record now at to, one second older
    // than that record; a target at or past the end moves it behind the last
    // one, one second older than the last.
    void MoveWithin(int from, int to);

    void ClearNewestExcept(int32_t id);
    void SetFolderOfAll(const QString& folder);
    // Compared exactly: two names that differ in case are two files.
    XStoredImage* FindByDocumentPath(const QString& path) const;
    void SetFolder(const QString& folder) { m_strFolder = folder; }
    const QString& folder() const { return m_strFolder; }

    // Reads the index at the path. False only when the file can't be opened;
    // a malformed index gives an empty list and IsUnreadable().
    bool Load(const QString& path, time_t now);
    // False when the text is malformed; the list is then empty and the
    // header values are unchanged.
    bool ReadFromText(const QString& text, time_t now);
    // The index text of the list; empty for an empty list.
    QString IndexText();
    // Deletes the index file when the list is empty; otherwise, when dirty,
    // replaces it in one step (a temporary file renamed over it), so a crash
    // mid-write leaves the old index whole. False when the write failed; the
    // list then stays dirty.
    bool Save();
    // Save in two steps, so the file can be written away from the lists'
    // lock and thread: the copy of a dirty list (the list counts as clean
    // from then on), nothing for a clean one; then its write, safe from any
    // thread. A copy taken earlier than the last one written is stale and
    // is not written. False when the write failed: the caller marks the
    // list dirty again.
    std::optional<IndexCopy> TakeIndexCopy();
    bool WriteIndexCopy(const IndexCopy& copy);

    bool IsUnreadable() const { return m_bUnreadable; }
    bool IsDirty() const { return m_bDirty; }
    void SetDirty() { m_bDirty = true; }
    int32_t headerValueA() const { return m_nHeaderA; }
    int32_t lastId() const { return m_nLastId; }
    void setLastId(int32_t id) { m_nLastId = id; }
    const QString& indexPath() const { return m_strIndexPath; }
    void SetIndexPath(const QString& path) { m_strIndexPath = path; }

private:
    int32_t m_nHeaderA = 0;
    bool m_bDirty = false;
    bool m_bUnreadable = false;
    int32_t m_nLastId = 0;
    std::vector<std::unique_ptr<XStoredImage>> m_records;
    QString m_strIndexPath;
    QString m_strFolder;
    uint64_t m_nCopiesTaken = 0;
    // Held apart so that a list can still be moved.
    struct FileWrites {
        std::mutex mutex;
        uint64_t lastWritten = 0;
    };
    std::unique_ptr<FileWrites> m_fileWrites = std::make_unique<FileWrites>();
};
