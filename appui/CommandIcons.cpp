/*
 * Gives each command its picture: a table pairs command ids with icon names, and a name becomes a
 * QIcon either from the program's own resources or from the current icon theme. The registry is
 * handed CommandIcon, so a lookup runs from the id through CommandIconName to NamedIcon.
 * UseIconTheme decides which theme the names without the program's prefix resolve in; it changes
 * Qt's application-wide icon settings, so it affects later lookups by every caller.
 */
#include "appui/CommandIcons.h"

#include "common/CommandIds.h"
#include "platform/framework/CommandRegistry.h"

#include <QStandardPaths>
#include <QString>

namespace {

// The table is searched from the top and the first match wins, so a second row for the same id
// would have no effect. Several ids may share one name, as the cut, copy and property commands do.
// A name that starts with "qv-" needs a drawing of that name among the resources; other names are
// left to the icon theme.
constexpr std::pair<uint, const char*> kCommandIcons[] = {
    {ID_FILE_NEW, "document-new"},
    {ID_FILE_OPEN, "document-open"},
    {ID_FILE_SAVE_AS, "document-save"},
    {ID_COMPARE_AND_SAVE, "document-save-as"},
    {ID_BATCH_CONVERSION, "qv-batch-conversion"},
    {ID_LEGACY_TOOLS, "qv-legacy-tools"},
    {ID_PRINT, "document-print"},
    {ID_PRINT_SETUP, "document-print-preview"},
    {ID_APP_EXIT, "application-exit"},
    {ID_APP_ABOUT, "help-about"},
    {ID_USER_GUIDE, "help-contents"},
    {ID_CLEAR_IMAGE, "edit-clear"},
    {ID_ACTUAL_SIZE, "zoom-original"},
    {ID_FIT_TO_WINDOW, "zoom-fit-best"},
    {ID_FULL_SCREEN_VIEW, "view-fullscreen"},
    {ID_ZOOM_IN, "zoom-in"},
    {ID_ZOOM_OUT, "zoom-out"},
    {ID_COPY_TO_CLIPBOARD, "edit-copy"},
    {ID_EDIT_COPY, "edit-copy"},
    {ID_EDIT_CUT, "edit-cut"},
    {ID_EDIT_PASTE, "edit-paste"},
    {ID_PASTE_AS_NEW, "qv-paste-as-new"},
    {ID_EDIT_UNDO, "edit-undo"},
    {ID_EDIT_REDO, "edit-redo"},
    {ID_CAPTURE_TO_MYWORK, "qv-capture-mywork"},
    {ID_CAPTURE_TO_PRINTER, "qv-capture-printer"},
    {ID_CAPTURE_TO_CLIPBOARD, "qv-capture-clipboard"},
    {ID_CAPTURE_TO_FILE, "qv-capture-file"},
    {ID_TOOL_HIGHLIGHT, "qv-highlight"},
    {ID_TOOL_DRAW, "draw-freehand"},
    {ID_TOOL_CALLOUT, "qv-callout"},
    {ID_TOOL_LABEL, "qv-label"},
    {ID_TOOL_CROP, "transform-crop"},
    {ID_TOOL_BLUR, "qv-blur"},
    {ID_TOOL_ERASER, "draw-eraser"},
    {ID_TOOL_COLOR_CHECKER, "color-picker"},
    {ID_FONT_PANEL, "font"},
    {ID_FONT_DIALOG, "font"},
    {ID_MORE_TOOLS, "application-menu"},
    {ID_TEXT_BOLD, "format-text-bold"},
    {ID_TEXT_ITALIC, "format-text-italic"},
    {ID_TEXT_UNDERLINE, "format-text-underline"},
    {ID_ALIGN_TEXT_LEFT, "format-justify-left"},
    {ID_ALIGN_TEXT_CENTER, "format-justify-center"},
    {ID_ALIGN_TEXT_RIGHT, "format-justify-right"},
    {ID_ALIGN_TEXT_TOP, "align-vertical-top"},
    {ID_ALIGN_TEXT_MIDDLE, "align-vertical-center"},
    {ID_ALIGN_TEXT_BOTTOM, "align-vertical-bottom"},
    {ID_FONT_COLOR, "format-text-color"},
    {ID_DRAWING_LINE_COLOR, "format-stroke-color"},
    {ID_LABEL_LINE_COLOR, "format-stroke-color"},
    {ID_CALLOUT_LINE_BUTTON, "format-stroke-color"},
    {ID_CALLOUT_FILL1_BUTTON, "color-fill"},
    {ID_CALLOUT_FILL2_BUTTON, "color-fill"},
    {ID_FLIP_HORIZONTAL, "object-flip-horizontal"},
    {ID_FLIP_VERTICAL, "object-flip-vertical"},
    {ID_ROTATE_LEFT, "object-rotate-left"},
    {ID_ROTATE_RIGHT, "object-rotate-right"},
    {ID_GROUP_SELECTION, "object-group"},
    {ID_VIEW_MYWORK, "qv-mywork"},
    {ID_SETTINGS_MYWORK, "qv-mywork"},
    {ID_SETTINGS_SNAPSHOT_BUTTONS, "qv-snapshot-buttons"},
    {ID_SETTINGS_HOTKEYS, "configure-shortcuts"},
    {ID_SETTINGS_CAPTURE, "qv-capture-file"},
    {ID_MYWORK_SAVE, "document-save"},
    {ID_MYWORK_PRINT, "document-print"},
    {ID_MYWORK_COPY, "edit-copy"},
    {ID_MYWORK_DELETE, "edit-delete"},
    {ID_MYWORK_DELETE_ALL, "edit-clear-all"},
    {ID_MYWORK_MOVE_TO_TOP, "go-top"},
    {ID_MYWORK_ADD, "list-add"},
    {ID_OPEN_QUORVANE, "qv-mywork"},
    {ID_EFFECT_DROP_SHADOW, "qv-drop-shadow"},
    {ID_EFFECT_STROKE, "qv-stroke-frame"},
    {ID_EFFECT_TEAR, "qv-tear"},
    {ID_EFFECT_GLARE, "qv-glare"},
    {ID_ENABLE_IMAGE_EFFECTS, "qv-effects-on"},
    {ID_DISABLE_IMAGE_EFFECTS, "qv-effects-off"},
    {ID_BRING_TO_TOP, "object-order-front"},
    {ID_DELETE_OBJECT, "edit-delete"},
    {ID_TOGGLE_LOCK, "object-locked"},
    {ID_OBJECT_PROPERTIES, "document-properties"},
    {ID_CANVAS_PROPERTIES, "document-properties"},
    {ID_MERGE_OBJECTS, "merge"},
    {ID_IMAGE_ATTRIBUTES, "document-properties"},
    {ID_SETTINGS_IMAGE_WINDOW, "configure"},
    {ID_CLEAR_ANNOTATIONS, "edit-clear-all"},
};

// The prefix selects the resource branch and also stays part of the file name: "qv-blur" is read
// from ":/icons/qv-blur.svg".
constexpr char kOwnPrefix[] = "qv-";
constexpr char kLightTheme[] = "breeze";
constexpr char kDarkTheme[] = "breeze-dark";

}  // namespace

