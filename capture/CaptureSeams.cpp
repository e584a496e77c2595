#include "capture/CaptureSeams.h"

#include "capture/CaptureCompletion.h"
#include "capture/CoverWindow.h"

namespace {

// The program's own entries: the cover window's frozen screen and outline,
// and the completion.
CaptureSeams programSeams()
{
    CaptureSeams seams;
    seams.frozenScreen = [] { return GetFrozenScreen(); };
    seams.freehandPoints = [] { return GetFreehandPoints(); };
    seams.completeCapture = [] { return CompleteCapture(); };
    return seams;
}

}  // namespace

CaptureSeams& GetCaptureSeams()
{
    static CaptureSeams seams = programSeams();
    return seams;
}
