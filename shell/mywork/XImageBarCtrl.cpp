/*
 * Answers the grouper base class about a list of stored pictures: its counts and heights, its
 * drawing, and what a click, drag or drop does. The base passes visible group indexes, which skip
 * empty groups; MapVisibleGroup turns them into the fixed 0 to 2 that index the expand flags and
 * group names. DrawItem and PaintKey hold the store's lock while they read a record. ApplyTheme
 * sets the colours that the drawing methods share.
 */
#include "shell/mywork/XImageBarCtrl.h"

#include "annotation/ImgEditDoc.h"
#include "annotation/ImgEditView.h"
#include "common/CommandIds.h"
#include "common/DateTimeText.h"
#include "common/ThemePaneColors.h"
#include "common/VisualThemeSource.h"
#include "imaging/EffectRect.h"
#include "platform/core/MulDiv.h"
#include "platform/framework/CommandRegistry.h"
#include "platform/settings/SettingsStore.h"
#include "settings/ClockSettings.h"
#include "settings/MyWorkOptions.h"
#include "settings/SettingsGroups.h"
#include "shell/mywork/XMyWorkStore.h"

#include <QApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <numbers>

namespace {

const char* const kRunState = groups::kRunState;
// These arrays and m_bExpanded share one index: 0 Today, 1 Yesterday, 2 History. Without saved
// values just Today starts open.
const char* const kExpandValues[3] = {"TodayState", "YesterdayState", "HistoryState"};
constexpr int kExpandDefaults[3] = {1, 0, 0};

constexpr uint32_t kGroupFill = 0x10101010;
constexpr uint32_t kNewestFill = 0xA0404570;
constexpr uint32_t kNewestFillDark = 0xA0202580;
constexpr uint32_t kHotFill = 0xA06065A0;
// Nearly opaque white: the information box's fill.
constexpr uint32_t kInfoFill = 0xFFFFFFEE;
constexpr platform::COLORREF kDeleteHot = 255;
constexpr float kShadowUp = -std::numbers::pi_v<float> / 2;
constexpr float kShadowDown = 3 * std::numbers::pi_v<float> / 2;

QColor Colour(platform::COLORREF colour)
{
    return platform::toQColor(colour);
}

// Gradients of the pane: horizontal mode runs top to bottom, vertical mode
// left to right.
void FillGradient(QImage& dc, const QRect& rect, platform::COLORREF from, platform::COLORREF to, bool horizontal)
{
    QLinearGradient gradient(rect.topLeft(), horizontal ? rect.bottomLeft() : rect.topRight());
    gradient.setColorAt(0, Colour(from));
    gradient.setColorAt(1, Colour(to));
    // An image takes one active painter at a time. This one ends with the statement, so callers
    // may open theirs afterwards but not hold one during the call.
    QPainter(&dc).fillRect(rect, gradient);
}

// Adds the values' bytes to a paint key.
template <typename... Values>
void AppendKey(QByteArray& key, Values... values)
{
    (key.append(reinterpret_cast<const char*>(&values), sizeof values), ...);
}

}  // namespace

XImageBarCtrl::XImageBarCtrl(MyWorkOptions& options, QWidget* parent)
    : XImcGrouperCtrl(parent),
      m_options(options),
      m_hotHighlight({5, kHotFill, 0, 0, 0.5f, 5, 5, kShadowUp}),
      m_infoBox({5, kInfoFill, 1, 0xFF000000, 0.35f, 5, 5, kShadowDown})
{
    for (int group = 0; group < 3; ++group)
        m_bExpanded[group] =
            platform::userSettings().readInt(kRunState, kExpandValues[group], kExpandDefaults[group]) != 0;
    m_smallFont = QApplication::font();
    m_smallFont.setPixelSize(12);
    m_clrText = platform::fromQColor(QApplication::palette().color(QPalette::WindowText));
}

