#pragma once

#include <QWidget>

class QLineEdit;

// An edit box with up and down arrows that step its number within a range.
// The edit takes any typed text: the dialog that owns it judges the text.
class SpinEdit : public QWidget {
public:
    SpinEdit(int lower, int upper, QWidget* parent = nullptr);

    QLineEdit* edit() const { return m_edit; }

private:
    void step(int delta);

    QLineEdit* m_edit;
    int m_lower;
    int m_upper;
};
