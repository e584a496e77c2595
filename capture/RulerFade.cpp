/*
 * Counts the ticks since the last restart and turns the count into the next alpha, show or hide.
 */
#include "capture/RulerFade.h"

#include <algorithm>

RulerFade::Step RulerFade::Tick(bool placementChanged)
{
    Step step;
    if (placementChanged) {
        if (m_nCounter != 0)
            step.alpha = 255;
        m_nCounter = 0;
        step.show = true;
        return step;
    }
    // The tick after the hide still gives alpha 0 and leaves 760, where this stops the count.
    if (m_nCounter > kHideAt)
        return step;
    const int alpha = std::clamp(kHideAt - m_nCounter, 0, 255);
    if (alpha <= kFirstFadedAlpha)
        step.alpha = alpha;
    m_nCounter += kStep;
    step.hide = m_nCounter == kHideAt;
    return step;
}
