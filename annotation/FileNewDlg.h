#pragma once

#include <QDialog>

#include <cstdint>

class QLineEdit;

// The last accepted size and resolution of the new-image dialog, kept for
// the life of the process; a resolution of 0 means none was accepted yet.
struct NewImageDefaults {
    int32_t width = 800;
    int32_t height = 600;
    int32_t resolution = 0;
};
extern NewImageDefaults g_NewImageDefaults;

// "New": the title, size and resolution of a blank canvas. It offers the
// size of a picture on the clipboard, else the last accepted size, and the
// capture resolution until a resolution has been accepted.
class CFileNewDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int32_t kMaxSize = 10000;
    static constexpr int32_t kMaxResolution = 1000;

    explicit CFileNewDlg(QWidget* parent = nullptr);

    QString m_title = QStringLiteral("Untitled");
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_resolution = 0;

    QLineEdit& TitleEdit() const { return *m_titleEdit; }
    QLineEdit& WidthEdit() const { return *m_widthEdit; }
    QLineEdit& HeightEdit() const { return *m_heightEdit; }
    QLineEdit& ResolutionEdit() const { return *m_resolutionEdit; }

    // Checks the fields once; a bad one is reported and keeps the dialog
    // open with nothing remembered.
    void accept() override;

protected:
    // The fields are shown each time the dialog opens.
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    // The integer in the edit within [low, high]; false after telling the
    // user, with the focus on the edit.
    bool ReadInteger(QLineEdit& edit, int32_t low, int32_t high, int32_t& value);

    QLineEdit* m_titleEdit = nullptr;
    QLineEdit* m_widthEdit = nullptr;
    QLineEdit* m_heightEdit = nullptr;
    QLineEdit* m_resolutionEdit = nullptr;
};
