#pragma once

#include <QFileDialog>
#include <QString>

// The file dialog of the save commands. It opens with the file type that
// matches the suggested name's extension and remembers the type the user
// picks (the settings' LastSave, a 1-based filter position, 0 for none), so
// a name without an extension starts with the type chosen last, also in an
// earlier run. It is always Qt's own dialog: the desktop's dialogs do not
// report a change of the type list.
class CTypeFileDialog : public QFileDialog {
    Q_OBJECT
public:
    // filter: "|"-separated pairs of description and ";"-joined patterns;
    // defaultExtension with or without its dot.
    CTypeFileDialog(bool open, const QString& defaultExtension, const QString& fileName, const QString& filter,
                    QWidget* parent = nullptr);

    const QString& GetFilterString() const { return m_filter; }
    // The 1-based type the dialog opened with; 0 when none was remembered.
    int GetStartType() const { return m_startType; }

    // The 1-based position of the first pair with a pattern equal (without
    // its "*"s, ignoring case) to the extension of the name's file part;
    // remembered when the name has no extension, no pair matches or the
    // pairs end at an empty description or pattern first.
    static int StartType(const QString& fileName, const QString& filter, int remembered);

    // Runs the dialog until the user cancels or picks a name that does not
    // exist yet or may be replaced (asked through the message service; No
    // shows the dialog again). On OK path is the chosen file; for a save,
    // its folder exists then unless it could not be made.
    bool DoModal(QString& path);

private:
    void ProposeName(const QString& fileName);
    void OnTypeChosen(const QString& nameFilter);

    QString m_filter;
    QStringList m_nameFilters;
    int m_startType = 0;
};
