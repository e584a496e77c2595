#include "shell/ribbon/MainFrameRibbon.h"

#include "shell/ribbon/AnnotationToolRules.h"
#include "shell/ribbon/GalleryPictures.h"
#include "shell/ribbon/RibbonEditorLink.h"
#include "shell/ribbon/XRibbonBar.h"
#include "shell/ribbon/XRibbonPaletteButton.h"

#include "platform/framework/CommandRegistry.h"
#include "platform/ui/RibbonCategory.h"
#include "platform/ui/RibbonColorButton.h"
#include "platform/ui/RibbonComboBox.h"
#include "platform/ui/RibbonPanel.h"
#include "settings/AnnotationToolState.h"
#include "settings/RunSettings.h"

#include <QMenu>
#include <QToolButton>

#include <array>

using platform::RibbonPanel;

namespace {

constexpr int HighlightTool = 0;
constexpr int DrawTool = 1;
constexpr int CalloutTool = 2;
constexpr int LabelTool = 3;
constexpr int ToolPanelPosition = 1;

}  // namespace

MainFrameRibbon::MainFrameRibbon(platform::CommandRegistry& registry, AnnotationToolState& state,
                                 RibbonEditorLink& editor, const RunSettings& run, QWidget* frame)
    : QObject(frame)
    , m_registry(registry)
    , m_state(state)
    , m_editor(editor)
    , m_run(run)
    , m_frame(frame)
    , m_highlightColor(HighlightColorOf(state.highlightNumber))
{
    registerToolCommands();
    registerStyleCommands();
    registerFontCommands();
}

MainFrameRibbon::~MainFrameRibbon() = default;

bool MainFrameRibbon::CreateRibbon()
{
    m_annotation = nullptr;
    m_lastActive = nullptr;
    m_ribbon = new XRibbonBar(m_registry, [this] { CheckRibbonCategory(); }, m_frame);
    m_ribbon->setApplicationButton(QStringLiteral("File"), QStringLiteral("F"), {});
    buildApplicationMenu();
    buildHomeCategory();
    m_ribbon->addTabRowButton(33034, QStringLiteral("Help"), QStringLiteral("u"), RibbonGlyph(QStringLiteral("?")),
                              helpMenu());
    return true;
}

void MainFrameRibbon::addCommand(QMenu* menu, uint id, const QString& text)
{
    menu->addAction(m_registry.createAction(id, text, menu));
}

QMenu* MainFrameRibbon::menu(const QList<std::pair<uint, QString>>& items)
{
    auto* result = new QMenu(m_ribbon);
    for (const auto& [id, text] : items) {
        if (id == 0)
            result->addSeparator();
        else
            addCommand(result, id, text);
    }
    return result;
}

void MainFrameRibbon::buildApplicationMenu()
{
    QMenu* app = m_ribbon->applicationMenu();
    for (const auto& [id, text] : QList<std::pair<uint, QString>>{
             {32779, "&New"}, {57601, "&Open..."}, {230, "&Save"}, {33035, "&Compare and Save..."},
             {235, "&Batch Conversion..."}, {312, "&Legacy Tools..."}, {238, "&Print..."}, {57606, "P&rint Setup..."}})
        addCommand(app, id, text);
    app->addSeparator();
    addCommand(app, 57665, QStringLiteral("E&xit"));
}

QMenu* MainFrameRibbon::helpMenu()
{
    return menu({{33034, "&User's Guide..."}, {0, {}}, {57664, "&About Quorvane..."}});
}

QMenu* MainFrameRibbon::viewMenu()
{
    return menu({{276, "My &Work"}, {277, "&Quorvane Explorer"}, {279, "&Object Layers"},
                 {278, "Image Effect &Settings"}, {0, {}}, {284, "Capture R&uler"}, {282, "Canvas Ruler"}});
}

QMenu* MainFrameRibbon::skinMenu()
{
    return menu({{52843, "Silver"}, {52835, "Blue"}, {52832, "Gray"}, {52833, "White"}, {52834, "Aqua"},
                 {52825, "Black"}});
}

