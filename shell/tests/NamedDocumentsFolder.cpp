/*
 * Writes the user-dirs.dirs file on construction and removes it on destruction.
 */
#include "shell/tests/NamedDocumentsFolder.h"

#include <QDir>
#include <QFile>

NamedDocumentsFolder::NamedDocumentsFolder(const QString& documents)
    : m_file(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/user-dirs.dirs"))
{
    QDir().mkpath(qEnvironmentVariable("XDG_CONFIG_HOME"));
    QFile file(m_file);
    // QFile buffers what it writes, so only flush() shows whether it reached the file.
    m_named = file.open(QIODevice::WriteOnly) && file.write("XDG_DOCUMENTS_DIR=\"" + documents.toUtf8() + "\"\n") > 0 &&
              file.flush();
}

NamedDocumentsFolder::~NamedDocumentsFolder()
{
    QFile::remove(m_file);
}
