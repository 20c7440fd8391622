// What the preview monitor asks of an engine whose players show pictures (video, live
// video, image, text). The monitor reaches each engine through the engine contract's
// `previewed()`, so it names no engine class. The monitor and the players' windows are
// the output windows' own types (video/player): the contract only hands them on.
//
// Threads: as each line says.
#pragma once

#include <memory>
#include <vector>

namespace tvx {

class PreviewMonitor;
struct ListedWindow;

class PreviewedEngine {
 public:
  virtual ~PreviewedEngine();
  // Any thread (the main window's, in the program): the monitor while it is open, null
  // once it closes. Players started from then on read it.
  virtual void set_preview_monitor(std::shared_ptr<PreviewMonitor> monitor) = 0;
  // GUI thread: the windows of the players listed now, in the engine's table order (a
  // later window is drawn over the earlier ones); a player without a window is left out.
  virtual std::vector<ListedWindow> player_windows() const = 0;
};

}  // namespace tvx
