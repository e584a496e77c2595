#pragma once

#include <optional>

// The capture ruler's fading, one step per timer tick: after a change of the
// followed placement the ruler shows opaque; while it stays still the count
// grows by 5 a tick, the ruler keeps its look below 535, fades from alpha
// 220 down to 5 and hides at 755. A mouse move or a change of scale
// restarts the count and leaves the alpha as it is.
class RulerFade {
public:
    static constexpr int kStep = 5;
    static constexpr int kHideAt = 755;
    static constexpr int kFirstFadedAlpha = 220;

    // What a tick asks of the window.
    struct Step {
        std::optional<int> alpha;
        bool show = false;
        bool hide = false;
    };

    Step Tick(bool placementChanged);
    void Restart() { m_nCounter = 0; }
    int Counter() const { return m_nCounter; }

private:
    int m_nCounter = 0;
};
