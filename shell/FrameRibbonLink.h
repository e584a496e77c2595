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

    void ApplyRibbonStyle(unsigned commandId) override;
    void SetLineEndStyle(int style) override;
    void SetObjectShadow(bool on) override;
    // The ribbon's current font.
    void ApplyFont() override;
    void SetCalloutTextBold() override;
    void SetCalloutTextItalic() override;
    void SetCalloutTextUnderline() override;
    void AlignCalloutTextLeft() override;
    void AlignCalloutTextCenter() override;
    void AlignCalloutTextRight() override;
    void AlignCalloutTextTop() override;
    void AlignCalloutTextMiddle() override;
    void AlignCalloutTextBottom() override;

private:
    // Runs a view operation when an editor view is shown.
    template <typename Operation>
    void withView(Operation operation) const;

    XMainFrame& m_frame;
};
