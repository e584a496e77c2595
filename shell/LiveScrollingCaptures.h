#pragma once

#include "capture/LiveScrollEnvironment.h"
#include "shell/dispatch/ScrollingCaptures.h"

class GrabSources;

// The Document and Interactive Captures on the live screen, scrolling the
// target with the program's own input; their pictures go to the sources'
// completion.
class LiveScrollingCaptures final : public ScrollingCaptures {
public:
    explicit LiveScrollingCaptures(const GrabSources& sources) : m_sources(sources) {}

    void StartDocument() override;
    void DocumentTick() override;
    // The user's stop: the picture ends with the tiles taken so far.
    void FinishDocument() override;
    void StartInteractive() override;
    void AddInteractiveTile() override;
    void FinishInteractive() override;

private:
    const GrabSources& m_sources;
    LiveScrollEnvironment m_environment;
};
