/*
 * Loads and saves the snapshot buttons' group through two tables over one record, so the button
 * size can be written back without touching the other values. A load fills the record from the
 * store, settles a size that was never chosen, and then switches the buttons on. A save through
 * the free function writes both tables and then syncs the store.
 */
#include "settings/SnapshotButtonSettings.h"

#include "settings/SettingsGroups.h"
#include "settings/SettingsTable.h"

SnapshotButtonSettings g_SnapshotButtonSettings;
bool g_SnapshotButtonsOn = false;

namespace {

using Table = SettingsTable<SnapshotButtonSettings>;

// The size alone is written back when the load settles it.
const Table& sizeTable()
{
    // With nothing stored this reads as 99, the member's initialiser, which is how load()
    // recognises a size never chosen.
    static const auto t = Table(groups::kSnapshot).integer("ButtonSize", &SnapshotButtonSettings::buttonSize);
    return t;
}

const Table& table()
{
    // Built once, on first use. Only the margin has a narrower range: a stored 500 loads as 300.
    static const auto t = Table(sizeTable().group())
                              .integer("ScrButton", &SnapshotButtonSettings::scrButton)
                              .integer("WndButton", &SnapshotButtonSettings::wndButton)
                              .integer("RgnButton", &SnapshotButtonSettings::rgnButton)
                              .integer("FreButton", &SnapshotButtonSettings::freButton)
                              .integer("DocButton", &SnapshotButtonSettings::docButton)
                              .integer("ActButton", &SnapshotButtonSettings::actButton)
                              .integer("ObjButton", &SnapshotButtonSettings::objButton)
                              .integer("HideSnapshotButtons", &SnapshotButtonSettings::hideSnapshotButtons)
                              .integer("ShowNonStandard", &SnapshotButtonSettings::showNonStandard)
                              .integer("ButtonMargin", &SnapshotButtonSettings::buttonMargin, 0, 300)
                              .integer("ButtonColor", &SnapshotButtonSettings::buttonColor);
    return t;
}

}  // namespace

void SnapshotButtonSettings::load(platform::SettingsStore& s, int32_t captionButtonWidth)
{
    // Defaults come from a newly built record, not from this one, so a reload also resets members
    // whose values are gone from the store.
    table().load(s, *this);
    sizeTable().load(s, *this);
    if (buttonSize == kSizeNotChosen) {
        // A width of 37 gives size 1, 36 gives 0. Once written back, the choice holds even if the
        // caption width later changes.
        buttonSize = captionButtonWidth >= 37 ? 1 : 0;
        sizeTable().save(s, *this);
        s.sync();
    }
}

void SnapshotButtonSettings::save(platform::SettingsStore& s) const
{
    table().save(s, *this);
    sizeTable().save(s, *this);
}
void LoadSnapshotButtonSettings(platform::SettingsStore& store, int32_t captionButtonWidth)
{
    g_SnapshotButtonSettings.load(store, captionButtonWidth);
    g_SnapshotButtonsOn = true;
}

void SaveSnapshotButtonSettings(platform::SettingsStore& store)
{
    g_SnapshotButtonSettings.save(store);
    store.sync();
}
