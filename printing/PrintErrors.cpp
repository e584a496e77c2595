/*
 * Translates a print result into the number of a message and shows it; a result without a message
 * of its own leaves the number at 0 and stays silent.
 */
#include "printing/PrintErrors.h"

#include "platform/core/MessageService.h"
#include "platform/print/PrintTarget.h"

namespace {

constexpr int SP_OUTOFDISK = -4;
constexpr int SP_OUTOFMEMORY = -5;
// The spooler's own error bit, reported like a general error.
constexpr int SP_NOTREPORTED = 0x4000;

}  // namespace

void ReportPrintError(int result)
{
    uint32_t id = 0;
    if (result == platform::SP_ERROR || result == SP_NOTREPORTED)
        id = 3145;
    else if (result == SP_OUTOFDISK)
        id = 3147;
    else if (result == SP_OUTOFMEMORY)
        id = 3149;
    if (id != 0)
        platform::messageBox(id, platform::MB_OK | platform::MB_ICONEXCLAMATION);
}
