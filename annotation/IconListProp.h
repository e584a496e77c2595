#pragma once

#include "platform/ui/PropertyItem.h"

#include <QComboBox>
#include <QList>
#include <QPixmap>
#include <QStringList>

// A row whose value is the index of one of a set of icons, each with an
// optional name, chosen from a drop-down list; no free text.
class CIconListProp : public platform::PropertyItem {
public:
    CIconListProp(const QString& name, const QList<QPixmap>& icons, int selected, const QStringList& names,
                  const QString& description = {}, quintptr data = 0);

    const QList<QPixmap>& icons() const { return m_icons; }
    const QStringList& names() const { return m_names; }

    void paintValue(QPainter& painter, const QRect& rect) const override;
    QWidget* createEditor(QWidget* parent, const QRect& valueRect) override;

private:
    QList<QPixmap> m_icons;
    QStringList m_names;
};

// The drop-down list of an icon row: each entry its icon and, when the row
// has names, its name.
class CIconCombo : public QComboBox {
public:
    CIconCombo(const QList<QPixmap>& icons, const QStringList& names, QWidget* parent);
};

// Cuts a strip of square icons; pixels of the mask colour become transparent.
QList<QPixmap> IconsFromStrip(const QImage& strip, int iconSize, QRgb maskColor);
