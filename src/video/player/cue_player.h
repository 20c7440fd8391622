// What the image, text and live-input engines share: the preview monitor as they read
// it, the player base (set-up and end on the GUI thread, one finish, the output window
// released on a later pass of the event loop) and the registry of players by cue id
// with its finish wrapper.
//
// Threads: CuePlayer's start and stop, and every registry operation, may be called
// from any thread; the set-up, the finish and the window work run on the GUI thread,
// reached through the CallInMain the player is given. Every call a player queues holds
// it (shared_ptr), so it lives until the last of them has run.
#pragma once

#include <QPointer>

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contract/engine_contract.h"
#include "core/models/cue.h"
#include "video/player/output_common.h"
#include "video/player/player_window.h"
#include "video/player/surfaces.h"

class QTimer;

namespace tvx {

class WindowFactory;

// What the preview monitor watches: kind "output" (a video output id) or "surface".
struct PreviewSource {
  std::string kind;
  std::string id;
  friend bool operator==(const PreviewSource&, const PreviewSource&) = default;
};

// The preview monitor as the engines read it. The monitor writes both on the GUI
// thread and keeps mirrors that any thread may read.
class PreviewMonitorView {
 public:
  virtual ~PreviewMonitorView();
  virtual bool is_visible() const = 0;
  virtual std::optional<PreviewSource> current_source() const = 0;
  // Any thread: new players open off-screen, seen only in the monitor. By default a
  // visible monitor watching a source; the monitor window answers from its own switch.
  virtual bool preview_only() const { return is_visible() && current_source().has_value(); }
};

// The preview-only rule: a monitor is set and asks for it.
bool preview_only_for(const PreviewMonitorView* monitor);

// A player's window as the preview monitor walks them: the cue id the engine lists it
// under and the window (GUI thread).
struct ListedWindow {
  std::string cue_id;
  OutputWindowPtr window;
};

// An engine's `_preview_monitor`: null until the monitor exists and while it is closed.
class PreviewMonitorSlot {
 public:
  void set(std::shared_ptr<const PreviewMonitorView> monitor);
  std::shared_ptr<const PreviewMonitorView> get() const;
  bool is_preview_only() const { return preview_only_for(get().get()); }

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<const PreviewMonitorView> monitor_;
};

// GUI thread: a new output window for the cue, placed and shown, with `on_close` as its
// close callback. Throws when none can be made.
using OpenCueWindow =
    std::function<OutputWindowPtr(const Cue& saved, bool preview_only, std::function<void()> on_close)>;
// The program's windows: the cue's surface resolved, the factory's window for it. A
// window sent to another screen than its surface's is announced once per window (each
// is a GO's).
OpenCueWindow factory_cue_windows(std::shared_ptr<const WindowFactory> factory, WindowPlacement placement = {});

// A hold time in seconds as a single-shot timer's interval: × 1000, truncated toward
// zero; none for 0 or less (or not a number). A value beyond what a timer holds is
// clamped to the largest interval and `clamped` set.
std::optional<int> hold_interval_ms(double seconds, bool* clamped = nullptr);

// A cue of another kind handed to an engine: logged as "<prefix> cue <id> : <what>",
// ended in "error" and reported at once, with nothing opened.
void end_foreign_cue(const CuePtr& cue, const std::string& prefix, const char* what, const FinishCallback& on_finish);

class CuePlayer : public std::enable_shared_from_this<CuePlayer> {
 public:
  struct Services {
    CallInMain call_in_main;
    OpenCueWindow open_window;  // empty: the player's set-up fails when it needs one
  };

  // `prefix` is the engine's bracketed log prefix ("[ImageEngine]").
  CuePlayer(CuePtr cue, CueSnapshot saved, std::string prefix, Services services, FinishCallback on_finish,
            bool preview_only);
  virtual ~CuePlayer();
  CuePlayer(const CuePlayer&) = delete;
  CuePlayer& operator=(const CuePlayer&) = delete;

  // Any thread: hands the set-up to the GUI thread (run on return when called there).
  void start();
  // Any thread: hands the end with "done" to the GUI thread.
  void stop();

