/*
 * Opens the program's dialogs and the pages of its capture sheets at the normal and at a
 * one-and-a-half times larger font, and lists the texts that do not fit their widgets. CutTexts
 * does the measuring: it works out what each label, button, property name and group title needs
 * and compares that with the room the laid-out widget has. The application font is global and has
 * to be set before a dialog is made, so ScaledFont surrounds each round and puts the old font
 * back. A test passes when the list is empty.
 */
#include "annotation/AnnotationProperty.h"
#include "annotation/BackgroundNoticeDlg.h"
#include "annotation/FileNewDlg.h"
#include "annotation/LabelSettings.h"
#include "annotation/ObjectPropertiesDlg.h"
#include "capture/options/XPropertyPage.h"
#include "capture/options/XPropertySheetCaptureOptions.h"
#include "capture/options/XPropertySheetSessionCapture.h"
#include "common/XDialogClock.h"
#include "imaging/XDialogBlackWhite.h"
#include "imaging/XDialogChangeResolution.h"
#include "imaging/XDialogCheckColor.h"
#include "imaging/XDialogConvert.h"
#include "imaging/XDialogImageAttributes.h"
#include "imaging/XDialogScale.h"
#include "imaging/XDialogSizeReport.h"
#include "imaging/XImage.h"
#include "platform/core/MessageRecorder.h"
#include "platform/imaging/LibraryBitmap.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/PropertyGrid.h"
#include "settings/CaptureSettings.h"
#include "settings/HotkeySettings.h"
#include "settings/PdfSettings.h"
#include "settings/RunSettings.h"
#include "shell/XDialogAbout.h"
#include "shell/XDialogHotkey.h"
#include "shell/XDialogImageWindowSettings.h"
#include "shell/XDialogPDF.h"
#include "shell/XDialogQuorvaneSetup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A picture of 30 by 20 pixels at 24 bits and 96 in both resolutions, for the dialogs that need an
// image to open. The bitmap has to be in place before UpdateInfo is called.
std::unique_ptr<XImage> SmallImage()
{
    auto image = std::make_unique<XImage>();
    image->m_pBitmap = std::make_unique<platform::LibraryBitmap>(30, 20, 24);
    image->UpdateInfo();
    image->m_nXResolution = image->m_nYResolution = 96;
    return image;
}

