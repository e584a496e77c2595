#include "shell/mywork/XImcGrouperCtrl.h"

#include "annotation/MyToolTipCtrl.h"
#include "imaging/EffectRect.h"

#include <QPainter>

#include <numbers>

namespace {

constexpr uint32_t kGroupFill = 0x05050505;
constexpr float kShadowUp = -std::numbers::pi_v<float> / 2;

}  // namespace

XImcGrouperCtrl::XImcGrouperCtrl(QWidget* parent)
    : CAbstractGrouperCtrl(parent), m_pToolTip(std::make_unique<CMyToolTipCtrl>())
{
    viewport()->setCursor(Qt::ArrowCursor);
}

XImcGrouperCtrl::~XImcGrouperCtrl() = default;

void XImcGrouperCtrl::SetToolTipText(const QString& text, QPoint global)
{
    if (text == m_strToolTip)
        return;
    m_strToolTip = text;
    if (text.isEmpty())
        m_pToolTip->hide();
    else
        m_pToolTip->ShowTip(global + QPoint(12, 18), text, QString(), 0);
}

void XImcGrouperCtrl::leaveEvent(QEvent* event)
{
    SetToolTipText(QString(), QPoint());
    CAbstractGrouperCtrl::leaveEvent(event);
}

void XImcGrouperCtrl::DrawBackground(QImage& dc, const QRect& client)
{
    QPainter(&dc).fillRect(client, QColor(255, 0, 255));
}

void XImcGrouperCtrl::DrawRoundedGroup(QImage& dc, const QRect& rect, uint32_t fill) const
{
    // A group running off the client area keeps its corners out of sight.
    const int top = rect.top() < 0 ? -10 : rect.top();
    const int bottom = rect.bottom() + 1 > dc.height() ? dc.height() + 10 : rect.bottom() + 1;
    DrawEffectRoundRect(dc, rect.left(), top, rect.right() + 1, bottom, 10, fill, 0, 0, 0.2f, 5, 5, kShadowUp);
}

void XImcGrouperCtrl::DrawGroupBackground(QImage& dc, const QRect& rect, int, bool)
{
    DrawRoundedGroup(dc, rect, kGroupFill);
}

int XImcGrouperCtrl::GetGroupFooterHeight(int) const
{
    return 3;
}

CAbstractGrouperCtrl::Margins XImcGrouperCtrl::GetMargins() const
{
    return {3, 2, 3, 3};
}

// A press on empty space needs no capture of its own: the widget pressed
// keeps the mouse until the button is let go.
void XImcGrouperCtrl::OnBackgroundPressed(int, int) {}