XImageBarCtrl::~XImageBarCtrl()
{
    for (int group = 0; group < 3; ++group)
        platform::userSettings().writeInt(kRunState, kExpandValues[group], m_bExpanded[group] ? 1 : 0);
}

// Alignment 1 centres, 2 puts the picture at the right, other values at the left. Taking 2 pixels
// off every side of the row leaves W by H. The examples below use a 204 x 104 row at 0, 0, so W is
// 200 and H is 100.
QRect XImageBarCtrl::PlaceThumbnail(const QRect& row, bool hot, int w, int h, int imageAlign)
{
    const int left = row.left() + 2;
    int top = row.top() + 2;
    const int right = row.left() + row.width() - 2;
    int bottom = row.top() + row.height() - 2;
    const int W = right - left;
    const int H = bottom - top;
    // Also keeps zero out of the divisors below; DrawItem skips the picture when the result is
    // empty.
    if (w <= 0 || h <= 0)
        return {};
    // The picture fits at its own size, plus 16 pixels each way when hot. Right-aligned, 100 x 50
    // goes to x 97, or x 81 when hot, so its right edge stays at 197.
    if (w < W - 5 && h < H - 8) {
        const int grow = hot ? 16 : 0;
        int x = left + 5;
        if (imageAlign == 1)
            x = left + (W - w) / 2 - (hot ? 8 : 0);
        else if (imageAlign == 2)
            x = right - w - 5 - grow;
        return {x, top + 8, w + grow, h + grow};
    }
    // Width is the limit: 400 x 100 gives a height of 49, below 95, and is drawn 200 x 49 at y 27,
    // or 200 x 50 when hot. Alignment plays no part here.
    if (platform::MulDiv(W - 5, h, w) < H - 5) {
        const int height = hot ? platform::MulDiv(W, h, w) : platform::MulDiv(W - 5, h, w);
        return {left, top + (H - height) / 2, W, height};
    }
    // Height is the limit. Unless hot, the picture gives up 8 more pixels above and below: 100 x
    // 400 is drawn 21 x 84, or 25 x 100 when hot.
    if (!hot) {
        top += 8;
        bottom -= 8;
    }
    const int height = bottom - top;
    const int width = platform::MulDiv(height, w, h);
    int x = left + 5;
    if (imageAlign == 1)
        x = left + (W - width) / 2;
    else if (imageAlign == 2)
        x = right - width - 5;
    return {x, top, width, height};
}

// The selected record came from the old store, so its pointer is dropped with it. The scroll range
// isn't updated here.
void XImageBarCtrl::SetStore(XMyWorkStore* store)
{
    m_pStore = store;
    m_pSelected = nullptr;
    viewport()->update();
}

void XImageBarCtrl::ApplyTheme(int theme)
{
    m_nTheme = theme;
    m_clrText = platform::fromQColor(QApplication::palette().color(QPalette::WindowText));
    if (theme == 14 || theme == 23)
        m_clrText = platform::RGB(20, 20, 20);
    else if (theme == 22 || theme == 24)
        m_clrText = platform::RGB(60, 60, 60);
    m_clrRowShade = theme == 23 ? 0x09090909 : theme == 15 ? 0x30303030 : 0x20202020;
    GetThemePaneColors(m_clrPaneA, m_clrPaneB);
    m_bDragAllowed = true;
    m_bDragImageAllowed = true;
    viewport()->update();
}

int XImageBarCtrl::GetItemHeight(int, int) const
{
    return m_options.imageHeight;
}

int XImageBarCtrl::GetGroupHeaderHeight(int) const
{
    return kHeaderHeight;
}

int XImageBarCtrl::GetGroupCount() const
{
    return m_pStore ? m_pStore->GetVisibleGroupCount() : 0;
}

