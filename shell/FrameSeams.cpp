/*
 * Holds the program's one table of entries, created at the first call.
 */
#include "shell/FrameSeams.h"

FrameSeams& GetFrameSeams()
{
    static FrameSeams seams;
    return seams;
}
