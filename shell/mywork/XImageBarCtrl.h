#pragma once

#include "platform/core/Color.h"
#include "shell/mywork/EffectLayer.h"
#include "shell/mywork/ScaledThumbnails.h"
#include "shell/mywork/XImcGrouperCtrl.h"

#include <QFont>
#include <QMenu>

#include <memory>

class XMyWorkStore;
class XStoredImage;
struct MyWorkOptions;
namespace platform {
class CommandRegistry;
}

// The My Work thumbnail list: the store's Today, Yesterday and History
// groups (only those holding records), a row per record. A click opens a
// record or, in the row's delete corner, deletes it; a right click offers
// the store's commands; a row dragged within the list moves the record, and
// dropped on the editor adds the record's objects to its picture.
class XImageBarCtrl : public XImcGrouperCtrl {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 25;
    // The delete corner: the row's top and outer 16 pixels.
    static constexpr int kDeleteCorner = 16;

    // The expand flags come from the user's settings, which the destructor
    // writes them back to.
    explicit XImageBarCtrl(MyWorkOptions& options, QWidget* parent = nullptr);
    ~XImageBarCtrl() override;

    // Where a picture of w x h pixels is drawn in a row, by the alignment.
    static QRect PlaceThumbnail(const QRect& row, bool hot, int w, int h, int imageAlign);

    void SetStore(XMyWorkStore* store);
    // The commands the context menus carry; none: no menus.
    void SetCommands(platform::CommandRegistry* commands) { m_pCommands = commands; }
    // Colours of the visual theme; also allows dragging.
    void ApplyTheme(int theme);
    XStoredImage* GetSelected() const { return m_pSelected; }
    int ContextGroup() const { return m_nContextGroup; }
    bool IsExpanded(int group) const { return m_bExpanded[group]; }
    void ExpandToday() { m_bExpanded[0] = true; }
    platform::COLORREF PaneColorA() const { return m_clrPaneA; }
    platform::COLORREF PaneColorB() const { return m_clrPaneB; }
    platform::COLORREF TextColor() const { return m_clrText; }
    // The context menu last shown; null before the first.
    QMenu* ContextMenu() const { return m_pMenu.get(); }

protected:
    QCursor GetDragCursor(QWidget* window) override;
    void DrawDragImage(QImage& dc, const QRect& rect, int group, int item) override;
    void OnDropOnWindow(QWidget* window, int group, int item) override;
    void OnReorder(int fromGroup, int fromItem, int toGroup, int toPosition) override;
    void DrawItem(QImage& dc, const QRect& rect, int group, int item, bool hot) override;
    void DrawBackground(QImage& dc, const QRect& client) override;
    void DrawGroupHeader(QImage& dc, const QRect& rect, int group, bool isDropGroup) override;
    void DrawGroupBackground(QImage& dc, const QRect& rect, int group, bool isDropGroup) override;
    int GetItemHeight(int group, int item) const override;
    int GetGroupHeaderHeight(int group) const override;
    int GetGroupCount() const override;
    int GetItemCount(int group) const override;
    void OnItemClick(int group, int item, int x, int y) override;
    void OnItemDoubleClick(int, int, int, int) override {}
    void OnContextMenu(int group, int item, int x, int y) override;
    QByteArray PaintKey(int group, int item) const override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool InDeleteCorner(const QRect& row, QPoint at) const;
    void DrawPositionNumber(QImage& dc, const QRect& row, int item) const;
    void DrawInformationBox(QImage& dc, const QRect& row, const XStoredImage& record);
    void DrawGroupIcon(QPainter& painter, QPoint at, bool expanded) const;

    MyWorkOptions& m_options;
    XMyWorkStore* m_pStore = nullptr;
    platform::CommandRegistry* m_pCommands = nullptr;
    bool m_bDeleteCornerHot = false;
    uint32_t m_clrRowShade = 0x20202020;
    QFont m_smallFont;
    platform::COLORREF m_clrText = 0;
    platform::COLORREF m_clrPaneA = 0xFFFFFF;
    platform::COLORREF m_clrPaneB = 0xFFFFFF;
    int m_nTheme = 0;
    bool m_bExpanded[3];
    int m_nContextGroup = -1;
    XStoredImage* m_pSelected = nullptr;
    std::unique_ptr<QMenu> m_pMenu;
    // The hot row's highlight and its information box, drawn on every paint.
    EffectLayer m_hotHighlight;
    EffectLayer m_infoBox;
    ScaledThumbnails m_thumbnails;
};
