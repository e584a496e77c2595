#pragma once

#include "annotation/XDockingControlBar.h"

#include <functional>

class CImgEditDoc;
class CImgEditView;
class CObjectListCtrl;
class QToolBar;

namespace platform {
class CommandRegistry;
}

// The "Layers" pane: the object toolbar above the list of the active
// document's objects. Its buttons run the editor's commands through the
// command registry, so they reach whichever view and document own them.
class CObjectListBar : public XDockingControlBar {
    Q_OBJECT
public:
    static constexpr int kListId = 2;

    CObjectListBar(const QString& caption, platform::CommandRegistry& commands,
                   std::function<CImgEditDoc*()> activeDocument, QWidget* parent = nullptr);

    CObjectListCtrl& List() const { return *m_list; }
    QToolBar& ToolBar() const { return *m_toolBar; }
    // The list follows the view's changes of objects and selection.
    void FollowView(CImgEditView& view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateToolBar(platform::CommandRegistry& commands, QWidget* parent);

    CObjectListCtrl* m_list = nullptr;
    QToolBar* m_toolBar = nullptr;
};
