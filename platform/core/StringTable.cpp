/*
 * Maps numeric ids to the program's fixed texts. The table is a constant array in ascending id
 * order, and a single binary search serves both the text lookup and the test for an id. Loading
 * builds a QString from the row it finds, with placeholders and separators left as written for the
 * caller to handle. The id list exposes the row order, on which the search depends: a row out of
 * place can make its own id or others impossible to find.
 */
#include "platform/core/StringTable.h"

#include <algorithm>
#include <iterator>

namespace platform {

namespace {

// One row of the table. Both members are plain constants, so the array can be constexpr and needs
// no construction at startup; a QString is made when a text is asked for.
struct Entry {
    // The search key, which must be unique: with two rows of the same id the search would stop at
    // the first and the second could not be reached. Code elsewhere holds these numbers as
    // constants, such as 3971 for the picture size refusal, so renumbering a row means changing
    // its users too.
    uint32_t id;
    // Points to a UTF-16 literal that lives as long as the program, so a row owns nothing and
    // nothing is freed. The text ends at its first null character, as no length is stored.
    const char16_t* text;
};

// Sorted by id: the lookup is a binary search. Add rows in place.
constexpr Entry kStrings[] = {
    // Picture titles of the capture modes.
    {4, u"Object Capture"},
    {367, u"Modified Image"},
    {1409, u"Error occured in Quorvane service registration.\n\nRegistration failed."},
    // The open and save dialogs' filters: label and patterns, "|"-separated.
    {3002,
     u"BMP Format (*.bmp)|*.bmp|DIB Format (*.dib)|*.dib|GIF Format (*.gif)|*.gif|"
     u"JPG Format (*.jpg;*.jpeg)|*.jpg;*.jpeg|PCT Format (*.pct)|*.pct|PCX Format (*.pcx)|*.pcx|"},
    {3003,
     u"PNG Format (*.png)|*.png|PSD Format (*.psd)|*.psd|RAS Format (*.ras)|*.ras|"
     u"RLE Format (*.rle)|*.rle|TGA Format (*.tga)|*.tga|TIF Format (*.tif)|*.tif|"
     u"WMF Format (*.wmf)|*.wmf|WPG Format (*.wpg)|*.wpg|"},
    {3004,
     u"EPS Format (*.eps)|*.eps|PCD Format (*.pcd)|*.pcd|Cursors (*.cur)|*.cur|Icons (*.ico)|*.ico|"
     u"Quorvane Doc (*.qvd)|*.qvd|All Formats|*.bmp;*.dib;*.gif;*.jpg;*.jpeg;*.pct;*.pcx;*.png;"
     u"*.psd;*.ras;*.rle;*.tga;*.tif;*.wmf;*.wpg;*.eps;*.pcd;*.cur;*.ico;*.qvd||"},
    {3057, u"File Type"},
    {3059, u"File Size"},
    {3127, u"Printer or printer driver is not available."},
    {3129, u"Insufficient memory!"},
    {3137, u"The image has more than 16 colors.\n\nCan not perform color reduction."},
    {3139, u"The image has more than 256 colors.\n\nCan not perform color reduction."},
    {3143, u"No menu is found."},
    {3145, u"Printing error"},
    {3147, u"Out of disk!\n\nCheck your disk space."},
    {3149, u"Out of memory"},
    {3159, u"\n\nThis file already exists.\n\n Replace existing file?"},
    {3169, u"The filename extension is an unsupported format."},
    {3171, u"Cannot save '%1'. The target folder is a CD-ROM drive."},
    {3190, u"You can't remove this image.\n\n Choose Cancel button if you don't want to print."},
    {3191, u"Display margin over limit."},
    {3223, u"%1: unsupported image file."},
    {3232, u"Format error. The image is not saved."},
    {3233, u"Invalid resolution setting."},
    {3235, u"GIF, CUR and ICO format don't have resolution settings."},
    {3348, u"%1 images have been captured in this session."},
    {3404, u"Restore all settings to original Quorvane defaults?"},
    // The hotkey editor's refusals; 3426 is followed directly by the pair's text.
    {3423, u"F1 is the help key and cannot be used as a capture hotkey."},
    {3424,
     u"Keypad keys do not work with Shift: while any hotkey uses Shift, the Screen, Window, Region, "
     u"Title & Menu, Freehand and Pointer hotkeys cannot use a keypad key."},
    {3425, u"The Title & Menu hotkey cannot use Esc or Alt: they close the menu it should capture."},
    {3426, u"Two capture types cannot share one key: "},
    {3427, u"Screen and Window use the same key."},
    {3428, u"Screen and Region use the same key."},
    {3429, u"Screen and Title & Menu use the same key."},
    {3430, u"Screen and Freehand use the same key."},
    {3431, u"Screen and Pointer use the same key."},
    {3433, u"Window and Region use the same key."},
    {3434, u"Window and Title & Menu use the same key."},
    {3435, u"Window and Freehand use the same key."},
    {3436, u"Window and Pointer use the same key."},
    {3438, u"Region and Title & Menu use the same key."},
    {3439, u"Region and Freehand use the same key."},
    {3440, u"Region and Pointer use the same key."},
    {3442, u"Title & Menu and Freehand use the same key."},
    {3443, u"Title & Menu and Pointer use the same key."},
    {3445, u"Freehand and Pointer use the same key."},
    {3504, u"No files selected."},
    {3505, u"Can't read %1, %2"},
    {3506, u"Can't convert to %1, %2"},
    {3522, u"Total different colors in this image: "},
    {3586,
     u"Are you sure you want to clear all annotation objects? This action is NOT undoable. Press 'Yes' to continue; "
     u"press 'No' to cancel this action."},
    {3590, u"Are you sure you want to delete '%1'?"},
    // The My Work groups.
    {3591, u"Today"},
    {3592, u"Yesterday"},
    {3593, u"History"},
    {3619, u"Unable to complete the Document Capture."},
    {3950, u"The screen cannot be captured: this needs an X11 display that offers shared-memory images (MIT-SHM)."},
    {3952, u"Every numbered file name like '%1' is taken: the capture is not saved."},
    {3953, u"The selection window cannot be opened: the screen cannot be captured."},
    {3954, u"The settings file cannot be written: nothing was reset."},
    {3971,
     u"The picture is too large to open: Quorvane opens pictures of at most 67,108,864 pixels (8192 x 8192).\n\nThe "
     u"file may be damaged."},
    {4199, u"Clipboard Image"},
    {4200, u"Annotation"},
    {4301, u"January"},
    {4302, u"February"},
    {4303, u"March"},
    {4304, u"April"},
    {4305, u"May"},
    {4306, u"June"},
    {4307, u"July"},
    {4308, u"August"},
    {4309, u"September"},
    {4310, u"October"},
    {4311, u"November"},
    {4312, u"December"},
    {4314, u"Sunday"},
    {4316, u"Monday"},
    {4318, u"Tuesday"},
    {4320, u"Wednesday"},
    {4322, u"Thursday"},
    {4324, u"Friday"},
    {4326, u"Saturday"},
    {4328, u"Printing '%1' on the"},
    // The print sheets.
    {4331, u"Preview Image %d of %d"},
    {4332, u"%1 Print"},
    {4333, u"Page(s): %d"},
    {4334, u"Page %d of %d, Image %d of %d"},
    {4335, u"Page %d of %d"},
    // The printed texts' default font, their macros, the default header and footer.
    {4336, u"Arial"},
    {4337, u"$printtime"},
    {4338, u"$printdate"},
    {4339, u"$filetime"},
    {4340, u"$filedate"},
    {4341, u"$filename"},
    {4342, u"$resolution"},
    {4343, u"printed by %1 at $printtime on $printdate"},
    {4344, u"$pathname,  $filetime - $filedate, $res"},
    {4345, u"$pathname"},
    {7136, u"Screen Capture"},
    {7137, u"Window Capture"},
    {7138, u"Region Capture"},
    {7139, u"Menu Capture"},
    {7140, u"Freehand Capture"},
    {7141, u"Pointer Capture"},
    {7144, u"Document Capture"},
    {7145, u"Capture Settings"},
    {7146, u"Hotkey: "},
    {7147, u"Interactive Capture"},
    {7148, u"Session Capture"},
    // The colour buttons' two extra choices.
    {7181, u"More Colors..."},
    {7182, u"Automatic"},
    {7432, u"Frame"},
    {7435, u"Flip Horizontal"},
    {7436, u"Flip Vertical"},
    {7437, u"Rotate Left"},
    {7438, u"Rotate Right"},
    {7439, u"Scale"},
    {7440, u"Black and White"},
    {7441, u"Grayscale"},
    {7442, u"Invert"},
    {7444, u"Reduce Colors"},
    {7454, u"Crop"},
    // The batch conversion's formats, by image file type.
    {43021, u"BMP Format"},
    {43022, u"DIB Format"},
    {43023, u"EPS Format"},
    {43024, u"GIF Format"},
    {43025, u"JPG Format"},
    {43026, u"PCD Format"},
    {43027, u"PCT Format"},
    {43028, u"PCX Format"},
    {43029, u"PNG Format"},
    {43030, u"PSD Format"},
    {43031, u"RAS Format"},
    {43032, u"RLE Format"},
    {43033, u"TGA Format"},
    {43034, u"TIF Format"},
    {43035, u"WMF Format"},
    {43036, u"WPG Format"},
    {43037, u"CUR Format"},
    {43038, u"ICO Format"},
    {43039, u"All Supported Formats"},
    {43077, u"%d Listed, %d Selected"},
    {43078, u"&Details >>"},
    {43079, u"&Details <<"},
    {43080, u"From"},
    {43081, u"To"},
    {43082, u"Status"},
    {43083, u"Skipped"},
    {43084, u"The output file is the input file."},
    {43085, u"Completed"},
    {43086, u"Failed"},
    {43087, u"Files in this format: %d"},
    {43226, u"Image Copy"},
    {47335, u"Quorvane can't convert other image formats to EPS format."},
    {47336, u"Quorvane can't convert other image formats to PCD format."},
    {47337, u"Quorvane can't convert other image formats to ICO format."},
    {47338, u"Quorvane can't convert other image formats to CUR format."},
    {47341, u"Please select one label as an anchor for your specified alignment."},
    {47342,
     u"Please select labels for specified alignment.\nSelected labels will be aligned to the one with the lowest "
     u"number in the group."},
    {47344, u"Incompatible QVD document format.\nPlease use newer version of Quorvane to read the document."},
    {61696, u"Invalid filename."},
    {61697, u"Failed to open document."},
    {61698, u"Failed to save document."},
    {61699, u"Save changes to %1?"},
    {61700, u"Failed to create empty document."},
    {61712, u"Please enter an integer."},
    {61714, u"Please enter an integer between %1 and %2."},
    {61719, u"Please enter a positive integer."},
    {61728, u"Unexpected file format."},
};

// Gives the row with exactly this id, or null when there is none. The pointer leads into the
// constant table, so it stays valid and must not be deleted.
const Entry* find(uint32_t id)
{
    // Finds the first row whose id is not below the key, halving the range at each step. The
    // comparison takes a row on the left and a bare id on the right, so no dummy row has to be
    // built for the search.
    const auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                                     [](const Entry& e, uint32_t key) { return e.id < key; });
    // The search gives a position even when the id is absent, so the id is compared again: 3058
    // lands on the row of 3059 and yields null. The end test must come first, because an id above
    // 61728 lands past the last row, which may not be read.
    return it != std::end(kStrings) && it->id == id ? it : nullptr;
}

}  // namespace

