#include "shell/ribbon/MainFrameRibbon.h"

#include "shell/ribbon/AnnotationToolRules.h"
#include "shell/ribbon/RibbonEditorLink.h"
#include "shell/ribbon/XRibbonPaletteButton.h"

#include "annotation/ToolObjects.h"
#include "platform/framework/CommandRegistry.h"
#include "platform/ui/RibbonColorButton.h"
#include "settings/AnnotationToolState.h"

namespace {

constexpr int CropTool = 4;
constexpr int EraserTool = 6;

struct GalleryToolCommand {
    uint id;
    int tool;
    uint gallery;
};
constexpr GalleryToolCommand GalleryTools[] = {
    {32587, 0, 2380}, {32829, 1, 2381}, {32780, 2, 2393}, {32841, 3, 2401}};
constexpr std::pair<uint, int> AreaTools[] = {{32586, 4}, {32588, 5}, {32910, 6}, {32889, 7}};

}  // namespace

void MainFrameRibbon::enableWithImage(platform::CommandUpdate& update) const { update.enable(m_editor.HasImage()); }

int MainFrameRibbon::selectedItem(uint galleryId) const
{
    const XRibbonPaletteButton* shown = gallery(galleryId);
    return shown ? shown->selectedItem() : -1;
}

platform::COLORREF MainFrameRibbon::chosenColor(uint colorButtonId) const
{
    const platform::RibbonColorButton* button = colorButton(colorButtonId);
    return button ? button->effectiveColor() : 0;
}

void MainFrameRibbon::galleryTool(int tool, uint galleryId)
{
    if (m_state.ribbonTool != tool) {
        m_state.ribbonTool = tool;
        insertToolPanel(tool);
        m_registry.execute(galleryId);
        return;
    }
    m_editor.SetTool(0);
    m_state.ribbonTool = -1;
    setToolGalleryColumns(1);
}

void MainFrameRibbon::selectAreaTool(int tool)
{
    switch (tool) {
    case 4:
        m_editor.SelectCropTool();
        break;
    case 5:
        m_editor.SelectBlurTool();
        break;
    case 6:
        m_editor.SelectEraserTool();
        break;
    default:
        m_editor.SelectColorCheckerTool();
        break;
    }
}

void MainFrameRibbon::areaTool(int tool)
{
    if (m_state.ribbonTool != tool) {
        setToolGalleryColumns(1);
        m_state.ribbonTool = tool;
        selectAreaTool(tool);
        return;
    }
    m_editor.SetTool(0);
    m_state.ribbonTool = -1;
}

void MainFrameRibbon::registerToolCommands()
{
    for (const GalleryToolCommand& command : GalleryTools) {
        m_registry.add(command.id, [this, command] { galleryTool(command.tool, command.gallery); },
                       [this, command](platform::CommandUpdate& u) {
                           enableWithImage(u);
                           u.setCheck(m_editor.HasImage() && m_state.ribbonTool == command.tool);
                       });
    }
    for (const auto& [id, tool] : AreaTools) {
        m_registry.add(id, [this, tool = tool] { areaTool(tool); }, [this, tool = tool](platform::CommandUpdate& u) {
            enableWithImage(u);
            const bool neverChecked = tool == CropTool || tool == EraserTool;
            u.setCheck(!neverChecked && m_editor.HasImage() && m_state.ribbonTool == tool);
        });
    }

    const auto galleryUpdate = [this](int tool) {
        return [this, tool](platform::CommandUpdate& u) { u.enable(m_editor.HasImage() && m_state.ribbonTool == tool); };
    };
    m_registry.add(2380, [this] {
        m_state.highlightNumber = selectedItem(2380);
        m_highlightColor = HighlightColorOf(m_state.highlightNumber);
        if (m_editor.HasImage())
            m_editor.SelectHighlightTool();
    }, galleryUpdate(0));
    m_registry.add(2381, [this] {
        ChooseDrawStyle(m_state, selectedItem(2381));
        m_editor.SelectDrawTool();
    }, galleryUpdate(1));
    m_registry.add(2393, [this] {
        m_state.calloutStyle = selectedItem(2393);
        m_editor.SelectCalloutTool();
    }, galleryUpdate(2));
    m_registry.add(2401, [this] {
        m_state.labelStyle = selectedItem(2401);
        ChooseLabelStamp(LabelStyleOf(m_state.labelStyle));
        m_editor.SelectLabelTool();
    }, galleryUpdate(3));
}

void MainFrameRibbon::registerStyleCommands()
{
    const auto withImage = [this](platform::CommandUpdate& u) { enableWithImage(u); };
    for (const auto& [id, field] : {std::pair{2383u, &AnnotationToolState::drawLineWidth},
                                    std::pair{2391u, &AnnotationToolState::calloutLineWidth},
                                    std::pair{2403u, &AnnotationToolState::labelLineWidth}}) {
        m_registry.add(id, [this, id = id, field = field] {
            m_state.*field = selectedItem(id);
            redrawStylePictures();
            m_editor.ApplyRibbonStyle(id);
        }, withImage);
    }
    m_registry.add(2392, [this] {
        m_state.calloutTailStyle = selectedItem(2392);
        redrawStylePictures();
        m_editor.SetLineEndStyle(m_state.calloutTailStyle + 1);
    }, withImage);

    struct ColorCommand {
        uint id;
        platform::COLORREF AnnotationToolState::*field;
        uint applied;
    };
    for (const ColorCommand& c : {ColorCommand{2382, &AnnotationToolState::drawLineColor, 2382},
                                  ColorCommand{2390, &AnnotationToolState::calloutLineColor, 32784},
                                  ColorCommand{2388, &AnnotationToolState::calloutFillColor1, 32783},
                                  ColorCommand{2389, &AnnotationToolState::calloutFillColor2, 32907},
                                  ColorCommand{2404, &AnnotationToolState::labelLineColor, 2404},
                                  ColorCommand{32785, &AnnotationToolState::fontColor, 32785}}) {
        m_registry.add(c.id, [this, c] {
            m_state.*c.field = chosenColor(c.id);
            redrawStylePictures();
            m_editor.ApplyRibbonStyle(c.applied);
        }, withImage);
    }

    for (const auto& [id, flag] : {std::pair{2384u, &AnnotationToolState::drawLineShadow},
                                   std::pair{2385u, &AnnotationToolState::drawTextShadow},
                                   std::pair{2386u, &AnnotationToolState::calloutShadow},
                                   std::pair{2402u, &AnnotationToolState::labelShadow}}) {
        m_registry.add(id, [this, flag = flag] {
            m_state.*flag = m_state.*flag ? 0 : 1;
            m_editor.SetObjectShadow(m_state.*flag != 0);
        }, [this, flag = flag](platform::CommandUpdate& u) {
            enableWithImage(u);
            u.setCheck(m_editor.HasImage() && m_state.*flag != 0);
        });
    }
}