// A closed group reports no rows, which leaves just its header. When Yesterday is empty, visible
// group 1 is History, so the flag to read is m_bExpanded[2], not m_bExpanded[1].
int XImageBarCtrl::GetItemCount(int group) const
{
    if (!m_pStore)
        return 0;
    const int shown = m_pStore->MapVisibleGroup(group);
    return shown >= 0 && m_bExpanded[shown] ? m_pStore->GetGroupCount(shown) : 0;
}

// Gathers what a drawing is made from: the whole pane for a negative group, a header for a
// negative item, otherwise one row. Something new that the drawing reads belongs in the matching
// part, or different pictures could share a key.
QByteArray XImageBarCtrl::PaintKey(int group, int item) const
{
    QByteArray key;
    if (group < 0) {
        const MyWorkOptions& o = m_options;
        AppendKey(key, m_pStore, m_nTheme, m_clrText, m_clrPaneA, m_clrPaneB, m_clrRowShade, o.showImageIndex,
                  o.imageHeight, o.imageAlign, o.gradient, o.customizeHeader, o.activeColor, o.headerColor1,
                  o.headerColor2, o.textColor);
        key += QFont().key().toUtf8() + m_smallFont.key().toUtf8();
        return key;
    }
    if (!m_pStore)
        return key;
    const auto lock = m_pStore->Lock();
    const int shown = m_pStore->MapVisibleGroup(group);
    if (item < 0) {
        AppendKey(key, shown, shown >= 0 && m_bExpanded[shown], shown >= 0 ? m_pStore->GetGroupCount(shown) : 0);
        return key;
    }
    // A later record may lie at the same address, so the id goes in too. cacheKey changes when the
    // image is altered.
    if (const XStoredImage* record = m_pStore->GetGroupItem(group, item))
        AppendKey(key, record, record->id(), record->newest(), record->thumbnail().cacheKey(), record->thumbnailWidth(),
                  record->thumbnailHeight());
    return key;
}

void XImageBarCtrl::DrawBackground(QImage& dc, const QRect& client)
{
    FillGradient(dc, client, m_clrPaneA, m_clrPaneB, true);
}

void XImageBarCtrl::DrawGroupBackground(QImage& dc, const QRect& rect, int, bool)
{
    DrawRoundedGroup(dc, rect, kGroupFill);
}

void XImageBarCtrl::DrawGroupIcon(QPainter& painter, QPoint at, bool expanded) const
{
    QPainterPath arrow;
    if (expanded) {
        arrow.moveTo(at + QPoint(3, 5));
        arrow.lineTo(at + QPoint(13, 5));
        arrow.lineTo(at + QPoint(8, 11));
    } else {
        arrow.moveTo(at + QPoint(5, 3));
        arrow.lineTo(at + QPoint(11, 8));
        arrow.lineTo(at + QPoint(5, 13));
    }
    arrow.closeSubpath();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(arrow, Colour(m_options.customizeHeader ? m_options.textColor : m_clrText));
    painter.setRenderHint(QPainter::Antialiasing, false);
}

// The colours run in the reverse order of the background, which sets the header off from the pane
// behind it.
void XImageBarCtrl::DrawGroupHeader(QImage& dc, const QRect& rect, int group, bool)
{
    if (m_options.customizeHeader)
        FillGradient(dc, rect, m_options.headerColor2, m_options.headerColor1, true);
    else
        FillGradient(dc, rect, m_clrPaneB, m_clrPaneA, true);
    if (!m_pStore)
        return;
    const int shown = m_pStore->MapVisibleGroup(group);
    if (shown < 0)
        return;
    QPainter painter(&dc);
    DrawGroupIcon(painter, rect.topLeft() + QPoint(3, 3), m_bExpanded[shown]);
    painter.setPen(Colour(m_options.customizeHeader ? m_options.textColor : m_clrText));
    const QRect text = rect.adjusted(25, 6, -5, 0);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop, XMyWorkStore::GetGroupName(shown));
    painter.setFont(m_smallFont);
    painter.drawText(text, Qt::AlignRight | Qt::AlignTop, QString::number(m_pStore->GetGroupCount(shown)));
}

