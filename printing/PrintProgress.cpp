/*
 * Keeps the pixel count and percentage of the running print in g_PrintState and repaints the meter
 * as they change. ResetPrintProgress must run after printImage is set, as it takes the total from
 * there.
 */
#include "printing/PrintProgress.h"

#include "common/Messages.h"
#include "imaging/XImage.h"
#include "printing/PrintState.h"

#include <QWidget>

#include <algorithm>

namespace {

void repaintMeter()
{
    if (g_PrintState.printMeter)
        g_PrintState.printMeter->repaint();
}

}  // namespace

void ResetPrintProgress()
{
    PrintState& s = g_PrintState;
    s.printPercent = 0;
    s.printPixelsDone = 0;
    s.printPixelsTotal = s.printImage ? int64_t(s.printImage->m_nWidth) * s.printImage->m_nHeight : 0;
    repaintMeter();
}

void AdvancePrintProgress(int64_t pixels)
{
    PrintState& s = g_PrintState;
    s.printPixelsDone += pixels;
    const int64_t total = std::max<int64_t>(s.printPixelsTotal, 1);
    // With 1000 pixels in total, 499 done give (499 + 1) * 100 / 1000 = 50.
    const int percent = int(std::min<int64_t>((s.printPixelsDone + 1) * 100 / total, 100));
    if (percent == s.printPercent)
        return;
    s.printPercent = percent;
    repaintMeter();
}

void PumpPrintMessages()
{
    PumpMessages();
}
