/*
 * Registers the .qvd type for the current user and takes it away again. Registering writes the
 * type's package, then the program's desktop entry, then the default application, and finally
 * rebuilds the MIME database from the packages. The path functions are used by both directions, so
 * removal finds exactly what registration wrote.
 */
#include "appui/DocumentType.h"

#include "annotation/ImgEditDoc.h"
#include "appui/DesktopEntries.h"
#include "platform/core/MessageService.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

namespace {

constexpr uint32_t kRegistrationFailed = 1409;
// This is both the entry's file name and the name mimeapps.list refers to it by, so the two must
// stay the same.
const QString kDesktopFileName = QStringLiteral("quorvane.desktop");

QString userDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

// The signature as four nested 32-bit matches: all four must hold.
QString signatureMagic()
{
    const QByteArray& signature = CImgEditDoc::Signature();
    QString open;
    QString close;
    // Each pass appends an opening tag and prepends its closing tag, so the innermost match closes
    // first. Sixteen bytes give offsets 0, 4, 8 and 12, indented by 6, 8, 10 and 12 spaces.
    for (int offset = 0; offset + 4 <= signature.size(); offset += 4) {
        // Reading big-endian keeps the hex digits in file order on any machine: bytes 12 34 56 78
        // give 0x12345678, as "big32" expects.
        const quint32 word = qFromBigEndian<quint32>(signature.constData() + offset);
        open += QStringLiteral("%1<match type=\"big32\" offset=\"%2\" value=\"0x%3\">\n")
                    .arg(QString(6 + offset / 2, u' '))
                    .arg(offset)
                    .arg(word, 8, 16, QLatin1Char('0'));
        close.prepend(QStringLiteral("%1</match>\n").arg(QString(6 + offset / 2, u' ')));
    }
    return open + close;
}

QString mimePackageText()
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <mime-type type=\"%1\">\n"
               "    <comment>Quorvane Document</comment>\n"
               "    <glob pattern=\"*.qvd\"/>\n"
               "    <magic priority=\"60\">\n%2    </magic>\n"
               "  </mime-type>\n"
               "</mime-info>\n")
        .arg(QLatin1String(kQvdMimeType), signatureMagic());
}

// The desktop reads the packages through the database built from them.
void updateMimeDatabase()
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    // Without the tool the files stay in place and registration still counts as done.
    if (tool.isEmpty())
        return;
    QProcess update;
    // The tool takes the mime folder itself, the parent of "packages".
    update.start(tool, {userDataFolder() + QStringLiteral("/mime")});
    // This blocks the caller for up to 30 seconds, and the outcome is not looked at.
    update.waitForFinished(30000);
}

}  // namespace

QString DocumentTypePackagePath()
{
    return userDataFolder() + QStringLiteral("/mime/packages/quorvane-qvd.xml");
}

QString ProgramDesktopEntryPath()
{
    return userDataFolder() + QStringLiteral("/applications/") + kDesktopFileName;
}

QString MimeAppsListPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/mimeapps.list");
}

int RegisterDocumentType(const QString& programFolder)
{
    const QString program = programFolder + QStringLiteral("/quorvane");
    // The chain stops at the first failure, so a default application is never set for an entry
    // that could not be written.
    const bool written =
        WriteTextFile(DocumentTypePackagePath(), mimePackageText()) &&
        WriteTextFile(ProgramDesktopEntryPath(),
                      DesktopEntryText(QStringLiteral("Zelmo Quorvane"), program, QLatin1String(kQvdMimeType))) &&
        SetDefaultApplication(MimeAppsListPath(), QLatin1String(kQvdMimeType), kDesktopFileName);
    if (!written) {
        platform::messageBox(kRegistrationFailed, platform::MB_OK | platform::MB_ICONERROR);
        return 0;
    }
    updateMimeDatabase();
    return 1;
}

void UnregisterDocumentType()
{
    QFile::remove(DocumentTypePackagePath());
    QFile::remove(ProgramDesktopEntryPath());
    // An empty desktop file name means removal; the list's other lines are kept.
    SetDefaultApplication(MimeAppsListPath(), QLatin1String(kQvdMimeType), QString());
    // The rebuild comes after the package is gone, since the database would otherwise still
    // contain the type.
    updateMimeDatabase();
}
