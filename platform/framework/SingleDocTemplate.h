#pragma once

#include <QString>

namespace platform {

class Document;

// The one-document rule of the editor: the same document object is reused
// for every new or opened content, after the user has had the chance to
// save the old one.
class SingleDocTemplate {
public:
    explicit SingleDocTemplate(Document& document) : m_document(document) {}

    Document& document() const { return m_document; }

    // File New: empty contents titled "Untitled". False when the user kept
    // the old contents or the document refused.
    bool NewDocument();
    // File Open: false when the user kept the old contents or the file could
    // not be read (the reader has told the user why).
    bool OpenDocumentFile(const QString& path);
    // Exit: false when the user chose to keep the program running.
    bool CloseAllDocuments();

private:
    Document& m_document;
};

}  // namespace platform
