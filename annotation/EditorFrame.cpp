#include "annotation/EditorFrame.h"

#include "annotation/ImgEditDoc.h"
#include "annotation/ImgEditView.h"
#include "common/CommandIds.h"
#include "platform/framework/CommandRegistry.h"

#include <QAction>
#include <QKeySequence>
#include <QMenuBar>

EditorFrame::EditorFrame(QWidget* parent) : QMainWindow(parent), document_(std::make_unique<CImgEditDoc>())
{
    commands_ = new platform::CommandRegistry(this);
    view_ = new CImgEditView(*document_, this);
    setCentralWidget(view_);
    view_->RegisterCommands(*commands_);
    CreateMenus();
    connect(view_, &CImgEditView::FrameTitleChanged, this, &EditorFrame::UpdateTitle);
    resize(1024, 768);
    UpdateTitle();
}

EditorFrame::~EditorFrame()
{
    // The view leaves the document before the document goes.
    delete view_;
}

bool EditorFrame::OpenFile(const QString& path)
{
    const bool opened = document_->OnOpenDocument(path);
    UpdateTitle();
    commands_->updateActions();
    return opened;
}

void EditorFrame::CreateMenus()
{
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    QAction* undo = commands_->createAction(ID_EDIT_UNDO, tr("&Undo"), this);
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* redo = commands_->createAction(ID_EDIT_REDO, tr("&Redo"), this);
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    edit->addActions({undo, redo});

    QMenu* view = menuBar()->addMenu(tr("&View"));
    for (const auto& [id, text] :
         {std::pair{ID_ZOOM_IN, tr("Zoom In")}, std::pair{ID_ZOOM_OUT, tr("Zoom Out")},
          std::pair{ID_ACTUAL_SIZE, tr("Normal Pixel Size")}, std::pair{ID_FIT_TO_WINDOW, tr("Fit to Window")},
          std::pair{ID_CANVAS_RULER, tr("Canvas Ruler")}})
        view->addAction(commands_->createAction(id, text, this));
    commands_->watchMenu(edit);
    commands_->watchMenu(view);
}

void EditorFrame::UpdateTitle()
{
    const QString title = document_->GetTitle();
    setWindowTitle(title.isEmpty() ? tr("Quorvane") : title);
}
