#pragma once

#include "annotation/Callout.h"

// The callout classes of each balloon shape. They add nothing to CCallout
// but the outline they make from a style; the geometry lives in the
// outlines. The default constructors (reading, undo states) make none.

class CRectCallout : public CCallout {
    QV_DECLARE_SERIAL(CRectCallout)

public:
    CRectCallout() = default;
    explicit CRectCallout(const DrawingStyle& style);
    std::unique_ptr<CDrawable> Clone() const override;
};

class CRoundedRectCallout : public CRectCallout {
    QV_DECLARE_SERIAL(CRoundedRectCallout)

public:
    CRoundedRectCallout() = default;
    explicit CRoundedRectCallout(const DrawingStyle& style);
    std::unique_ptr<CDrawable> Clone() const override;
};

class COvalCallout : public CCallout {
    QV_DECLARE_SERIAL(COvalCallout)

public:
    COvalCallout() = default;
    explicit COvalCallout(const DrawingStyle& style);
    std::unique_ptr<CDrawable> Clone() const override;
};

class CLeftArrowCallout : public CCallout {
    QV_DECLARE_SERIAL(CLeftArrowCallout)

public:
    CLeftArrowCallout() = default;
    explicit CLeftArrowCallout(const DrawingStyle& style);
    std::unique_ptr<CDrawable> Clone() const override;
};

class CRightArrowCallout : public CCallout {
    QV_DECLARE_SERIAL(CRightArrowCallout)

public:
    CRightArrowCallout() = default;
    explicit CRightArrowCallout(const DrawingStyle& style);
    std::unique_ptr<CDrawable> Clone() const override;
};

class CCloudCallout : public CCallout {
    QV_DECLARE_SERIAL(CCloudCallout)

public:
    CCloudCallout() = default;
    explicit CCloudCallout(const DrawingStyle& style);
    std::unique_ptr<CDrawable> Clone() const override;
};

// A callout whose pointer is a leader line from a side of its text box.
class CLineCallout : public CCallout {
    QV_DECLARE_SERIAL(CLineCallout)

public:
    CLineCallout() = default;
    std::unique_ptr<CDrawable> Clone() const override;

protected:
    explicit CLineCallout(const DrawingStyle& style) : CCallout(style) {}
};

class CLine1Callout : public CLineCallout {
    QV_DECLARE_SERIAL(CLine1Callout)

public:
    CLine1Callout() = default;
    CLine1Callout(int32_t frameStyle, const DrawingStyle& style);
    std::unique_ptr<CDrawable> Clone() const override;
};

class CLine2Callout : public CLineCallout {
    QV_DECLARE_SERIAL(CLine2Callout)

public:
    CLine2Callout() = default;
    CLine2Callout(int32_t frameStyle, int32_t segmentCount, const DrawingStyle& style);
    std::unique_ptr<CDrawable> Clone() const override;
};

// The document's callout factory: 0 rectangle, 1 rounded rectangle, 2 oval,
// 4, 8 and 12 single-leader callouts with a full frame, a side line and no
// frame, 5-7, 9-11 and 13-15 the same frames with leaders of one to three
// segments, 16 and 17 the left and right arrows; any other type a cloud.
std::unique_ptr<CCallout> MakeCallout(int type, const DrawingStyle& style);