std::span<const std::pair<uint, const char*>> CommandIconTable()
{
    // The span looks straight into the constant table, so it stays valid for the whole run and
    // nobody has to free it.
    return kCommandIcons;
}

const char* CommandIconName(uint id)
{
    for (const auto& [command, name] : kCommandIcons) {
        if (command == id)
            return name;
    }
    return "";
}

// Choosing by prefix keeps the program's own drawings independent of the theme, while the standard
// names follow it.
QIcon NamedIcon(const char* name)
{
    const QString text = QString::fromLatin1(name);
    // A command without a picture ends here with a null icon, so callers need no check of their
    // own before asking.
    if (text.isEmpty())
        return {};
    if (text.startsWith(QLatin1String(kOwnPrefix)))
        return QIcon(QStringLiteral(":/icons/%1.svg").arg(text));
    // The theme is searched first and the fallback theme after it. A name that neither has gives a
    // null icon, not an error.
    return QIcon::fromTheme(text);
}

QIcon CommandIcon(uint id)
{
    return NamedIcon(CommandIconName(id));
}

QIcon ProgramIcon()
{
    // This picture belongs to no command, so it is asked for by name and skips the table.
    return NamedIcon("qv-program");
}

void InstallCommandIcons(platform::CommandRegistry& registry)
{
    // The registry receives the function, not finished icons, so each picture is looked up when
    // the registry asks for it.
    registry.setIconSource(&CommandIcon);
}

void UseIconTheme(bool dark)
{
    // Platforms without a desktop theme (offscreen, bare window managers)
    // may not search the system's icon folders, where breeze lives.
    QStringList searchPaths = QIcon::themeSearchPaths();
    // Folders are added behind those Qt already searches, so its own order keeps precedence. The
    // contains test keeps the list from growing when the skin is switched repeatedly.
    for (const QString& folder : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                                           QStandardPaths::LocateDirectory)) {
        if (!searchPaths.contains(folder))
            searchPaths.append(folder);
    }
    // This call replaces the whole list, which is why it was built up from the current one.
    QIcon::setThemeSearchPaths(searchPaths);
    // The desktop's own theme name, as found before we first changed it.
    static const QString desktopTheme = QIcon::themeName();
    // The fallback changes with the skin even when the desktop's theme stays in use. With a
    // desktop theme named "X", a light skin gives X with breeze behind it, a dark skin gives
    // breeze-dark for both, and going back to light restores X from the remembered name.
    QIcon::setFallbackThemeName(QLatin1String(dark ? kDarkTheme : kLightTheme));
    // A dark skin overrides the desktop's theme, whose pictures are drawn
    // for its own (light or dark) background.
    // Without a desktop theme nothing is looked up at all, fallback included.
    if (dark || desktopTheme.isEmpty())
        QIcon::setThemeName(QLatin1String(dark ? kDarkTheme : kLightTheme));
    else
        QIcon::setThemeName(desktopTheme);
}
