#pragma once

#include <QString>

namespace ui {

// Plays a short WAV file without waiting for it to end. Silent (false) when
// the file is missing, the program was built without Qt Multimedia or the
// machine has no sound output.
bool PlaySound(const QString& wavPath);

} // namespace ui
