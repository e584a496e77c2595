#pragma once

#include <QLineEdit>

// An edit box that shows where typing goes: light yellow while it has the
// focus and may be changed, white otherwise, with the program's shared edit
// brushes.
class XEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit XEdit(QWidget* parent = nullptr);

    bool HasFocus() const { return m_hasFocus; }
    // The background the box paints now.
    QColor BackgroundColor() const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UpdateBackground();

    bool m_hasFocus = false;
};
