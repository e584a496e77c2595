#pragma once

#include <QString>

// Empties the program's temporary folder and removes it. A ".FCS" file that
// cannot be deleted keeps the folder (false), with everything else deleted;
// other files that cannot be deleted are skipped and the folder then stays
// because it is not empty. True when the folder was emptied and its removal
// tried, or when nothing could be listed.
bool DeleteTempFolder(const QString& folder);
