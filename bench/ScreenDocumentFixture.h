#pragma once

#include "annotation/Canvas.h"
#include "annotation/Drawable.h"
#include "annotation/DrawableArray.h"

// An editor document as a capture leaves it: a full-HD canvas, a locked
// picture with screen-like content, and a few note-sized layers with shadows
// standing in for annotations.
struct ScreenDocument {
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;

    CDrawableArray list;
    CCanvas* canvas = nullptr;
    // The last layer, for edits.
    CDrawable* note = nullptr;

    ScreenDocument();
};

// Adds the eight note-sized layers with shadows, spread over a full-HD
// picture; gives the last one.
CDrawable* AddShadowedNotes(CDrawableArray& list);
