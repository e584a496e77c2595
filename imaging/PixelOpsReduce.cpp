/*
 * Lowers the colour depth of images. The three fixed steps go through reduce, which accepts
 * exactly one source depth and leaves the destination alone otherwise; ReduceToSmallestDepth
 * builds a new image instead and reports no progress.
 */
#include "imaging/DibReduction.h"
#include "imaging/PixelOperations.h"
#include "imaging/PixelOpsImage.h"
#include "imaging/XImage.h"

namespace {

template <typename Operation>
void reduce(XImage* dst, const XImage* src, int fromDepth, int nameId, Operation operation)
{
    if (!dst || !src)
        return;
    std::optional<Dib> dib = DibOf(*src);
    if (!dib || dib->depth() != fromDepth)
        return;
    // This must come before TakeResult, which overwrites the copied size, depth and blocks, or
    // clears the blocks on failure.
    dst->CopyInfo(*src);
    if (TakeResult(*dst, operation(*dib, ProgressToMainWindow())) && nameId)
        dst->m_nTitleId = nameId;
}

}  // namespace

void ReduceTo256Colors(XImage* dst, const XImage* src)
{
    reduce(dst, src, 24, IDS_REDUCE_COLORS, ReduceDibTo256Colors);
}

void ReduceTo16Colors(XImage* dst, const XImage* src)
{
    reduce(dst, src, 8, IDS_REDUCE_COLORS, ReduceDibTo16Colors);
}

void ReduceTo2Colors(XImage* dst, const XImage* src)
{
    // A name id of 0 leaves m_nTitleId as CopyInfo left it.
    reduce(dst, src, 4, 0, ReduceDibTo2Colors);
}

std::unique_ptr<XImage> ReduceToSmallestDepth(const XImage* image)
{
    if (!image)
        return nullptr;
    std::optional<Dib> dib = DibOf(*image);
    std::optional<Dib> reduced = dib ? ReduceDibToSmallestDepth(*dib) : std::nullopt;
    if (!reduced)
        return nullptr;
    auto result = std::make_unique<XImage>();
    result->CopyInfo(*image);
    TakeDib(*result, std::move(*reduced));
    return result;
}
