#pragma once

#include <QMainWindow>

#include <memory>

class CImgEditDoc;
class CImgEditView;

namespace platform {
class CommandRegistry;
}

// A plain window that holds one annotated-image document and its editor view,
// with the view's commands on its View and Edit menus.
class EditorFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit EditorFrame(QWidget* parent = nullptr);
    ~EditorFrame() override;

    CImgEditDoc& Document() { return *m_document; }
    CImgEditView& View() { return *m_view; }
    platform::CommandRegistry& Commands() { return *m_commands; }

    // Opens a picture or .qvd file; false when it cannot be read.
    bool OpenFile(const QString& path);

private:
    void CreateMenus();
    void UpdateTitle();

    std::unique_ptr<CImgEditDoc> m_document;
    platform::CommandRegistry* m_commands = nullptr;  // a child of the frame
    CImgEditView* m_view = nullptr;                   // the central widget
};
