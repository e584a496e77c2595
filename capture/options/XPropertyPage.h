#pragma once

#include <QString>
#include <QWidget>

// One page of a settings sheet. A page copies the values it edits when it is
// built and works on the copy; the sheet asks it to check its controls when
// the user leaves it and to write the copy back when the sheet ends with OK.
class XPropertyPage : public QWidget {
    Q_OBJECT
public:
    explicit XPropertyPage(const QString& caption, QWidget* parent = nullptr);

    const QString& caption() const { return m_caption; }

    // Reads the controls into the copy. False, after the user has been told
    // why, keeps the page in front.
    virtual bool OnKillActive() = 0;
    // Writes the copy to the records the page edits; a page that was never
    // shown writes what it was built with.
    virtual void WriteBack() = 0;

private:
    QString m_caption;
};
