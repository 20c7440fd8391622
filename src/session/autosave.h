// Autosave: a countdown restarted by every document operation the bus publishes;
// when it runs out, the show is written back to its file (the quiet form of the one
// save entry), unless autosave is off, the window is a collaboration client, the show
// has no file yet, or something plays (then it is tried again shortly).
//
// GUI thread only.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "core/models/json_fwd.h"
#include "core/project.h"

namespace tvx {
class Settings;
}

namespace tvx {

class Autosave final : public QObject {
  Q_OBJECT

 public:
  static constexpr int REPORT_MS = 2000;  // a write held back by playback is retried after this
  static constexpr double DEFAULT_DELAY_S = 15.0;

  struct Hooks {
    std::function<bool()> is_client;        // a collaboration client never autosaves
    std::function<QString()> path;          // the show's file, empty when it has none
    std::function<bool()> playing;          // something holds the write back
    std::function<bool(const QString&)> write;  // the quiet save; true when written
  };

  Autosave(Settings& settings, Hooks hooks, QObject* parent = nullptr, int report_ms = REPORT_MS);

  // Whether an operation of this type makes the show differ from its file.
  static bool restarts(std::string_view op_type);
  // The countdown in milliseconds from the settings' delay (negative counts as 0).
  static int delay_ms(double delay_s);

  // Slot of the bus's op_applied.
  void note(const Json& op);
  // Stops a pending countdown (the show was just written, or just opened).
  void cancel() {
    timer_.stop();
    due_ = false;
  }
  // While held, the countdown goes on counting but writes nothing when it runs out: it
  // is only remembered, and runs out again at the next turn of the loop once resumed.
  // Held while the operator decides what becomes of the show's unsaved edits.
  void hold() { held_ = true; }
  void resume();
  // The countdown ran out.
  void execute();

  QTimer& timer() { return timer_; }

 private:
  Settings& settings_;
  Hooks hooks_;
  int report_ms_;
  QTimer timer_;
  bool held_ = false;
  bool due_ = false;  // ran out while held
};

// Whether anything holds an autosave back: a cue counting its pre-wait, or one of the
// cues an engine started, or a cue they hold at any depth, playing or loading. Those
// are all that can be: the show itself is not walked. An error while looking counts
// as nothing playing.
bool lecture_en_cours(const std::set<std::string>& in_prewait, const CueVector& started);

}  // namespace tvx
