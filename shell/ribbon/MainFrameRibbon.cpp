/*
 * Builds the ribbon's menus, tabs, panels and galleries, and sets the editor's tool when another
 * tab comes to the front. CreateRibbon makes the bar, the application menu and the Home tab; the
 * Annotation tab is added by DeselectRibbonTool(1), and insertToolPanel swaps its one tool panel.
 * Panels start from the values in m_state, and their galleries and colour buttons are filed by
 * command id, so that command handlers can find them later. The bar's callback leads to
 * CheckRibbonCategory, which compares the front tab with the last one it saw.
 */
#include "shell/ribbon/MainFrameRibbon.h"

#include "shell/ribbon/AnnotationToolRules.h"
#include "shell/ribbon/GalleryPictures.h"
#include "shell/ribbon/RibbonEditorLink.h"
#include "shell/ribbon/XRibbonBar.h"
#include "shell/ribbon/XRibbonPaletteButton.h"

#include "appui/CommandIcons.h"
#include "common/CommandIds.h"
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

// Tool numbers as m_state.ribbonTool holds them; -1 means no tool, and 4 to 7 are the area tools.
// CheckRibbonCategory uses 0 to 3 as an index, so the order matters there.
constexpr int HighlightTool = 0;
constexpr int DrawTool = 1;
constexpr int CalloutTool = 2;
constexpr int LabelTool = 3;
// The Tools panel is added first and takes position 0, so the swapped panel comes right after it.
constexpr int ToolPanelPosition = 1;

}  // namespace

// Registers the commands before a ribbon exists, which works because the handlers look up
// galleries and colour buttons when they run. The registry, state, editor and run settings are
// kept as references and must outlive this object. GetHighlightColor has a value from the start,
// taken from the saved number.
MainFrameRibbon::MainFrameRibbon(platform::CommandRegistry& registry, AnnotationToolState& state,
                                 RibbonEditorLink& editor, const RunSettings& run, QWidget* frame)
    : QObject(frame),
      m_registry(registry),
      m_state(state),
      m_editor(editor),
      m_run(run),
      m_frame(frame),
      m_highlightColor(HighlightColorOf(state.highlightNumber))
{
    registerToolCommands();
    registerStyleCommands();
    registerFontCommands();
}

MainFrameRibbon::~MainFrameRibbon() = default;

// Stores the bar in m_ribbon before building on it, since the menus take it as their parent and
// the categories are added to it. The Annotation category is left for DeselectRibbonTool.
bool MainFrameRibbon::CreateRibbon()
{
    // Both point at categories of a ribbon, so a new ribbon must start without the old values. A
    // null m_annotation also makes DeselectRibbonTool build the category.
    m_annotation = nullptr;
    m_lastActive = nullptr;
    m_ribbon = new XRibbonBar(
        m_registry, [this] { CheckRibbonCategory(); }, m_frame);
    m_ribbon->setApplicationButton(QStringLiteral("File"), QStringLiteral("F"), {});
    buildApplicationMenu();
    buildHomeCategory();
    m_ribbon->addTabRowButton(ID_USER_GUIDE, QStringLiteral("Help"), QStringLiteral("u"), {}, helpMenu());
    return true;
}

void MainFrameRibbon::addCommand(QMenu* menu, uint id, const QString& text)
{
    menu->addAction(m_registry.createAction(id, text, menu));
}

// An id of 0 gives a separator, and its text is ignored. An empty list gives an empty menu, which
// generalMenu uses to put a submenu first. The result is a child of m_ribbon, which must therefore
// be set.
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
    for (const auto& [id, text] : QList<std::pair<uint, QString>>{{ID_FILE_NEW, "&New"},
                                                                  {ID_FILE_OPEN, "&Open..."},
                                                                  {ID_FILE_SAVE_AS, "&Save"},
                                                                  {ID_COMPARE_AND_SAVE, "&Compare and Save..."},
                                                                  {ID_BATCH_CONVERSION, "&Batch Conversion..."},
                                                                  {ID_LEGACY_TOOLS, "&Legacy Tools..."},
                                                                  {ID_PRINT, "&Print..."},
                                                                  {ID_PRINT_SETUP, "P&rint Setup..."}})
        addCommand(app, id, text);
    app->addSeparator();
    addCommand(app, ID_APP_EXIT, QStringLiteral("E&xit"));
}

