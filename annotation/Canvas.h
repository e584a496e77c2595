#pragma once

#include "annotation/Drawable.h"

#include <QImage>

class CanvasView;
class CDrawableArray;

// Element 0 of every document: the background rectangle with its colour and
// three resize handles. It also composites the whole object list, object by
// object through each object's effect image, which is how the editor paints
// and how a document is flattened.
class CCanvas : public CDrawable {
    QV_DECLARE_SERIAL(CCanvas)

public:
    CCanvas();

    // A canvas of the size at (0, 0) whose outline knows the document's objects.
    int Create(platform::Size size, const CDrawableArray* objects);
    void SetSize(platform::Size size);
    void UpdateHandleRects();
    void Relayout(CanvasView* view);
    void CopyStateFrom(const CCanvas& state);

    // Corner 5, right 4, bottom 6 (each handle covering 5 x 5 screen pixels
    // at the view's zoom), inside the canvas 19, else 0.
    int HitTest(platform::Point pt) const override;
    int Refresh(int32_t originX, int32_t originY) override;
    void RecalcBounds(CImgEditView* view) override;
    platform::Rect GetInvalidRect() const override;
    // Fills (x, y, x + width, y + height) with the background colour.
    void Draw(QImage& target, int32_t x, int32_t y, int flags) override;
    void Serialize(platform::Archive& ar) override;
    void Undo() override;
    void Redo() override;
    std::unique_ptr<CDrawable> Clone() const override;

    void DrawResizeHandles(QPainter& painter, const CanvasView& view) const;

    // Composites the objects above the canvas into band, a 32-bit image in
    // which document point (x, y) lies at (originX + x, originY + y); only
    // the document rows bandTop to bandBottom are filled and blended.
    void RenderObjects(QImage& band, const CDrawableArray& objects, int32_t originX, int32_t originY, int32_t bandTop,
                       int32_t bandBottom) const;
    // Renders into a fresh buffer of width x height and copies it to target at (0, 0).
    void RenderBand(QImage& target, const CDrawableArray& objects, int32_t originX, int32_t originY, int32_t width,
                    int32_t height, int32_t bandTop, int32_t bandBottom) const;
    // The canvas and every object with document point (x, y) at the top-left;
    // a null image when the memory cannot be had.
    QImage RenderToBitmap(const CDrawableArray& objects, int32_t x, int32_t y, int32_t width, int32_t height) const;
    // The pixels RenderToBitmap would give back unchanged for the same
    // arguments: those of a lone opaque picture that covers exactly the
    // rendered area, drawn plainly (no outline, shadow or transparency).
    // Null for any other document; the pixels are read once to tell.
    const QImage* PictureShownAlone(const CDrawableArray& objects, int32_t x, int32_t y, int32_t width,
                                    int32_t height) const;
    // Renders one object with its shadow into its effect image. The image
    // covers what of the object can show on this canvas: the canvas and as
    // much round it as a shadow reaches in from outside.
    void RenderEffectImage(CDrawable& drawable) const;

    platform::COLORREF GetBackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(platform::COLORREF c) { m_backgroundColor = c; }
    platform::COLORREF GetHandleColor() const { return m_handleColor; }
    void SetHandleColor(platform::COLORREF c) { m_handleColor = c; }
    const platform::Rect& GetRightHandle() const { return m_rightHandle; }
    const platform::Rect& GetCornerHandle() const { return m_cornerHandle; }
    const platform::Rect& GetBottomHandle() const { return m_bottomHandle; }
    CanvasView* GetView() const { return m_view; }
    void SetView(CanvasView* view) { m_view = view; }

private:
    void TakeState(std::unique_ptr<CDrawable> state);

    platform::COLORREF m_backgroundColor;
    platform::COLORREF m_handleColor;
    platform::Rect m_rightHandle;
    platform::Rect m_cornerHandle;
    platform::Rect m_bottomHandle;
    CanvasView* m_view = nullptr;  // not owned
};
