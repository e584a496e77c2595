#pragma once

#include "platform/core/Color.h"
#include "platform/ui/PropertyItem.h"

namespace platform {

// A colour row edited with a ColorButton. While "Automatic" is chosen the
// value is kAutomatic and the row shows the automatic colour.
class ColorPropertyItem : public PropertyItem {
public:
    static constexpr COLORREF kAutomatic = 0xFFFFFFFF;

    ColorPropertyItem(const QString& name, COLORREF color, const QString& description = {}, quintptr data = 0);

    // kAutomatic while "Automatic" is chosen.
    COLORREF color() const { return COLORREF(value().toUInt()); }
    void setColor(COLORREF color) { setValue(uint(color)); }
    void enableAutomaticButton(const QString& label, COLORREF automaticColor);
    void enableOtherButton(const QString& label) { m_otherLabel = label; }

    QString formatValue() const override;
    void paintValue(QPainter& painter, const QRect& rect) const override;
    QWidget* createEditor(QWidget* parent, const QRect& valueRect) override;

private:
    QString m_automaticLabel;
    COLORREF m_automaticColor = RGB(0, 0, 0);
    QString m_otherLabel = QStringLiteral("More Colors...");
};

}  // namespace platform
