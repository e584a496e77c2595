/*
 * Ties the frame's callback to the bar's left-button release signal for as long as the bar lives.
 */
#include "shell/ribbon/XRibbonBar.h"

XRibbonBar::XRibbonBar(platform::CommandRegistry& registry, std::function<void()> checkCategory, QWidget* parent)
    : RibbonBar(registry, parent)
{
    setObjectName(QStringLiteral("XRibbonBar"));
    connect(this, &RibbonBar::leftButtonReleased, this, std::move(checkCategory));
}
