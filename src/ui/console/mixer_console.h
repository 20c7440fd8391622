// The output console: a tool window above the others with a master fader and ten
// channel faders over the process's console state (audio/console/console.h), each with
// its meter; five linkable pairs, a copy of the gains for the cue mixers' paste, a
// reset to unity, MIDI learn of faders from any open controller, the stored gains shown
// at opening and saved at closing, and the mirror of a collaboration host's console.
//
// Only moves made on this window reach the engine from it; whatever comes from the
// engine, the stored gains or a host is shown silently, so nothing is echoed back.
//
// GUI thread only: the window, its timers, its engine callbacks (the console gains are
// changed on the GUI thread alone) and its MIDI listener (the hub is read there).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <QString>
#include <QWidget>

#include "core/models/json_values.h"
#include "core/subscription.h"
#include "ui/toolkit/frameless_dialog.h"

class QLabel;
class QPushButton;
class QTimer;

namespace tvx {
class HubMidi;
class Settings;
class ShowSession;
class SideWindowInterface;
}  // namespace tvx

namespace tvx::ui {

class Fader;

class MixerConsoleWindow : public FramelessWidget {
  Q_OBJECT

 public:
  // Seconds on a monotonic clock (the MIDI learn's grace second).
  using Clock = std::function<double()>;

  static constexpr int _VU_INTERVAL_MS = 33;
  static constexpr int _HEIGHT = 350;
  static constexpr int _FADER_WIDTH = 58;
  static constexpr double _LEARN_GRACE_S = 1.0;
  static constexpr int _STATUS_BACK_MS = 2000;
  static constexpr const char* _HINT = "Cliquer MIDI sur un fader pour assigner un contrôleur";

  // Shows the engine's gains and the stored assignments, starts the meters and
  // listens to the hub; sends nothing to the engine.
  MixerConsoleWindow(Settings& settings, HubMidi& hub, QWidget* parent = nullptr, Clock now = {});
  ~MixerConsoleWindow() override;

  // Collaboration client: names the channels after the host's routing record.
  void set_patch_names(const Json& routing);
  // Collaboration client: the meters follow the host's states only, and closing
  // stores nothing.
  void set_remote_mode(bool active) { _remote_mode = active; }
  bool remote_mode() const { return _remote_mode; }
  // Shows a console state received from the host. It is checked first: a state that
  // is no object, or holds a gain or peak that is no finite number, is logged and
  // dropped whole; unknown keys are ignored, values are limited to 0..1. Dropped too
  // while a mouse button is held (the operator is moving a fader).
  void apply_remote_console(const Json& state);
  // Outside mirror mode, stores the eleven gains as `mixer_gains` and saves.
  void save_gains();

  // Index 0 the master, index n console channel n.
  std::vector<Fader*> _faders;
  // Pair p links channels 2p+1 and 2p+2.
  std::array<QPushButton*, 5> _link_btns{};
  QPushButton* _copy_btn = nullptr;
  QPushButton* _reset_btn = nullptr;
  QLabel* _status_lbl = nullptr;
  QTimer* _vu_timer = nullptr;

  void _copy_settings();
  void _reset_all();
  void _refresh_vu();
  // The hub's listener: true consumes the message (the control change ending a learn).
  bool _ecouter_midi(std::span<const std::uint8_t> data, const std::string& dev);
  void _dispatch_midi(int cc, int val);
  // For a control change read on another thread: dispatched on the GUI thread.
  void _on_midi_cc(int cc, int val);
  void _set_status(const QString& msg, const QString& colour = QStringLiteral("#444"));
  Fader* learning_fader() const { return _learning_fader; }

 signals:
  void closed();

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void _build_ui();
  // The colours taken from the active theme, set again when it changes: the window
  // lives across a theme switch.
  void restyle();
  void _make_link(Fader* fa, Fader* fb, QPushButton* btn);
  void _load_gains();
  void _start_learn(Fader* fader);
  void _end_learn(Fader* fader);
  void _start_midi_listener();
  void _stop_midi_listener();
  void _save_assignments();
  int index_of(const Fader* fader) const;

  Settings& settings_;
  HubMidi& hub_;
  Clock now_;
  Fader* _learning_fader = nullptr;
  int _learn_grace_cc = -1;
  double _learn_grace_until = 0.0;
  bool _remote_mode = false;
  bool closed_ = false;
  Subscription _master_cb;
  std::vector<Subscription> _channel_cbs;
};

// The main window's console: a new window at each call, closed with its side window.
std::unique_ptr<SideWindowInterface> make_mixer_console(ShowSession& session, QWidget* parent, HubMidi& hub);

}  // namespace tvx::ui
