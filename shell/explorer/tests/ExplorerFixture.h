#pragma once

#include "platform/core/tests/ScopedEnv.h"
#include "platform/settings/SettingsStore.h"
#include "settings/ExplorerSettings.h"
#include "settings/FileDialogState.h"
#include "shell/explorer/XExplorerCtrl.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Names in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// A private home with the four XDG user folders, a fixed volume and a
// removable one inside it, and the explorer tree over them.
class ExplorerFixture : public ::testing::Test {
protected:
    ExplorerFixture();

    QString home(const QString& relative = {}) const;
    // Makes the folders of the path and an empty file at its end (when it
    // has an extension: ".hidden" is a folder) below home.
    void makeFile(const QString& relative) const;
    // The volumes handed to the settings: the fixed "vol" and removable
    // "media/STICK" below home, "/" only when asked for.
    std::vector<platform::BrowsableVolume> volumes() const;
    // Loads the settings from the store and makes a new tree over them.
    void makeTree(std::vector<platform::BrowsableVolume> volumes = {});
    // One fill from the start, on a thread of the test's, to its end.
    void fill();
    // Runs events until the running fill has ended.
    void waitForFill();

    QTreeWidgetItem* child(QTreeWidgetItem* parent, const QString& text) const;
    QStringList texts(QTreeWidgetItem* parent) const;
    // Every item below parent, one per line, indented by depth.
    QString dump(QTreeWidgetItem* parent, int depth = 0) const;

    QTemporaryDir m_home;
    std::unique_ptr<ScopedEnv> m_homeEnv;
    std::unique_ptr<ScopedEnv> m_configEnv;
    std::unique_ptr<platform::SettingsStore> m_store = platform::SettingsStore::inMemory();
    ExplorerSettings m_settings;
    FileDialogState m_formats;
    QStringList m_opened;
    CImgEditDoc* m_editor = nullptr;
    std::unique_ptr<XExplorerCtrl> m_tree;
};
