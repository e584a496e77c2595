#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace platform {
class SettingsStore;
}

// The header or footer page of the print sheets: whether the band prints
// with the image, its left, centre and right texts, and its font. Edits
// redraw the band of the preview of the sheet the page sits in (the
// print-all sheet's when printAll is set); the font is stored at once, so it
// survives Cancel.
class XPropertyPageHeaderFooter : public QWidget {
public:
    enum class Band { Header, Footer };

    bool IsPrintAll() const { return m_bPrintAll; }
    bool WithImage() const { return m_bWithImage; }
    const QString& LeftText() const { return m_strLeft; }
    const QString& CenterText() const { return m_strCenter; }
    const QString& RightText() const { return m_strRight; }

protected:
    XPropertyPageHeaderFooter(Band band, bool printAll, platform::SettingsStore& store, QWidget* parent);

private:
    void readTexts();
    void withImageToggled(bool on);
    void chooseFont();
    void redrawBand();

    Band m_band;
    bool m_bPrintAll;
    platform::SettingsStore& m_store;
    bool m_bWithImage;
    QString m_strLeft;
    QString m_strCenter;
    QString m_strRight;
    QCheckBox* m_withImage;
    QLineEdit* m_left;
    QLineEdit* m_center;
    QLineEdit* m_right;
    QPushButton* m_font;
};
