#include "capture/ShutterSound.h"

#include "capture/WaveFileCheck.h"
#include "settings/ApplicationGlobals.h"

#include <QCoreApplication>
#include <QSoundEffect>
#include <QUrl>

#include <array>

namespace {

class QtShutterSoundPlayer : public ShutterSoundPlayer {
public:
    void play(const QString& path) override
    {
        if (m_effect.isPlaying())
            return;
        const QUrl url = QUrl::fromLocalFile(path);
        if (m_effect.source() != url)
            m_effect.setSource(url);
        m_effect.play();
    }

private:
    QSoundEffect m_effect;
};

std::unique_ptr<ShutterSoundPlayer>& installedPlayer()
{
    static std::unique_ptr<ShutterSoundPlayer> player;
    return player;
}

}  // namespace

ShutterSoundPlayer& GetShutterSoundPlayer()
{
    std::unique_ptr<ShutterSoundPlayer>& player = installedPlayer();
    if (!player) {
        player = std::make_unique<QtShutterSoundPlayer>();
        // The sound system's own globals go at exit, after the application:
        // the player must go with the application, before them.
        qAddPostRoutine([] { installedPlayer().reset(); });
    }
    return *player;
}

std::unique_ptr<ShutterSoundPlayer> SetShutterSoundPlayer(std::unique_ptr<ShutterSoundPlayer> player)
{
    std::swap(installedPlayer(), player);
    return player;
}

QString ShutterSoundPath(int soundEffect)
{
    static const std::array<const char*, 4> kFiles{"CAMERA.WAV", "camera1.WAV", "camera2.WAV", "IMCHI.WAV"};
    if (soundEffect < 1 || soundEffect > int(kFiles.size()))
        return {};
    return g_szModuleFolder + QLatin1String("/sounds/") + QLatin1String(kFiles[size_t(soundEffect - 1)]);
}

QString ShutterSoundProblem(int soundEffect)
{
    const QString path = ShutterSoundPath(soundEffect);
    if (path.isEmpty())
        return {};
    const QString problem = WaveFileProblem(path);
    return problem.isEmpty() ? QString()
                             : QStringLiteral("The shutter sound %1 cannot be played: %2.").arg(path, problem);
}

void PlayShutterSound(int soundEffect)
{
    // A value without a sound of its own plays nothing, rather than handing
    // the sounds folder itself to the player. A sound that cannot be played
    // is passed over without a word: a capture is no moment for a message,
    // and the settings dialog says what is wrong with it.
    const QString path = ShutterSoundPath(soundEffect);
    if (!path.isEmpty() && WaveFileProblem(path).isEmpty())
        GetShutterSoundPlayer().play(path);
}
