#include "annotation/ObjectListBar.h"

#include "annotation/ImgEditView.h"
#include "annotation/LockIcon.h"
#include "annotation/ObjectListCtrl.h"
#include "common/CommandIds.h"
#include "platform/framework/CommandRegistry.h"

#include <QAction>
#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int kButtonImageSize = 16;

// The pane's client area: the toolbar on top, the list below it inside a
// one-pixel frame in the button-shadow colour.
class ObjectListPanel : public QWidget {
public:
    using QWidget::QWidget;
    QWidget* framed = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!framed)
            return;
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(framed->geometry().adjusted(-1, -1, 0, 0));
    }
};

struct ToolButton {
    uint command;
    const char* text;  // status text, "\n", tooltip
};

}  // namespace

CObjectListBar::CObjectListBar(const QString& caption, platform::CommandRegistry& commands,
                               std::function<CImgEditDoc*()> activeDocument, QWidget* parent)
    : XDockingControlBar(caption, parent)
{
    auto* panel = new ObjectListPanel(this);
    m_list = new CObjectListCtrl(commands, panel);
    m_list->SetActiveDocumentSource(std::move(activeDocument));
    CreateToolBar(commands, panel);
    panel->framed = m_list;

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(1, 0, 1, 1);
    layout->setSpacing(1);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_list, 1);
    panel->setFocusProxy(m_list);
    setWidget(panel);
}

void CObjectListBar::CreateToolBar(platform::CommandRegistry& commands, QWidget* parent)
{
    m_toolBar = new QToolBar(tr("Annotation Object Toolbar"), parent);
    m_toolBar->setObjectName(QStringLiteral("toolbar109"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(kButtonImageSize, kButtonImageSize));
    const ToolButton buttons[] = {
        {ID_CANVAS_PROPERTIES, "Adjust canvas properties\nCanvas Properties"},
        {ID_OBJECT_PROPERTIES, "Adjust properties of a selected annotation object\nObject Properties"},
        {0, nullptr},
        {ID_TOGGLE_LOCK, "Lock the selection, preventing movement\nToggle Lock"},
        {ID_DELETE_OBJECT, "Delete the selection\nDelete"},
        {0, nullptr},
        {ID_CLEAR_ANNOTATIONS, "Clear all annotation objects\nClear"},
    };
    const QIcon icons[] = {
        style()->standardIcon(QStyle::SP_FileDialogDetailedView),
        style()->standardIcon(QStyle::SP_FileDialogInfoView),
        {},
        LockIcon(kButtonImageSize),
        style()->standardIcon(QStyle::SP_TrashIcon),
        {},
        style()->standardIcon(QStyle::SP_DialogResetButton),
    };
    for (size_t i = 0; i < std::size(buttons); ++i) {
        if (!buttons[i].text) {
            m_toolBar->addSeparator();
            continue;
        }
        const QStringList texts = tr(buttons[i].text).split(u'\n');
        QAction* action = commands.createAction(buttons[i].command, texts.value(1), m_toolBar);
        action->setIcon(icons[i]);
        action->setToolTip(texts.value(1));
        action->setStatusTip(texts.value(0));
        m_toolBar->addAction(action);
    }
    commands.updateActions(m_toolBar->actions());
}

void CObjectListBar::FollowView(CImgEditView& view)
{
    connect(&view, &CImgEditView::LayersChanged, m_list->viewport(), qOverload<>(&QWidget::update));
    // Selection changes repaint the view without telling anyone; the list
    // repaints with it, which costs little for a list this short.
    view.viewport()->installEventFilter(this);
}

bool CObjectListBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && isVisible())
        m_list->viewport()->update();
    return XDockingControlBar::eventFilter(watched, event);
}
