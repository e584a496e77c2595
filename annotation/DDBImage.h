#pragma once

#include "annotation/Drawable.h"

#include <QImage>

// A picture layer: 32-bit pixels, rows from the top, blue, green, red and
// alpha in memory order (QImage::Format_ARGB32), width x height of the
// drawable. Its alpha is always 255; CAlphaImage keeps per-pixel alpha.
// Undo states share the pixels with the layer until one of them changes.
class CDDBImage : public CDrawable {
    QV_DECLARE_SERIAL(CDDBImage)

public:
    // Takes the picture with alpha 255 everywhere; 0 for an empty picture.
    virtual int CreateFromBitmap(const QImage& bitmap);
    // Places the layer's top-left corner at the point.
    virtual void MoveToPoint(platform::Point pt);

    // 11 on the box, right and bottom edges included.
    int HitTest(platform::Point pt) const override;
    int Refresh(int32_t originX, int32_t originY) override;
    void Serialize(platform::Archive& ar) override;
    void Undo() override;
    void Redo() override;
    std::unique_ptr<CDrawable> Clone() const override;

    const QImage* BitmapPixels() const override { return pixels_.isNull() ? nullptr : &pixels_; }
    const QImage& GetImage() const { return pixels_; }

protected:
    // Whether the stored alpha is kept; a plain layer is always opaque.
    virtual bool KeepsAlpha() const { return false; }
    // Makes the layer show these pixels (already width x height ARGB32).
    void AdoptPixels(QImage pixels);

private:
    // The w x h x 4 bytes of the box as a record stores them.
    QByteArray BoxPixels(uint64_t bytes) const;
    void TakeStatePixels(std::unique_ptr<CDrawable> state);

    QImage pixels_;
};

// Sets the alpha byte of every pixel to 255.
void ForceOpaque(QImage& image);
