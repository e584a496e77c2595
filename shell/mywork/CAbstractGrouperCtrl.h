#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QImage>
#include <QRect>

#include <memory>

class CDragDropWnd;

// A vertically scrolling list of groups, each a header row followed by item
// rows, that a derived class measures, paints and reacts to. The base does
// the hit testing, the hover state, scrolling by rows, double-buffered
// painting and the dragging of an item, inside the list or onto another
// window. Group numbers are positions among the groups shown; item -1 is a
// group's header. Painting goes into a 32-bit picture of the client area,
// which the drawing operations receive as their device.
class CAbstractGrouperCtrl : public QAbstractScrollArea {
    Q_OBJECT
public:
    struct Margins {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };
    // A hit in content coordinates: group -1 for none, item -1 for a header.
    struct Hit {
        int group = -1;
        int item = -1;
        QRect row;
    };

    // The move with the button held, after a press on an item, that starts
    // dragging that item.
    static constexpr int kDragMoves = 4;
    static constexpr int kLeaveTimerMs = 100;

    explicit CAbstractGrouperCtrl(QWidget* parent = nullptr);
    ~CAbstractGrouperCtrl() override;

    Hit HitTest(QPoint content) const;
    // The hit under a point of the client area.
    Hit HitTestClient(QPoint client) const { return HitTest(ToContent(client)); }
    // The content height: margins and every shown group with its footer.
    int ContentHeight() const;

    int HotGroup() const { return m_nHotGroup; }
    int HotItem() const { return m_nHotItem; }
    bool IsDragging() const { return m_bDragging; }
    int DropGroup() const { return m_nDropGroup; }
    int DropPosition() const { return m_nDropPosition; }

    // Recomputes the scroll bar after the groups or their rows changed.
    void UpdateScrollRange();
    // Paints the whole client area as the screen shows it.
    QImage Render();

protected:
    virtual void OnItemPressed(int /*group*/, int /*item*/, int /*x*/, int /*y*/) {}
    virtual QCursor GetDragCursor(QWidget* window);
    virtual bool IsDropTarget(QWidget* window);
    virtual void DrawDragImage(QImage& dc, const QRect& rect, int group, int item);
    virtual void OnDropOnWindow(QWidget* /*window*/, int /*group*/, int /*item*/) {}
    virtual void OnReorder(int /*fromGroup*/, int /*fromItem*/, int /*toGroup*/, int /*toPosition*/) {}
    virtual void DrawItem(QImage& dc, const QRect& rect, int group, int item, bool hot) = 0;
    virtual void DrawBackground(QImage& dc, const QRect& client) = 0;
    virtual void DrawGroupHeader(QImage& dc, const QRect& rect, int group, bool isDropGroup) = 0;
    virtual void DrawGroupBackground(QImage& dc, const QRect& rect, int group, bool isDropGroup) = 0;
    virtual int GetItemHeight(int group, int item) const = 0;
    virtual int GetGroupFooterHeight(int group) const = 0;
    virtual int GetGroupHeaderHeight(int group) const = 0;
    virtual int GetGroupCount() const = 0;
    virtual int GetItemCount(int group) const = 0;
    virtual Margins GetMargins() const = 0;
    virtual void OnItemClick(int group, int item, int x, int y) = 0;
    virtual void OnItemDoubleClick(int group, int item, int x, int y) = 0;
    virtual void OnContextMenu(int group, int item, int x, int y) = 0;
    virtual void OnBackgroundPressed(int x, int y) = 0;
    // What the picture of a header (item -1) or of a row shows besides its
    // place; group -1 gives what the look of every part depends on. The
    // picture of all but the hot row is drawn again only when one of these,
    // the size, the scrolling or the drop group changes.
    virtual QByteArray PaintKey(int group, int item) const = 0;
    // The floating picture of a drag; null when it cannot be shown.
    virtual std::unique_ptr<CDragDropWnd> CreateDragImage(const QRect& screenRow);
    // Our widget under a screen point (the drag image left out); null over
    // other programs.
    virtual QWidget* WindowAt(QPoint global) const;
    // The hover leave check of the timer, with the cursor's screen position.
    void CheckHoverLeave(QPoint cursor);
    // Whether the widget is this control or one of its parts.
    bool IsThisControl(const QWidget* window) const;
    QRect ViewportRect() const { return viewport()->rect(); }

    bool m_bDragAllowed = false;
    bool m_bDragImageAllowed = false;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;

    QPoint ToContent(QPoint client) const;

private:
    // The key of the picture of all but the hot row as it would be drawn now.
    QByteArray BackdropKey() const;
    // Draws the background, the groups and every row shown, none of them hot.
    void DrawBackdrop(QImage& dc);
    // The client rectangle the hot row may paint: its row, the grown
    // highlight and their shadows; empty when no row is hot.
    QRect HotArea() const;
    // The row of an item in client coordinates.
    QRect RowRect(int group, int item) const;
    // Repaints where the hot row was and where it is now.
    void UpdateHotChange(int oldGroup, int oldItem);

    // Sets the hot state from the hit under a client point, repainting the
    // rows whose look it changed.
    void SetHotFrom(QPoint client);
    // The picture of all but the hot row, drawn again when its key changed.
    const QImage& Backdrop();
    void DragTo(QPoint client, QPoint global);
    void FindDropPosition(QPoint client);
    void EndDrag(QPoint global);

    bool m_bDragging = false;
    int m_nHotItem = -1;
    int m_nHotGroup = -1;
    std::unique_ptr<CDragDropWnd> m_pDragImage;
    int m_nPressMoves = 0;
    // Only a press on an item counts moves and can start a drag; the drag
    // carries that item, wherever the hover has gone meanwhile.
    bool m_bItemPressed = false;
    int m_nPressedGroup = -1;
    int m_nPressedItem = -1;
    QRect m_rcPressed;
    QPoint m_ptGrabOffset;
    int m_nDropGroup = -1;
    int m_nDropPosition = -1;
    QBasicTimer m_leaveTimer;
    QImage m_backdrop;
    QByteArray m_backdropKey;
};
