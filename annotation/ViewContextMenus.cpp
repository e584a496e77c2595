/*
 * Builds the right-click menus from constant tables and shows the one that suits the point
 * clicked. OnContextMenu() cancels the insert tool and resets the tool state, chooses between the
 * object and image tables by a hit test, and opens a menu that deletes itself on closing. Entries
 * are created by the command registry when there is one, which then updates them together.
 * BuildObjectMenu() gives the same object menu to other callers, owned by `parent`.
 */
#include "annotation/ImgEditView.h"

#include "annotation/ImgEditDoc.h"
#include "common/CommandIds.h"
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
    {ID_BRING_TO_TOP, "Bring Object to &Top"},
    {ID_EDIT_COPY, "&Copy Object"},
    {ID_DELETE_OBJECT, "&Delete Object"},
    {ID_TOGGLE_LOCK, "Toggle &Lock"},
    {0, nullptr},
    {ID_OBJECT_PROPERTIES, "Object &Properties..."},
};

// The image menu; its commands belong to the document and the application.
constexpr MenuItem kImageMenu[] = {
    {ID_CLEAR_IMAGE, "C&lear"},
    {0, nullptr},
    {ID_MYWORK_ADD, "&Add to My Work"},
    {ID_COPY_TO_CLIPBOARD, "&Copy to Clipboard"},
    {ID_FILE_SAVE_AS, "&Save..."},
    {ID_PRINT, "&Print..."},
    {ID_MERGE_OBJECTS, "&Merge Objects"},
    {0, nullptr},
    {ID_IMAGE_ATTRIBUTES, "&Image Attributes..."},
    {ID_SETTINGS_IMAGE_WINDOW, "S&ettings..."},
};

// Appends the items as commands of the registry (plain entries without
// one), leaving out the item `leftOut`; Object Properties is the default.
void AddMenuItems(QMenu& menu, std::span<const MenuItem> items, platform::CommandRegistry* registry, uint leftOut)
{
    for (const MenuItem& item : items) {
        if (!item.id) {
            menu.addSeparator();
            continue;
        }
        if (item.id == leftOut)
            continue;
        QAction* action = registry ? registry->createAction(item.id, QString::fromLatin1(item.text), &menu)
                                   : menu.addAction(QString::fromLatin1(item.text));
        menu.addAction(action);
        if (item.id == ID_OBJECT_PROPERTIES)
            menu.setDefaultAction(action);
    }
    if (registry)
        registry->updateActions(menu.actions());
}

}  // namespace

QMenu* BuildObjectMenu(platform::CommandRegistry& registry, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    // A leftOut of 0 drops nothing, because separators are dealt with before the comparison.
    AddMenuItems(*menu, kObjectMenu, &registry, 0);
    return menu;
}

QMenu* CImgEditView::ContextMenu() const
{
    return m_contextMenu.data();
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
    m_toolState = 0;
    const platform::Point client = platform::Point::fromQPoint(viewport()->mapFromGlobal(screen.toQPoint()));
    const platform::Point at = ClientToDocument(client);
    const bool hasTarget = HasFocusedSelection() || !m_selection.GetSelection().IsEmpty();
    // The object menu needs a focus or selection as well as a hit; a click on an object while
    // nothing is selected brings up the image menu.
    const bool onObject =
        hasTarget && m_document->GetObjects().HitTest(at, !m_document->m_canvasFollowsObjects, false) != 0;

    if (m_contextMenu)
        m_contextMenu->close();
    // popup() returns at once, so the menu has to outlive this call and is made on the heap.
    auto* menu = new QMenu(this);  // deletes itself once closed
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // A document that already has a My Work entry gets no command to add it again.
    AddMenuItems(*menu, onObject ? std::span<const MenuItem>(kObjectMenu) : std::span<const MenuItem>(kImageMenu),
                 m_registry, m_document->m_myWorkEntry != 0 ? ID_MYWORK_ADD : 0);
    m_contextMenu = menu;
    menu->popup(screen.toQPoint());
}
