#include "annotation/ObjectListCtrl.h"

#include "annotation/AlphaImage.h"
#include "annotation/Callout.h"
#include "annotation/DDBImage.h"
#include "annotation/Drawable.h"
#include "annotation/DrawableArray.h"
#include "annotation/ImgEditDoc.h"
#include "annotation/ImgEditView.h"
#include "annotation/Label.h"
#include "annotation/LockIcon.h"
#include "annotation/SelectedObjs.h"
#include "common/CommandIds.h"
#include "platform/framework/CommandRegistry.h"

#include <QContextMenuEvent>
#include <QHash>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <limits>

namespace {

constexpr int kHalfRow = CObjectListCtrl::kRowHeight / 2;
constexpr int kMarkerHeight = 6;
constexpr int kEmptyTextInset = 20;
constexpr int kTextRightGap = 40;
constexpr int kTextBottomGap = 10;
constexpr int kTextInset = 5;
constexpr int kSecondLineOffset = 20;
constexpr int kLockSize = 20;
constexpr int kLockFromRight = 35;
constexpr int kLockFromTop = 15;

bool ctrlHeld(const QInputEvent* event)
{
    return event->modifiers().testFlag(Qt::ControlModifier);
}

// Moving a row is an edit like any other: Undo puts the order back, and the
// document has changed.
void restack(CImgEditView& view, CDrawableArray& objects, int from, int to)
{
    CSelectedObjs entry(objects.GetAt(from));
    entry.SetObjectOrder(objects.GetOrder());
    objects.Move(from, to);
    view.Selection().PushUndoFor(entry);
    view.MarkDocumentModified();
}

}  // namespace

CObjectListCtrl::CObjectListCtrl(platform::CommandRegistry& commands, QWidget* parent)
    : QAbstractScrollArea(parent), m_commands(commands)
{
    setObjectName(QStringLiteral("Object List Ctrl"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
}

CImgEditDoc* CObjectListCtrl::GetDocument() const
{
    if (m_document)
        return m_document;
    return m_activeDocument ? m_activeDocument() : nullptr;
}

CImgEditView* CObjectListCtrl::GetView() const
{
    const CImgEditDoc* document = GetDocument();
    return document ? dynamic_cast<CImgEditView*>(document->GetView()) : nullptr;
}

bool CObjectListCtrl::HasRows() const
{
    const CImgEditDoc* document = GetDocument();
    return document && document->m_hasContents && document->GetObjects().GetSize() > 0;
}

int CObjectListCtrl::ListY(int clientY) const
{
    return clientY + verticalScrollBar()->value();
}

void CObjectListCtrl::Refresh()
{
    viewport()->update();
    if (CImgEditView* view = GetView()) {
        view->SetBufferDirty();
        view->viewport()->update();
    }
}

int CObjectListCtrl::RowCount() const
{
    const CImgEditDoc* document = GetDocument();
    if (!document)
        return 0;
    const CDrawableArray& objects = document->GetObjects();
    int rows = 0;
    for (int i = objects.GetSize() - 1; i >= 1; --i)
        if (!objects.GetAt(i)->IsDeleted())
            ++rows;
    return rows;
}

int CObjectListCtrl::HitTestRow(int, int y) const
{
    if (!HasRows() || y < 0)
        return -1;
    const CDrawableArray& objects = GetDocument()->GetObjects();
    const int row = y / kRowHeight;
    if (row >= objects.GetSize())
        return -1;
    int counted = 0;
    for (int i = objects.GetSize() - 1; i >= 1; --i) {
        if (objects.GetAt(i)->IsDeleted())
            continue;
        if (++counted > row)
            return i;
    }
    return -1;
}

void CObjectListCtrl::UpdateScrollBars()
{
    const int page = viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, std::max(0, kRowHeight * RowCount() - page));
    bar->setPageStep(std::max(1, page));
    bar->setSingleStep(kRowHeight);
}

void CObjectListCtrl::SelectRow(int index, bool add)
{
    CImgEditView* view = GetView();
    if (!HasRows() || !view)
        return;
    if (index < 0) {
        view->ClearSelection();
        Refresh();
        return;
    }
    CDrawable* object = GetDocument()->GetObjects().GetAt(index);
    if (add && object != view->GetFocusedObject())
        view->AddToSelection(object);
    else
        view->FocusObject(object);
    viewport()->update();
}

// --- Rows ---------------------------------------------------------------------------

QString CObjectListCtrl::GetTypeName(const QString& className)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("CAlphaImage"), QStringLiteral("Image")},
        {QStringLiteral("CDDBImage"), QStringLiteral("Image")},
        {QStringLiteral("CLabel"), QStringLiteral("Label")},
        {QStringLiteral("CRectCallout"), QStringLiteral("Rectangular Callout")},
        {QStringLiteral("CCloudCallout"), QStringLiteral("Cloud Callout")},
        {QStringLiteral("CRoundedRectCallout"), QStringLiteral("Rounded Rectangle Callout")},
        {QStringLiteral("COvalCallout"), QStringLiteral("Oval Callout")},
        {QStringLiteral("CTextDrawing"), QStringLiteral("Text")},
        {QStringLiteral("CLineDrawing"), QStringLiteral("Line Drawing")},
        {QStringLiteral("CDrawings"), QStringLiteral("Vector Drawing")},
        {QStringLiteral("CLineCallout"), QStringLiteral("Line Callout")},
        {QStringLiteral("CLine1Callout"), QStringLiteral("Line Callout")},
        {QStringLiteral("CLine2Callout"), QStringLiteral("Line Callout")},
        {QStringLiteral("CLeftArrowCallout"), QStringLiteral("Left Arrow Callout")},
        {QStringLiteral("CRightArrowCallout"), QStringLiteral("Right Arrow Callout")},
    };
    return names.value(className, className);
}

