#pragma once

#include <cstdint>

struct _XDisplay;

namespace hooks {

// Posts the reports to the target window named in the shared record. X has no
// synchronous send: a report is queued to the server and nobody waits for the
// target, so no program's input ever waits on Quorvane. Reports leave in the
// order they are posted. A missing or vanished target drops them silently.
class ReportPoster {
public:
    explicit ReportPoster(_XDisplay* display);

    void postHotkey(uint32_t wParam, uint32_t lParam);
    void postCapture(uint32_t wParam, uint32_t lParam = 0);
    // Hands everything posted so far to the server.
    void flush();

private:
    void post(unsigned long type, uint32_t wParam, uint32_t lParam);

    _XDisplay* m_display;
    unsigned long m_hotkeyAtom;
    unsigned long m_captureAtom;
};

}  // namespace hooks
