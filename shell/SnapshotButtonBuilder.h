#pragma once

#include "platform/core/Wire.h"

// Makes the snapshot buttons' images and builds the buttons, after their
// settings were read and after the desktop's colours changed. Not there:
// no buttons are built.
class SnapshotButtonBuilder {
public:
    virtual ~SnapshotButtonBuilder() = default;
    virtual void BuildSnapshotButtons() = 0;
};

extern platform::Wire<SnapshotButtonBuilder> g_SnapshotButtonBuilder;
