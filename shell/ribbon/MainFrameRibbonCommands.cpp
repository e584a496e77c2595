/*
 * Registers the ribbon's tool, gallery, width, colour and shadow commands and carries them out. A
 * tool button works as a switch: it records the tool in m_state.ribbonTool and starts it, or turns
 * it off when it was already on. Style commands read the choice from the gallery or colour button,
 * store it in m_state, redraw the pictures and then tell the editor. The update handlers enable
 * commands by whether there is an image and, for the tool galleries, by the tool that is on.
 */
#include "shell/ribbon/MainFrameRibbon.h"

#include "shell/ribbon/AnnotationToolRules.h"
#include "shell/ribbon/RibbonEditorLink.h"
#include "shell/ribbon/XRibbonPaletteButton.h"

#include "annotation/ToolObjects.h"
#include "common/CommandIds.h"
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
// Ties a tool button to its tool number and to the gallery command that galleryTool runs once the
// panel is in place.
constexpr GalleryToolCommand GalleryTools[] = {{ID_TOOL_HIGHLIGHT, 0, ID_HIGHLIGHT_GALLERY},
                                               {ID_TOOL_DRAW, 1, ID_DRAWING_GALLERY},
                                               {ID_TOOL_CALLOUT, 2, ID_CALLOUT_GALLERY},
                                               {ID_TOOL_LABEL, 3, ID_LABEL_GALLERY}};
constexpr std::pair<uint, int> AreaTools[] = {
    {ID_TOOL_CROP, 4}, {ID_TOOL_BLUR, 5}, {ID_TOOL_ERASER, 6}, {ID_TOOL_COLOR_CHECKER, 7}};

}  // namespace

void MainFrameRibbon::enableWithImage(platform::CommandUpdate& update) const
{
    update.enable(m_editor.HasImage());
}

// Gives -1 when no gallery with this id exists, because it was not built yet or has been
// destroyed.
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

// A second click on the same tool turns it off. Otherwise the order counts: the gallery command is
// enabled just while ribbonTool holds its tool, and its handler reads the selection from the
// panel, so both must be in place before execute. Going from 1 to 2 builds the callout panel with
// the saved style selected, and the command then reads that style back.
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

// Leaves ribbonTool alone, so CheckRibbonCategory can restart a tool that is already recorded. The
// default case serves 7, the color checker.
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
        m_registry.add(
            command.id, [this, command] { galleryTool(command.tool, command.gallery); },
            [this, command](platform::CommandUpdate& u) {
                enableWithImage(u);
                u.setCheck(m_editor.HasImage() && m_state.ribbonTool == command.tool);
            });
    }
    for (const auto& [id, tool] : AreaTools) {
        // The copy tool = tool is needed because a structured binding cannot be captured by name
        // before C++20.
        m_registry.add(
            id, [this, tool = tool] { areaTool(tool); },
            [this, tool = tool](platform::CommandUpdate& u) {
                enableWithImage(u);
                // Crop and eraser show no check mark, though ribbonTool records them like the
                // other tools and a second click still turns them off.
                const bool neverChecked = tool == CropTool || tool == EraserTool;
                u.setCheck(!neverChecked && m_editor.HasImage() && m_state.ribbonTool == tool);
            });
    }

    const auto galleryUpdate = [this](int tool) {
        return
            [this, tool](platform::CommandUpdate& u) { u.enable(m_editor.HasImage() && m_state.ribbonTool == tool); };
    };
    m_registry.add(
        ID_HIGHLIGHT_GALLERY,
        [this] {
            m_state.highlightNumber = selectedItem(ID_HIGHLIGHT_GALLERY);
            m_highlightColor = HighlightColorOf(m_state.highlightNumber);
            // The number and colour above are stored even without an image; the tool itself needs
            // one.
            if (m_editor.HasImage())
                m_editor.SelectHighlightTool();
        },
        galleryUpdate(0));
    m_registry.add(
        ID_DRAWING_GALLERY,
        [this] {
            ChooseDrawStyle(m_state, selectedItem(ID_DRAWING_GALLERY));
            m_editor.SelectDrawTool();
        },
        galleryUpdate(1));
    m_registry.add(
        ID_CALLOUT_GALLERY,
        [this] {
            m_state.calloutStyle = selectedItem(ID_CALLOUT_GALLERY);
            m_editor.SelectCalloutTool();
        },
        galleryUpdate(2));
    m_registry.add(
        ID_LABEL_GALLERY,
        [this] {
            m_state.labelStyle = selectedItem(ID_LABEL_GALLERY);
            ChooseLabelStamp(LabelStyleOf(m_state.labelStyle));
            m_editor.SelectLabelTool();
        },
        galleryUpdate(3));
}

