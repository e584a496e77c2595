#pragma once

#include <QtGlobal>

// The command ids of every menu, ribbon control, toolbar button, context menu
// and shortcut, one name per number. The numbers are the ones the commands
// have always had; never renumber one.

// --- Files and the program ----------------------------------------------
inline constexpr uint ID_FILE_NEW = 32779;
inline constexpr uint ID_FILE_OPEN = 57601;
inline constexpr uint ID_FILE_SAVE_AS = 230;
inline constexpr uint ID_COMPARE_AND_SAVE = 33035;
inline constexpr uint ID_BATCH_CONVERSION = 235;
inline constexpr uint ID_LEGACY_TOOLS = 312;
inline constexpr uint ID_PRINT = 238;
inline constexpr uint ID_PRINT_ALL = 239;
inline constexpr uint ID_PRINT_SETUP = 57606;
inline constexpr uint ID_APP_EXIT = 57665;
inline constexpr uint ID_USER_GUIDE = 33034;
inline constexpr uint ID_APP_ABOUT = 57664;
inline constexpr uint ID_CREDITS = 359;
// The tray menu's default: brings the main window to the front.
inline constexpr uint ID_OPEN_QUORVANE = 370;
inline constexpr uint ID_ENABLE_IMAGE_EFFECTS = 398;
inline constexpr uint ID_DISABLE_IMAGE_EFFECTS = 399;

// --- Clipboard and edit history -----------------------------------------
inline constexpr uint ID_EDIT_UNDO = 57643;
inline constexpr uint ID_EDIT_REDO = 57644;
// Cut, copy and paste work on annotation objects; a document that is nothing
// but its picture copies the picture instead.
inline constexpr uint ID_EDIT_CUT = 57635;
inline constexpr uint ID_EDIT_COPY = 251;
inline constexpr uint ID_EDIT_PASTE = 252;
// The clipboard's picture as a new document.
inline constexpr uint ID_PASTE_AS_NEW = 249;
// The flattened picture onto the system clipboard.
inline constexpr uint ID_COPY_TO_CLIPBOARD = 257;

// --- The picture --------------------------------------------------------
// Closes the picture, leaving an empty editor.
inline constexpr uint ID_CLEAR_IMAGE = 57632;
inline constexpr uint ID_CLEAR_ANNOTATIONS = 33036;
inline constexpr uint ID_MERGE_OBJECTS = 32834;
inline constexpr uint ID_IMAGE_ATTRIBUTES = 255;
inline constexpr uint ID_SCALE = 303;
inline constexpr uint ID_FLIP_HORIZONTAL = 304;
inline constexpr uint ID_FLIP_VERTICAL = 305;
inline constexpr uint ID_ROTATE_LEFT = 306;
inline constexpr uint ID_ROTATE_RIGHT = 307;
inline constexpr uint ID_CHANGE_RESOLUTION = 308;
// The ribbon's "More" menu button.
inline constexpr uint ID_MORE_TOOLS = 310;
inline constexpr uint ID_APPLY_EFFECTS = 311;
inline constexpr uint ID_BLACK_AND_WHITE = 313;
inline constexpr uint ID_GRAYSCALE = 314;
inline constexpr uint ID_INVERT = 315;
inline constexpr uint ID_COUNT_COLORS = 316;
inline constexpr uint ID_REDUCE_COLORS = 318;

// --- Zoom, rulers and panes ---------------------------------------------
inline constexpr uint ID_FIT_TO_WINDOW = 260;
// "Normal Pixel Size": zoom 1.
inline constexpr uint ID_ACTUAL_SIZE = 261;
inline constexpr uint ID_FULL_SCREEN_VIEW = 262;
inline constexpr uint ID_ZOOM_IN = 301;
inline constexpr uint ID_ZOOM_OUT = 302;
inline constexpr uint ID_CANVAS_RULER = 282;
inline constexpr uint ID_CAPTURE_RULER = 284;
inline constexpr uint ID_VIEW_MYWORK = 276;
inline constexpr uint ID_VIEW_EXPLORER = 277;
inline constexpr uint ID_VIEW_IMAGE_EFFECT_SETTINGS = 278;
inline constexpr uint ID_VIEW_OBJECT_LAYERS = 279;

// --- Skins --------------------------------------------------------------
inline constexpr uint ID_SKIN_BLACK = 52825;
inline constexpr uint ID_SKIN_GRAY = 52832;
inline constexpr uint ID_SKIN_WHITE = 52833;
inline constexpr uint ID_SKIN_AQUA = 52834;
inline constexpr uint ID_SKIN_BLUE = 52835;
inline constexpr uint ID_SKIN_SILVER = 52843;

// --- Settings dialogs (the ribbon's General menu) -----------------------
inline constexpr uint ID_SETTINGS_RUN = 321;
inline constexpr uint ID_SETTINGS_IMAGE_WINDOW = 322;
inline constexpr uint ID_SETTINGS_CAPTURE = 323;
inline constexpr uint ID_SETTINGS_SESSION_CAPTURE = 324;
// No menu shows it: the print-one sheet's Macros page sends it.
inline constexpr uint ID_SETTINGS_CLOCK = 325;
inline constexpr uint ID_SETTINGS_SNAPSHOT_BUTTONS = 326;
inline constexpr uint ID_SETTINGS_HOTKEYS = 327;
inline constexpr uint ID_MASTER_RESET = 328;
inline constexpr uint ID_SETTINGS_MYWORK = 329;
inline constexpr uint ID_SETTINGS_EXPLORER = 330;

