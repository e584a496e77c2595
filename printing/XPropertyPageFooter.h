/*
 * Fixes the shared header and footer page to the footer band, leaving all behaviour to the base
 * class.
 */
#pragma once

#include "printing/XPropertyPageHeaderFooter.h"

class XPropertyPageFooter final : public XPropertyPageHeaderFooter {
public:
    XPropertyPageFooter(bool printAll, platform::SettingsStore& store, QWidget* parent = nullptr)
        : XPropertyPageHeaderFooter(Band::Footer, printAll, store, parent)
    {
    }
};
