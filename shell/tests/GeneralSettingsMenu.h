#pragma once

#include <QString>

#include <functional>

class XMainFrame;

// Chooses an item of the ribbon's General settings menu with real clicks, as
// a user does, unfolding the Settings panel first where the frame's width
// folds it into one button. The dialog the item opens is the caller's:
// useDialog is called again and again until it says it is done with it.
// True when it is and no dialog is left open; input that goes astray closes
// the popups and the dialog after a while rather than wait for ever.
bool chooseGeneralSettingsItem(XMainFrame& frame, const QString& item, const std::function<bool()>& useDialog);