QMenu* MainFrameRibbon::helpMenu()
{
    return menu({{ID_USER_GUIDE, "&User's Guide..."}, {0, {}}, {ID_APP_ABOUT, "&About Quorvane..."}});
}

QMenu* MainFrameRibbon::viewMenu()
{
    return menu({{ID_VIEW_MYWORK, "My &Work"},
                 {ID_VIEW_EXPLORER, "&Quorvane Explorer"},
                 {ID_VIEW_OBJECT_LAYERS, "&Object Layers"},
                 {ID_VIEW_IMAGE_EFFECT_SETTINGS, "Image Effect &Settings"},
                 {0, {}},
                 {ID_CAPTURE_RULER, "Capture R&uler"},
                 {ID_CANVAS_RULER, "Canvas Ruler"}});
}

QMenu* MainFrameRibbon::skinMenu()
{
    return menu({{ID_SKIN_SILVER, "Silver"},
                 {ID_SKIN_BLUE, "Blue"},
                 {ID_SKIN_GRAY, "Gray"},
                 {ID_SKIN_WHITE, "White"},
                 {ID_SKIN_AQUA, "Aqua"},
                 {ID_SKIN_BLACK, "Black"}});
}

QMenu* MainFrameRibbon::generalMenu()
{
    QMenu* general = menu({});
    QMenu* effects = general->addMenu(QStringLiteral("Add Capture Effects"));
    for (const auto& [id, text] : QList<std::pair<uint, QString>>{{ID_EFFECT_DROP_SHADOW, "Drop Shadow"},
                                                                  {ID_EFFECT_STROKE, "Stroke/Frame"},
                                                                  {ID_EFFECT_TEAR, "Tear Effect"},
                                                                  {ID_EFFECT_GLARE, "Glare Effect"}})
        addCommand(effects, id, text);
    for (const auto& [id, text] :
         QList<std::pair<uint, QString>>{{0, {}},
                                         {ID_SETTINGS_RUN, "&Quorvane Run..."},
                                         {ID_SETTINGS_IMAGE_WINDOW, "&Image Window..."},
                                         {ID_SETTINGS_MYWORK, "&My Work..."},
                                         {0, {}},
                                         {ID_SETTINGS_CAPTURE, "&Capture..."},
                                         {ID_SETTINGS_SESSION_CAPTURE, "&Sessio&n Capture..."},
                                         {ID_SETTINGS_HOTKEYS, "&Hotkeys..."},
                                         {ID_SETTINGS_SNAPSHOT_BUTTONS, "Snapshot &Buttons..."},
                                         {0, {}},
                                         {ID_SETTINGS_EXPLORER, "Quorvane &Explorer..."},
                                         {ID_MASTER_RESET, "Master &Reset..."}}) {
        if (id == 0)
            general->addSeparator();
        else
            addCommand(general, id, text);
    }
    return general;
}

// The submenus come from menu() without a title. QMenu::addMenu returns the action that opens the
// submenu, and setText on that action names the entry.
QMenu* MainFrameRibbon::moreMenu()
{
    QMenu* more = menu({{ID_GROUP_SELECTION, "&Group Selection"}, {ID_APPLY_EFFECTS, "Apply &Effects"}});
    more->addMenu(menu({{ID_LABEL_TOP_ANCHOR_ALIGN, "Top Anchor Align"},
                        {ID_LABEL_LEFT_ANCHOR_ALIGN, "Left Anchor Align"},
                        {ID_LABEL_TOP_GROUP_ALIGN, "Top Group Align"},
                        {ID_LABEL_LEFT_GROUP_ALIGN, "Left Group Align"}}))
        ->setText(QStringLiteral("&Label Alignment"));
    // A doubled ampersand shows as one, so the entry reads Black & White with B as its access key.
    // Qt shows the text after the tab in the shortcut column; that text alone binds no key.
    more->addMenu(menu({{ID_BLACK_AND_WHITE, "&Black && White...\tCtrl+B"},
                        {ID_GRAYSCALE, "&Grayscale\tCtrl+G"},
                        {ID_INVERT, "&Invert\tCtrl+I"}}))
        ->setText(QStringLiteral("&Color"));
    for (const auto& [id, text] : QList<std::pair<uint, QString>>{{ID_COUNT_COLORS, "&Count Colors..."},
                                                                  {ID_REDUCE_COLORS, "&Reduce Colors"},
                                                                  {ID_SCALE, "&Scale..."},
                                                                  {ID_FLIP_HORIZONTAL, "Flip &Horizontal"},
                                                                  {ID_FLIP_VERTICAL, "Flip &Vertical"},
                                                                  {ID_ROTATE_LEFT, "Rotate &Left"},
                                                                  {ID_ROTATE_RIGHT, "Rotate &Right"},
                                                                  {ID_CHANGE_RESOLUTION, "&Change Resolution..."}})
        addCommand(more, id, text);
    return more;
}