// --- Capture effects and destinations -----------------------------------
// Switch an effect for every future capture on or off.
inline constexpr uint ID_EFFECT_DROP_SHADOW = 32850;
inline constexpr uint ID_EFFECT_STROKE = 32851;
inline constexpr uint ID_EFFECT_TEAR = 32852;
inline constexpr uint ID_EFFECT_GLARE = 32853;
inline constexpr uint ID_EFFECTS_RESTORE_DEFAULT = 32864;
inline constexpr uint ID_CAPTURE_TO_FILE = 360;
inline constexpr uint ID_CAPTURE_TO_PRINTER = 361;
inline constexpr uint ID_CAPTURE_TO_CLIPBOARD = 362;
inline constexpr uint ID_CAPTURE_TO_MYWORK = 363;

// --- My Work ------------------------------------------------------------
inline constexpr uint ID_MYWORK_DELETE_ALL = 340;
inline constexpr uint ID_MYWORK_SAVE = 342;
inline constexpr uint ID_MYWORK_PRINT = 343;
inline constexpr uint ID_MYWORK_COPY = 344;
inline constexpr uint ID_MYWORK_MOVE_TO_TOP = 345;
// The editor's picture into My Work.
inline constexpr uint ID_MYWORK_ADD = 346;
inline constexpr uint ID_MYWORK_DELETE = 347;

// --- Annotation tools ---------------------------------------------------
inline constexpr uint ID_TOOL_HIGHLIGHT = 32587;
inline constexpr uint ID_TOOL_DRAW = 32829;
inline constexpr uint ID_TOOL_CALLOUT = 32780;
inline constexpr uint ID_TOOL_LABEL = 32841;
inline constexpr uint ID_TOOL_CROP = 32586;
inline constexpr uint ID_TOOL_BLUR = 32588;
inline constexpr uint ID_TOOL_ERASER = 32910;
inline constexpr uint ID_TOOL_COLOR_CHECKER = 32889;

// --- Annotation objects -------------------------------------------------
inline constexpr uint ID_DELETE_OBJECT = 32855;
inline constexpr uint ID_TOGGLE_LOCK = 32854;
inline constexpr uint ID_BRING_TO_TOP = 32856;
inline constexpr uint ID_OBJECT_PROPERTIES = 32849;
inline constexpr uint ID_GROUP_SELECTION = 32828;
inline constexpr uint ID_CANVAS_PROPERTIES = 32833;
inline constexpr uint ID_LABEL_SETTINGS = 32843;
inline constexpr uint ID_LABEL_TOP_ANCHOR_ALIGN = 2410;
inline constexpr uint ID_LABEL_LEFT_ANCHOR_ALIGN = 2411;
inline constexpr uint ID_LABEL_TOP_GROUP_ALIGN = 2412;
inline constexpr uint ID_LABEL_LEFT_GROUP_ALIGN = 2413;

// --- The tool panels' galleries, styles and colours ---------------------
// A gallery's command applies the item chosen in it.
inline constexpr uint ID_HIGHLIGHT_GALLERY = 2380;
inline constexpr uint ID_DRAWING_GALLERY = 2381;
inline constexpr uint ID_CALLOUT_GALLERY = 2393;
inline constexpr uint ID_LABEL_GALLERY = 2401;
inline constexpr uint ID_DRAWING_LINE_COLOR = 2382;
inline constexpr uint ID_DRAWING_LINE_WIDTH = 2383;
inline constexpr uint ID_DRAWING_LINE_SHADOW = 2384;
inline constexpr uint ID_DRAWING_TEXT_SHADOW = 2385;
inline constexpr uint ID_CALLOUT_SHADOW = 2386;
inline constexpr uint ID_CALLOUT_LINE_WIDTH = 2391;
inline constexpr uint ID_CALLOUT_TAIL_STYLE = 2392;
inline constexpr uint ID_LABEL_SHADOW = 2402;
inline constexpr uint ID_LABEL_LINE_WIDTH = 2403;
inline constexpr uint ID_LABEL_LINE_COLOR = 2404;
// The callout panel's colour buttons; the colour chosen is applied to the
// objects as the style command below each.
inline constexpr uint ID_CALLOUT_FILL1_BUTTON = 2388;
inline constexpr uint ID_CALLOUT_FILL2_BUTTON = 2389;
inline constexpr uint ID_CALLOUT_LINE_BUTTON = 2390;
inline constexpr uint ID_CALLOUT_FILL_COLOR1 = 32783;
inline constexpr uint ID_CALLOUT_FILL_COLOR2 = 32907;
inline constexpr uint ID_CALLOUT_LINE_COLOR = 32784;

// --- Callout text -------------------------------------------------------
// Shows or hides the Font panel.
inline constexpr uint ID_FONT_PANEL = 209;
inline constexpr uint ID_FONT_DIALOG = 211;
inline constexpr uint ID_FONT_NAME = 32879;
inline constexpr uint ID_FONT_SIZE = 32880;
inline constexpr uint ID_FONT_COLOR = 32785;
inline constexpr uint ID_TEXT_BOLD = 32899;
inline constexpr uint ID_TEXT_ITALIC = 32900;
inline constexpr uint ID_TEXT_UNDERLINE = 32901;
inline constexpr uint ID_ALIGN_TEXT_LEFT = 32846;
inline constexpr uint ID_ALIGN_TEXT_CENTER = 32844;
inline constexpr uint ID_ALIGN_TEXT_RIGHT = 32845;
inline constexpr uint ID_ALIGN_TEXT_TOP = 32912;
inline constexpr uint ID_ALIGN_TEXT_MIDDLE = 32913;
inline constexpr uint ID_ALIGN_TEXT_BOTTOM = 32914;
