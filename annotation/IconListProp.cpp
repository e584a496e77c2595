/*
 * Shows a property row's value as an icon with an optional name and edits it through a drop-down
 * list. The value is the icon's position, and the same position picks the name, so both lists must
 * run in the same order. IconsFromStrip cuts a list of icons out of a single image.
 */
#include "annotation/IconListProp.h"

#include <QPainter>

CIconListProp::CIconListProp(const QString& name, const QList<QPixmap>& icons, int selected, const QStringList& names,
                             const QString& description, quintptr data)
    : PropertyItem(name, selected, description, data), m_icons(icons), m_names(names)
{
    // The options are the positions as text, the same form that paintValue parses back into an
    // index.
    for (int i = 0; i < icons.size(); ++i)
        addOption(QString::number(i));
    allowEdit(false);
}

void CIconListProp::paintValue(QPainter& painter, const QRect& rect) const
{
    bool ok = false;
    const int index = formatValue().toInt(&ok);
    if (!ok || m_icons.isEmpty() || index < 0 || index >= m_icons.size())
        return;
    // In a row 20 pixels high the square is 18 wide, from left + 1 to left + 18, and the name
    // starts at left + 25.
    const QRect square = QRect(rect.left(), rect.top(), rect.height(), rect.height()).adjusted(1, 1, -1, -1);
    painter.drawPixmap(square, m_icons[index]);
    if (!m_names.isEmpty() && index < m_names.size())
        painter.drawText(QRect(square.right() + 1 + 6, rect.top(), rect.right() - square.right() - 6, rect.height()),
                         Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, m_names[index]);
}

QWidget* CIconListProp::createEditor(QWidget* parent, const QRect& valueRect)
{
    auto* combo = new CIconCombo(m_icons, m_names, parent);
    combo->setCurrentIndex(value().toInt());
    // Connected after the starting index is set, so opening the editor does not write the value
    // back. The lambda uses this row, which must therefore outlive the combo.
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [this](int index) {
        if (index >= 0)
            updateFromEditor(index);
    });
    combo->setGeometry(valueRect);
    return combo;
}

CIconCombo::CIconCombo(const QList<QPixmap>& icons, const QStringList& names, QWidget* parent) : QComboBox(parent)
{
    if (!icons.isEmpty())
        setIconSize(icons.first().size());
    // There may be fewer names than icons; the remaining entries get an empty text.
    for (int i = 0; i < icons.size(); ++i)
        addItem(QIcon(icons[i]), i < names.size() ? names[i] : QString());
}

QList<QPixmap> IconsFromStrip(const QImage& strip, int iconSize, QRgb maskColor)
{
    QImage image = strip.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Alpha is left out of the comparison, so a pixel of the mask colour is cleared whatever
        // its opacity.
        for (int x = 0; x < image.width(); ++x)
            if ((row[x] & 0xFFFFFF) == (maskColor & 0xFFFFFF))
                row[x] = 0;
    }
    QList<QPixmap> icons;
    // A remainder narrower than an icon is dropped: 50 pixels at size 16 give 3 icons. iconSize
    // must be above 0 for the loop to advance.
    for (int x = 0; x + iconSize <= image.width(); x += iconSize)
        icons.append(QPixmap::fromImage(image.copy(x, 0, iconSize, iconSize)));
    return icons;
}