void MainFrameRibbon::buildHomeCategory()
{
    m_home = m_ribbon->addCategory(QStringLiteral("&Home"), QStringLiteral("H"));
    RibbonPanel* image = m_home->addPanel(QStringLiteral("Image"));
    image->addLargeButton(ID_FILE_SAVE_AS, QStringLiteral("Save"));
    image->addLargeButton(ID_PRINT, QStringLiteral("Print"));
    image->addLargeButton(ID_CLEAR_IMAGE, QStringLiteral("Clear"));
    image->addSmallButton(ID_ACTUAL_SIZE, QStringLiteral("Normal Pixel Size"));
    image->addSmallButton(ID_FIT_TO_WINDOW, QStringLiteral("Fit to Window"));
    image->addSeparator();
    image->addSmallButton(ID_FULL_SCREEN_VIEW, QStringLiteral("Full Screen View"));

    RibbonPanel* clipboard = m_home->addPanel(QStringLiteral("Clipboard"));
    clipboard->addLargeButton(ID_COPY_TO_CLIPBOARD, QStringLiteral("Copy"));
    clipboard->addSmallButton(ID_EDIT_COPY, QStringLiteral("Copy Object"));
    clipboard->addSeparator();
    clipboard->addLargeButton(ID_EDIT_PASTE, QStringLiteral("Paste"));
    clipboard->addSmallButton(ID_PASTE_AS_NEW, QStringLiteral("Paste as New"));

    RibbonPanel* settings = m_home->addPanel(QStringLiteral("Settings"));
    // These three buttons pass id 0 because they open a menu and have no command of their own.
    settings->addMenuButton(0, QStringLiteral("Skin"), NamedIcon("preferences-desktop-theme"), skinMenu());
    settings->addMenuButton(0, QStringLiteral("View"), NamedIcon("view-visible"), viewMenu());
    settings->addMenuButton(0, QStringLiteral("General"), NamedIcon("configure"), generalMenu());
    settings->addSmallButton(ID_CAPTURE_TO_MYWORK, QStringLiteral("Capture to My Work"));
    settings->addSmallButton(ID_CAPTURE_TO_PRINTER, QStringLiteral("Capture to Printer"));
    settings->addSeparator();
    settings->addSmallButton(ID_CAPTURE_TO_CLIPBOARD, QStringLiteral("Capture to Clipboard"));
    settings->addSmallButton(ID_CAPTURE_TO_FILE, QStringLiteral("Capture to File"));
}

