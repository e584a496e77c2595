#pragma once

#include "shell/mywork/XTagWriter.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <ctime>

class XTagNode;

// A record's picture as the pane draws it, with the picture's full size.
struct StoredThumbnail {
    QImage image;
    int32_t width = 0;
    int32_t height = 0;
};

// One image of the My Work store: the annotated document "<id>.qvd" and its
// flattened JPEG copy "<id>.jpg" in the store's folder. The buffer holds the
// record's last written index element.
class XStoredImage : public XTagWriter {
public:
    // The tallest thumbnail the My Work pane draws: its highest row (180)
    // grown by the hot highlight (16).
    static constexpr int kMaxThumbnailHeight = 196;

    explicit XStoredImage(time_t now);

    // created = recency = now; the editor stamps a record it saves into.
    void StampNow(time_t now);
    void TouchRecency(time_t now);
    // "<id>.qvd" and "<id>.jpg".
    void SetFileNames();
    void SetFolder(const QString& folder) { m_strFolder = folder; }
    // Folder and file name; empty when the record has no such file name.
    QString GetDocumentPath() const;
    QString GetImagePath() const;
    // Takes id, times, newest mark, file names and title; folder, buffer and
    // thumbnail stay. Nothing for a null source.
    void CopyValues(const XStoredImage* source);
    // Removes both files; failures are ignored.
    void DeleteFiles() const;
    // Decodes the JPEG copy at no more than the drawn height. The width and
    // height fields take the picture's full size, which placement and the
    // size text use. False (no thumbnail, size 0 x 0) when it can't be read.
    bool LoadThumbnail();
    // The same decode, for a thread that must not touch the record.
    static StoredThumbnail ReadThumbnail(const QString& imagePath);
    void SetThumbnail(StoredThumbnail thumbnail);
    void WriteTags();
    // Fields from an RE element; created is now unless it is given, recency
    // is created unless it is given. File names other than digits followed
    // by ".qvd" / ".jpg" are refused, as they are later joined to the folder.
    void ReadFromNode(const XTagNode& node, time_t now);

    const QImage& thumbnail() const { return m_thumbnail; }
    int32_t thumbnailWidth() const { return m_nThumbnailWidth; }
    int32_t thumbnailHeight() const { return m_nThumbnailHeight; }
    // The record's files are still being written: the index leaves it out,
    // so a crash before they are complete never leaves it listed.
    bool filesPending() const { return m_bFilesPending; }
    void setFilesPending(bool pending) { m_bFilesPending = pending; }
    bool newest() const { return m_bNewest; }
    void setNewest(bool newest) { m_bNewest = newest; }
    int32_t id() const { return m_nId; }
    void setId(int32_t id) { m_nId = id; }
    time_t created() const { return m_tCreated; }
    time_t recency() const { return m_tRecency; }
    void setRecency(time_t recency) { m_tRecency = recency; }
    const QString& documentName() const { return m_strDocumentName; }
    const QString& imageName() const { return m_strImageName; }
    const QString& folder() const { return m_strFolder; }
    const QString& title() const { return m_strTitle; }
    void setTitle(const QString& title) { m_strTitle = title; }

private:
    QImage m_thumbnail;
    int32_t m_nThumbnailWidth = 0;
    int32_t m_nThumbnailHeight = 0;
    bool m_bNewest = false;
    bool m_bFilesPending = false;
    int32_t m_nId = 0;
    time_t m_tCreated;
    time_t m_tRecency;
    QString m_strDocumentName;
    QString m_strImageName;
    QString m_strFolder;
    QString m_strTitle;
};

// Whether the name is a store file name of that kind: digits, then ".qvd"
// (document) or ".jpg" (image).
bool IsStoredDocumentName(const QString& name);
bool IsStoredImageName(const QString& name);
