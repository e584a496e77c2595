#pragma once

#include "annotation/Drawable.h"

#include <QImage>

// A picture layer: 32-bit pixels, rows from the top, blue, green, red and
// alpha in memory order (QImage::Format_ARGB32), width x height of the
// drawable. Its alpha is always 255; CAlphaImage keeps per-pixel alpha.
// Undo states share the pixels with the layer until one of them changes.
// After a change in place, the newest undo state can keep only the pixels
// that changed: such a state is a patch on the pixels of the state above it
// (or of the layer), which is how undo and redo meet them, newest first.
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

    const QImage* BitmapPixels() const override { return m_pixels.isNull() ? nullptr : &m_pixels; }
    const QImage& GetImage() const { return m_pixels; }
    // The pixels for a change in place; the layer is drawn afresh. Undo
    // states that share them keep the pixels as they were.
    QImage& EditPixels();
    // The newest undo state keeps only the rectangle in which the layer's
    // pixels now differ from its own.
    void ShrinkNewestUndoState();
    // An undo state that holds only a changed rectangle.
    bool IsPixelPatch() const { return m_isPatch; }
    const platform::Rect& PatchRect() const { return m_patchRect; }
    PixelHold HeldPixels() const override;

protected:
    // Whether the stored alpha is kept; a plain layer is always opaque.
    virtual bool KeepsAlpha() const { return false; }
    // Makes the layer show these pixels (already width x height ARGB32).
    void AdoptPixels(QImage pixels);

private:
    // The w x h x 4 bytes of the box as a record stores them.
    QByteArray BoxPixels(uint64_t bytes) const;
    // Takes the pixels of a state that leaves its stack; the counterpart
    // is the state just recorded on the other stack for the way back.
    void TakeStatePixels(std::unique_ptr<CDrawable> state, CDrawable* counterpart);
    // Keeps only the rectangle of these pixels.
    void BecomePatch(const QImage& pixels, const platform::Rect& rect);

    QImage m_pixels;
    QImage m_patch;
    bool m_isPatch = false;
    platform::Rect m_patchRect;
};

// Sets the alpha byte of every pixel to 255.
void ForceOpaque(QImage& image);