// The order of the panels is fixed: Tools at 0, the tool panel at 1, then Font if the state asks
// for it. m_annotation must be set first, because insertToolPanel does nothing while it is null.
// When DeselectRibbonTool calls this, the tool is already -1, so the Highlight panel is built.
void MainFrameRibbon::buildAnnotationCategory()
{
    m_annotation = m_ribbon->addCategory(QStringLiteral("&Annotation"), QStringLiteral("A"));
    RibbonPanel* tools = m_annotation->addPanel(QStringLiteral("Tools"));
    for (const auto& [id, text] : QList<std::pair<uint, QString>>{{ID_TOOL_HIGHLIGHT, "Highlight"},
                                                                  {ID_TOOL_DRAW, "Draw"},
                                                                  {ID_TOOL_CALLOUT, "Callout"},
                                                                  {ID_TOOL_LABEL, "Label"}})
        tools->addLargeButton(id, text);
    tools->addSeparator();
    for (const auto& [id, text] : QList<std::pair<uint, QString>>{{ID_TOOL_CROP, "Crop"},
                                                                  {ID_TOOL_BLUR, "Blur"},
                                                                  {ID_TOOL_ERASER, "Eraser"},
                                                                  {ID_TOOL_COLOR_CHECKER, "Color Checker"},
                                                                  {ID_FONT_PANEL, "Font"},
                                                                  {ID_ACTUAL_SIZE, "Normal Pixel Size"},
                                                                  {ID_FIT_TO_WINDOW, "Fit to Window"},
                                                                  {ID_FULL_SCREEN_VIEW, "Full Screen View"},
                                                                  {ID_ZOOM_IN, "Zoom In"},
                                                                  {ID_ZOOM_OUT, "Zoom Out"}})
        tools->addSmallButton(id, text);
    tools->addSeparator();
    tools->addSmallButton(ID_EDIT_UNDO, QStringLiteral("Undo"));
    tools->addSmallButton(ID_EDIT_REDO, QStringLiteral("Redo"));
    tools->addMenuButton(ID_MORE_TOOLS, QStringLiteral("More"), {}, moreMenu());

    insertToolPanel(m_state.ribbonTool);
    if (m_state.showFont)
        insertFontPanel();
}

// Six labels in three columns make two rows; twenty callouts in four columns make five, and
// fifteen drawings make four, the last with three pictures. Without an image the result is -1,
// which insertToolPanel passes to setColumns unchanged.
int MainFrameRibbon::toolGalleryColumns(int tool) const
{
    if (!m_editor.HasImage())
        return -1;
    return tool == LabelTool ? 3 : 4;
}

