/*
 * Turns the button settings into a strip of equally wide slots and answers questions about the
 * slot under the pointer. BuildSnapshotButtons starts the strip afresh, so the hot slot is lost
 * and must be found again by a hit test. The hot mode and the tooltip both read the slot at
 * hotIndex, and an index outside the list counts as no slot.
 */
#include "capture/SnapshotButtonStrip.h"

#include "capture/SnapshotButtonImages.h"
#include "capture/SnapshotButtonTable.h"
#include "platform/core/StringTable.h"
#include "settings/SnapshotButtonSettings.h"

#include <QPainter>

namespace {
// An upper bound for the search, not the number of enabled buttons: the hit test isn't given that
// number and relies on the strip's rectangle to end the strip.
constexpr int kMaxSlots = 9;
}

int32_t SnapshotButtonStrip::hotMode() const
{
    return hotIndex >= 0 && size_t(hotIndex) < slotList.size() ? slotList[size_t(hotIndex)].captureMode : 0;
}

void BuildSnapshotButtons(SnapshotButtonStrip& strip, SnapshotButtonImages& images,
                          const SnapshotButtonSettings& settings)
{
    strip.buttonWidth = images.size.cx;
    strip.buttonHeight = images.size.cy;
    strip.slotList.clear();
    strip.stripWidth = 0;
    strip.hotIndex = -1;
    const auto& table = SnapshotButtonTable();
    std::vector<size_t> enabled;
    for (size_t i = 0; i < table.size(); ++i) {
        if (settings.*table[i].setting == 0)
            continue;
        // Table indexes are kept because slots close up over disabled buttons: with rows 0 and 2
        // enabled, row 2 becomes slot 1.
        enabled.push_back(i);
        strip.slotList.push_back(
            {table[i].captureMode, table[i].tooltipId, images.images[i][kStateHover], images.images[i][kStatePressed]});
        strip.stripWidth += strip.buttonWidth;
    }
    // Cleared before the early return so that a strip with no buttons doesn't keep its former
    // picture.
    images.strip = QImage();
    if (strip.stripWidth == 0)
        return;
    images.strip = QImage(strip.stripWidth, strip.buttonHeight, QImage::Format_ARGB32_Premultiplied);
    images.strip.fill(Qt::transparent);
    QPainter painter(&images.strip);
    // Source mode copies the pictures' alpha as it is instead of blending it with the transparent
    // fill.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (size_t slot = 0; slot < enabled.size(); ++slot)
        painter.drawImage(int(slot) * strip.buttonWidth, 0, images.images[enabled[slot]][kStateNormal]);
}

int HitTestSnapshotButton(const platform::Rect& stripRect, int buttonWidth, platform::Point point)
{
    if (!stripRect.contains(point) || buttonWidth <= 0)
        return -1;
    // With left 100 and width 20, x = 145 falls in slot 2, which spans 140 up to but not including
    // 160.
    for (int i = 0; i < kMaxSlots; ++i) {
        const platform::Rect slot{stripRect.left + i * buttonWidth, stripRect.top,
                                  stripRect.left + (i + 1) * buttonWidth, stripRect.bottom};
        if (slot.contains(point))
            return i;
    }
    return -1;
}

QString SnapshotTooltipText(const SnapshotButtonStrip& strip)
{
    if (strip.pressed || strip.hotIndex < 0 || size_t(strip.hotIndex) >= strip.slotList.size())
        return {};
    return platform::LoadString(strip.slotList[size_t(strip.hotIndex)].tooltipId);
}
