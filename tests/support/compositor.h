// xcompmgr on the display of $DISPLAY for the object's life: translucent windows are
// composed over the ones under them, as on a projector's desktop.
#pragma once

#include <sys/types.h>

namespace tvx::test {

class Compositor {
 public:
  // Returns once xcompmgr owns the screen's compositing selection, or has failed (not
  // installed, exited, or not owning it within 10 s: only a hang reaches that).
  Compositor();
  ~Compositor();
  Compositor(const Compositor&) = delete;
  Compositor& operator=(const Compositor&) = delete;

  // It composes the screen still.
  bool running();

 private:
  pid_t pid_ = -1;
};

}  // namespace tvx::test