void MainFrameRibbon::registerStyleCommands()
{
    const auto withImage = [this](platform::CommandUpdate& u) { enableWithImage(u); };
    for (const auto& [id, field] : {std::pair{ID_DRAWING_LINE_WIDTH, &AnnotationToolState::drawLineWidth},
                                    std::pair{ID_CALLOUT_LINE_WIDTH, &AnnotationToolState::calloutLineWidth},
                                    std::pair{ID_LABEL_LINE_WIDTH, &AnnotationToolState::labelLineWidth}}) {
        m_registry.add(
            id,
            [this, id = id, field = field] {
                // Stored before the other two calls, because the pictures are drawn from m_state
                // and the editor reads its values from there through the getters.
                m_state.*field = selectedItem(id);
                redrawStylePictures();
                m_editor.ApplyRibbonStyle(id);
            },
            withImage);
    }
    m_registry.add(
        ID_CALLOUT_TAIL_STYLE,
        [this] {
            m_state.calloutTailStyle = selectedItem(ID_CALLOUT_TAIL_STYLE);
            redrawStylePictures();
            // The gallery counts from 0 and the editor's line end styles from 1, so the nine items
            // 0 to 8 become 1 to 9.
            m_editor.SetLineEndStyle(m_state.calloutTailStyle + 1);
        },
        withImage);

    // Pairs a button's id with the state field it sets and the id passed to ApplyRibbonStyle. The
    // two ids differ for the three callout colours and are the same for the others.
    struct ColorCommand {
        uint id;
        platform::COLORREF AnnotationToolState::*field;
        uint applied;
    };
    for (const ColorCommand& c :
         {ColorCommand{ID_DRAWING_LINE_COLOR, &AnnotationToolState::drawLineColor, ID_DRAWING_LINE_COLOR},
          ColorCommand{ID_CALLOUT_LINE_BUTTON, &AnnotationToolState::calloutLineColor, ID_CALLOUT_LINE_COLOR},
          ColorCommand{ID_CALLOUT_FILL1_BUTTON, &AnnotationToolState::calloutFillColor1, ID_CALLOUT_FILL_COLOR1},
          ColorCommand{ID_CALLOUT_FILL2_BUTTON, &AnnotationToolState::calloutFillColor2, ID_CALLOUT_FILL_COLOR2},
          ColorCommand{ID_LABEL_LINE_COLOR, &AnnotationToolState::labelLineColor, ID_LABEL_LINE_COLOR},
          ColorCommand{ID_FONT_COLOR, &AnnotationToolState::fontColor, ID_FONT_COLOR}}) {
        m_registry.add(
            c.id,
            [this, c] {
                m_state.*c.field = chosenColor(c.id);
                redrawStylePictures();
                m_editor.ApplyRibbonStyle(c.applied);
            },
            withImage);
    }

    for (const auto& [id, flag] : {std::pair{ID_DRAWING_LINE_SHADOW, &AnnotationToolState::drawLineShadow},
                                   std::pair{ID_DRAWING_TEXT_SHADOW, &AnnotationToolState::drawTextShadow},
                                   std::pair{ID_CALLOUT_SHADOW, &AnnotationToolState::calloutShadow},
                                   std::pair{ID_LABEL_SHADOW, &AnnotationToolState::labelShadow}}) {
        m_registry.add(
            id,
            [this, flag = flag] {
                // The flag is an integer: 0 becomes 1, and a nonzero value becomes 0. The editor
                // gets the new value, and the check mark follows it at the next update.
                m_state.*flag = m_state.*flag ? 0 : 1;
                m_editor.SetObjectShadow(m_state.*flag != 0);
            },
            [this, flag = flag](platform::CommandUpdate& u) {
                enableWithImage(u);
                u.setCheck(m_editor.HasImage() && m_state.*flag != 0);
            });
    }
}
