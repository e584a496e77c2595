#pragma once

#include "platform/core/MessageService.h"

namespace platform {

// Shows message boxes as modal QMessageBox dialogs over the owner window
// (the active window when the request names none).
class QtMessageService final : public MessageService {
public:
    int show(const MessageRequest& request) override;
};

}  // namespace platform
