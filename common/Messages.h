#pragma once

#include <QString>

#include <cstdint>

// Shows the string with "%1" replaced by text, with an OK button.
void ShowFormattedMessage(uint32_t id, const QString& text);

// Shows the string (with "%1" replaced by text) and below it the system's
// reason for the failure it reports, with an OK button; the message keeps
// its id.
void ShowMessageWithReason(uint32_t id, const QString& text, const QString& reason);

// Asks whether the existing file at the path may be replaced; IDYES or IDNO.
int ConfirmReplaceFile(const QString& path);

// Handles every event waiting for the calling thread and returns when none
// is left, so long loops on the GUI thread keep the program responsive.
void PumpMessages();
