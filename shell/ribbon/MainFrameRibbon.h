#pragma once

#include "platform/core/Color.h"
#include "platform/ui/RibbonColorButton.h"
#include "platform/ui/RibbonComboBox.h"
#include "shell/ribbon/XRibbonPaletteButton.h"

#include <QFont>
#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

namespace platform {
class CommandRegistry;
class CommandUpdate;
class RibbonCategory;
class RibbonPanel;
}  // namespace platform

class QMenu;
class QWidget;
class RibbonEditorLink;
class XRibbonBar;
struct AnnotationToolState;
struct RunSettings;

// The main frame's ribbon and the annotation tools chosen on it: builds the
// application menu, the Home category and the Help button, builds the
// Annotation category when the first image arrives, swaps its tool panel
// and Font panel, and runs the tool, gallery, colour, shadow and font
// commands on the tool state, which the editor reads through the getters.
class MainFrameRibbon : public QObject {
    Q_OBJECT
public:
    // Runs the font dialog; tests replace it so nothing blocks.
    using FontDialogRunner = std::function<std::optional<QFont>(const QFont& initial, QWidget* parent)>;

    MainFrameRibbon(platform::CommandRegistry& registry, AnnotationToolState& state, RibbonEditorLink& editor,
                    const RunSettings& run, QWidget* frame);
    ~MainFrameRibbon() override;

    // Creates the ribbon as a child of the frame; false when it cannot be made.
    bool CreateRibbon();
    XRibbonBar* ribbon() const { return m_ribbon; }
    platform::RibbonCategory* annotationCategory() const { return m_annotation; }

    // No tool; with flag 1 the Annotation category is built if needed and
    // shown when the settings ask for it.
    void DeselectRibbonTool(int flag);
    // After a click on the ribbon: a category change moves the editor's tool.
    void CheckRibbonCategory();

    platform::COLORREF GetCalloutLineColor() const;
    platform::COLORREF GetCalloutFillColor1() const;
    platform::COLORREF GetCalloutFillColor2() const;
    platform::COLORREF GetFontColor() const;
    int GetCalloutShapeCode() const;
    int GetDrawingShapeCode() const;
    uint32_t GetHighlightColor() const { return m_highlightColor; }

    XRibbonPaletteButton* gallery(uint id) const { return m_galleries.value(id); }
    platform::RibbonColorButton* colorButton(uint id) const { return m_colorButtons.value(id); }
    platform::RibbonFontComboBox* fontNameBox() const { return m_fontName; }
    platform::RibbonComboBox* fontSizeBox() const { return m_fontSize; }

    static void setFontDialogRunner(FontDialogRunner runner);

private:
    void buildApplicationMenu();
    void buildHomeCategory();
    void buildAnnotationCategory();
    QMenu* viewMenu();
    QMenu* generalMenu();
    QMenu* skinMenu();
    QMenu* moreMenu();
    QMenu* helpMenu();
    QMenu* menu(const QList<std::pair<uint, QString>>& items);
    void addCommand(QMenu* menu, uint id, const QString& text);

    // Tool panels: position 1 of the Annotation category.
    void insertToolPanel(int tool);
    platform::RibbonPanel* buildHighlightPanel();
    platform::RibbonPanel* buildDrawingPanel();
    platform::RibbonPanel* buildCalloutPanel();
    platform::RibbonPanel* buildLabelPanel();
    void insertFontPanel();
    XRibbonPaletteButton* addGallery(platform::RibbonPanel* panel, uint id, const QString& caption,
                                     const QPixmap& strip, int selected);
    platform::RibbonColorButton* addColorButton(platform::RibbonPanel* panel, uint id, const QString& text,
                                                platform::COLORREF color, platform::COLORREF automatic);
    void setToolGalleryColumns(int columns);
    // The shown galleries whose pictures carry the tools' colours and widths,
    // drawn again after one of them changes.
    void redrawStylePictures();
    int toolGalleryColumns(int tool) const;

    void registerToolCommands();
    void registerStyleCommands();
    void registerFontCommands();
    void galleryTool(int tool, uint galleryId);
    void areaTool(int tool);
    void selectAreaTool(int tool);
    int selectedItem(uint galleryId) const;
    platform::COLORREF chosenColor(uint colorButtonId) const;
    void enableWithImage(platform::CommandUpdate& update) const;
    // Copies the tool state's font to the editor's font of new text.
    void commitFont();
    void runFontDialog();

    platform::CommandRegistry& m_registry;
    AnnotationToolState& m_state;
    RibbonEditorLink& m_editor;
    const RunSettings& m_run;
    QWidget* m_frame;
    XRibbonBar* m_ribbon = nullptr;
    platform::RibbonCategory* m_home = nullptr;
    platform::RibbonCategory* m_annotation = nullptr;
    platform::RibbonCategory* m_lastActive = nullptr;
    QPointer<XRibbonPaletteButton> m_toolGallery;
    QHash<uint, QPointer<XRibbonPaletteButton>> m_galleries;
    QHash<uint, QPointer<platform::RibbonColorButton>> m_colorButtons;
    QPointer<platform::RibbonFontComboBox> m_fontName;
    QPointer<platform::RibbonComboBox> m_fontSize;
    uint32_t m_highlightColor;
};
