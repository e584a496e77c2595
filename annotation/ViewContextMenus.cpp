#include "annotation/ImgEditView.h"

#include "annotation/ImgEditDoc.h"
#include "platform/framework/CommandRegistry.h"

#include <QContextMenuEvent>
#include <QMenu>

#include <span>

namespace {

struct MenuItem {
    uint id;  // 0: separator
    const char* text;
};

// The object menu.
constexpr MenuItem kObjectMenu[] = {
    {32856, "Bring Object to &Top"}, {251, "&Copy Object"}, {32855, "&Delete Object"},
    {32854, "Toggle &Lock"},         {0, nullptr},          {32849, "Object &Properties..."},
};

// The image menu; its commands belong to the document and the application.
constexpr MenuItem kImageMenu[] = {
    {57632, "C&lear"},        {0, nullptr},
    {346, "&Add to My Work"}, {257, "&Copy to Clipboard"},
    {230, "&Save..."},        {238, "&Print..."},
    {32834, "&Merge Objects"}, {0, nullptr},
    {255, "&Image Attributes..."}, {322, "S&ettings..."},
};

constexpr uint kAddToMyWork = 346;
constexpr uint kObjectPropertiesItem = 32849;

}  // namespace

QMenu* CImgEditView::ContextMenu() const
{
    return contextMenu_.data();
}

void CImgEditView::contextMenuEvent(QContextMenuEvent* event)
{
    OnContextMenu(platform::Point::fromQPoint(event->globalPos()));
    event->accept();
}

void CImgEditView::OnContextMenu(platform::Point screen)
{
    if (!HasPicture())
        return;
    CancelInsertTool();
    toolState_ = 0;
    const platform::Point client = platform::Point::fromQPoint(viewport()->mapFromGlobal(screen.toQPoint()));
    const platform::Point at = ClientToDocument(client);
    const bool hasTarget = HasFocusedSelection() || !selection_.GetSelection().IsEmpty();
    const bool onObject =
        hasTarget && document_->GetObjects().HitTest(at, !document_->m_canvasFollowsObjects, false) != 0;

    if (contextMenu_)
        contextMenu_->close();
    auto* menu = new QMenu(this);  // deletes itself once closed
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const MenuItem& item : onObject ? std::span<const MenuItem>(kObjectMenu) : std::span<const MenuItem>(kImageMenu)) {
        if (!item.id) {
            menu->addSeparator();
            continue;
        }
        if (item.id == kAddToMyWork && document_->m_myWorkEntry != 0)
            continue;
        QAction* action = registry_ ? registry_->createAction(item.id, QString::fromLatin1(item.text), menu)
                                    : menu->addAction(QString::fromLatin1(item.text));
        menu->addAction(action);
        if (item.id == kObjectPropertiesItem)
            menu->setDefaultAction(action);
    }
    if (registry_)
        registry_->updateActions(menu->actions());
    contextMenu_ = menu;
    menu->popup(screen.toQPoint());
}
