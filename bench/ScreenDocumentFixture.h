#pragma once

#include "annotation/AlphaImage.h"
#include "annotation/AnnotationClasses.h"
#include "annotation/Canvas.h"
#include "annotation/DDBImage.h"
#include "annotation/DrawableArray.h"

#include <QImage>

#include <memory>
#include <random>
#include <vector>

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

    ScreenDocument()
    {
        RegisterAnnotationClasses();
        auto c = std::make_unique<CCanvas>();
        c->Create({kWidth, kHeight}, &list);
        canvas = c.get();
        list.Add(std::move(c));

        std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
        std::mt19937 random(7);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                pixels[size_t(y) * kWidth + x] =
                    (x / 40 + y / 20) % 7 == 0 ? 0xFF000000u | (random() & 0xFFFFFF) : 0xFFF0F0F0u;
        auto picture = std::make_unique<CAlphaImage>();
        picture->CreateFromPixels(pixels.data(), kWidth, kHeight);
        picture->SetLocked(true);
        list.Add(std::move(picture));

        QImage image(200, 80, QImage::Format_ARGB32);
        image.fill(0xFFFFFF80u);
        for (int i = 0; i < 8; ++i) {
            auto layer = std::make_unique<CDDBImage>();
            layer->CreateFromBitmap(image);
            layer->MoveToPoint({100 + i * 200, 100 + i * 100});
            layer->SetShadowOn(true);
            note = layer.get();
            list.Add(std::move(layer));
        }
    }
};
