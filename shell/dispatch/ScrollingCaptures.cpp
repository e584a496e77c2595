/*
 * Defines the wire for the scrolling captures, backed by an object whose calls do nothing, so a
 * program without them installed simply captures nothing.
 */
#include "shell/dispatch/ScrollingCaptures.h"

namespace {

class NullScrollingCaptures final : public ScrollingCaptures {
public:
    void StartDocument() override {}
    void DocumentTick() override {}
    void FinishDocument() override {}
    void StartInteractive() override {}
    void AddInteractiveTile() override {}
    void FinishInteractive() override {}
};

NullScrollingCaptures g_nullScrollingCaptures;

}  // namespace

platform::Wire<ScrollingCaptures> g_ScrollingCaptures("ScrollingCaptures", g_nullScrollingCaptures);
