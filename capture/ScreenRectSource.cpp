/*
 * Hands each grab on to the image's own screen capture, through one stateless object shared by all
 * callers.
 */
#include "capture/ScreenRectSource.h"

#include "imaging/XImage.h"

namespace {

class LiveScreenSource final : public ScreenRectSource {
public:
    bool Grab(const platform::Rect& rect, XImage& image) const override { return image.CaptureScreenRect(rect); }
};

}  // namespace

const ScreenRectSource& LiveScreen()
{
    static const LiveScreenSource source;
    return source;
}
