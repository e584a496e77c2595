#pragma once

#include <QString>

// Names a folder of the test's the user's Documents folder in the XDG user
// directories (user-dirs.dirs under XDG_CONFIG_HOME) while it lives, so a
// failed check does not leave the name to the tests after it.
class NamedDocumentsFolder {
public:
    explicit NamedDocumentsFolder(const QString& documents);
    ~NamedDocumentsFolder();
    NamedDocumentsFolder(const NamedDocumentsFolder&) = delete;
    NamedDocumentsFolder& operator=(const NamedDocumentsFolder&) = delete;

    // False when the user directories file could not be written.
    bool isNamed() const { return m_named; }

private:
    QString m_file;
    bool m_named = false;
};
