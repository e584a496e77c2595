#pragma once

#include <QString>

#include <memory>

// Plays the shutter sounds. The program plays through Qt Multimedia; tests put
// a recorder in its place.
class ShutterSoundPlayer {
public:
    virtual ~ShutterSoundPlayer() = default;
    // Starts the sound file and returns at once; a sound that is still
    // playing is not interrupted.
    virtual void play(const QString& path) = 0;
};

// The player in use; the Qt Multimedia one until another is set.
ShutterSoundPlayer& GetShutterSoundPlayer();
// Puts a player in place and answers the one it replaces (null for the
// built-in one).
std::unique_ptr<ShutterSoundPlayer> SetShutterSoundPlayer(std::unique_ptr<ShutterSoundPlayer> player);

// The shutter sound file of a SoundEffect value (the program folder's
// "sounds" folder); empty for 0 and for values without a sound.
QString ShutterSoundPath(int soundEffect);
// What the settings dialog shows about the sound of the SoundEffect value:
// the file and why it cannot be played; empty when it can, and for values
// without a sound.
QString ShutterSoundProblem(int soundEffect);
// Plays the sound of the SoundEffect value; nothing for 0, an unknown value,
// or a sound file that is missing or cannot be played.
void PlayShutterSound(int soundEffect);