QMenu* MainFrameRibbon::generalMenu()
{
    QMenu* general = menu({});
    QMenu* effects = general->addMenu(QStringLiteral("Add Capture Effects"));
    for (const auto& [id, text] : QList<std::pair<uint, QString>>{
             {32850, "Drop Shadow"}, {32851, "Stroke/Frame"}, {32852, "Tear Effect"}, {32853, "Glare Effect"}})
        addCommand(effects, id, text);
    for (const auto& [id, text] : QList<std::pair<uint, QString>>{
             {0, {}}, {321, "&Quorvane Run..."}, {322, "&Image Window..."}, {329, "&My Work..."}, {0, {}},
             {323, "&Capture..."}, {324, "&Sessio&n Capture..."}, {327, "&Hotkeys..."},
             {326, "Snapshot &Buttons..."}, {0, {}}, {330, "Quorvane &Explorer..."}, {328, "Master &Reset..."}}) {
        if (id == 0)
            general->addSeparator();
        else
            addCommand(general, id, text);
    }
    return general;
}

QMenu* MainFrameRibbon::moreMenu()
{
    QMenu* more = menu({{32828, "&Group Selection"}, {311, "Apply &Effects"}});
    more->addMenu(menu({{2410, "Top Anchor Align"}, {2411, "Left Anchor Align"}, {2412, "Top Group Align"},
                        {2413, "Left Group Align"}}))
        ->setText(QStringLiteral("&Label Alignment"));
    more->addMenu(menu({{313, "&Black && White...\tCtrl+B"}, {314, "&Grayscale\tCtrl+G"}, {315, "&Invert\tCtrl+I"}}))
        ->setText(QStringLiteral("&Color"));
    for (const auto& [id, text] : QList<std::pair<uint, QString>>{
             {316, "&Count Colors..."}, {318, "&Reduce Colors"}, {303, "&Scale..."}, {304, "Flip &Horizontal"},
             {305, "Flip &Vertical"}, {306, "Rotate &Left"}, {307, "Rotate &Right"},
             {308, "&Change Resolution..."}})
        addCommand(more, id, text);
    return more;
}

void MainFrameRibbon::buildHomeCategory()
{
    m_home = m_ribbon->addCategory(QStringLiteral("&Home"), QStringLiteral("H"));
    RibbonPanel* image = m_home->addPanel(QStringLiteral("Image"));
    image->addLargeButton(230, QStringLiteral("Save"), RibbonGlyph(QStringLiteral("S")));
    image->addLargeButton(238, QStringLiteral("Print"), RibbonGlyph(QStringLiteral("P")));
    image->addLargeButton(57632, QStringLiteral("Clear"), RibbonGlyph(QStringLiteral("X")));
    image->addSmallButton(261, QStringLiteral("Normal Pixel Size"));
    image->addSmallButton(260, QStringLiteral("Fit to Window"));
    image->addSeparator();
    image->addSmallButton(262, QStringLiteral("Full Screen View"));

    RibbonPanel* clipboard = m_home->addPanel(QStringLiteral("Clipboard"));
    clipboard->addLargeButton(257, QStringLiteral("Copy"), RibbonGlyph(QStringLiteral("C")));
    clipboard->addSmallButton(251, QStringLiteral("Copy Object"));
    clipboard->addSeparator();
    clipboard->addLargeButton(252, QStringLiteral("Paste"), RibbonGlyph(QStringLiteral("V")));
    clipboard->addSmallButton(249, QStringLiteral("Paste as New"));

    RibbonPanel* settings = m_home->addPanel(QStringLiteral("Settings"));
    settings->addMenuButton(0, QStringLiteral("Skin"), RibbonGlyph(QStringLiteral("K")), skinMenu());
    settings->addMenuButton(0, QStringLiteral("View"), RibbonGlyph(QStringLiteral("W")), viewMenu());
    settings->addMenuButton(0, QStringLiteral("General"), RibbonGlyph(QStringLiteral("G")), generalMenu());
    settings->addSmallButton(363, QStringLiteral("Capture to My Work"));
    settings->addSmallButton(361, QStringLiteral("Capture to Printer"));
    settings->addSeparator();
    settings->addSmallButton(362, QStringLiteral("Capture to Clipboard"));
    settings->addSmallButton(360, QStringLiteral("Capture to File"));
}

