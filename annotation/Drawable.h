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
    void SetLocked(bool locked) { m_locked = locked; }
    void DrawHandles(QPainter& painter, platform::COLORREF handleColor, int32_t dx, int32_t dy) const;
    // Restore the newest undo (redo) state; the concrete classes also drop it.
    virtual void Undo();
    virtual void Redo();
    virtual std::unique_ptr<CDrawable> Clone() const = 0;
    void Offset(int32_t dx, int32_t dy);
    void MoveTo(int32_t x, int32_t y);
    platform::Point GetPosition() const { return {m_x, m_y}; }
    virtual int EqualsState(const CDrawable& state) const;
    virtual platform::Rect GetStateRect(const CDrawable& state) const;

    void PushUndoState();
    void PushRedoState();
    int IsSameAsUndoTop() const;
    void ResetUndo();
    void SetBoxFromRect(const platform::Rect& rect);
    bool IsEffectStale() const { return m_effectStale; }
    void SetEffectStale(bool stale) { m_effectStale = stale; }

    // The pixels a bitmap object shows, copied unchanged by Draw; none here.
    virtual const QImage* BitmapPixels() const { return nullptr; }
    // The pixel block a state holds, to weigh undo stacks: states that share
    // one block carry the same key. None here.
    struct PixelHold {
        int64_t key = 0;
        int64_t bytes = 0;
    };
    virtual PixelHold HeldPixels() const { return {}; }

    int32_t GetX() const { return m_x; }
    int32_t GetY() const { return m_y; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    bool IsSelected() const { return m_selected; }
    bool IsDeleted() const { return m_deleted; }
    bool IsLocked() const { return m_locked; }
    float GetOpacity() const { return m_opacity; }
    void SetOpacity(float opacity) { m_opacity = opacity; }
    const ShadowRecord& GetShadow() const { return m_shadow; }
    void SetShadow(const ShadowRecord& shadow) { m_shadow = shadow; }
    bool IsShadowOn() const { return m_shadowOn; }
    void SetShadowOn(bool on) { m_shadowOn = on; }

    COutline* GetOutline() const { return m_outline.get(); }
    void SetOutline(std::unique_ptr<COutline> outline) { m_outline = std::move(outline); }

    QImage& EffectImage() { return m_effect; }
    const QImage& EffectImage() const { return m_effect; }

    CDrawableStack& UndoStack() { return m_undo; }
    CDrawableStack& RedoStack() { return m_redo; }
    const CDrawableStack& UndoStack() const { return m_undo; }
    const CDrawableStack& RedoStack() const { return m_redo; }

protected:
    // The base part of a clone: box, deleted and locked flags, opacity, the
    // shadow and the outline.
    void CloneBaseInto(CDrawable& clone) const;
    void SetBox(int32_t x, int32_t y, int32_t width, int32_t height);

private:
    void RestoreFrom(const CDrawable& state);

    QImage m_effect;
    bool m_effectStale = true;
    float m_opacity = 1.0f;
    bool m_shadowOn = false;
    ShadowRecord m_shadow;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    bool m_selected = false;
    bool m_deleted = false;
    bool m_locked = false;
    std::unique_ptr<COutline> m_outline;
    COutlines m_trackedOutlines{nullptr};
    CDrawableStack m_undo;
    CDrawableStack m_redo;
};

// Copies the whole of source to target at (x, y) unchanged (alpha and all),
// clipped to the target; both images 32-bit.
void CopyPixels(QImage& target, const QImage& source, int32_t x, int32_t y);
