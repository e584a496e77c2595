#pragma once

#include "shell/ribbon/RibbonEditorLink.h"

class XMainFrame;

// The ribbon's requests carried to the editor view in the main frame.
class FrameRibbonLink : public RibbonEditorLink {
public:
    explicit FrameRibbonLink(XMainFrame& frame) : m_frame(frame) {}

    bool HasImage() const override;
    void SetTool(int tool) override;
    void SelectHighlightTool() override;
    void SelectDrawTool() override;
    void SelectCalloutTool() override;
    void SelectLabelTool() override;
    void SelectCropTool() override;
    void SelectBlurTool() override;
    void SelectEraserTool() override;
    void SelectColorCheckerTool() override;
    void CancelInsertTool() override;

private:
    XMainFrame& m_frame;
};
