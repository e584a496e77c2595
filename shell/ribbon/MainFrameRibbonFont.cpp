/*
 * Builds the ribbon's Font panel and registers the commands behind it. A font command changes
 * m_state.font, copies it to the global g_lfAnnotationFont through commitFont and then calls
 * m_editor, so both copies agree before the editor acts. Alignment commands leave the font alone
 * and write their own globals before the call. The font dialog follows the font path too and also
 * brings the name and size boxes up to date.
 */
#include "shell/ribbon/MainFrameRibbon.h"

#include "shell/ribbon/AnnotationToolRules.h"
#include "shell/ribbon/RibbonEditorLink.h"
#include "shell/ribbon/XRibbonBar.h"

#include "appui/CommandIcons.h"
#include "common/CommandIds.h"
#include "platform/framework/CommandRegistry.h"
#include "platform/ui/RibbonCategory.h"
#include "platform/ui/RibbonColorButton.h"
#include "platform/ui/RibbonComboBox.h"
#include "platform/ui/RibbonPanel.h"
#include "settings/AnnotationToolState.h"

#include <QFontDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QToolButton>

#include <cmath>

namespace {

// Index in the annotation category, after Tools and the current tool's panel. Insertion and
// removal must share it, or the toggle would remove another panel.
constexpr int FontPanelPosition = 2;
constexpr int Bold = 700;
constexpr int Normal = 400;

// One runner for the whole program, created on first use and returned by reference so that
// setFontDialogRunner can replace it. An empty runner means Qt's own dialog.
MainFrameRibbon::FontDialogRunner& fontDialogRunner()
{
    static MainFrameRibbon::FontDialogRunner runner;
    return runner;
}

int screenPixelsPerInch()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen 96 stands in, at which 12 points make 12 * 96 / 72 = 16 pixels.
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

// Rows of styles and alignments show their pictures alone, their names as
// tips, so the Font panel fits beside a tool's panel.
QToolButton* pictureOnly(QToolButton* button)
{
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return button;
}

}  // namespace

void MainFrameRibbon::setFontDialogRunner(FontDialogRunner runner)
{
    fontDialogRunner() = std::move(runner);
}

void MainFrameRibbon::commitFont()
{
    g_lfAnnotationFont = m_state.font;
}

void MainFrameRibbon::insertFontPanel()
{
    platform::RibbonPanel* panel = m_annotation->insertPanel(FontPanelPosition, QStringLiteral("Font"));
    panel->setIcon(CommandIcon(ID_FONT_PANEL));
    platform::RibbonGroup* boxes = panel->addGroup();
    m_fontName = new platform::RibbonFontComboBox(m_registry, ID_FONT_NAME);
    const QString face = m_state.font.faceName();
    // MatchFixedString ignores case, so a stored name that differs only in case still counts as
    // offered.
    if (m_fontName->findText(face, Qt::MatchFixedString) >= 0) {
        m_fontName->setCurrentFont(QFont(face));
    } else {
        // A stored name the system does not offer falls back to the default face.
        m_state.font.setFaceName(u"Arial");
        m_fontName->setEditText(QStringLiteral("Arial"));
    }
    boxes->addElement(m_fontName);
    m_fontSize = new platform::RibbonComboBox(m_registry, ID_FONT_SIZE, true);
    for (int points : FontSizeItems)
        m_fontSize->addItem(QString::number(points));
    // m_state.fontSize is an index into FontSizeItems, not a point size: 7 selects 18 points.
    m_fontSize->setCurrentIndex(m_state.fontSize);
    boxes->addElement(m_fontSize);
    addColorButton(panel, ID_FONT_COLOR, QString(), m_state.fontColor, 0);

    platform::RibbonGroup* styles = panel->addGroup();
    for (const auto& [id, text] :
         QList<std::pair<uint, QString>>{{ID_TEXT_BOLD, "B"}, {ID_TEXT_ITALIC, "I"}, {ID_TEXT_UNDERLINE, "U"}})
        styles->addElement(pictureOnly(panel->createButton(id, text, {}, false)));
    platform::RibbonGroup* alignment = panel->addGroup();
    for (const auto& [id, text] : QList<std::pair<uint, QString>>{{ID_ALIGN_TEXT_LEFT, "Left"},
                                                                  {ID_ALIGN_TEXT_CENTER, "Center"},
                                                                  {ID_ALIGN_TEXT_RIGHT, "Right"},
                                                                  {ID_ALIGN_TEXT_TOP, "Top"},
                                                                  {ID_ALIGN_TEXT_MIDDLE, "Middle"},
                                                                  {ID_ALIGN_TEXT_BOTTOM, "Bottom"}})
        alignment->addElement(pictureOnly(panel->createButton(id, text, {}, false)));
    panel->setLaunchButton(ID_FONT_DIALOG);
}