// Builds a new string at each call and changes no shared state. The texts use two kinds of
// placeholder: %1 and %2 suit QString::arg(), while %d does not and needs printf-style formatting,
// so a caller must know which kind its text has. Changing the kind in a row means changing the
// callers that fill it.
QString LoadString(uint32_t id)
{
    // The row is looked up once and its pointer serves both the test and the text.
    const Entry* e = find(id);
    // The conversion reads up to the terminating null. An unknown id is no error here: it gives an
    // empty string, so a mistyped id shows up as a blank text in the window or message that uses
    // it.
    return e ? QString::fromUtf16(e->text) : QString();
}

// Tells an absent id from a row whose text is empty, which the loaded string alone cannot do.
bool HasString(uint32_t id)
{
    // Shares the lookup with LoadString, so the two agree on which ids exist, even if the table
    // were out of order.
    return find(id) != nullptr;
}

// Reads the rows one after another and not through the search, so it lists rows that a wrong order
// would hide from the lookup. The check on the result should be for strictly rising ids, since
// equal neighbours hide a row as well.
QList<uint32_t> stringTableIds()
{
    QList<uint32_t> ids;
    // The number of rows is known at compile time, so one allocation holds the whole list.
    ids.reserve(std::size(kStrings));
    for (const Entry& e : kStrings)
        ids.append(e.id);
    // Neither sorted nor stripped of duplicates: doing so here would hide the very mistakes the
    // list is meant to reveal.
    return ids;
}

}  // namespace platform
