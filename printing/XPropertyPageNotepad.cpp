/*
 * Edits the note of the current image, its placement and its font. The note text has its home in
 * the sheet: typing sends it there through SetNoteCopy, and ShowNote reads it back whenever the
 * page appears. The placement choices stay in this page's members for the getters, while the font
 * goes through g_PrintSettings to the store. Each accepted change asks the sheet to redraw the
 * preview.
 */
#include "printing/XPropertyPageNotepad.h"

#include "printing/PrintSettings.h"
#include "printing/XDialogPrintFont.h"
#include "printing/XPropertySheetPrintOne.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <functional>

namespace {

// A group box of radios for the values 0, 1, ... in order; choosing one sets
// the value and runs `changed`.
QGroupBox* radioGroup(const QString& title, const QStringList& names, const QString& objectPrefix, int& value,
                      QList<QRadioButton*>& radios, QWidget* parent, const std::function<void()>& changed)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (int v = 0; v < names.size(); ++v) {
        auto* radio = new QRadioButton(names.at(v), box);
        radio->setObjectName(objectPrefix + QString::number(v));
        // A value with no matching name checks no radio: with two names, a stored 2 leaves the
        // group blank, and the value stays 2 until a click replaces it.
        radio->setChecked(v == value);
        group->addButton(radio, v);
        layout->addWidget(radio);
        radios.append(radio);
    }
    // The lambda keeps a reference to the value, which must therefore live as long as the box; the
    // callers pass members of the page that is the box's parent. The callback is captured by copy
    // because the argument may be a temporary.
    QObject::connect(group, &QButtonGroup::idClicked, box, [&value, changed](int v) {
        value = v;
        changed();
    });
    return box;
}

}  // namespace

// The sheet and the store are kept by reference, so both must outlive the page.
XPropertyPageNotepad::XPropertyPageNotepad(XPropertySheetPrintOne& sheet, platform::SettingsStore& store)
    : m_sheet(sheet),
      m_store(store),
      m_nNoteStyle(g_PrintSettings.printOne.noteStyle),
      m_nNoteAlign(g_PrintSettings.printOne.noteAlign),
      m_nNoteLoc(g_PrintSettings.printOne.noteLoc),
      m_bNoteWithImage(g_PrintSettings.printOne.noteWithImage != 0),
      m_note(new QPlainTextEdit(this)),
      m_withImage(new QCheckBox(QStringLiteral("Print &with image"), this)),
      m_font(new QPushButton(QStringLiteral("&Font"), this))
{
    setWindowTitle(QStringLiteral("Notepad"));
    m_note->setObjectName(QStringLiteral("note"));
    m_withImage->setObjectName(QStringLiteral("withImage"));
    m_font->setObjectName(QStringLiteral("font"));
    m_note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of being typed into the note.
    m_note->setTabChangesFocus(true);
    m_withImage->setChecked(m_bNoteWithImage);

    const auto invalidate = [this] { m_sheet.InvalidatePreview(); };
    // The three calls write the chosen number straight into its member and append their radios to
    // the one list m_options, so enableOptions can switch all seven together.
    auto* style =
        radioGroup(QStringLiteral("Style"), {QStringLiteral("&Image Aligned"), QStringLiteral("&Page Aligned")},
                   QStringLiteral("noteStyle"), m_nNoteStyle, m_options, this, invalidate);
    auto* place =
        radioGroup(QStringLiteral("Location"), {QStringLiteral("&Under Image"), QStringLiteral("&Above Image")},
                   QStringLiteral("noteLoc"), m_nNoteLoc, m_options, this, invalidate);
    auto* align = radioGroup(QStringLiteral("Alignment"),
                             {QStringLiteral("&Left"), QStringLiteral("&Center"), QStringLiteral("&Right")},
                             QStringLiteral("noteAlign"), m_nNoteAlign, m_options, this, invalidate);

    auto* choices = new QHBoxLayout;
    choices->addWidget(style);
    choices->addWidget(place);
    choices->addWidget(align);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_withImage);
    bottom->addStretch();
    bottom->addWidget(m_font);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_note, 1);
    layout->addLayout(choices);
    layout->addLayout(bottom);
    // Needed once by hand, because the check box got its state before toggled was connected. It
    // has to come after the radio groups are built, or m_options would still be empty.
    enableOptions();

    connect(m_note, &QPlainTextEdit::textChanged, this, [this] {
        m_sheet.SetNoteCopy(m_note->toPlainText());
        m_sheet.InvalidatePreview();
    });
    connect(m_withImage, &QCheckBox::toggled, this, [this](bool on) {
        m_bNoteWithImage = on;
        enableOptions();
        m_sheet.InvalidatePreview();
    });
    connect(m_font, &QPushButton::clicked, this, &XPropertyPageNotepad::chooseFont);
}

void XPropertyPageNotepad::ShowNote()
{
    // textChanged also fires for text set by code. Without the blocker, showing a note would send
    // it straight back to the sheet and redraw the preview.
    const QSignalBlocker quiet(m_note);
    m_note->setPlainText(m_sheet.NoteCopy());
}

void XPropertyPageNotepad::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The previewed image can change while this page is hidden, so the note is read again at each
    // showing.
    ShowNote();
    m_note->setFocus();
}

void XPropertyPageNotepad::enableOptions()
{
    // The note edit is left out on purpose of this switch: text can be typed whether or not it
    // prints with the image.
    for (QRadioButton* radio : m_options)
        radio->setEnabled(m_bNoteWithImage);
    m_font->setEnabled(m_bNoteWithImage);
}

void XPropertyPageNotepad::chooseFont()
{
    // A refused dialog returns before the save calls, so nothing is stored and the preview is left
    // alone.
    if (!ChoosePrintFont(this, g_PrintSettings.noteFont, g_PrintSettings.colors.noteColor))
        return;
    SaveNoteFont(m_store);
    SavePrintFontColors(m_store);
    m_sheet.InvalidatePreview();
}