void MainFrameRibbon::buildAnnotationCategory()
{
    m_annotation = m_ribbon->addCategory(QStringLiteral("&Annotation"), QStringLiteral("A"));
    RibbonPanel* tools = m_annotation->addPanel(QStringLiteral("Tools"));
    for (const auto& [id, text] : QList<std::pair<uint, QString>>{
             {32587, "Highlight"}, {32829, "Draw"}, {32780, "Callout"}, {32841, "Label"}})
        tools->addLargeButton(id, text, RibbonGlyph(text.left(1)));
    tools->addSeparator();
    for (const auto& [id, text] : QList<std::pair<uint, QString>>{
             {32586, "Crop"}, {32588, "Blur"}, {32910, "Eraser"}, {32889, "Color Checker"}, {209, "Font"},
             {261, "Normal Pixel Size"}, {260, "Fit to Window"}, {262, "Full Screen View"}, {301, "Zoom In"},
             {302, "Zoom Out"}})
        tools->addSmallButton(id, text);
    tools->addSeparator();
    tools->addSmallButton(57643, QStringLiteral("Undo"));
    tools->addSmallButton(57644, QStringLiteral("Redo"));
    tools->addMenuButton(310, QStringLiteral("More"), RibbonGlyph(QStringLiteral("+")), moreMenu());

    insertToolPanel(m_state.ribbonTool);
    if (m_state.showFont)
        insertFontPanel();
}

int MainFrameRibbon::toolGalleryColumns(int tool) const
{
    if (!m_editor.HasImage())
        return -1;
    return tool == LabelTool ? 3 : 4;
}

void MainFrameRibbon::insertToolPanel(int tool)
{
    if (!m_annotation)
        return;
    if (m_toolGallery)
        m_annotation->removePanel(ToolPanelPosition);
    switch (tool) {
    case DrawTool:
        buildDrawingPanel();
        break;
    case CalloutTool:
        buildCalloutPanel();
        break;
    case LabelTool:
        buildLabelPanel();
        break;
    default:
        buildHighlightPanel();
        break;
    }
    m_toolGallery->setColumns(toolGalleryColumns(tool));
}

XRibbonPaletteButton* MainFrameRibbon::addGallery(RibbonPanel* panel, uint id, const QString& caption,
                                                  const QPixmap& strip, int selected)
{
    auto* gallery = new XRibbonPaletteButton(m_registry, id, caption, strip);
    panel->addElement(gallery, true);
    gallery->setSelectedItem(selected);
    m_galleries.insert(id, gallery);
    return gallery;
}

platform::RibbonColorButton* MainFrameRibbon::addColorButton(RibbonPanel* panel, uint id, const QString& text,
                                                             const QString& glyph, platform::COLORREF color,
                                                             platform::COLORREF automatic)
{
    platform::RibbonColorButton* button = panel->addColorButton(id, text, RibbonGlyph(glyph));
    button->enableAutomaticButton(QStringLiteral("&Automatic"), automatic);
    button->enableOtherButton(QStringLiteral("&More Colors..."));
    button->setColor(color);
    m_colorButtons.insert(id, button);
    return button;
}

RibbonPanel* MainFrameRibbon::buildHighlightPanel()
{
    RibbonPanel* panel = m_annotation->insertPanel(ToolPanelPosition, QStringLiteral("Highlight"));
    m_toolGallery = addGallery(panel, 2380, QStringLiteral("Highlight"), HighlightStrip(0), -1);
    m_toolGallery->addStrip(QStringLiteral("Medium"), HighlightStrip(1));
    m_toolGallery->addStrip(QStringLiteral("Heavy"), HighlightStrip(2));
    m_toolGallery->setSelectedItem(m_state.highlightNumber);
    return panel;
}

RibbonPanel* MainFrameRibbon::buildDrawingPanel()
{
    RibbonPanel* panel = m_annotation->insertPanel(ToolPanelPosition, QStringLiteral("Drawing"));
    m_toolGallery = addGallery(panel, 2381, QStringLiteral("Drawing"), DrawingStrip(m_state), m_state.drawStyle);
    addCommand(m_toolGallery->menu(), 2384, QStringLiteral("Line Drop Shadow"));
    addCommand(m_toolGallery->menu(), 2385, QStringLiteral("Text Drop Shadow"));
    XRibbonPaletteButton* width = addGallery(panel, 2383, QStringLiteral("Line Width"), LineWidthStrip(),
                                             m_state.drawLineWidth);
    width->setButtonMode(true);
    width->setColumns(1);
    addColorButton(panel, 2382, QStringLiteral("Line"), QStringLiteral("L"), m_state.drawLineColor, 0xFF0000);
    return panel;
}