  const CuePtr& cue() const { return cue_; }
  const CueSnapshot& saved() const { return saved_; }
  bool preview_only() const { return preview_only_; }
  // GUI thread: the window while the cue is up; null before the set-up and from the end on.
  const OutputWindowPtr& window() const { return _win; }
  // GUI thread: the player has ended or is ending.
  bool closing() const { return _closing; }

  // GUI thread: the single way a player ends. Runs once: the player's own release, the
  // hold timer dropped, the status written, the window blanked and given up, then the
  // callback.
  void _finish(CueStatus status);
  // GUI thread: the window's close callback.
  void _on_user_close() { _finish(CueStatus::DONE); }

 protected:
  // GUI thread: the engine's set-up steps; a throw ends the player in "error".
  virtual void setup_steps() = 0;
  // GUI thread, once, first step of the finish: stops the player's sources before their
  // consumers. Must not throw.
  virtual void release() noexcept {}
  // GUI thread: the cue's window, made with the player's close callback and stored in
  // `_win`. Throws when none can be made.
  OutputCommonMixin& open_window();
  // GUI thread: a window made beforehand (hidden, its picture set) becomes the cue's,
  // stored in `_win` with the player's close callback. Throws on a null window.
  OutputCommonMixin& adopt_window(OutputWindowPtr window);
  // GUI thread: arms the single-shot hold timer when `seconds` is above 0.
  void arm_hold_timer(double seconds);
  // GUI thread: `fn` runs with the player kept alive, and only while it has not ended.
  void post(std::function<void(CuePlayer&)> fn);
  // GUI thread: a set-up step that comes after _setup (the picture decoded by then),
  // under the same guard: a throw is logged as a set-up failure and ends the player in
  // "error". Nothing runs once the player has ended.
  void setup_step(const std::function<void()>& step);
  const std::string& prefix() const { return prefix_; }
  const Services& services() const { return services_; }

  OutputWindowPtr _win;

 private:
  void _setup();
  static void _close(const OutputWindowPtr& window);
  // The window's close callback: the operator closed it.
  std::function<void()> close_callback();

  CuePtr cue_;
  CueSnapshot saved_;
  const std::string prefix_;
  Services services_;
  FinishCallback on_finish_;
  const bool preview_only_;
  bool _closing = false;
  QPointer<QTimer> _timer;
};

// An engine's `_players`: cue id to player, in the order added, one lock per access,
// never held while a player or a callback is called.
class CuePlayerRegistry {
 public:
  // `prefix` names the engine in the replaced-player line.
  explicit CuePlayerRegistry(std::string prefix);

  std::shared_ptr<CuePlayer> find(const std::string& cue_id) const;
  template <class Player>
  std::shared_ptr<Player> find_as(const std::string& cue_id) const {
    return std::dynamic_pointer_cast<Player>(find(cue_id));
  }
  // Removes the entry and returns it (null when absent).
  std::shared_ptr<CuePlayer> take(const std::string& cue_id);
  std::vector<std::string> ids() const;
  std::size_t size() const;
  // A consistent copy of the table, in the order the players were added.
  std::vector<std::pair<std::string, std::shared_ptr<CuePlayer>>> entries() const;
  // GUI thread: the windows of the players listed now, in the table's order; players
  // without a window (not set up yet, or ending) are left out.
  std::vector<ListedWindow> windows() const;

  // The shape of every engine's play: any player of the cue is stopped, the player
  // `make` builds (given the finish wrapper) is registered and started.
  void play(const std::string& cue_id, FinishCallback on_finish,
            const std::function<std::shared_ptr<CuePlayer>(FinishCallback wrapped)>& make);
  // Removes the entry, then stops its player; an id without a player does nothing.
  void stop(const std::string& cue_id);
  // `stop` for every id present at the call, in the registry's order.
  void stop_all();

 private:
  // Sets the entry; returns the player it held before (null when none).
  std::shared_ptr<CuePlayer> put(const std::string& cue_id, std::shared_ptr<CuePlayer> player);

  struct State {
    mutable std::mutex mutex;
    std::vector<std::pair<std::string, std::shared_ptr<CuePlayer>>> entries;
  };
  const std::string prefix_;
  const std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace tvx
