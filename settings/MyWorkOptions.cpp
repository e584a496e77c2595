/*
 * Keeps the My Work options in a global struct and moves them to and from the store through one
 * table. The folder of the My Work store shares the group but has its own table and functions, so
 * saving the options never touches it. The free Save functions sync the store after writing, while
 * the member save only writes.
 */
#include "settings/MyWorkOptions.h"

#include "settings/SettingsGroups.h"
#include "settings/SettingsTable.h"

MyWorkOptions g_MyWorkOptions;

namespace {

using Table = SettingsTable<MyWorkOptions>;

const Table& table()
{
    // ExitOption alone has a range. ImageHeight has none on purpose: load must see the raw stored
    // value to tell a bad one from a good one.
    static const auto t = Table(groups::kRunState)
                              .integer("AutoSaveCapture", &MyWorkOptions::autoSaveCapture)
                              .integer("AutoSavePaste", &MyWorkOptions::autoSavePaste)
                              .integer("AutoSaveOpen", &MyWorkOptions::autoSaveOpen)
                              .integer("AutoSaveChanges", &MyWorkOptions::autoSaveChanges)
                              .integer("ConfirmDelete", &MyWorkOptions::confirmDelete)
                              .integer("MoveChangeToTop", &MyWorkOptions::moveChangeToTop)
                              .integer("ShowImageIndex", &MyWorkOptions::showImageIndex)
                              .integer("DisplayWarning", &MyWorkOptions::displayWarning)
                              .integer("WarningPoint", &MyWorkOptions::warningPoint)
                              .integer("ImageHeight", &MyWorkOptions::imageHeight)
                              .integer("ImageAlign", &MyWorkOptions::imageAlign)
                              .integer("ExitOption", &MyWorkOptions::exitOption, 0, 2)
                              .integer("Gradient", &MyWorkOptions::gradient)
                              .integer("CustomizeHeader", &MyWorkOptions::customizeHeader)
                              .integer("ActiveColor", &MyWorkOptions::activeColor)
                              .integer("HeaderColor1", &MyWorkOptions::headerColor1)
                              .integer("HeaderColor2", &MyWorkOptions::headerColor2)
                              .integer("TextColor", &MyWorkOptions::textColor);
    return t;
}

// The store's folder is loaded and saved on its own, apart from the options.
const SettingsTable<QString>& folderTable()
{
    // The record here is the string itself, not a field of a struct. The group comes from the
    // options' table, so both stay in the same one.
    static const auto t = SettingsTable<QString>(table().group()).text("MyWorkFolder", kWholeRecord);
    return t;
}

}  // namespace

// A stored height of 70 or 180 is kept, while 69 or 181 becomes the default 100.
void MyWorkOptions::load(const platform::SettingsStore& s)
{
    table().load(s, *this);
    // Outside the rows the list can show, the height is not brought to the
    // nearer bound but starts over.
    if (imageHeight < 70 || imageHeight > 180)
        imageHeight = MyWorkOptions().imageHeight;
}

// Without a sync, so that SaveCaptureSettings can write this along with other settings and sync
// once.
void MyWorkOptions::save(platform::SettingsStore& s) const
{
    table().save(s, *this);
}

void LoadMyWorkOptions(const platform::SettingsStore& store)
{
    g_MyWorkOptions.load(store);
}

void SaveMyWorkOptions(platform::SettingsStore& store)
{
    g_MyWorkOptions.save(store);
    store.sync();
}

QString LoadMyWorkFolder(const platform::SettingsStore& store)
{
    QString folder;
    folderTable().load(store, folder);
    return folder;
}

// Tells a folder that was never stored from one stored as empty, which LoadMyWorkFolder returns
// alike. The full reset relies on this to write back only a folder that was there.
bool HasMyWorkFolder(const platform::SettingsStore& store)
{
    return folderTable().isStored(store);
}

void SaveMyWorkFolder(platform::SettingsStore& store, const QString& folder)
{
    folderTable().save(store, folder);
    store.sync();
}