RibbonPanel* MainFrameRibbon::buildCalloutPanel()
{
    RibbonPanel* panel = m_annotation->insertPanel(ToolPanelPosition, QStringLiteral("Callout"));
    m_toolGallery = addGallery(panel, 2393, QStringLiteral("Callout"), CalloutStrip(m_state), m_state.calloutStyle);
    addCommand(m_toolGallery->menu(), 2386, QStringLiteral("Drop Shadow"));
    for (const auto& [id, caption, strip, selected] :
         {std::tuple{2391u, QStringLiteral("Line Width"), LineWidthStrip(), m_state.calloutLineWidth},
          std::tuple{2392u, QStringLiteral("Tail Style"), TailStyleStrip(m_state), m_state.calloutTailStyle}}) {
        XRibbonPaletteButton* gallery = addGallery(panel, id, caption, strip, selected);
        gallery->setButtonMode(true);
        gallery->setColumns(1);
    }
    addColorButton(panel, 2390, QString(), QStringLiteral("L"), m_state.calloutLineColor, 0);
    addColorButton(panel, 2388, QStringLiteral("Fill 1"), QStringLiteral("1"), m_state.calloutFillColor1, 0xFFFFFF);
    addColorButton(panel, 2389, QStringLiteral("Fill 2"), QStringLiteral("2"), m_state.calloutFillColor2, 0xFFCC99);
    return panel;
}

RibbonPanel* MainFrameRibbon::buildLabelPanel()
{
    RibbonPanel* panel = m_annotation->insertPanel(ToolPanelPosition, QStringLiteral("Label"));
    m_toolGallery = addGallery(panel, 2401, QStringLiteral("Label"), LabelStrip(m_state), m_state.labelStyle);
    addCommand(m_toolGallery->menu(), 2402, QStringLiteral("Drop Shadow"));
    addCommand(m_toolGallery->menu(), 32843, QStringLiteral("Settings..."));
    XRibbonPaletteButton* width = addGallery(panel, 2403, QStringLiteral("Line Width"), LineWidthStrip(),
                                             m_state.labelLineWidth);
    width->setButtonMode(true);
    width->setColumns(1);
    addColorButton(panel, 2404, QStringLiteral("Line"), QStringLiteral("L"), m_state.labelLineColor, 0);
    return panel;
}

void MainFrameRibbon::redrawStylePictures()
{
    using Strip = QPixmap (*)(const AnnotationToolState&);
    for (const auto& [id, strip] : {std::pair<uint, Strip>{2381, &DrawingStrip}, std::pair<uint, Strip>{2393, &CalloutStrip},
                                    std::pair<uint, Strip>{2401, &LabelStrip}, std::pair<uint, Strip>{2392, &TailStyleStrip}}) {
        if (XRibbonPaletteButton* shown = gallery(id))
            shown->redrawStrip(strip(m_state));
    }
}

void MainFrameRibbon::setToolGalleryColumns(int columns)
{
    if (!m_toolGallery || m_toolGallery->columns() == columns)
        return;
    m_toolGallery->setColumns(columns);
    m_ribbon->updateGeometry();
}

void MainFrameRibbon::DeselectRibbonTool(int flag)
{
    m_state.ribbonTool = -1;
    if (flag == 1 && m_ribbon) {
        if (!m_annotation)
            buildAnnotationCategory();
        if (m_ribbon->activeCategory() != m_annotation && m_run.switchAnnoTab)
            m_ribbon->setActiveCategory(m_annotation);
    }
    setToolGalleryColumns(1);
}

void MainFrameRibbon::CheckRibbonCategory()
{
    if (!m_editor.HasImage() || !m_ribbon)
        return;
    platform::RibbonCategory* active = m_ribbon->activeCategory();
    if (active == m_lastActive)
        return;
    if (active && active == m_annotation) {
        const int tool = m_state.ribbonTool;
        if (tool >= HighlightTool && tool <= LabelTool)
            m_registry.execute(std::array<uint, 4>{2380, 2381, 2393, 2401}[size_t(tool)]);
        else if (tool > LabelTool)
            selectAreaTool(tool);
    } else {
        m_editor.SetTool(0);
        m_state.ribbonTool = -1;
    }
    m_lastActive = active;
}

platform::COLORREF MainFrameRibbon::GetCalloutLineColor() const { return m_state.calloutLineColor; }
platform::COLORREF MainFrameRibbon::GetCalloutFillColor1() const { return m_state.calloutFillColor1; }
platform::COLORREF MainFrameRibbon::GetCalloutFillColor2() const { return m_state.calloutFillColor2; }
platform::COLORREF MainFrameRibbon::GetFontColor() const { return m_state.fontColor; }
int MainFrameRibbon::GetCalloutShapeCode() const { return CalloutShapeCodeOf(m_state.calloutStyle); }
int MainFrameRibbon::GetDrawingShapeCode() const { return DrawingShapeCodeOf(m_state.drawStyle); }