// Gives the text as it is drawn, without its mnemonic marks. A doubled ampersand stands for a real
// one, so it is set aside as \x01 before the single ones are removed: "&Save && Close" becomes
// "Save & Close".
QString Shown(const QString& text)
{
    QString plain = text;
    return plain.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// The texts of a dialog's labels, buttons, property names and group titles that are wider
// than their widgets leave room for.
QStringList CutTexts(const QWidget& dialog)
{
    QStringList cut;
    // Notes a text only if its widget is visible and it needs more than it has; an exact fit
    // passes. An entry reads like: QLabel "Width": 52 > 48.
    const auto check = [&cut](const QWidget* widget, const QString& text, int needed, int room) {
        if (widget->isVisible() && !text.isEmpty() && needed > room)
            cut << QStringLiteral("%1 \"%2\": %3 > %4")
                       .arg(QString::fromLatin1(widget->metaObject()->className()), text)
                       .arg(needed)
                       .arg(room);
    };
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        // Rich text carries markup and fonts of its own, so the width of its source string says
        // nothing about the width drawn.
        if (label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()))
            continue;
        // A wrapped label can always break its lines, so what it may lack is height: the height
        // needed at its present width is compared with the one it has. An unwrapped label is
        // measured by width.
        if (label->wordWrap())
            check(label, label->text(), label->heightForWidth(label->width()), label->height());
        else
            check(label, label->text(), label->fontMetrics().horizontalAdvance(Shown(label->text())),
                  label->contentsRect().width());
    }
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (qobject_cast<const QToolButton*>(button))
            continue;
        const QStyle* style = button->style();
        // A push button draws its text inside its frame, unelided and centred.
        int chrome = 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        // Check boxes and radio buttons have an indicator and a gap beside the text in place of
        // the frame. With an indicator of 13 and a gap of 6, a text 80 wide needs 99.
        if (qobject_cast<const QCheckBox*>(button))
            chrome = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) +
                     style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
        else if (qobject_cast<const QRadioButton*>(button))
            chrome = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button) +
                     style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
        // An icon takes its own width and a gap of 4 from the text, so one of 16 adds 20.
        if (!button->icon().isNull())
            chrome += button->iconSize().width() + 4;
        check(button, button->text(), button->fontMetrics().horizontalAdvance(Shown(button->text())) + chrome,
              button->width());
    }
    // The names of property lists; lists of files scroll instead.
    for (const QTreeView* list : dialog.findChildren<QTreeView*>()) {
        if (!qobject_cast<const platform::PropertyGrid*>(list->parentWidget()))
            continue;
        // Counts the space kept free on both sides of a cell's text: the style's focus margin plus
        // one pixel, twice. A margin of 2 gives 6.
        const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        // Held in a std::function because the lambda calls itself for the child rows, which it
        // could not do through a plain auto variable.
        const std::function<void(const QModelIndex&)> rows = [&](const QModelIndex& parent) {
            for (int r = 0; r < list->model()->rowCount(parent); ++r) {
                const QModelIndex name = list->model()->index(r, 0, parent);
                // A row whose first column spans the list, such as a group heading, has more room
                // than the name column. It is not measured, but its children still are.
                if (!list->isFirstColumnSpanned(r, parent))
                    check(list, name.data().toString(),
                          list->fontMetrics().horizontalAdvance(name.data().toString()) + margin,
                          list->visualRect(name).width());
                // visualRect is empty for a row inside a closed branch, so the branches have to be
                // open for their names to be measured against real room.
                rows(name);
            }
        };
        // The invalid index stands for the root, so the walk starts with the top-level rows.
        rows(QModelIndex());
    }
    // The title is compared with the full width of the box, with nothing taken off for the frame.
    for (const QGroupBox* group : dialog.findChildren<QGroupBox*>())
        check(group, group->title(), group->fontMetrics().horizontalAdvance(Shown(group->title())), group->width());
    return cut;
}

// The application font for a test, put back after it.
class ScaledFont {
public:
    // Saves the font before changing it, so the scale applies to the font in force at that moment:
    // 10 points at 1.5 become 15. Widgets made while this object lives are laid out with the
    // scaled font.
    explicit ScaledFont(double scale) : m_saved(QApplication::font())
    {
        QFont font = m_saved;
        font.setPointSizeF(font.pointSizeF() * scale);
        QApplication::setFont(font);
    }
    // Restoring in the destructor also covers a test that leaves early through a failed ASSERT;
    // without it the next round would scale an already scaled font.
    ~ScaledFont() { QApplication::setFont(m_saved); }

private:
    QFont m_saved;
};

}  // namespace

