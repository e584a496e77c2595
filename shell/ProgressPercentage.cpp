/*
 * Computes a whole percentage from a step counted from zero.
 */
#include "shell/ProgressPercentage.h"

#include <QtGlobal>

int ProgressPercentage(platform::WPARAM done, platform::LPARAM total)
{
    if (total <= 0)
        return -1;
    // The division truncates: step 48 of 200 gives 24, and step 197 gives 99, which becomes 100.
    const qint64 percent = (qint64(done) + 1) * 100 / total;
    return percent >= 99 ? 100 : int(percent);
}
