#pragma once

#include "annotation/AnnotationDefaults.h"
#include "annotation/DrawableStack.h"
#include "annotation/Outline.h"
#include "annotation/OutlineTracker.h"
#include "platform/core/Geometry.h"
#include "platform/core/LogFont.h"
#include "platform/framework/RuntimeClass.h"

#include <QImage>

#include <memory>

class CImgEditView;
class QPainter;

// Everything that lies on an annotated picture: the canvas, picture layers
// and annotations. A drawable owns its outline, its effect image (itself
// rendered with its shadow, kept between paints) and its undo and redo states.
class CDrawable : public platform::CObject {
    QV_DECLARE_SERIAL(CDrawable)

public:
    CDrawable();
    ~CDrawable() override;
    CDrawable(const CDrawable&) = delete;
    CDrawable& operator=(const CDrawable&) = delete;

    void Serialize(platform::Archive& ar) override;

    // The hit code at a document point; 0 for none.
    virtual int HitTest(platform::Point pt) const = 0;
    virtual int Refresh(int32_t originX, int32_t originY) = 0;
    // Draws into a 32-bit image with the document origin at (x, y).
    virtual void Draw(QImage& target, int32_t x, int32_t y, int flags);
    virtual void DrawOutline(QPainter& painter, int32_t x, int32_t y, float zoom);
    virtual void Undelete(int unused);
    virtual int SetFillColor1(platform::COLORREF color, int unused);
    virtual int SetFillColor2(platform::COLORREF color);
    virtual int SetLineColor(platform::COLORREF color);
    virtual int SetLineWidth(int32_t width);
    virtual int SetTextColor(platform::COLORREF color);
    virtual int SetFont(const platform::LOGFONTW& font, float zoom);
    // Hands the outline to the tracker; without one, or when it cannot
    // start, the outline leaves the tracking state at once.
    virtual void Track(const OutlineTracker& tracker, int32_t x, int32_t y, int hitCode);
    virtual void RecalcBounds(CImgEditView* view);
    virtual platform::Rect GetInvalidRect() const;
    virtual void SetOutlineRect(const platform::Rect& rect);
    virtual platform::Rect GetOutlineRect() const;
    virtual void EndEdit();
    // Places the object's open text editor for the view's canvas origin;
    // only objects with a text editor have anything to place.
    virtual void PositionEditControl(int32_t originX, int32_t originY);
    virtual int IsEditing() const;
    virtual void SetEditing(bool editing);
    virtual void Select(bool selected, int unused);
    virtual int IsInsideRect(const platform::Rect& rect) const;
    void MarkDeleted(bool deleted);
    void SetLocked(bool locked) { locked_ = locked; }
    void DrawHandles(QPainter& painter, platform::COLORREF handleColor, int32_t dx, int32_t dy) const;
    // Restore the newest undo (redo) state; the concrete classes also drop it.
    virtual void Undo();
    virtual void Redo();
    virtual std::unique_ptr<CDrawable> Clone() const = 0;
    void Offset(int32_t dx, int32_t dy);
    void MoveTo(int32_t x, int32_t y);
    platform::Point GetPosition() const { return {x_, y_}; }
    virtual int EqualsState(const CDrawable& state) const;
    virtual platform::Rect GetStateRect(const CDrawable& state) const;

    void PushUndoState();
    void PushRedoState();
    int IsSameAsUndoTop() const;
    void ResetUndo();
    void SetBoxFromRect(const platform::Rect& rect);
    bool IsEffectStale() const { return effectStale_; }
    void SetEffectStale(bool stale) { effectStale_ = stale; }

    // The pixels a bitmap object shows, copied unchanged by Draw; none here.
    virtual const QImage* BitmapPixels() const { return nullptr; }
    // The pixel block a state holds, to weigh undo stacks: states that share
    // one block carry the same key. None here.
    struct PixelHold {
        int64_t key = 0;
        int64_t bytes = 0;
    };
    virtual PixelHold HeldPixels() const { return {}; }

    int32_t GetX() const { return x_; }
    int32_t GetY() const { return y_; }
    int32_t GetWidth() const { return width_; }
    int32_t GetHeight() const { return height_; }
    bool IsSelected() const { return selected_; }
    bool IsDeleted() const { return deleted_; }
    bool IsLocked() const { return locked_; }
    float GetOpacity() const { return opacity_; }
    void SetOpacity(float opacity) { opacity_ = opacity; }
    const ShadowRecord& GetShadow() const { return shadow_; }
    void SetShadow(const ShadowRecord& shadow) { shadow_ = shadow; }
    bool IsShadowOn() const { return shadowOn_; }
    void SetShadowOn(bool on) { shadowOn_ = on; }

    COutline* GetOutline() const { return outline_.get(); }
    void SetOutline(std::unique_ptr<COutline> outline) { outline_ = std::move(outline); }

    QImage& EffectImage() { return effect_; }
    const QImage& EffectImage() const { return effect_; }

    CDrawableStack& UndoStack() { return undo_; }
    CDrawableStack& RedoStack() { return redo_; }
    const CDrawableStack& UndoStack() const { return undo_; }
    const CDrawableStack& RedoStack() const { return redo_; }

protected:
    // The base part of a clone: box, deleted and locked flags, opacity, the
    // shadow and the outline.
    void CloneBaseInto(CDrawable& clone) const;
    void SetBox(int32_t x, int32_t y, int32_t width, int32_t height);

private:
    void RestoreFrom(const CDrawable& state);

    QImage effect_;
    bool effectStale_ = true;
    float opacity_ = 1.0f;
    bool shadowOn_ = false;
    ShadowRecord shadow_;
    int32_t x_ = 0;
    int32_t y_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    bool selected_ = false;
    bool deleted_ = false;
    bool locked_ = false;
    std::unique_ptr<COutline> outline_;
    COutlines trackedOutlines_{nullptr};
    CDrawableStack undo_;
    CDrawableStack redo_;
};

// Copies the whole of source to target at (x, y) unchanged (alpha and all),
// clipped to the target; both images 32-bit.
void CopyPixels(QImage& target, const QImage& source, int32_t x, int32_t y);
