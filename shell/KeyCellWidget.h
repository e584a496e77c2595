#pragma once

#include <QWidget>

class XDialogHotkey;

// One key of the hotkey editor's keyboard: a raised key face with its label,
// drawn as the dialog's current slot uses it; a click goes to the dialog.
class KeyCellWidget : public QWidget {
public:
    KeyCellWidget(XDialogHotkey& dialog, int index, QWidget* parent);

    int index() const { return m_index; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    XDialogHotkey& m_dialog;
    int m_index;
};
