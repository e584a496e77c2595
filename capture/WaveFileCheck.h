#pragma once

#include <QString>

// Why the file cannot be played as a shutter sound: missing, not a regular
// file, unreadable, or not an uncompressed PCM WAV file (the only kind the
// sound player decodes). Empty when it can be played.
QString WaveFileProblem(const QString& path);