void MainFrameRibbon::registerFontCommands()
{
    const auto withImage = [this](platform::CommandUpdate& u) { enableWithImage(u); };
    m_registry.add(
        ID_FONT_PANEL,
        [this] {
            // The flag flips even before the annotation category exists; it then decides whether
            // the category starts with a Font panel.
            m_state.showFont = m_state.showFont ? 0 : 1;
            if (!m_annotation)
                return;
            if (m_state.showFont)
                insertFontPanel();
            else
                m_annotation->removePanel(FontPanelPosition);
        },
        [this](platform::CommandUpdate& u) {
            enableWithImage(u);
            // showFont can be set while no image is open, so the check mark needs both conditions.
            u.setCheck(m_state.showFont && m_editor.HasImage());
        });

    m_registry.add(
        ID_FONT_NAME,
        [this] {
            // The box is created by insertFontPanel, so the command can arrive while there is
            // none.
            if (!m_fontName)
                return;
            m_state.font.setFaceName(m_fontName->currentText());
            commitFont();
            m_editor.ApplyFont();
        },
        withImage);

    m_registry.add(
        ID_FONT_SIZE,
        [this] {
            if (!m_fontSize)
                return;
            // A negative index means that no list item is current; the last stored item is then
            // kept.
            if (m_fontSize->currentIndex() >= 0)
                m_state.fontSize = m_fontSize->currentIndex();
            // Empty or unreadable text leaves the font as it is.
            const auto height = FontHeightFromSizeText(m_fontSize->currentText(), screenPixelsPerInch());
            if (!height)
                return;
            // Heights are negative pixel counts, the LOGFONT way of giving character height: "12"
            // at 96 pixels per inch is stored as -16.
            m_state.font.lfHeight = *height;
            commitFont();
            m_editor.ApplyFont();
        },
        withImage);

    m_registry.add(
        ID_TEXT_BOLD,
        [this] {
            // Any weight other than 700 counts as not bold, so 600 goes to 700 first and to 400 on
            // the next click.
            m_state.font.lfWeight = m_state.font.lfWeight == Bold ? Normal : Bold;
            commitFont();
            m_editor.SetCalloutTextBold();
        },
        [this](platform::CommandUpdate& u) {
            enableWithImage(u);
            u.setCheck(m_editor.HasImage() && m_state.font.lfWeight == Bold);
        });
    m_registry.add(
        ID_TEXT_ITALIC,
        [this] {
            m_state.font.lfItalic = m_state.font.lfItalic ? 0 : 1;
            commitFont();
            m_editor.SetCalloutTextItalic();
        },
        [this](platform::CommandUpdate& u) {
            enableWithImage(u);
            u.setCheck(m_editor.HasImage() && m_state.font.lfItalic != 0);
        });
    m_registry.add(
        ID_TEXT_UNDERLINE,
        [this] {
            m_state.font.lfUnderline = m_state.font.lfUnderline ? 0 : 1;
            commitFont();
            m_editor.SetCalloutTextUnderline();
        },
        [this](platform::CommandUpdate& u) {
            enableWithImage(u);
            u.setCheck(m_editor.HasImage() && m_state.font.lfUnderline != 0);
        });

    // One row per alignment button. Buttons that share a global exclude each other: storing 3 for
    // Center in g_nParaAlign unchecks Left (1) and Right (2), while g_nVertAlign keeps its own
    // choice.
    struct AlignCommand {
        uint id;
        int32_t* global;
        int32_t value;
        void (RibbonEditorLink::*apply)();
    };
    for (const AlignCommand& c :
         {AlignCommand{ID_ALIGN_TEXT_LEFT, &g_nParaAlign, 1, &RibbonEditorLink::AlignCalloutTextLeft},
          AlignCommand{ID_ALIGN_TEXT_CENTER, &g_nParaAlign, 3, &RibbonEditorLink::AlignCalloutTextCenter},
          AlignCommand{ID_ALIGN_TEXT_RIGHT, &g_nParaAlign, 2, &RibbonEditorLink::AlignCalloutTextRight},
          AlignCommand{ID_ALIGN_TEXT_TOP, &g_nVertAlign, 0, &RibbonEditorLink::AlignCalloutTextTop},
          AlignCommand{ID_ALIGN_TEXT_MIDDLE, &g_nVertAlign, 1, &RibbonEditorLink::AlignCalloutTextMiddle},
          AlignCommand{ID_ALIGN_TEXT_BOTTOM, &g_nVertAlign, 2, &RibbonEditorLink::AlignCalloutTextBottom}}) {
        // The row is captured by value because the list it comes from is gone once the loop ends,
        // while the handlers live on in the registry. The global is written before the editor
        // call, so the editor can read the new value.
        m_registry.add(
            c.id,
            [this, c] {
                *c.global = c.value;
                (m_editor.*c.apply)();
            },
            [this, c](platform::CommandUpdate& u) {
                enableWithImage(u);
                u.setCheck(m_editor.HasImage() && *c.global == c.value);
            });
    }

    m_registry.add(
        ID_FONT_DIALOG, [this] { runFontDialog(); }, withImage);
}

void MainFrameRibbon::runFontDialog()
{
    // Done before the dialog opens, so a pending insert tool is cancelled even when the user then
    // dismisses the dialog.
    m_editor.CancelInsertTool();
    const QFont initial = platform::toQFont(m_state.font);
    std::optional<QFont> chosen;
    if (fontDialogRunner()) {
        chosen = fontDialogRunner()(initial, m_frame);
    } else {
        bool ok = false;
        // getFont returns the initial font on cancel, so only ok tells a cancelled dialog from an
        // unchanged choice.
        const QFont font = QFontDialog::getFont(&ok, initial, m_frame);
        if (ok)
            chosen = font;
    }
    if (!chosen)
        return;
    m_state.font = platform::logFontFromQFont(*chosen);
    commitFont();
    // Turns the negative pixel height back into points: -24 at 96 pixels per inch gives 24 * 72 /
    // 96 = 18, which is item 7. A size that is not offered gives item 0, while m_state.font keeps
    // the chosen height.
    const int points = int(std::lround(-m_state.font.lfHeight * 72.0 / screenPixelsPerInch()));
    m_state.fontSize = FontSizeItemOf(points);
    if (m_fontName)
        m_fontName->setCurrentFont(*chosen);
    if (m_fontSize)
        m_fontSize->setCurrentIndex(m_state.fontSize);
    m_editor.ApplyFont();
}