QString CObjectListCtrl::GetItemText(const CDrawable& object)
{
    if (const auto* callout = dynamic_cast<const CCallout*>(&object))
        return callout->GetText();
    if (const auto* label = dynamic_cast<const CLabel*>(&object))
        return QString::number(label->GetNumber());
    if (dynamic_cast<const CDDBImage*>(&object))
        return QStringLiteral("%1 x %2").arg(object.GetWidth()).arg(object.GetHeight());
    return {};
}

bool CObjectListCtrl::DrawItem(CDrawable& object, QPainter& painter, const QRect& row, bool selected) const
{
    if (object.IsDeleted())
        return false;
    painter.fillRect(row, palette().color(selected ? QPalette::Highlight : QPalette::Base));
    DrawItemText(object, painter, row.adjusted(0, 0, -kTextRightGap, -kTextBottomGap), selected);
    if (object.IsLocked())
        DrawLockIcon(painter, QRect(row.right() + 1 - kLockFromRight, row.top() + kLockFromTop, kLockSize, kLockSize));
    return true;
}

void CObjectListCtrl::DrawItemText(CDrawable& object, QPainter& painter, const QRect& text, bool selected) const
{
    const QRect first = text.adjusted(kTextInset, kTextInset, -kTextInset, -kTextInset);
    if (first.width() <= 0 || first.height() <= 0)
        return;
    painter.save();
    painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter.setClipRect(first);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    const QString typeName = GetTypeName(QString::fromStdString(object.GetRuntimeClass()->name));
    painter.drawText(first, Qt::AlignLeft | Qt::AlignTop,
                     QFontMetrics(bold).elidedText(typeName, Qt::ElideRight, first.width()));

    const QRect second = first.translated(0, kSecondLineOffset);
    painter.setClipRect(second);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    // A callout's text keeps its line breaks; each line ends in an ellipsis
    // when too long and the rectangle cuts off what does not fit.
    QStringList lines = GetItemText(object).split(u'\n');
    for (QString& line : lines)
        line = metrics.elidedText(line, Qt::ElideRight, second.width());
    painter.drawText(second, Qt::AlignLeft | Qt::AlignTop, lines.join(u'\n'));
    painter.restore();
}

// --- Painting -----------------------------------------------------------------------

int CObjectListCtrl::DropMarkerY() const
{
    const CImgEditDoc* document = GetDocument();
    if (!document || m_dropPosition < 1)
        return -1;
    const CDrawableArray& objects = document->GetObjects();
    int y = 0;
    for (int i = objects.GetSize() - 1; i >= m_dropPosition; --i)
        if (!objects.GetAt(i)->IsDeleted())
            y += kRowHeight;
    return y;
}

void CObjectListCtrl::Render(QPainter& painter, const QSize& client) const
{
    painter.fillRect(QRect(QPoint(0, 0), client), palette().color(QPalette::Base));
    const CImgEditView* view = GetView();
    if (!HasRows() || !view) {
        DrawEmptyText(painter, client);
        return;
    }
    const CDrawableArray& objects = GetDocument()->GetObjects();
    const CSelectedObjs& selection = view->Selection().GetSelection();
    int y = -verticalScrollBar()->value();
    for (int i = objects.GetSize() - 1; i >= 1; --i) {
        CDrawable& object = *objects.GetAt(i);
        const bool selected = selection.Contains(&object) || view->GetFocusedObject() == &object;
        if (DrawItem(object, painter, QRect(0, y, client.width(), kRowHeight), selected))
            y += kRowHeight;
    }
    if (const int marker = DropMarkerY(); marker >= 0) {
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.fillRect(
            QRect(0, marker - verticalScrollBar()->value() - kMarkerHeight / 2, client.width(), kMarkerHeight),
            Qt::black);
    }
}

