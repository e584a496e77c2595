#pragma once

// What the ribbon asks of the annotation editor: choosing tools and applying
// the chosen styles to the selected objects. The editor's tools fill these
// in; until a view is attached every request is ignored.
class RibbonEditorLink {
public:
    virtual ~RibbonEditorLink() = default;

    // An image is open in the editor: the annotation commands work only then.
    virtual bool HasImage() const { return false; }

    // 0 returns the view to its selection tool.
    virtual void SetTool(int /*tool*/) {}
    virtual void SelectHighlightTool() {}
    virtual void SelectDrawTool() {}
    virtual void SelectCalloutTool() {}
    virtual void SelectLabelTool() {}
    virtual void SelectCropTool() {}
    virtual void SelectBlurTool() {}
    virtual void SelectEraserTool() {}
    virtual void SelectColorCheckerTool() {}
    virtual void CancelInsertTool() {}

    // The style behind a ribbon command id, applied to the selection.
    virtual void ApplyRibbonStyle(unsigned /*commandId*/) {}
    virtual void SetLineEndStyle(int /*style*/) {}
    virtual void SetObjectShadow(bool /*on*/) {}
    virtual void ApplyFont() {}
    virtual void SetCalloutTextBold() {}
    virtual void SetCalloutTextItalic() {}
    virtual void SetCalloutTextUnderline() {}
    virtual void AlignCalloutTextLeft() {}
    virtual void AlignCalloutTextCenter() {}
    virtual void AlignCalloutTextRight() {}
    virtual void AlignCalloutTextTop() {}
    virtual void AlignCalloutTextMiddle() {}
    virtual void AlignCalloutTextBottom() {}
};
