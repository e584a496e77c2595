#pragma once

#include "platform/ui/PropertyItem.h"

#include <QSlider>

class CSliderProp;

// The in-place slider of a slider row: painted in the grid's background and
// reporting every thumb position to its row at once.
class CPropSliderCtrl : public QSlider {
public:
    CPropSliderCtrl(CSliderProp* item, const QColor& background, QWidget* parent);

private:
    CSliderProp* m_item;
};

// An integer row edited with a horizontal slider; the value's text stays
// visible to the left of the slider.
class CSliderProp : public platform::PropertyItem {
public:
    CSliderProp(const QString& name, int value, const QString& description = {}, quintptr data = 0);

    QWidget* createEditor(QWidget* parent, const QRect& valueRect) override;
    // The thumb moved.
    void OnSliderMoved(int position) { updateFromEditor(position); }

protected:
    // Sets the slider's range before its position (the position would
    // otherwise be clamped to the old range).
    virtual void PrepareSlider(QSlider& slider) const;
};

// A slider row with its own range.
class CXSliderProp : public CSliderProp {
public:
    CXSliderProp(const QString& name, int value, int minimum, int maximum, const QString& description = {},
                 quintptr data = 0);
    int minimum() const { return m_min; }
    int maximum() const { return m_max; }

protected:
    void PrepareSlider(QSlider& slider) const override;

private:
    int m_min;
    int m_max;
};