// Tools without a panel of their own, -1 and the area tools 4 to 7, get the Highlight panel. The
// builders point m_toolGallery at their new main gallery, so the column count has to be set after
// the switch.
void MainFrameRibbon::insertToolPanel(int tool)
{
    if (!m_annotation)
        return;
    // m_toolGallery doubles as the sign that a tool panel stands at this position; it is null
    // before the first build. Without the removal, the old panel would stay beside the new one.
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

// Files the gallery under its command id, where selectedItem and redrawStylePictures find it. When
// a panel is built again, insert replaces the older entry of the same id, so a lookup gives the
// newest gallery.
XRibbonPaletteButton* MainFrameRibbon::addGallery(RibbonPanel* panel, uint id, const QString& caption,
                                                  const QPixmap& strip, int selected)
{
    auto* gallery = new XRibbonPaletteButton(m_registry, id, caption, strip);
    panel->addElement(gallery, true);
    gallery->setSelectedItem(selected);
    m_galleries.insert(id, gallery);
    return gallery;
}

// The button starts with color, while automatic is what its Automatic entry stands for. It is
// filed by id so that chosenColor can read the choice later.
platform::RibbonColorButton* MainFrameRibbon::addColorButton(RibbonPanel* panel, uint id, const QString& text,
                                                             platform::COLORREF color, platform::COLORREF automatic)
{
    platform::RibbonColorButton* button = panel->addColorButton(id, text, CommandIcon(id));
    button->enableAutomaticButton(QStringLiteral("&Automatic"), automatic);
    button->enableOtherButton(QStringLiteral("&More Colors..."));
    button->setColor(color);
    m_colorButtons.insert(id, button);
    return button;
}

RibbonPanel* MainFrameRibbon::buildHighlightPanel()
{
    RibbonPanel* panel = m_annotation->insertPanel(ToolPanelPosition, QStringLiteral("Highlight"));
    panel->setIcon(CommandIcon(ID_TOOL_HIGHLIGHT));
    // Starts with -1 and selects the saved item after the other strips are in. The first strip has
    // eight pictures, 0 to 7, so a saved number such as 10 would have no picture yet.
    m_toolGallery = addGallery(panel, ID_HIGHLIGHT_GALLERY, QStringLiteral("Highlight"), HighlightStrip(0), -1);
    m_toolGallery->addStrip(QStringLiteral("Medium"), HighlightStrip(1));
    m_toolGallery->addStrip(QStringLiteral("Heavy"), HighlightStrip(2));
    m_toolGallery->setSelectedItem(m_state.highlightNumber);
    return panel;
}

// Just the shape gallery becomes m_toolGallery, so later column changes leave the line widths in
// their single column. The shapes are drawn from m_state as it stands now; redrawStylePictures
// renews them after a change.
RibbonPanel* MainFrameRibbon::buildDrawingPanel()
{
    RibbonPanel* panel = m_annotation->insertPanel(ToolPanelPosition, QStringLiteral("Drawing"));
    panel->setIcon(CommandIcon(ID_TOOL_DRAW));
    m_toolGallery =
        addGallery(panel, ID_DRAWING_GALLERY, QStringLiteral("Drawing"), DrawingStrip(m_state), m_state.drawStyle);
    addCommand(m_toolGallery->menu(), ID_DRAWING_LINE_SHADOW, QStringLiteral("Line Drop Shadow"));
    addCommand(m_toolGallery->menu(), ID_DRAWING_TEXT_SHADOW, QStringLiteral("Text Drop Shadow"));
    XRibbonPaletteButton* width =
        addGallery(panel, ID_DRAWING_LINE_WIDTH, QStringLiteral("Line Width"), LineWidthStrip(), m_state.drawLineWidth);
    width->setButtonMode(true);
    width->setColumns(1);
    addColorButton(panel, ID_DRAWING_LINE_COLOR, QStringLiteral("Line"), m_state.drawLineColor, 0xFF0000);
    return panel;
}

RibbonPanel* MainFrameRibbon::buildCalloutPanel()
{
    RibbonPanel* panel = m_annotation->insertPanel(ToolPanelPosition, QStringLiteral("Callout"));
    panel->setIcon(CommandIcon(ID_TOOL_CALLOUT));
    m_toolGallery =
        addGallery(panel, ID_CALLOUT_GALLERY, QStringLiteral("Callout"), CalloutStrip(m_state), m_state.calloutStyle);
    addCommand(m_toolGallery->menu(), ID_CALLOUT_SHADOW, QStringLiteral("Drop Shadow"));
    // The braced list needs tuples of one type, so a further gallery must give the same kinds of
    // values in the same order. Both galleries show one column in button mode.
    for (const auto& [id, caption, strip, selected] :
         {std::tuple{ID_CALLOUT_LINE_WIDTH, QStringLiteral("Line Width"), LineWidthStrip(), m_state.calloutLineWidth},
          std::tuple{ID_CALLOUT_TAIL_STYLE, QStringLiteral("Tail Style"), TailStyleStrip(m_state),
                     m_state.calloutTailStyle}}) {
        XRibbonPaletteButton* gallery = addGallery(panel, id, caption, strip, selected);
        gallery->setButtonMode(true);
        gallery->setColumns(1);
    }
    // These three ids belong to the buttons. registerStyleCommands pairs them with other ids, the
    // ones the editor is given when a colour changes.
    addColorButton(panel, ID_CALLOUT_LINE_BUTTON, QString(), m_state.calloutLineColor, 0);
    addColorButton(panel, ID_CALLOUT_FILL1_BUTTON, QStringLiteral("Fill 1"), m_state.calloutFillColor1, 0xFFFFFF);
    addColorButton(panel, ID_CALLOUT_FILL2_BUTTON, QStringLiteral("Fill 2"), m_state.calloutFillColor2, 0xFFCC99);
    return panel;
}

RibbonPanel* MainFrameRibbon::buildLabelPanel()
{
    RibbonPanel* panel = m_annotation->insertPanel(ToolPanelPosition, QStringLiteral("Label"));
    panel->setIcon(CommandIcon(ID_TOOL_LABEL));
    m_toolGallery =
        addGallery(panel, ID_LABEL_GALLERY, QStringLiteral("Label"), LabelStrip(m_state), m_state.labelStyle);
    addCommand(m_toolGallery->menu(), ID_LABEL_SHADOW, QStringLiteral("Drop Shadow"));
    addCommand(m_toolGallery->menu(), ID_LABEL_SETTINGS, QStringLiteral("Settings..."));
    XRibbonPaletteButton* width =
        addGallery(panel, ID_LABEL_LINE_WIDTH, QStringLiteral("Line Width"), LineWidthStrip(), m_state.labelLineWidth);
    width->setButtonMode(true);
    width->setColumns(1);
    addColorButton(panel, ID_LABEL_LINE_COLOR, QStringLiteral("Line"), m_state.labelLineColor, 0);
    return panel;
}

// Draws from m_state, so callers must store the new value first. A gallery that was not built yet,
// or has been destroyed, comes back null and is skipped. Highlight and line width strips are left
// out because their functions take no tool state.
void MainFrameRibbon::redrawStylePictures()
{
    using Strip = QPixmap (*)(const AnnotationToolState&);
    for (const auto& [id, strip] : {std::pair<uint, Strip>{ID_DRAWING_GALLERY, &DrawingStrip},
                                    std::pair<uint, Strip>{ID_CALLOUT_GALLERY, &CalloutStrip},
                                    std::pair<uint, Strip>{ID_LABEL_GALLERY, &LabelStrip},
                                    std::pair<uint, Strip>{ID_CALLOUT_TAIL_STYLE, &TailStyleStrip}}) {
        if (XRibbonPaletteButton* shown = gallery(id))
            shown->redrawStrip(strip(m_state));
    }
}

// Returns early when the count is already right, which saves a new layout. Otherwise
// updateGeometry tells the layout around the ribbon that its size hint may have changed.
void MainFrameRibbon::setToolGalleryColumns(int columns)
{
    if (!m_toolGallery || m_toolGallery->columns() == columns)
        return;
    m_toolGallery->setColumns(columns);
    m_ribbon->updateGeometry();
}

// Clears the tool on the ribbon side and narrows the gallery to one column; the editor's own tool
// is not set here. With a flag other than 1 the tabs stay as they are.
void MainFrameRibbon::DeselectRibbonTool(int flag)
{
    // Cleared first because buildAnnotationCategory reads it to choose the panel, and because a
    // CheckRibbonCategory after the tab switch would otherwise start the old tool again.
    m_state.ribbonTool = -1;
    if (flag == 1 && m_ribbon) {
        if (!m_annotation)
            buildAnnotationCategory();
        if (m_ribbon->activeCategory() != m_annotation && m_run.switchAnnoTab)
            m_ribbon->setActiveCategory(m_annotation);
    }
    setToolGalleryColumns(1);
}

// Coming to Annotation starts the tool that ribbonTool names; going to another tab gives the
// editor tool 0 and clears ribbonTool. Without an image it returns before m_lastActive is updated,
// so the change is still noticed at the first check once there is an image.
void MainFrameRibbon::CheckRibbonCategory()
{
    if (!m_editor.HasImage() || !m_ribbon)
        return;
    platform::RibbonCategory* active = m_ribbon->activeCategory();
    if (active == m_lastActive)
        return;
    if (active && active == m_annotation) {
        // Runs the gallery's command and not the tool button's, since galleryTool would find the
        // tool already on and switch it off. The number is the index: 2 runs ID_CALLOUT_GALLERY.
        // selectAreaTool is used instead of areaTool for the same reason, and -1 passes both tests
        // by.
        const int tool = m_state.ribbonTool;
        if (tool >= HighlightTool && tool <= LabelTool)
            m_registry.execute(std::array<uint, 4>{ID_HIGHLIGHT_GALLERY, ID_DRAWING_GALLERY, ID_CALLOUT_GALLERY,
                                                   ID_LABEL_GALLERY}[size_t(tool)]);
        else if (tool > LabelTool)
            selectAreaTool(tool);
    } else {
        m_editor.SetTool(0);
        m_state.ribbonTool = -1;
    }
    m_lastActive = active;
}

platform::COLORREF MainFrameRibbon::GetCalloutLineColor() const
{
    return m_state.calloutLineColor;
}
platform::COLORREF MainFrameRibbon::GetCalloutFillColor1() const
{
    return m_state.calloutFillColor1;
}
platform::COLORREF MainFrameRibbon::GetCalloutFillColor2() const
{
    return m_state.calloutFillColor2;
}
platform::COLORREF MainFrameRibbon::GetFontColor() const
{
    return m_state.fontColor;
}
// Turns the saved gallery index into a shape code through the shared rules, so callers need not
// know the order of the pictures.
int MainFrameRibbon::GetCalloutShapeCode() const
{
    return CalloutShapeCodeOf(m_state.calloutStyle);
}
int MainFrameRibbon::GetDrawingShapeCode() const
{
    return DrawingShapeCodeOf(m_state.drawStyle);
}
