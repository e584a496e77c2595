/*
 * Joins one document, its view and a command registry in a main window. The constructor depends on
 * its order: the view needs the document, and the view registers its commands before the menus
 * make actions for them. The title is refreshed at the end of construction, after opening a file
 * and when the view signals a change.
 */
#include "annotation/EditorFrame.h"

#include "annotation/ImgEditDoc.h"
#include "annotation/ImgEditView.h"
#include "common/CommandIds.h"
#include "platform/framework/CommandRegistry.h"

#include <QAction>
#include <QKeySequence>
#include <QMenuBar>

EditorFrame::EditorFrame(QWidget* parent) : QMainWindow(parent), m_document(std::make_unique<CImgEditDoc>())
{
    m_commands = new platform::CommandRegistry(this);
    m_view = new CImgEditView(*m_document, this);
    setCentralWidget(m_view);
    m_view->RegisterCommands(*m_commands);
    CreateMenus();
    connect(m_view, &CImgEditView::FrameTitleChanged, this, &EditorFrame::UpdateTitle);
    resize(1024, 768);
    UpdateTitle();
}

// Members are destroyed before the base class destructor deletes child widgets, so leaving the
// view to its parent would let it outlive m_document, to which it was given a reference.
EditorFrame::~EditorFrame()
{
    // The view leaves the document before the document goes.
    delete m_view;
}

bool EditorFrame::OpenFile(const QString& path)
{
    const bool opened = m_document->OnOpenDocument(path);
    // The title and the action states are refreshed after a failed open too, since both follow the
    // document as it is now.
    UpdateTitle();
    m_commands->updateActions();
    return opened;
}

void EditorFrame::CreateMenus()
{
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    QAction* undo = m_commands->createAction(ID_EDIT_UNDO, tr("&Undo"), this);
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* redo = m_commands->createAction(ID_EDIT_REDO, tr("&Redo"), this);
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    edit->addActions({undo, redo});

    QMenu* view = menuBar()->addMenu(tr("&View"));
    for (const auto& [id, text] :
         {std::pair{ID_ZOOM_IN, tr("Zoom In")}, std::pair{ID_ZOOM_OUT, tr("Zoom Out")},
          std::pair{ID_ACTUAL_SIZE, tr("Normal Pixel Size")}, std::pair{ID_FIT_TO_WINDOW, tr("Fit to Window")},
          std::pair{ID_CANVAS_RULER, tr("Canvas Ruler")}})
        view->addAction(m_commands->createAction(id, text, this));
    m_commands->watchMenu(edit);
    m_commands->watchMenu(view);
}

void EditorFrame::UpdateTitle()
{
    const QString title = m_document->GetTitle();
    setWindowTitle(title.isEmpty() ? tr("Quorvane") : title);
}
