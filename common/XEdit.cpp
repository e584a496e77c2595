#include "common/XEdit.h"

#include "settings/ApplicationGlobals.h"

#include <QEvent>

namespace {

// The shared brushes exist once the program has started; before that the
// colours they are made of stand in.
QBrush editBrush(const QBrush& shared, platform::COLORREF color)
{
    return shared.style() == Qt::NoBrush ? QBrush(platform::toQColor(color)) : shared;
}

}  // namespace

XEdit::XEdit(QWidget* parent) : QLineEdit(parent)
{
    UpdateBackground();
}

QColor XEdit::BackgroundColor() const
{
    return palette().color(QPalette::Base);
}

void XEdit::UpdateBackground()
{
    const bool highlighted = m_hasFocus && !isReadOnly();
    QPalette shown = palette();
    const QBrush brush = highlighted ? editBrush(g_brEditHighlight, g_crEditHighlight)
                                     : editBrush(g_brEditBackground, g_crEditBackground);
    shown.setBrush(QPalette::Active, QPalette::Base, brush);
    shown.setBrush(QPalette::Inactive, QPalette::Base, brush);
    setPalette(shown);
    update();
}

void XEdit::focusInEvent(QFocusEvent* event)
{
    m_hasFocus = true;
    UpdateBackground();
    QLineEdit::focusInEvent(event);
}

void XEdit::focusOutEvent(QFocusEvent* event)
{
    m_hasFocus = false;
    UpdateBackground();
    QLineEdit::focusOutEvent(event);
}

void XEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // A box made read-only while it has the focus turns white at once.
    if (event->type() == QEvent::ReadOnlyChange)
        UpdateBackground();
}
