#pragma once

#include <QAbstractScrollArea>
#include <QPointer>

#include <functional>

class CDrawable;
class CImgEditDoc;
class CImgEditView;
class QMenu;

namespace platform {
class CommandRegistry;
}

// The list of the Layers pane: one 50-pixel row per annotation object of the
// document, topmost first, with its type, its text, number or size, and a
// lock for locked objects. It keeps nothing of its own: every paint reads the
// document's objects and the view's selection. Clicks select through the
// view, a drag moves an object in the stacking order, the commands of the
// context menu and the double-click go through the command registry.
class CObjectListCtrl : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 50;

    explicit CObjectListCtrl(platform::CommandRegistry& commands, QWidget* parent = nullptr);

    // A list given a document shows that one; otherwise it shows the
    // active document that the frame reports.
    void SetDocument(CImgEditDoc* document) { m_document = document; }
    void SetActiveDocumentSource(std::function<CImgEditDoc*()> source) { m_activeDocument = std::move(source); }

    CImgEditDoc* GetDocument() const;
    CImgEditView* GetView() const;
    // Repaints the list and the view.
    void Refresh();
    // The index in the document's objects of the row at a list y (client y
    // plus the scroll position); -1 for none.
    int HitTestRow(int x, int y) const;
    void UpdateScrollBars();
    // Selects the object at the index through the view, added to the
    // selection or focused alone; a negative index clears the selection.
    void SelectRow(int index, bool add);
    // False, drawing nothing, for a deleted object.
    bool DrawItem(CDrawable& object, QPainter& painter, const QRect& row, bool selected) const;
    void DrawItemText(CDrawable& object, QPainter& painter, const QRect& text, bool selected) const;
    static QString GetTypeName(const QString& className);
    // The row's second line: a callout's text, a label's number, a
    // picture's size, else nothing.
    static QString GetItemText(const CDrawable& object);

    // The objects that have a row.
    int RowCount() const;
    // Where a dragged object would be inserted; -1 for nowhere.
    int GetDropPosition() const { return m_dropPosition; }
    bool IsDragging() const { return m_dragIndex >= 0; }
    // The object menu, as the context menu shows it.
    QMenu* BuildContextMenu(QWidget* parent);
    // The list y of the boundary that the drop marker shows.
    int DropMarkerY() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A document that holds a picture and has objects.
    bool HasRows() const;
    int ListY(int clientY) const;
    void TrackDrop(const QPoint& client);
    void EndDrag(const QPoint& client);
    void Render(QPainter& painter, const QSize& client) const;
    void DrawEmptyText(QPainter& painter, const QSize& client) const;

    platform::CommandRegistry& m_commands;
    CImgEditDoc* m_document = nullptr;  // not owned
    std::function<CImgEditDoc*()> m_activeDocument;
    int m_dropPosition = -1;
    // The row being dragged: its index when the drag began and its object,
    // which tells whether the objects changed under the drag.
    int m_dragIndex = -1;
    CDrawable* m_dragObject = nullptr;  // not owned
    QPointer<QMenu> m_menu;
};
