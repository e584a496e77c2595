/*
 * Edits an integer row with a slider laid over part of its value area. The row creates the
 * control, lets PrepareSlider set the range, then sets the position; after that each thumb
 * movement goes from the control back to the row through OnSliderMoved.
 */
#include "annotation/SliderProp.h"

#include "platform/ui/PropertyGrid.h"

CPropSliderCtrl::CPropSliderCtrl(CSliderProp* item, const QColor& background, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), m_item(item)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, background);
    setPalette(p);
    connect(this, &QSlider::valueChanged, this, [this](int position) { m_item->OnSliderMoved(position); });
}

CSliderProp::CSliderProp(const QString& name, int value, const QString& description, quintptr data)
    : PropertyItem(name, value, description, data)
{
}

// Without an override the slider keeps Qt's default range of 0 to 99.
void CSliderProp::PrepareSlider(QSlider&) const {}

QWidget* CSliderProp::createEditor(QWidget* parent, const QRect& valueRect)
{
    const QColor background = grid() ? grid()->backgroundColor() : parent->palette().color(QPalette::Base);
    auto* slider = new CPropSliderCtrl(this, background, parent);
    QRect r = valueRect;
    // Leaves room for the value's text: a row 20 pixels high starts its slider 25 pixels in.
    r.setLeft(r.left() + r.height() + 5);
    slider->setGeometry(r);
    // Setting the range and the first position may emit valueChanged, which would report an edit
    // the user never made.
    slider->blockSignals(true);
    PrepareSlider(*slider);
    slider->setValue(value().toInt());
    slider->blockSignals(false);
    return slider;
}

CXSliderProp::CXSliderProp(const QString& name, int value, int minimum, int maximum, const QString& description,
                           quintptr data)
    : CSliderProp(name, value, description, data), m_min(minimum), m_max(maximum)
{
}

void CXSliderProp::PrepareSlider(QSlider& slider) const
{
    slider.setRange(m_min, m_max);
}