void CObjectListCtrl::DrawEmptyText(QPainter& painter, const QSize& client) const
{
    const QRect area =
        QRect(QPoint(0, 0), client).adjusted(kEmptyTextInset, kEmptyTextInset, -kEmptyTextInset, -kEmptyTextInset);
    if (area.width() <= 0 || area.height() <= 0)
        return;
    QFont italic = font();
    italic.setItalic(true);
    painter.setFont(italic);
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    const QString text = QFontMetrics(italic).elidedText(QStringLiteral("There are no objects to display"),
                                                         Qt::ElideRight, area.width());
    painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop, text);
}

void CObjectListCtrl::paintEvent(QPaintEvent*)
{
    UpdateScrollBars();
    // Drawn off screen and copied in one go, so rows never flicker.
    const QSize client = viewport()->size();
    QImage frame(client, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&frame);
        Render(painter, client);
    }
    QPainter(viewport()).drawImage(0, 0, frame);
}

void CObjectListCtrl::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

// --- Mouse --------------------------------------------------------------------------

void CObjectListCtrl::mousePressEvent(QMouseEvent* event)
{
    m_dragIndex = -1;
    m_dragObject = nullptr;
    m_dropPosition = -1;
    if (!HasRows())
        return;
    const QPoint at = event->position().toPoint();
    const int row = HitTestRow(at.x(), ListY(at.y()));
    if (event->button() == Qt::RightButton) {
        SelectRow(row, ctrlHeld(event));
        if (ctrlHeld(event))
            Refresh();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    SelectRow(row, ctrlHeld(event));
    if (ctrlHeld(event) || row < 0) {
        Refresh();
        return;
    }
    m_dragIndex = row;
    m_dragObject = GetDocument()->GetObjects().GetAt(row);
}

void CObjectListCtrl::TrackDrop(const QPoint& client)
{
    const CImgEditDoc* document = GetDocument();
    if (!document)
        return;
    const int y = ListY(client.y());
    const int e = HitTestRow(client.x(), y);
    const int g = HitTestRow(client.x(), y - kHalfRow);
    const int f = HitTestRow(client.x(), y + kHalfRow);
    if (e == m_dragIndex)
        return;
    if (g == e)
        m_dropPosition = f == -1 ? 1 : e;
    else if (f == e)
        m_dropPosition = g == -1 ? document->GetObjects().GetSize() : e + 1;
    if (m_dropPosition == m_dragIndex || m_dropPosition == m_dragIndex + 1)
        m_dropPosition = -1;
    viewport()->update();
}

void CObjectListCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (IsDragging() && event->buttons().testFlag(Qt::LeftButton))
        TrackDrop(event->position().toPoint());
}

void CObjectListCtrl::EndDrag(const QPoint& client)
{
    TrackDrop(client);
    CImgEditDoc* document = GetDocument();
    const int drop = m_dropPosition;
    m_dropPosition = -1;
    m_dragIndex = -1;
    // Commands may have changed the objects while the mouse was held: the
    // dragged object is looked up again, and gone means nothing to move.
    const int from = document ? document->GetObjects().IndexOf(m_dragObject) : -1;
    m_dragObject = nullptr;
    if (from < 1)
        return;
    CDrawableArray& objects = document->GetObjects();
    int placed = from;
    if (drop >= 1 && drop <= objects.GetSize()) {
        placed = from < drop ? drop - 1 : drop;
        if (CImgEditView* view = GetView())
            restack(*view, objects, from, placed);
        else
            placed = from;
    }
    SelectRow(placed, false);
    Refresh();
}

void CObjectListCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && IsDragging())
        EndDrag(event->position().toPoint());
}

void CObjectListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The first click of the two has focused the object already.
    if (event->button() == Qt::LeftButton)
        m_commands.execute(ID_OBJECT_PROPERTIES);
}

// --- Menu, wheel and keys -------------------------------------------------------------

QMenu* CObjectListCtrl::BuildContextMenu(QWidget* parent)
{
    QMenu* menu = BuildObjectMenu(m_commands, parent);
    menu->setObjectName(QStringLiteral("Object"));
    return menu;
}

void CObjectListCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    if (!HasRows() || (event->reason() == QContextMenuEvent::Mouse && ctrlHeld(event)))
        return;
    delete m_menu;
    m_menu = BuildContextMenu(this);
    m_menu->setAttribute(Qt::WA_DeleteOnClose);
    m_menu->popup(event->globalPos());
}

void CObjectListCtrl::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

void CObjectListCtrl::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
}
