#pragma once

#include "annotation/DrawableArray.h"
#include "platform/core/Geometry.h"

#include <QString>

#include <ctime>
#include <functional>
#include <memory>

namespace platform {
class Archive;
}

// A document as it was at one moment, written later on any thread: its
// header already in file form, and copies of its objects whose pictures
// share their pixels with the document's until either side changes them.
// Made by CImgEditDoc::TakeSaveSnapshot on the user-interface thread.
class DocumentSaveSnapshot {
public:
    struct Picture {
        platform::Point origin;
        platform::Size size;
        QString title;
        int fileType = 0;
        int resolution = 0;
        time_t time = 0;
    };

    // The objects are copied.
    DocumentSaveSnapshot(std::unique_ptr<platform::Archive> header, const CDrawableArray& objects, Picture picture);
    ~DocumentSaveSnapshot();
    DocumentSaveSnapshot(const DocumentSaveSnapshot&) = delete;
    DocumentSaveSnapshot& operator=(const DocumentSaveSnapshot&) = delete;

    // The document file, byte for byte as the document saves itself; false
    // when it could not be written (an old file stays as it was). Once.
    bool WriteDocument(const QString& path);
    // The flattened picture, as the document renders itself, in the format
    // of the path's extension.
    bool WriteImage(const QString& path);
    // Both files, the image's on a thread of its own while the document's
    // is written here: a record's two files take as long as the longer of
    // them. afterImage runs on the image's thread once its file is written,
    // beside the document's write; afterFiles here once both are written,
    // beside what follows the image. True when both are written.
    bool WriteDocumentAndImage(const QString& documentPath, const QString& imagePath,
                               const std::function<void()>& afterImage = {},
                               const std::function<void()>& afterFiles = {});
    // Tells the user why a write failed (the document's first), as the
    // synchronous saves do; on the user-interface thread.
    void ReportFailure() const;

private:
    // Each write keeps its own, so that the two may run at once.
    struct Failure {
        QString path;
        QString reason;
        int messageId = 0;
    };

    std::unique_ptr<platform::Archive> m_archive;
    CDrawableArray m_objects;
    Picture m_picture;
    Failure m_documentFailure;
    Failure m_imageFailure;
};
