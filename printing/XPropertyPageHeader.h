/*
 * Fixes the shared header and footer page to the header band, leaving all behaviour to the base
 * class.
 */
#pragma once

#include "printing/XPropertyPageHeaderFooter.h"

class XPropertyPageHeader final : public XPropertyPageHeaderFooter {
public:
    XPropertyPageHeader(bool printAll, platform::SettingsStore& store, QWidget* parent = nullptr)
        : XPropertyPageHeaderFooter(Band::Header, printAll, store, parent)
    {
    }
};
