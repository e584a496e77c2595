#pragma once

#include <QWidget>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class XPropertySheetPrintOne;

namespace platform {
class SettingsStore;
}

// The note of the image being previewed and where it prints. The note goes
// to the sheet, which keeps each image's edit until OK; the font is stored
// at once.
class XPropertyPageNotepad final : public QWidget {
public:
    XPropertyPageNotepad(XPropertySheetPrintOne& sheet, platform::SettingsStore& store);

    int NoteStyle() const { return m_nNoteStyle; }
    int NoteAlign() const { return m_nNoteAlign; }
    int NoteLoc() const { return m_nNoteLoc; }
    bool NoteWithImage() const { return m_bNoteWithImage; }

    // Shows the sheet's note of the image being previewed.
    void ShowNote();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void enableOptions();
    void chooseFont();

    XPropertySheetPrintOne& m_sheet;
    platform::SettingsStore& m_store;
    int m_nNoteStyle;
    int m_nNoteAlign;
    int m_nNoteLoc;
    bool m_bNoteWithImage;
    QPlainTextEdit* m_note;
    QCheckBox* m_withImage;
    QList<QRadioButton*> m_options;
    QPushButton* m_font;
};
