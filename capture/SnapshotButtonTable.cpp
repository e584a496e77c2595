/*
 * Keeps the fixed table of buttons and paints a button's glyph from its row bytes. Other code
 * pairs its own arrays with this table by index, so the order of the rows matters beyond this
 * table.
 */
#include "capture/SnapshotButtonTable.h"

#include "capture/CaptureMode.h"

const std::array<SnapshotButton, kSnapshotButtonCount>& SnapshotButtonTable()
{
    using S = SnapshotButtonSettings;
    // Built on the first call and shared by reference from then on.
    static const std::array<SnapshotButton, kSnapshotButtonCount> table{{
        {&S::scrButton, CAPTURE_SCREEN_REQUEST, {0x83, 0xBF, 0xBF, 0x83, 0xFB, 0xFB, 0x83}, 7136},
        {&S::wndButton, CAPTURE_WINDOW_REQUEST, {0x6D, 0x6D, 0x6D, 0x6D, 0x6D, 0x6D, 0x83}, 7137},
        {&S::objButton, CAPTURE_OBJECT_REQUEST, {0xC3, 0xBC, 0xBC, 0xBC, 0xBC, 0xBC, 0xC3}, 4},
        {&S::rgnButton, CAPTURE_REGION, {0x83, 0xBB, 0xBB, 0x83, 0xAF, 0xB7, 0xBB}, 7138},
        {&S::freButton, CAPTURE_FREEHAND, {0x83, 0xBF, 0xBF, 0x87, 0xBF, 0xBF, 0xBF}, 7140},
        {&S::docButton, CAPTURE_DOCUMENT, {0x8F, 0xB7, 0xBB, 0xBB, 0xBB, 0xB7, 0x8F}, 7144},
        {&S::actButton, CAPTURE_INTERACTIVE, {0x83, 0xEF, 0xEF, 0xEF, 0xEF, 0xEF, 0x83}, 7147},
    }};
    return table;
}

QImage SnapshotGlyph(int button)
{
    QImage glyph(kSnapshotGlyphSize, kSnapshotGlyphSize, QImage::Format_ARGB32);
    // The index isn't checked: button must be from 0 to kSnapshotButtonCount - 1.
    const std::array<uint8_t, 7>& rows = SnapshotButtonTable()[size_t(button)].rows;
    for (int y = 0; y < kSnapshotGlyphSize; ++y) {
        for (int x = 0; x < kSnapshotGlyphSize; ++x) {
            // The mask moves right with x, from 0x80 at x = 0 to 0x02 at x = 6, so the lowest bit
            // is never tested.
            const bool ink = (rows[size_t(y)] & (0x80 >> x)) == 0;
            glyph.setPixel(x, y, ink ? 0xFF000000u : 0xFFFFFFFFu);
        }
    }
    return glyph;
}
