#include "capture/CaptureSeams.h"

CaptureSeams& GetCaptureSeams()
{
    static CaptureSeams seams;
    return seams;
}
