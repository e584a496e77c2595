#pragma once

#include "platform/core/LogFont.h"

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;

// The font dialog of the printed texts: scalable faces with size, style,
// underline and strike-out, and the text colour from the system font
// dialog's list of sixteen (QFontDialog offers no colour).
class XDialogPrintFont final : public QDialog {
public:
    XDialogPrintFont(const platform::LOGFONTW& font, uint32_t color, QWidget* parent = nullptr);

    // The choice as a stored font description (heights at 96 dpi, the face
    // name cut to 31 characters) and a COLORREF.
    platform::LOGFONTW Font() const;
    uint32_t Color() const;

private:
    void showSample();

    QFontComboBox* m_face;
    QComboBox* m_style;
    QComboBox* m_size;
    QCheckBox* m_strikeOut;
    QCheckBox* m_underline;
    QComboBox* m_color;
    QLabel* m_sample;
};

// Runs the font dialog on a stored font and its colour; on OK both are
// replaced and true comes back.
bool ChoosePrintFont(QWidget* parent, platform::LOGFONTW& font, uint32_t& color);
