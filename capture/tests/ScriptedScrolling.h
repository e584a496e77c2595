/*
 * Simulates a scrolling target for the capture code, so that a test decides how far each scroll
 * moves and how time passes. A step by bar, wheel or keys is logged with the current clock, then
 * shifts the document, and a shift that changes the position repaints the whole screen picture
 * that the next grab reads. A means whose row count stays at 0 is still logged but moves nothing,
 * so a test sets barRows, wheelRows or keyRows for the ones that should work.
 */
#pragma once

#include "MemoryScreen.h"
#include "capture/CaptureState.h"
#include "capture/ScrollCaptureState.h"
#include "capture/ScrollEnvironment.h"

#include <QPainter>

#include <algorithm>
#include <string>
#include <vector>

// A target served from memory: a document shown in a view on a grey screen,
// moved by a scripted number of rows (or columns) per scroll step, with a
// clock that runs only when the capture waits or the test says so.
class ScriptedScrolling final : public ScrollEnvironment {
public:
    ScriptedScrolling(QImage document, platform::Rect view, QSize screenSize = {800, 600})
        : m_document(std::move(document)), m_view(view), m_screenSize(screenSize)
    {
        redraw();
    }

    const ScreenRectSource& Screen() const override { return screen; }
    uint32_t Now() const override { return clock; }
    void Wait(int milliseconds) override { clock += uint32_t(milliseconds); }
    void LocateTarget(int) override
    {
        // Describes a target of no special class that reports no scroll bars, so the view's
        // rectangle is all the capture learns about it from here.
        ScrollCaptureState& s = g_ScrollCapture;
        s.controlClass = s.excelClass = s.chromeClass = s.explorerClass = s.browserClass = false;
        s.verticalBar.reset();
        s.horizontalBar.reset();
        s.scrollBarWidth = 16;
        s.targetArea = m_view;
        g_hTargetWnd = 0;
    }
    platform::Rect TargetWindowRect() const override { return m_view; }
    QString ForegroundTitle() const override { return title; }
    bool HasLineStepBar() const override { return hasBar; }
    void StepBarDown(int increments) override { step("bar", barRows * increments); }
    void TurnWheel(int notches) override { step("wheel", wheelRows * notches); }
    bool KeysAllowed() const override { return keysAllowed; }
    void PressDownKeys(int count) override { step("keys", keyRows * count); }

    // Moves the content as the user would between clicks.
    void scrollBy(int rows, int columns = 0)
    {
        // Stops at the document's ends: with 1000 rows in a view of 200 the top row is at most
        // 800, so 37 rows from 790 move only 10. The inner max keeps the range valid for a
        // document smaller than the view, which then cannot move.
        const int top = std::clamp(m_top + rows, 0, std::max(0, m_document.height() - m_view.height()));
        const int left = std::clamp(m_left + columns, 0, std::max(0, m_document.width() - m_view.width()));
        if (top == m_top && left == m_left)
            return;
        m_top = top;
        m_left = left;
        redraw();
    }
    int scrolledRows() const { return m_top; }

    struct Step {
        std::string how;
        uint32_t time;
    };
    std::vector<Step> steps;
    MemoryScreen screen{QImage()};
    uint32_t clock = 1000;
    QString title = QStringLiteral("Notes");
    bool hasBar = false;
    bool keysAllowed = true;
    int barRows = 0, wheelRows = 0, keyRows = 0;

private:
    void step(const char* how, int rows)
    {
        // Logged before the move and even if none follows, so attempts at the document's end are
        // counted too.
        steps.push_back({how, clock});
        scrollBy(rows);
    }
    void redraw()
    {
        QImage picture(m_screenSize, QImage::Format_RGB32);
        picture.fill(0xFF808080u);
        QPainter painter(&picture);
        painter.drawImage(QPoint(m_view.left, m_view.top), m_document,
                          QRect(m_left, m_top, m_view.width(), m_view.height()));
        painter.end();
        screen.screen = picture;
    }

    QImage m_document;
    platform::Rect m_view;
    QSize m_screenSize;
    int m_top = 0, m_left = 0;
};