// Paints in layers: row fill, newest tint, hot highlight or stripe, picture and cross, then number
// and information box. A changed order would cover up earlier layers.
void XImageBarCtrl::DrawItem(QImage& dc, const QRect& rect, int group, int item, bool hot)
{
    if (!m_pStore)
        return;
    const auto lock = m_pStore->Lock();
    const XStoredImage* record = m_pStore->GetGroupItem(group, item);
    if (!record)
        return;
    if (m_options.gradient) {
        if (m_options.imageAlign == 2)
            FillGradient(dc, rect, m_clrPaneA, m_clrPaneB, false);
        else
            FillGradient(dc, rect, m_clrPaneB, m_clrPaneA, false);
    } else {
        QPainter(&dc).fillRect(rect, Colour(m_clrPaneA));
    }
    const int right = rect.left() + rect.width();
    const int bottom = rect.top() + rect.height();
    if (record->newest())
        DrawEffectRect(dc, rect.left(), rect.top(), right, bottom, m_nTheme == 23 ? kNewestFillDark : kNewestFill, 0, 0,
                       0.5f, 0, 0, kShadowUp);
    // The hot frame reaches 3 pixels past the row at the left, right and bottom, and the picture
    // is placed in that area: 200 x 80 at x 10 becomes 206 x 83 at x 7.
    QRect row = rect;
    if (hot) {
        row.adjust(-3, 0, 3, 3);
        m_hotHighlight.Draw(dc, row);
    } else if (item % 2 == 0) {
        DrawEffectRect(dc, rect.left(), rect.top(), right, bottom, m_clrRowShade, 0, 0, 0, 0, 0, 0);
    }
    {
        // The block ends this painter before the number and information box open theirs on the
        // same image.
        QPainter painter(&dc);
        if (record->newest()) {
            painter.setPen(Colour(m_options.activeColor));
            painter.drawRect(row.adjusted(0, 0, -1, -1));
        }
        const QRect placed =
            PlaceThumbnail(row, hot, record->thumbnailWidth(), record->thumbnailHeight(), m_options.imageAlign);
        if (!record->thumbnail().isNull() && !placed.isEmpty())
            painter.drawImage(placed.topLeft(), m_thumbnails.Scaled(record->thumbnail(), placed.size()));
        if (hot) {
            const int x = m_options.imageAlign == 2 ? rect.left() + 3 : right - 10;
            painter.setPen(Colour(m_bDeleteCornerHot ? kDeleteHot : m_clrText));
            painter.drawLine(x, rect.top() + 4, x + 6, rect.top() + 10);
            painter.drawLine(x + 6, rect.top() + 4, x, rect.top() + 10);
        }
    }
    if (hot) {
        DrawPositionNumber(dc, rect, item);
        DrawInformationBox(dc, rect, *record);
    } else if (m_options.showImageIndex) {
        DrawPositionNumber(dc, rect.adjusted(0, 0, 0, -3), item);
    }
}

// The number counts from 1 and goes left for right-aligned pictures, otherwise right. TextDontClip
// keeps the 12 pixel font whole in a 10 pixel band.
void XImageBarCtrl::DrawPositionNumber(QImage& dc, const QRect& row, int item) const
{
    QPainter painter(&dc);
    painter.setFont(m_smallFont);
    painter.setPen(Colour(m_clrText));
    const int bottom = row.top() + row.height();
    const QRect band(row.left() + 3, bottom - 10, row.width() - 8, 10);
    const Qt::Alignment align = m_options.imageAlign == 2 ? Qt::AlignLeft : Qt::AlignRight;
    painter.drawText(band, align | Qt::AlignBottom | Qt::TextDontClip, QString::number(item + 1));
}

