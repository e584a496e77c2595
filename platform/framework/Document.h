#pragma once

#include <QString>

#include <functional>

namespace platform {

class Archive;
class RecentFileList;

// The document half of the document/view pair: title, path, modified flag,
// and the open/save/close steps that move a document through its archive.
// Files are written through a temporary file renamed over the target, so a
// failed or interrupted save leaves the previous file as it was.
class Document {
public:
    // Asks the user for a file name to save under; empty when cancelled.
    using SaveAsPrompt = std::function<QString(const Document&)>;

    Document();
    virtual ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    const QString& GetTitle() const { return m_title; }
    virtual void SetTitle(const QString& title);
    const QString& GetPathName() const { return m_pathName; }
    // Takes the path, enters it in the recent-file list when asked and makes
    // its file name the title.
    virtual void SetPathName(const QString& path, bool addToMru = true);
    void ClearPathName() { m_pathName.clear(); }

    virtual bool IsModified() const { return m_modified; }
    virtual void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const QString& path);
    virtual bool OnSaveDocument(const QString& path);
    virtual void OnCloseDocument();
    virtual void DeleteContents();
    virtual void Serialize(Archive& ar) = 0;

    // Before the contents are replaced or the program ends: a modified
    // document asks whether to save. False means the user cancelled or the
    // save failed, and the caller must keep the document.
    virtual bool SaveModified();
    // Saves to the current path, or asks for one when there is none.
    bool DoFileSave();
    // Saves to the path (asks for one when empty); with `replace` the path
    // becomes the document's own.
    bool DoSave(const QString& path, bool replace = true);

    static void setRecentFileList(RecentFileList* list);
    static RecentFileList* recentFileList();
    static void setSaveAsPrompt(SaveAsPrompt prompt);
    // Reports a save that failed away from OnSaveDocument (on another
    // thread); an empty description gives the framework's own message.
    static void ReportSaveFailure(const QString& description);

protected:
    // Reports a failed open or save through the message service.
    static void ReportFileError(const QString& description, unsigned fallbackMessageId);

private:
    QString m_title;
    QString m_pathName;
    bool m_modified = false;
};

}  // namespace platform
