#include "platform/settings/SettingsStore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Test discovery starts the program without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Desktop files, settings and the program's data go to a home of the
    // tests' own, never to the user's.
    QTemporaryDir home;
    for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
        qputenv(variable, (home.path() + u'/' + QLatin1String(variable)).toLocal8Bit());
    // The lock and socket of the application tests are not the user's.
    QDir().mkpath(home.path() + QStringLiteral("/runtime"));
    QFile::setPermissions(home.path() + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", (home.path() + QStringLiteral("/runtime")).toLocal8Bit());
    QApplication app(argc, argv);
    platform::setUserSettings(platform::SettingsStore::inMemory());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
