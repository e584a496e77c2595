#pragma once

#include "annotation/CanvasView.h"
#include "annotation/Drawable.h"
#include "annotation/DrawableArray.h"
#include "annotation/DrawingObject.h"
#include "annotation/Outline.h"
#include "platform/framework/Archive.h"

#include <QByteArray>

// An outline whose class allows a fixed range of segment counts, as the
// callout, line and shape outlines do.
class CTestLineOutline : public COutline {
    QV_DECLARE_SERIAL(CTestLineOutline)

public:
    void SetRect(const platform::Rect& r) override { m_rect = r; }
    platform::Rect GetRect() const override { return m_rect; }
    void DragBy(int32_t& dx, int32_t& dy, int) override { m_rect.offset(dx, dy); }
    std::unique_ptr<COutline> Clone() const override;
    SegmentCountRange AllowedSegmentCounts() const override { return {1, 1}; }
    int OnResized() override { return ++resizes; }
    int resizes = 0;
};

class CTestCalloutOutline : public CTestLineOutline {
    QV_DECLARE_SERIAL(CTestCalloutOutline)

public:
    std::unique_ptr<COutline> Clone() const override;
    SegmentCountRange AllowedSegmentCounts() const override { return {10, 10}; }
};

// An annotation that is hit inside its outline's rectangle (code 9).
class CTestShape : public CDrawable {
    QV_DECLARE_SERIAL(CTestShape)

public:
    CTestShape();
    int HitTest(platform::Point pt) const override;
    int Refresh(int32_t, int32_t) override { return 1; }
    std::unique_ptr<CDrawable> Clone() const override;
};

// A vector annotation with a plain drawing-object outline at rect.
class CTestDrawing : public CDrawingObject {
public:
    explicit CTestDrawing(const platform::Rect& rect = {10, 10, 110, 60});
    std::unique_ptr<CDrawable> Clone() const override;
};

// A drawable made at rect with an outline of that rectangle.
std::unique_ptr<CTestShape> MakeShape(const platform::Rect& rect);

class FakeView : public CanvasView {
public:
    float zoom = 1.0f;
    platform::Point origin;
    int layouts = 0;
    float GetZoom() const override { return zoom; }
    platform::Point DocumentToClient(platform::Point pt) const override;
    void RecalcLayout() override { ++layouts; }
};

// Writes the object list at the document version the writer uses.
QByteArray WriteList(CDrawableArray& list);
// Reads an object list written for the given document version.
void ReadList(const QByteArray& bytes, CDrawableArray& list, uint32_t version = 7);
// The cause of the failure reading the list; fails the test when it reads.
platform::ArchiveError::Cause ListReadFailure(const QByteArray& bytes, uint32_t version = 7);

QByteArray LE32(uint32_t v);
QByteArray LE16(uint16_t v);
QByteArray NewClassTag(const char* name);
