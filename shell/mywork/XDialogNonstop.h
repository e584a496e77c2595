#pragma once

#include <QDialog>

class QProgressBar;

// "My Work Folder": the progress shown while the store's files move.
class XDialogNonstop final : public QDialog {
    Q_OBJECT
public:
    explicit XDialogNonstop(QWidget* parent = nullptr);

    void SetProgressRange(int count);
    void SetProgress(int position);

private:
    QProgressBar* m_progress;
};
