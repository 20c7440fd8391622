#include "video/player/player_window.h"

#include "video/player/soundtrack_hook.h"

namespace tvx {

PlayerWindow::~PlayerWindow() = default;
PlayerMonitor::~PlayerMonitor() = default;
SoundtrackHook::~SoundtrackHook() = default;

}  // namespace tvx
