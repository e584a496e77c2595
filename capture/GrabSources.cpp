/*
 * Supplies the grabs with the cover window's selection through one shared object without state.
 */
#include "capture/GrabSources.h"

#include "capture/CaptureCompletion.h"
#include "capture/CoverWindow.h"

namespace {

class CoverSelection final : public GrabSources {
public:
    const QImage* FrozenScreen() const override { return GetFrozenScreen(); }
    std::vector<platform::Point> FreehandPoints() const override { return GetFreehandPoints(); }
    // Without the leading colons this would call itself without end.
    int CompleteCapture() const override { return ::CompleteCapture(); }
};

}  // namespace

const GrabSources& CoverGrabSources()
{
    static const CoverSelection sources;
    return sources;
}
