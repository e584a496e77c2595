/*
 * Builds the document the benchmarks paint and store: the canvas as item 0, a locked full-size
 * picture, then eight shadowed notes. The list owns them all; canvas and note are plain pointers
 * into it, good only while the list keeps those objects.
 */
#include "bench/ScreenDocumentFixture.h"

#include "annotation/AlphaImage.h"
#include "annotation/AnnotationClasses.h"
#include "annotation/DDBImage.h"

#include <QImage>

#include <memory>
#include <random>
#include <vector>

ScreenDocument::ScreenDocument()
{
    RegisterAnnotationClasses();
    auto c = std::make_unique<CCanvas>();
    c->Create({kWidth, kHeight}, &list);
    canvas = c.get();
    list.Add(std::move(c));

    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    // The fixed seed gives the same noise in every run. Noise fills one tile in seven and deflates
    // badly, while the flat grey around it deflates well.
    std::mt19937 random(7);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            pixels[size_t(y) * kWidth + x] =
                (x / 40 + y / 20) % 7 == 0 ? 0xFF000000u | (random() & 0xFFFFFF) : 0xFFF0F0F0u;
    auto picture = std::make_unique<CAlphaImage>();
    picture->CreateFromPixels(pixels.data(), kWidth, kHeight);
    picture->SetLocked(true);
    list.Add(std::move(picture));

    note = AddShadowedNotes(list);
}

CDrawable* AddShadowedNotes(CDrawableArray& list)
{
    QImage image(200, 80, QImage::Format_ARGB32);
    image.fill(0xFFFFFF80u);
    CDrawable* last = nullptr;
    for (int i = 0; i < 8; ++i) {
        auto layer = std::make_unique<CDDBImage>();
        layer->CreateFromBitmap(image);
        // The notes step down diagonally, from 100, 100 to 1500, 800 for the last.
        layer->MoveToPoint({100 + i * 200, 100 + i * 100});
        layer->SetShadowOn(true);
        last = layer.get();
        list.Add(std::move(layer));
    }
    return last;
}