// Every dialog of the program, opened at the default font and with fonts
// half as large again, shows each of its texts whole.
TEST(DialogTextFit, NoDialogCutsATextAtEitherFontSize)
{
    platform::MessageRecorder messages;
    const std::unique_ptr<XImage> image = SmallImage();
    // The table holds functions and not dialogs, so each dialog is built anew under the font of
    // its round. Some of them capture the image by reference, which therefore has to outlive the
    // table's use.
    const struct Dialog {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> make;
    } dialogs[] = {
        {"Annotation Properties", [] { return std::make_unique<CAnnotationProperty>(); }},
        {"Background Notice", [] { return std::make_unique<CBackgroundNoticeDlg>(); }},
        {"New Image", [] { return std::make_unique<CFileNewDlg>(); }},
        {"Label Settings", [] { return std::make_unique<CLabelSettings>(nullptr, false, 0, 20, 1); }},
        {"Object Properties",
         [] {
             return std::make_unique<CObjectPropertiesDlg>(nullptr, 0.75f, true, ShadowRecord(), true, 0xFFFFFF,
                                                           0xFFCC99, 0);
         }},
        {"Clock", [] { return std::make_unique<XDialogClock>(); }},
        {"Black and White", [] { return std::make_unique<XDialogBlackWhite>(); }},
        {"Change Resolution", [] { return std::make_unique<XDialogChangeResolution>(96, 96); }},
        {"Check Color", [] { return std::make_unique<XDialogCheckColor>(qRgb(10, 20, 30)); }},
        {"Convert", [] { return std::make_unique<XDialogConvert>(); }},
        {"Image Attributes", [&image] { return std::make_unique<XDialogImageAttributes>(image.get()); }},
        {"Scale", [] { return std::make_unique<XDialogScale>(nullptr, 0, 640, 480); }},
        {"Size Report",
         [&image] {
             // Checked with its sizes shown, not the placeholders before them.
             auto report = std::make_unique<XDialogSizeReport>(image.get());
             // Waits up to a minute for the sizes. EXPECT is used because an ASSERT returns
             // without a value, which a function that has to return the dialog does not allow.
             EXPECT_TRUE(QTest::qWaitFor([&report] { return report->SizesKnown(); }, 60000));
             return report;
         }},
        {"About", [] { return std::make_unique<XDialogAbout>(); }},
        {"Run Settings", [] { return std::make_unique<XDialogQuorvaneSetup>(RunSettings()); }},
        {"Hotkey Settings", [] { return std::make_unique<XDialogHotkey>(HotkeySettings()); }},
        {"PDF", [&image] { return std::make_unique<XDialogPDF>(*image, PdfSettings()); }},
        {"Image Window Settings",
         [] { return std::make_unique<XDialogImageWindowSettings>(0, 0xFFFFFF, 0x00FF00, 0xC9978D, 0xE0E0E0); }},
    };
    for (const double scale : {1.0, 1.5}) {
        // Declared outside the inner loop, so it outlives each dialog of the round, and the font
        // goes back only after the last one is gone.
        const ScaledFont font(scale);
        for (const Dialog& d : dialogs) {
            SCOPED_TRACE(testing::Message() << d.name << " at " << scale << "x");
            std::unique_ptr<QDialog> dialog = d.make();
            dialog->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
            // Handles the events still queued after the window appeared, so that late layout
            // changes are done before anything is measured.
            QApplication::processEvents();
            // Comparing the joined list with an empty string makes a failure print each cut text
            // with its measurements, not just a count.
            EXPECT_EQ(CutTexts(*dialog).join(QStringLiteral("\n")).toStdString(), "");
        }
    }
}

// The capture sheets show one page at a time: each is checked in front.
TEST(DialogTextFit, NoPageOfTheCaptureSheetsCutsATextAtEitherFontSize)
{
    platform::MessageRecorder messages;
    // The sheets are given these records and the store by reference, so they are declared ahead of
    // the functions that make the sheets.
    CaptureSettings record;
    SessionCaptureSettings session;
    const auto store = platform::SettingsStore::inMemory();
    const std::function<std::unique_ptr<XPropertySheet>()> sheets[] = {
        [&] { return std::make_unique<XPropertySheetCaptureOptions>(record, CaptureSheetRunners{}); },
        [&] { return std::make_unique<XPropertySheetSessionCapture>(session, record, *store, CaptureSheetRunners{}); },
    };
    for (const auto& makeSheet : sheets) {
        // A sheet made only for this count and destroyed at the end of the statement; the sheets
        // that are measured are built below, under the scaled font.
        const int pages = makeSheet()->GetPageCount();
        for (const double scale : {1.0, 1.5}) {
            const ScaledFont font(scale);
            for (int page = 0; page < pages; ++page) {
                const std::unique_ptr<XPropertySheet> sheet = makeSheet();
                // The page is chosen before the sheet is shown, so it is the one laid out in
                // front. Texts on the other pages are not visible, and CutTexts passes over them.
                sheet->SetActivePage(page);
                // The trace names the sheet, the page and the scale, since the same assertion runs
                // for each combination of them.
                SCOPED_TRACE(testing::Message()
                             << sheet->windowTitle().toStdString() << ": "
                             << sheet->GetPage(page)->caption().toStdString() << " at " << scale << "x");
                sheet->show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
                QApplication::processEvents();
                EXPECT_EQ(CutTexts(*sheet).join(QStringLiteral("\n")).toStdString(), "");
            }
        }
    }
}
