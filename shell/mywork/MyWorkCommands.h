#pragma once

#include <QString>

#include <functional>

class CImgEditDoc;
class XMyWorkStore;
class XStoredImage;
namespace platform {
class CommandRegistry;
}

// The My Work commands of the image and group-header context menus and the
// editor's "Add to My Work". The pane tells which record or group header
// was right-clicked last; a command that needs one does nothing without it.
class MyWorkCommands {
public:
    // Asks where to save, proposing the initial name; false when cancelled.
    using SaveNamePrompt = std::function<bool(QString& path, const QString& initialName)>;

    MyWorkCommands(XMyWorkStore& store, CImgEditDoc& document);

    // The record under the pane's last right-click (null: none) and the
    // shown-group position of the header right-clicked last (-1: none).
    void SetSelection(std::function<XStoredImage*()> selectedRecord, std::function<int()> clickedGroup);
    void SetSaveNamePrompt(SaveNamePrompt prompt) { m_askSaveName = std::move(prompt); }
    void Register(platform::CommandRegistry& registry);

    void DeleteAll(int shownGroup);
    // Copies the record out: its document for a ".qvd" name, else its JPEG
    // copy converted to the name's format (a PDF after its options).
    void SaveSelected(XStoredImage* record);
    void PrintSelected(XStoredImage* record);
    void CopySelected(XStoredImage* record);
    void MoveToTop(XStoredImage* record);
    void AddEditorToMyWork();
    void Delete(XStoredImage* record);

private:
    // The editor's unsaved changes to the record go into its files first.
    void SaveEditorInto(const XStoredImage* record);

    XMyWorkStore& m_store;
    CImgEditDoc& m_document;
    std::function<XStoredImage*()> m_selectedRecord;
    std::function<int()> m_clickedGroup;
    SaveNamePrompt m_askSaveName;
};
