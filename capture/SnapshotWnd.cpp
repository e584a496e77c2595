/*
 * Shows the strip in its own window and keeps its picture, hot slot and tooltip up to date. Create
 * must succeed before Place shows anything. Each Place moves the window, finds the slot under the
 * pointer, redraws if needed and then passes the rectangle to the sink. The strip's rect and
 * hotIndex are written here, while its pressed state is only read.
 */
#include "capture/SnapshotWnd.h"

#include "capture/SnapshotButtonImages.h"

#include <QApplication>
#include <QPainter>
#include <QToolTip>

namespace {

// QToolTip fades its label out a moment later; a grab that follows at once
// must not find it on the screen.
void hideTooltipNow()
{
    QToolTip::hideText();
    // The label's class is private to Qt, so it is recognised by its class name among the
    // top-level widgets.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel"))
            widget->hide();
}

}  // namespace

SnapshotWnd::SnapshotWnd(platform::X11Connection& x, SnapRectSink passSnapRect)
    : m_x(x), m_passSnapRect(std::move(passSnapRect))
{
}

SnapshotWnd::~SnapshotWnd()
{
    if (m_window)
        m_window->hide();
    if (!m_tooltip.isEmpty())
        hideTooltipNow();
}

bool SnapshotWnd::Create(bool composited)
{
    if (m_window && m_window->hasAlpha() == composited)
        return true;
    // The old window goes before the new one is tried, so after a failure there is none and Place
    // does nothing visible.
    m_window.reset();
    auto window = std::make_unique<platform::StripWindow>(m_x, composited);
    if (window->id() == 0)
        return false;
    m_window = std::move(window);
    // A new window has no picture yet, so the next Render must not take the cached state as drawn.
    m_drawn = false;
    return true;
}

void SnapshotWnd::Place(const SnapshotHostFrame& host, platform::WindowId frameWindow, SnapshotButtonStrip& strip,
                        const QImage& stripImage, int buttonMargin)
{
    if (!m_window || strip.stripWidth == 0 || stripImage.isNull()) {
        Hide(strip);
        return;
    }
    const platform::Point at = ComputeSnapshotPosition(host, strip.stripWidth, strip.buttonHeight, buttonMargin);
    const platform::Rect rect{at.x, at.y, at.x + strip.stripWidth, at.y + strip.buttonHeight};
    m_window->place(rect, frameWindow);
    // Set before Render, whose hit test reads it; otherwise the hot slot would be looked up at the
    // old position.
    strip.rect = rect;
    Render(strip, stripImage);
    m_passSnapRect(rect);
}

void SnapshotWnd::Hide(SnapshotButtonStrip& strip)
{
    if (!m_window)
        return;
    m_passSnapRect(platform::Rect{});
    m_window->hide();
    strip.rect = {};
    strip.hotIndex = -1;
    if (!m_tooltip.isEmpty()) {
        m_tooltip.clear();
        hideTooltipNow();
    }
}

void SnapshotWnd::Render(SnapshotButtonStrip& strip, const QImage& stripImage)
{
    std::optional<platform::Point> pointer = m_window->pointerFromEvents();
    // One request causes one query: the flag is cleared here, and later redraws go back to the
    // window's events.
    if (m_askPointer) {
        m_askPointer = false;
        pointer = m_window->queryPointer();
    }
    strip.hotIndex = pointer ? HitTestSnapshotButton(strip.rect, strip.buttonWidth, *pointer) : -1;
    // Pictures are compared by size alone, so new pictures of the same size need Invalidate to be
    // shown. Returning here also leaves the tooltip as it is while the pointer moves within one
    // slot.
    if (m_drawn && m_drawnHot == strip.hotIndex && m_drawnPressed == strip.pressed &&
        m_cached.size() == stripImage.size())
        return;
    // Starting again from the plain strip removes the previous hot picture, and the deep copy
    // keeps the caller's image unchanged.
    m_cached = stripImage.copy();
    DrawHotButton(strip);
    m_window->setPicture(m_cached, kSnapshotKeyColor);
    m_drawn = true;
    m_drawnHot = strip.hotIndex;
    m_drawnPressed = strip.pressed;
    ShowTooltip(strip, pointer.value_or(platform::Point{}));
}

void SnapshotWnd::DrawHotButton(const SnapshotButtonStrip& strip)
{
    if (strip.hotIndex < 0 || size_t(strip.hotIndex) >= strip.slotList.size())
        return;
    const SnapshotButtonStrip::Slot& slot = strip.slotList[size_t(strip.hotIndex)];
    const QImage& image = strip.pressed ? slot.pressed : slot.hover;
    const int left = strip.hotIndex * strip.buttonWidth;
    if (m_window->hasAlpha()) {
        QPainter painter(&m_cached);
        // The hot picture replaces the normal one, alpha included; blending would let the normal
        // picture show through.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(left, 0, image);
        return;
    }
    // Without alpha the key colour stands for "not there" and is not copied.
    for (int y = 0; y < image.height() && y < m_cached.height(); ++y) {
        // Pixels are read and written as 32-bit values, so both images must have 32-bit pixels.
        // The loop bounds clip the button to the strip.
        const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(m_cached.scanLine(y));
        for (int x = 0; x < image.width() && left + x < m_cached.width(); ++x)
            if (from[x] != kSnapshotKeyColor)
                to[left + x] = from[x];
    }
}

void SnapshotWnd::ShowTooltip(const SnapshotButtonStrip& strip, platform::Point pointer)
{
    const QString text = SnapshotTooltipText(strip);
    // Unchanged text is left alone. A press empties the text and hides the tooltip; a release over
    // a slot brings it back.
    if (text == m_tooltip)
        return;
    m_tooltip = text;
    if (text.isEmpty())
        hideTooltipNow();
    else
        QToolTip::showText(pointer.toQPoint(), text);
}
