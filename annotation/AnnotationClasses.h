#pragma once

#include "annotation/DrawableArray.h"

// Registers every serialisable class of the drawing library with the
// archive's class registry; safe to call more than once.
void RegisterAnnotationClasses();

// The editor's clipboard of copied objects; it owns them.
extern CDrawableArray g_ObjectClipboard;