void XImageBarCtrl::DrawInformationBox(QImage& dc, const QRect& row, const XStoredImage& record)
{
    const QString text = QStringLiteral("%1\n%2 x %3\n%4\n%5")
                             .arg(record.title())
                             .arg(record.thumbnailWidth())
                             .arg(record.thumbnailHeight())
                             .arg(FormatClockStamp(g_ClockSettings, record.created(), true, false, {}))
                             .arg(FormatClockStamp(g_ClockSettings, record.created(), false, true, {}));
    const QFontMetrics metrics(m_smallFont);
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int bottom = row.top() + row.height();
    // Leaves 7 pixels of padding on either side. Unless pictures are right-aligned, with the row's
    // right edge at 200 a 120 wide box starts at 80 and a 60 wide one at 110.
    const int width = widest + 14;
    // A long title keeps the box inside the row rather than cut at the pane's edge.
    const int x = m_options.imageAlign == 2 ? row.left() + 10
                                            : std::min(row.left() + row.width() - 90, row.left() + row.width() - width);
    // The box ends 10 pixels above the row's bottom, where the number's band begins. In a row
    // lower than 72 pixels it starts above the row.
    const QRect box(x, bottom - 72, width, 62);
    m_infoBox.Draw(dc, box);
    QPainter painter(&dc);
    painter.setFont(m_smallFont);
    painter.setPen(Qt::black);
    painter.drawText(box.adjusted(7, 7, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

// Both arguments need the same coordinates, and the point must already lie in the row, as just the
// corner's inner edges are tested. In a 200 wide row at 0 the right corner takes x 184 to 199 and
// the left one 0 to 15, hence <= in one test and < in the other.
bool XImageBarCtrl::InDeleteCorner(const QRect& row, QPoint at) const
{
    if (at.y() - row.top() >= kDeleteCorner)
        return false;
    if (m_options.imageAlign == 2)
        return at.x() - row.left() < kDeleteCorner;
    return row.left() + row.width() - at.x() <= kDeleteCorner;
}

// A negative item is a group header, which the click opens or closes. Otherwise x and y count from
// the row's top left, so the row is rebuilt at 0, 0 for the corner test.
void XImageBarCtrl::OnItemClick(int group, int item, int x, int y)
{
    if (group < 0 || !m_pStore)
        return;
    if (item < 0) {
        const int shown = m_pStore->MapVisibleGroup(group);
        if (shown >= 0)
            m_bExpanded[shown] = !m_bExpanded[shown];
        UpdateScrollRange();
        return;
    }
    XStoredImage* record = m_pStore->GetGroupItem(group, item);
    if (!record)
        return;
    const QRect row(0, 0, viewport()->width() - GetMargins().left - GetMargins().right, GetItemHeight(group, item));
    if (InDeleteCorner(row, {x, y}))
        m_pStore->DeleteStoredImage(record);
    else
        m_pStore->OpenStoredImage(record);
}

// While the left button is down the corner state and tip stay as they are. The hit row is in
// content coordinates, so the pointer is converted before the test.
void XImageBarCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        const QPoint client = event->position().toPoint();
        const Hit hit = HitTestClient(client);
        QString tip;
        if (hit.item >= 0 && InDeleteCorner(hit.row, ToContent(client))) {
            tip = tr("Delete");
            // update only schedules a paint, so that paint sees the flag set below. Checking the
            // flag limits these repaints to entering and leaving the corner.
            if (!m_bDeleteCornerHot)
                viewport()->update();
            m_bDeleteCornerHot = true;
        } else if (m_bDeleteCornerHot) {
            m_bDeleteCornerHot = false;
            viewport()->update();
        }
        SetToolTipText(tip, event->globalPosition().toPoint());
    }
    XImcGrouperCtrl::mouseMoveEvent(event);
}

// A header gets Delete All, a row the record commands and Settings, empty space Settings alone.
// Clearing the selection first keeps GetSelected from returning the record of an earlier menu.
void XImageBarCtrl::OnContextMenu(int group, int item, int, int)
{
    m_pSelected = nullptr;
    if (!m_pCommands)
        return;
    // popup returns at once, so the menu lives in a member; a local one would vanish before a
    // choice is made.
    m_pMenu = std::make_unique<QMenu>();
    auto add = [this](uint id, const QString& text) {
        m_pMenu->addAction(m_pCommands->createAction(id, text, m_pMenu.get()));
    };
    if (group >= 0 && item < 0) {
        m_nContextGroup = group;
        add(ID_MYWORK_DELETE_ALL, tr("Delete All"));
    } else {
        if (group >= 0 && m_pStore) {
            m_pSelected = m_pStore->GetGroupItem(group, item);
            add(ID_MYWORK_SAVE, tr("Save..."));
            add(ID_MYWORK_PRINT, tr("Print..."));
            add(ID_MYWORK_COPY, tr("Copy to Clipboard..."));
            add(ID_MYWORK_DELETE, tr("Delete"));
            add(ID_MYWORK_MOVE_TO_TOP, tr("Move to Top"));
            m_pMenu->addSeparator();
        }
        add(ID_SETTINGS_MYWORK, tr("Settings..."));
    }
    m_pCommands->updateActions(m_pMenu->actions());
    m_pMenu->popup(QCursor::pos());
}

void XImageBarCtrl::OnReorder(int fromGroup, int fromItem, int toGroup, int toPosition)
{
    if (!m_pStore || fromGroup < 0 || fromItem < 0 || toGroup < 0 || toPosition < 0)
        return;
    if (fromGroup == toGroup && fromItem == toPosition)
        return;
    m_pStore->MoveStoredImage(fromGroup, fromItem, toGroup, toPosition);
}

// The window under the pointer may be a child of the editor view, such as its viewport, so its
// parents are searched too. Null gives the forbidden cursor.
QCursor XImageBarCtrl::GetDragCursor(QWidget* window)
{
    for (QWidget* w = window; w; w = w->parentWidget())
        if (qobject_cast<CImgEditView*>(w))
            return Qt::DragCopyCursor;
    return Qt::ForbiddenCursor;
}

void XImageBarCtrl::DrawDragImage(QImage& dc, const QRect& rect, int group, int item)
{
    dc.fill(Qt::white);
    DrawItem(dc, rect, group, item, false);
}

// An editor without contents opens the record; otherwise the record's objects are added at the
// pointer. A failed load returns before the document is touched.
void XImageBarCtrl::OnDropOnWindow(QWidget* window, int group, int item)
{
    if ((group < 0 && item < 0) || !m_pStore)
        return;
    CImgEditView* view = nullptr;
    for (QWidget* w = window; w && !view; w = w->parentWidget())
        view = qobject_cast<CImgEditView*>(w);
    if (!view)
        return;
    CImgEditDoc& document = view->GetDocument();
    if (!document.m_hasContents) {
        // The point 30, 30 lies below the 16 pixel delete corner, so this click opens the record
        // instead of deleting it.
        OnItemClick(group, item, 30, 30);
        return;
    }
    const XStoredImage* record = m_pStore->GetGroupItem(group, item);
    if (!record)
        return;
    CImgEditDoc dropped;
    if (!dropped.OpenQvdFile(record->GetDocumentPath(), true))
        return;
    const QPoint client = view->viewport()->mapFromGlobal(QCursor::pos());
    const platform::Point at = view->ClientToDocument({client.x(), client.y()});
    document.InsertObjects(dropped, at.x, at.y);
    view->SetTool(0);
}

// ApplyTheme reads the palette but doesn't set it, so handling the change sets off no further one.
void XImageBarCtrl::changeEvent(QEvent* event)
{
    XImcGrouperCtrl::changeEvent(event);
    // A new visual theme arrives as the application's new palette.
    if (event->type() == QEvent::PaletteChange)
        ApplyTheme(GetVisualTheme());
}
