/*
 * Ties the store, the document host and the commands into one lifetime: construction installs the
 * host and registers the commands, destruction takes both back.
 */
#include "shell/mywork/MyWork.h"

#include "shell/settings/MyWorkOptions.h"

MyWork::MyWork(platform::SettingsStore& settings, QObject* mainWindow, CImgEditDoc& document,
               platform::CommandRegistry& commands, std::function<time_t()> clock)
    : m_store(settings, g_MyWorkOptions, mainWindow, std::move(clock)),
      m_host(m_store, document),
      m_commands(m_store, document),
      m_registry(commands)
{
    SetDocumentHost(&m_host);
    m_commands.Register(commands);
}

MyWork::~MyWork()
{
    MyWorkCommands::Unregister(m_registry);
    // A host installed by someone else in the meantime stays in place.
    if (&CurrentDocumentHost() == &m_host)
        SetDocumentHost(nullptr);
}

std::optional<QString> MyWork::StatusText(const QString& path, int entry) const
{
    const QString& folder = m_store.GetMyWorkFolder();
    // The added slash keeps "/home/MyWork2/a" from counting as inside "/home/MyWork".
    if (folder.isEmpty() || !path.startsWith(folder + u'/'))
        return std::nullopt;
    const XStoredImage* record = entry > 0 ? m_store.FindStoredImageById(entry) : nullptr;
    return record ? record->title() : QString();
}
