#pragma once

#include "platform/framework/PrivateMessage.h"

// The percentage the status bar's progress pane shows for a step:
// (done + 1) * 100 / total, and 100 from 99 on: an operation's last steps
// would otherwise leave "99%" standing. -1 when total is not positive.
int ProgressPercentage(platform::WPARAM done, platform::LPARAM total);
