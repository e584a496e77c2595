#include "settings/MyWorkOptions.h"

#include "platform/settings/SettingsStore.h"

MyWorkOptions g_MyWorkOptions;

void MyWorkOptions::load(const platform::SettingsStore& s)
{
    autoSaveCapture = s.readInt("RunState", "AutoSaveCapture", 1);
    autoSavePaste = s.readInt("RunState", "AutoSavePaste", 1);
    autoSaveOpen = s.readInt("RunState", "AutoSaveOpen", 0);
    autoSaveChanges = s.readInt("RunState", "AutoSaveChanges", 1);
    confirmDelete = s.readInt("RunState", "ConfirmDelete", 1);
    moveChangeToTop = s.readInt("RunState", "MoveChangeToTop", 1);
    showImageIndex = s.readInt("RunState", "ShowImageIndex", 1);
    displayWarning = s.readInt("RunState", "DisplayWarning", 1);
    warningPoint = s.readInt("RunState", "WarningPoint", 500);
    imageHeight = s.readInt("RunState", "ImageHeight", 100);
    if (imageHeight < 70 || imageHeight > 180)
        imageHeight = 100;
    imageAlign = s.readInt("RunState", "ImageAlign", 0);
    exitOption = s.readIntInRange("RunState", "ExitOption", 0, 0, 2);
    gradient = s.readInt("RunState", "Gradient", 1);
    customizeHeader = s.readInt("RunState", "CustomizeHeader", 0);
    activeColor = platform::COLORREF(s.readInt("RunState", "ActiveColor", 255));
    headerColor1 = platform::COLORREF(s.readInt("RunState", "HeaderColor1", 0xFFFFFF));
    headerColor2 = platform::COLORREF(s.readInt("RunState", "HeaderColor2", 0xFFFFFF));
    textColor = platform::COLORREF(s.readInt("RunState", "TextColor", 0));
}

void MyWorkOptions::save(platform::SettingsStore& s) const
{
    s.writeInt("RunState", "AutoSaveCapture", autoSaveCapture);
    s.writeInt("RunState", "AutoSavePaste", autoSavePaste);
    s.writeInt("RunState", "AutoSaveOpen", autoSaveOpen);
    s.writeInt("RunState", "AutoSaveChanges", autoSaveChanges);
    s.writeInt("RunState", "ConfirmDelete", confirmDelete);
    s.writeInt("RunState", "MoveChangeToTop", moveChangeToTop);
    s.writeInt("RunState", "ShowImageIndex", showImageIndex);
    s.writeInt("RunState", "DisplayWarning", displayWarning);
    s.writeInt("RunState", "WarningPoint", warningPoint);
    s.writeInt("RunState", "ImageHeight", imageHeight);
    s.writeInt("RunState", "ImageAlign", imageAlign);
    s.writeInt("RunState", "ExitOption", exitOption);
    s.writeInt("RunState", "Gradient", gradient);
    s.writeInt("RunState", "CustomizeHeader", customizeHeader);
    s.writeInt("RunState", "ActiveColor", int32_t(activeColor));
    s.writeInt("RunState", "HeaderColor1", int32_t(headerColor1));
    s.writeInt("RunState", "HeaderColor2", int32_t(headerColor2));
    s.writeInt("RunState", "TextColor", int32_t(textColor));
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
    return store.readString("RunState", "MyWorkFolder");
}

void SaveMyWorkFolder(platform::SettingsStore& store, const QString& folder)
{
    store.writeString("RunState", "MyWorkFolder", folder);
    store.sync();
}
