/*
 * Builds the callout for a numeric balloon type. MakeCallout picks a class, whose style
 * constructor creates the matching outline, has StyledOutline apply colours and line width, and
 * hands it over with SetOutline. The shapes therefore differ in the outline type named here, and
 * the leader callouts also in the frame style and segment count they pass on. Clone is overridden
 * in each class so that CloneAs gets that class and not its base.
 */
#include "annotation/CalloutShapes.h"

#include "annotation/ArrowCalloutOutline.h"
#include "annotation/CloudCalloutOutline.h"
#include "annotation/LineCalloutOutline.h"
#include "annotation/OvalCalloutOutline.h"
#include "annotation/RoundedCalloutOutline.h"

QV_IMPLEMENT_SERIAL(CRectCallout, CCallout, 1)
QV_IMPLEMENT_SERIAL(CRoundedRectCallout, CRectCallout, 1)
QV_IMPLEMENT_SERIAL(COvalCallout, CCallout, 1)
QV_IMPLEMENT_SERIAL(CLeftArrowCallout, CCallout, 1)
QV_IMPLEMENT_SERIAL(CRightArrowCallout, CCallout, 1)
QV_IMPLEMENT_SERIAL(CCloudCallout, CCallout, 1)
QV_IMPLEMENT_SERIAL(CLineCallout, CCallout, 1)
QV_IMPLEMENT_SERIAL(CLine1Callout, CLineCallout, 1)
QV_IMPLEMENT_SERIAL(CLine2Callout, CLineCallout, 1)

namespace {

// Works on the concrete outline type and converts the pointer to COutline on return. The lineEnds
// test is an ordinary run-time if, so SetLineEndStyle has to compile for every Outline used here,
// even where the flag is false.
template <class Outline>
std::unique_ptr<COutline> StyledOutline(std::unique_ptr<Outline> outline, const DrawingStyle& style, bool lineEnds)
{
    outline->SetFillColor1(style.fillColor1);
    outline->SetFillColor2(style.fillColor2);
    outline->SetLineColor(style.lineColor);
    outline->SetLineWidth(style.lineWidth);
    if (lineEnds)
        outline->SetLineEndStyle(style.lineEndStyle);
    return outline;
}

// For outlines made without constructor arguments, which get no line-end style. The leader
// callouts construct their outline themselves and call the overload above.
template <class Outline>
std::unique_ptr<COutline> StyledOutline(const DrawingStyle& style)
{
    return StyledOutline(std::make_unique<Outline>(), style, false);
}

}  // namespace

std::unique_ptr<CDrawable> CRectCallout::Clone() const
{
    return CloneAs<CRectCallout>();
}

std::unique_ptr<CDrawable> CRoundedRectCallout::Clone() const
{
    return CloneAs<CRoundedRectCallout>();
}

std::unique_ptr<CDrawable> COvalCallout::Clone() const
{
    return CloneAs<COvalCallout>();
}

std::unique_ptr<CDrawable> CLeftArrowCallout::Clone() const
{
    return CloneAs<CLeftArrowCallout>();
}

std::unique_ptr<CDrawable> CRightArrowCallout::Clone() const
{
    return CloneAs<CRightArrowCallout>();
}

std::unique_ptr<CDrawable> CCloudCallout::Clone() const
{
    return CloneAs<CCloudCallout>();
}

std::unique_ptr<CDrawable> CLineCallout::Clone() const
{
    return CloneAs<CLineCallout>();
}

std::unique_ptr<CDrawable> CLine1Callout::Clone() const
{
    return CloneAs<CLine1Callout>();
}

std::unique_ptr<CDrawable> CLine2Callout::Clone() const
{
    return CloneAs<CLine2Callout>();
}

CRectCallout::CRectCallout(const DrawingStyle& style) : CCallout(style)
{
    SetOutline(StyledOutline<CRectCalloutOutline>(style));
}

CRoundedRectCallout::CRoundedRectCallout(const DrawingStyle& style) : CRectCallout(style)
{
    // The CRectCallout constructor has already set a rectangular outline by now; this later call
    // puts the rounded one in its place.
    SetOutline(StyledOutline<CRoundedCalloutOutline>(style));
}

COvalCallout::COvalCallout(const DrawingStyle& style) : CCallout(style)
{
    SetOutline(StyledOutline<COvalCalloutOutline>(style));
}

CLeftArrowCallout::CLeftArrowCallout(const DrawingStyle& style) : CCallout(style)
{
    SetOutline(StyledOutline<CLeftArrowCalloutOutline>(style));
}

CRightArrowCallout::CRightArrowCallout(const DrawingStyle& style) : CCallout(style)
{
    SetOutline(StyledOutline<CRightArrowCalloutOutline>(style));
}

CCloudCallout::CCloudCallout(const DrawingStyle& style) : CCallout(style)
{
    SetOutline(StyledOutline<CCloudCalloutOutline>(style));
}

CLine1Callout::CLine1Callout(int32_t frameStyle, const DrawingStyle& style) : CLineCallout(style)
{
    SetOutline(StyledOutline(std::make_unique<CLine1CalloutOutline>(frameStyle), style, true));
}

CLine2Callout::CLine2Callout(int32_t frameStyle, int32_t segmentCount, const DrawingStyle& style) : CLineCallout(style)
{
    SetOutline(StyledOutline(std::make_unique<CLine2CalloutOutline>(frameStyle, segmentCount), style, true));
}

std::unique_ptr<CCallout> MakeCallout(int type, const DrawingStyle& style)
{
    using Frame = CLineCalloutOutline::FrameStyle;
    switch (type) {
    case 0:
        return std::make_unique<CRectCallout>(style);
    case 1:
        return std::make_unique<CRoundedRectCallout>(style);
    case 2:
        return std::make_unique<COvalCallout>(style);
    // Types 4 to 15 form three groups of four, starting at 4, 8 and 12, one for each frame style.
    // The first type of a group is the CLine1Callout.
    case 4:
        return std::make_unique<CLine1Callout>(Frame::FullFrame, style);
    case 8:
        return std::make_unique<CLine1Callout>(Frame::SideLine, style);
    case 12:
        return std::make_unique<CLine1Callout>(Frame::NoFrame, style);
    case 5:
    case 6:
    case 7:
        // The offset within the group is the segment count: type 6 gives 6 - 4 = 2 segments, and
        // types 10 and 14 also give 2, with their own frames.
        return std::make_unique<CLine2Callout>(Frame::FullFrame, type - 4, style);
    case 9:
    case 10:
    case 11:
        return std::make_unique<CLine2Callout>(Frame::SideLine, type - 8, style);
    case 13:
    case 14:
    case 15:
        return std::make_unique<CLine2Callout>(Frame::NoFrame, type - 12, style);
    case 16:
        return std::make_unique<CLeftArrowCallout>(style);
    case 17:
        return std::make_unique<CRightArrowCallout>(style);
    // Type 3, the one gap between 0 and 17, ends here too, as do negative and larger values, so an
    // unknown type still yields a callout and not null.
    default:
        return std::make_unique<CCloudCallout>(style);
    }
}
