/*
 * Builds a small dialog around one colour, which is fixed at construction: a filled label above
 * its red, green and blue values. The two buttons end the dialog with different result codes, by
 * which the caller tells a plain close from a request to change the colour.
 */
#include "imaging/XDialogCheckColor.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Pads to three digits: 7 reads 007.
QLabel* byteLabel(int value, const QString& name)
{
    auto* label = new QLabel(QString::asprintf("%03d", value));
    label->setObjectName(name);
    return label;
}

}  // namespace

XDialogCheckColor::XDialogCheckColor(QRgb color, QWidget* parent) : QDialog(parent), m_wndSwatch(new QLabel)
{
    setWindowTitle(tr("Check Color"));
    m_wndSwatch->setObjectName(QStringLiteral("swatch"));
    m_wndSwatch->setMinimumSize(64, 48);
    // A QLabel leaves its background unpainted by default; without this the Window colour set
    // below would not show.
    m_wndSwatch->setAutoFillBackground(true);
    QPalette palette = m_wndSwatch->palette();
    palette.setColor(QPalette::Window, QColor(color));
    m_wndSwatch->setPalette(palette);

    auto* values = new QFormLayout;
    values->addRow(tr("Red:"), byteLabel(qRed(color), QStringLiteral("red")));
    values->addRow(tr("Green:"), byteLabel(qGreen(color), QStringLiteral("green")));
    values->addRow(tr("Blue:"), byteLabel(qBlue(color), QStringLiteral("blue")));

    auto* buttons = new QDialogButtonBox;
    QPushButton* close = buttons->addButton(tr("Close"), QDialogButtonBox::AcceptRole);
    QPushButton* change = buttons->addButton(tr("&Change Color"), QDialogButtonBox::ActionRole);
    close->setObjectName(QStringLiteral("close"));
    change->setObjectName(QStringLiteral("changeColor"));
    // The box's accepted signal is left unconnected, so the click alone ends the dialog.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(change, &QPushButton::clicked, this, [this] { done(kChangeColor); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_wndSwatch);
    layout->addLayout(values);
    layout->addWidget(buttons);
}
