/*
 * Answers view queries with constants, zoom 1 and scroll origin {0, 0}, so document and client
 * coordinates are the same, and ignores every notification.
 */
#pragma once

#include "annotation/DocumentLinks.h"

// A view that draws nothing, for documents driven without a window.
class QuietView : public DocumentView {
public:
    float GetZoom() const override { return 1.0f; }
    platform::Point DocumentToClient(platform::Point pt) const override { return pt; }
    void RecalcLayout() override {}
    void InitForNewImage() override {}
    void ResetView() override {}
    void SetBufferDirty() override {}
    void SelectNewObject(CDrawable*) override {}
    void ClearSelection() override {}
    void EndTextEditing() override {}
    void PostRefreshObjects() override {}
    platform::Point GetScrollOrigin() const override { return {0, 0}; }
    // The new origin is dropped, so GetScrollOrigin still returns {0, 0} afterwards.
    void SetScrollOrigin(platform::Point) override {}
};
