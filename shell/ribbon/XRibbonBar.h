#pragma once

#include "platform/ui/RibbonBar.h"

#include <functional>

// Quorvane's ribbon: after every click on it the frame checks whether the
// user switched category, since the editor's tool follows the category.
class XRibbonBar : public platform::RibbonBar {
    Q_OBJECT
public:
    XRibbonBar(platform::CommandRegistry& registry, std::function<void()> checkCategory, QWidget* parent = nullptr);
};
