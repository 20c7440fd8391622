// Lines the operator must read beyond a cue's status: a picture sent to another screen
// than its surface's, a media file that cannot be opened. The engine that posts one
// has written it to the log; the open show puts it in the status bar.
//
// Threads: post from any thread; listeners run on the poster's thread and must not
// wait (the open show hands the line to the GUI thread).
#pragma once

#include <functional>
#include <string>

#include "core/subscription.h"

namespace tvx {

class EngineNotices {
 public:
  // `text` is in the interface's language, UTF-8.
  void post(const std::string& text) const { listeners_.notify(text); }
  [[nodiscard]] Subscription subscribe(std::function<void(const std::string& text)> listener) {
    return listeners_.add(std::move(listener));
  }

 private:
  ListenerList<const std::string&> listeners_{"Avis d'un moteur en échec (ignoré)"};
};

}  // namespace tvx
