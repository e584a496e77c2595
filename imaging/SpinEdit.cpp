/*
 * Builds a line edit with two stacked arrow buttons and connects both to step, which rewrites the
 * text. The number lives only in the text, so typed input is first parsed when an arrow is
 * clicked.
 */
#include "imaging/SpinEdit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

SpinEdit::SpinEdit(int lower, int upper, QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit), m_lower(lower), m_upper(upper)
{
    auto* up = new QToolButton;
    auto* down = new QToolButton;
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    up->setAutoRepeat(true);
    down->setAutoRepeat(true);
    up->setObjectName(QStringLiteral("up"));
    down->setObjectName(QStringLiteral("down"));
    connect(up, &QToolButton::clicked, this, [this] { step(1); });
    connect(down, &QToolButton::clicked, this, [this] { step(-1); });

    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    arrows->addWidget(up);
    arrows->addWidget(down);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The layout gives the edit its parent, and with it its owner.
    layout->addWidget(m_edit);
    layout->addLayout(arrows);
    setFocusProxy(m_edit);
}

void SpinEdit::step(int delta)
{
    bool ok = false;
    const int current = m_edit->text().trimmed().toInt(&ok);
    // Text that is not a number becomes the lower limit. In a range of 1 to 100, stepping down
    // from 500 gives 100.
    const int next = ok ? std::clamp(current + delta, m_lower, m_upper) : m_lower;
    m_edit->setText(QString::number(next));
}
