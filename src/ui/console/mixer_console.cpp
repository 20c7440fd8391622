/*
 * Builds the output console window and keeps its faders, the process's console state, the settings
 * and the MIDI hub in step. An operator's move leaves a fader as gain_changed and goes to the
 * engine; engine callbacks and host states come back through the silent set_gain. A fader's index
 * in _faders ties everything together: it is the console channel number, the key of a stored MIDI
 * assignment and the slot in a received state. One pointer, _learning_fader, decides whether a
 * control change assigns a controller or moves faders. Closing removes the listener, saves the
 * gains and drops the engine callbacks before closed is emitted.
 */
#include "ui/console/mixer_console.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <spdlog/spdlog.h>

#include "audio/console/console.h"
#include "audio/console/console_clipboard.h"
#include "core/settings.h"
#include "i18n/i18n.h"
#include "midi/midi_input_hub.h"
#include "ui/panels/panel_interfaces.h"
#include "session/show_session.h"
#include "ui/console/fader.h"
#include "ui/console/gain_law.h"
#include "ui/console/vu_meter.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/themed.h"

namespace tvx::ui {

namespace {

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

// A steady clock, so that setting the system time cannot stretch or cut short the learn's grace
// period.
double steady_now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

QString link_style() {
  return QStringLiteral(
      "QPushButton { color: #999999; background: #1a1a2a; border: 1px solid #2a2a3a; border-radius: 3px; "
      "font-size: 10px; padding: 0px; }"
      "QPushButton:checked { color: #f5a623; background: rgba(245,166,35,0.12); border: 1px solid #f5a623; }");
}

// A received number: finite, limited to 0..1; nothing when it is no number or not
// finite (the whole state is then dropped).
std::optional<double> level_of(const Json& value) {
  if (!value.is_number()) return std::nullopt;
  const double v = value.get<double>();
  // Tested before the clamp, since std::clamp passes NaN through unchanged.
  if (!std::isfinite(v)) return std::nullopt;
  return std::clamp(v, 0.0, 1.0);
}

// The checked form of a host's console state: gains 0 to 10 (0 the master) and peaks
// 0 to 10; a missing gain is unity, a missing peak zero.
struct RemoteState {
  std::array<double, CONSOLE_CHANNELS + 1> gains{};
  std::array<double, CONSOLE_CHANNELS + 1> peaks{};
};

// Builds the complete result before anything is shown, so a bad entry near the end cannot leave
// the faders half updated. `why` is written only when the state is refused. For example, master
// 0.5 with channel "3" at 2.0 gives gains[0] = 0.5, gains[3] = 1.0, unity for the other channels
// and zero for the peaks.
std::optional<RemoteState> checked_state(const Json& state, std::string& why) {
  if (!state.is_object()) {
    why = "pas un objet";
    return std::nullopt;
  }
  RemoteState out;
  out.gains.fill(1.0);
  out.peaks.fill(0.0);
  if (const auto master = state.find("master"); master != state.end()) {
    const auto v = level_of(*master);
    if (!v) {
      why = "\"master\" n'est pas un nombre fini";
      return std::nullopt;
    }
    out.gains[0] = *v;
  }
  // Reads one table of numbers keyed by index text. An absent table or entry leaves the defaults
  // in place, and only the expected keys are looked up, which is why others are ignored.
  const auto table = [&](const char* key, int first, auto& into) {
    const auto it = state.find(key);
    if (it == state.end()) return true;
    if (!it->is_object()) {
      why = std::string("\"") + key + "\" n'est pas un objet";
      return false;
    }
    for (int i = first; i <= CONSOLE_CHANNELS; ++i) {
      const auto entry = it->find(std::to_string(i));
      if (entry == it->end()) continue;
      const auto v = level_of(*entry);
      if (!v) {
        why = std::string("\"") + key + "\"." + std::to_string(i) + " n'est pas un nombre fini";
        return false;
      }
      into[static_cast<std::size_t>(i)] = *v;
    }
    return true;
  };
  // Channels start at 1 because slot 0 was filled from "master"; the peaks carry the master under
  // "0". The first table that fails ends the check, so `why` names that one.
  if (!table("channels", 1, out.gains) || !table("peaks", 0, out.peaks)) return std::nullopt;
  return out;
}

// The console as the main window holds it.
class ConsoleSideWindow final : public SideWindowInterface {
 public:
  // The window is the connection's context, but the lambda uses this object, which can go first.
  // The connection is therefore kept so that the destructor can cut it.
  explicit ConsoleSideWindow(MixerConsoleWindow* window) : window_(window) {
    closed_ = QObject::connect(window, &MixerConsoleWindow::closed, window, [this] {
      // A copy: the owner may drop this object from inside the hook.
      if (auto hook = on_closed) hook();
    });
  }
  ~ConsoleSideWindow() override {
    // deleteLater leaves the window alive for a while, and a closed signal in that time would
    // otherwise reach a destroyed object.
    QObject::disconnect(closed_);
    // Dropped from inside the window's own close: it goes once that returns.
    if (window_) window_->deleteLater();
  }
  QWidget* widget() override { return window_; }
  void set_remote_mode(bool active) override {
    if (window_) window_->set_remote_mode(active);
  }
  void set_patch_names(const Json& routing) override {
    if (window_) window_->set_patch_names(routing);
  }
  void apply_remote_console(const Json& state) override {
    if (window_) window_->apply_remote_console(state);
  }

 private:
  // Becomes null by itself when the window is destroyed elsewhere, for instance by its parent; the
  // calls here test it for that reason.
  QPointer<MixerConsoleWindow> window_;
  QMetaObject::Connection closed_;
};

}  // namespace

// The order matters: loading the gains needs the faders made by _build_ui, and starting the
// listener may write to the status label. An empty `now` selects the steady clock; passing another
// lets the grace period be driven by hand.
MixerConsoleWindow::MixerConsoleWindow(Settings& settings, HubMidi& hub, QWidget* parent, Clock now)
    : FramelessWidget(parent), settings_(settings), hub_(hub), now_(now ? std::move(now) : Clock(steady_now)) {
  init_frameless(i18n::tr("Console de sortie"));
  setWindowFlags(windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
  setFixedHeight(_HEIGHT);
  _build_ui();
  _load_gains();
  _vu_timer = new QTimer(this);
  _vu_timer->setInterval(_VU_INTERVAL_MS);
  connect(_vu_timer, &QTimer::timeout, this, &MixerConsoleWindow::_refresh_vu);
  _vu_timer->start();
  _start_midi_listener();
}

// Covers a window destroyed without a close event: the hub's listener captures this. After a
// normal close the removal simply runs a second time.
MixerConsoleWindow::~MixerConsoleWindow() { _stop_midi_listener(); }

// Creates the faders in index order, master first and then channels 1 to 10. Other methods rely on
// this order, so a fader inserted elsewhere would shift channel numbers and stored assignments.
void MixerConsoleWindow::_build_ui() {
  auto* column = new QVBoxLayout(content());
  column->setContentsMargins(8, 8, 8, 8);
  column->setSpacing(6);
  auto* row = new QHBoxLayout;
  row->setSpacing(2);
  column->addLayout(row);

  ConsoleState& console = console_state();
  auto* master = new Fader(QStringLiteral("MASTER"), true);
  connect(master, &Fader::gain_changed, this, [](double gain) { console_state().set_global_master(gain); });
  connect(master, &Fader::midi_learn_requested, this, &MixerConsoleWindow::_start_learn);
  connect(master, &Fader::midi_learn_cancelled, this, &MixerConsoleWindow::_end_learn);
  _faders.push_back(master);
  row->addWidget(master);
  // The subscription is kept as a member because the callback holds a raw fader pointer. Members
  // are destroyed before QWidget deletes its children, so the callback is gone before the fader
  // is.
  _master_cb = console.add_master_callback([master](double gain) { master->set_gain(gain); });

  auto* separator = new QFrame;
  separator->setFrameShape(QFrame::VLine);
  separator->setStyleSheet(QStringLiteral("color: #1e1e2e;"));
  row->addWidget(separator);

  const auto channel_fader = [&](int n) {
    auto* fader = new Fader(qs(_channel_label_from_data(n, settings_)));
    connect(fader, &Fader::gain_changed, this, [n](double gain) { console_state().set_channel_gain(n, gain); });
    connect(fader, &Fader::midi_learn_requested, this, &MixerConsoleWindow::_start_learn);
    connect(fader, &Fader::midi_learn_cancelled, this, &MixerConsoleWindow::_end_learn);
    _channel_cbs.push_back(console.add_channel_callback([fader, n](int channel, double gain) {
      // The callback receives the changes of all channels; without this test every fader would
      // take every channel's gain.
      if (channel == n) fader->set_gain(gain);
    }));
    _faders.push_back(fader);
    row->addWidget(fader);
    return fader;
  };
  // Pair p joins two neighbours: p = 2 gives channels 5 and 6. Both faders are created before
  // _make_link, so their engine connections come first, and Qt calls slots in the order of
  // connection.
  for (int p = 0; p < 5; ++p) {
    Fader* fa = channel_fader(2 * p + 1);
    Fader* fb = channel_fader(2 * p + 2);
    auto* link = new QPushButton(QStringLiteral("⛓"));
    link->setCheckable(true);
    link->setFixedSize(16, 60);
    link->setToolTip(i18n::tr("Lier Ch {i} et Ch {n}")
                        .replace(QStringLiteral("{i}"), QString::number(2 * p + 1))
                        .replace(QStringLiteral("{n}"), QString::number(2 * p + 2)));
    link->setStyleSheet(link_style());
    row->addWidget(link);
    _link_btns[static_cast<std::size_t>(p)] = link;
    _make_link(fa, fb, link);
  }

  auto* bottom = new QHBoxLayout;
  column->addLayout(bottom);
  _copy_btn = new QPushButton(i18n::tr("📋 Copier les réglages"));
  _copy_btn->setToolTip(i18n::tr("Copier master + 10 canaux → disponible dans le Mixer Routing des cues"));
  connect(_copy_btn, &QPushButton::clicked, this, &MixerConsoleWindow::_copy_settings);
  bottom->addWidget(_copy_btn);
  _reset_btn = new QPushButton(i18n::tr("Reset tout à 0 dB"));
  connect(_reset_btn, &QPushButton::clicked, this, &MixerConsoleWindow::_reset_all);
  bottom->addWidget(_reset_btn);
  bottom->addStretch();
  _status_lbl = new QLabel(i18n::tr(_HINT));
  bottom->addWidget(_status_lbl);

  // Never narrower than the layout needs: a minimum set by hand overrides the
  // layout's, and squeezed faders would cut the master's name.
  setMinimumWidth(std::max(_FADER_WIDTH * static_cast<int>(_faders.size()) + 20, minimumSizeHint().width()));
  // Runs once the buttons, label and faders all exist, because restyle uses them without testing
  // the pointers.
  restyle();
  follow_theme(this, this, [this] { restyle(); });
}

void MixerConsoleWindow::restyle() {
  _copy_btn->setStyleSheet(QStringLiteral("QPushButton { background: rgba(245,166,35,20); color: %1; "
                                          "border: 1px solid rgba(245,166,35,50); border-radius: 4px; "
                                          "padding: 4px 12px; font-size: 11px; }")
                               .arg(qs(c("orange"))));
  _reset_btn->setStyleSheet(QStringLiteral("QPushButton { background: rgba(255,255,255,8); color: %1; "
                                           "border: 1px solid #1e1e2e; border-radius: 4px; padding: 4px 12px; "
                                           "font-size: 11px; }")
                                .arg(qs(c("text_dim"))));
  // A message of its own (a learn, a copy, no MIDI port) keeps its colour.
  if (_status_lbl->text() == i18n::tr(_HINT)) _set_status(i18n::tr(_HINT), qs(c("text_muted")));
  for (Fader* fader : _faders) fader->restyle();
}

// Links work in both directions without looping, because follow moves the other fader silently and
// its gain_changed never fires. For the same reason the follower's gain has to be sent to the
// engine here. Moves made through set_gain, such as a reset or an engine change, emit nothing and
// do not cross the link.
void MixerConsoleWindow::_make_link(Fader* fa, Fader* fb, QPushButton* btn) {
  // After each fader's own connection to the engine: the leader's gain goes first.
  const auto follow = [this, btn](Fader* leader, Fader* follower) {
    // Everything is captured by value: the parameters of the outer lambda are gone by the time a
    // fader moves.
    return [this, btn, leader, follower](double) {
      // Read at each move, so checking the button changes no gain until one of the two faders is
      // next moved.
      if (!btn->isChecked()) return;
      follower->follow(*leader);
      console_state().set_channel_gain(index_of(follower), leader->gain());
    };
  };
  connect(fa, &Fader::gain_changed, this, follow(fa, fb));
  connect(fb, &Fader::gain_changed, this, follow(fb, fa));
}

// The position found doubles as the console channel number; -1 means the fader is not in the list.
int MixerConsoleWindow::index_of(const Fader* fader) const {
  const auto it = std::find(_faders.begin(), _faders.end(), fader);
  return it == _faders.end() ? -1 : static_cast<int>(it - _faders.begin());
}

void MixerConsoleWindow::_copy_settings() {
  ConsoleClipboard copy;
  copy.filled = true;
  copy.master = _faders[0]->gain();
  // The clipboard has no master slot in its array: channel 1 goes to slot 0 and channel 10 to slot
  // 9. The gains come from the faders as kept, so they are not rounded to a slider position.
  for (int n = 1; n <= CONSOLE_CHANNELS; ++n) copy.channels[static_cast<std::size_t>(n - 1)] = _faders[static_cast<std::size_t>(n)]->gain();
  CONSOLE_CLIPBOARD() = copy;
  _set_status(i18n::tr("✓ Réglages copiés - utiliser 'Coller' dans le Mixer Routing d'une cue"),
              QStringLiteral("#4aff9a"));
}

// set_gain is silent, so the engine has to be given the same values separately. Every channel is
// set directly, which makes the links irrelevant here.
void MixerConsoleWindow::_reset_all() {
  for (Fader* fader : _faders) fader->set_gain(1.0);
  ConsoleState& console = console_state();
  console.set_global_master(1.0);
  for (int n = 1; n <= CONSOLE_CHANNELS; ++n) console.set_channel_gain(n, 1.0);
}

void MixerConsoleWindow::_refresh_vu() {
  // In mirror mode apply_remote_console feeds the meters, and local peaks would overwrite the
  // host's.
  if (_remote_mode) return;
  auto peaks = console_state().take_peaks();
  // The master meter shows the loudest channel: with channel peaks of 0.2, 0.7 and 0.1 and silence
  // elsewhere it shows 0.7. Whatever slot 0 held is replaced.
  peaks[0] = *std::max_element(peaks.begin() + 1, peaks.end());
  for (std::size_t i = 0; i < _faders.size() && i < peaks.size(); ++i) _faders[i]->_vu->set_level(peaks[i]);
}

void MixerConsoleWindow::changeEvent(QEvent* event) {
  // Full screen made this window crash on one platform: it is refused everywhere.
  if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowFullScreen)) {
    // Setting the state causes another state change event, this time without the full screen flag,
    // and that one reaches the base class.
    setWindowState(Qt::WindowNoState);
    return;
  }
  FramelessWidget::changeEvent(event);
}

void MixerConsoleWindow::closeEvent(QCloseEvent* event) {
  // A window can receive more than one close event; the flag makes the saving and the closed
  // signal happen once.
  if (!closed_) {
    closed_ = true;
    _stop_midi_listener();
    save_gains();
    // Ends the engine callbacks while the faders they point to still exist.
    _master_cb.reset();
    for (Subscription& cb : _channel_cbs) cb.reset();
    _vu_timer->stop();
    // Emitted last, when nothing remains to be shut down: a receiver may drop the side window
    // object, which schedules this window's deletion. That deletion is deferred, so the rest of
    // this function can still run.
    emit closed();
  }
  event->accept();
}

void MixerConsoleWindow::set_patch_names(const Json& routing) {
  // Static because `field` returns a reference, and the fallback must outlive the call. With
  // either field absent, the channels fall back to "Ch n".
  static const Json none_object = Json::object();
  static const Json none_array = Json::array();
  const bool is_object = routing.is_object();
  const auto field = [&](const char* key, const Json& none) -> const Json& {
    if (!is_object) return none;
    const auto it = routing.find(key);
    return it == routing.end() ? none : *it;
  };
  const Json& patch = field("audio_patch", none_object);
  const Json& outputs = field("audio_outputs", none_array);
  for (int n = 1; n <= CONSOLE_CHANNELS && n < static_cast<int>(_faders.size()); ++n) {
    _faders[static_cast<std::size_t>(n)]->set_label(qs(_channel_label_from_data(n, patch, outputs)));
  }
}

// ---- gains ----------------------------------------------------------------------

void MixerConsoleWindow::_load_gains() {
  // Read from the engine, not the settings: the stored gains were applied at start-up,
  // and the engine holds what is heard now.
  ConsoleState& console = console_state();
  _faders[0]->set_gain(console.master());
  for (int n = 1; n <= CONSOLE_CHANNELS; ++n) _faders[static_cast<std::size_t>(n)]->set_gain(console.channel_gain(n));
  // Keys are fader indexes as text: "0" is the master and "3" is channel 3. Text that is no
  // integer and indexes without a fader are skipped; the sign is tested before the cast, which
  // would turn a negative index into a huge one.
  for (const auto& [key, cc] : settings_.mixer_midi_assignments) {
    const std::optional<std::int64_t> index = parse_integer(key);
    if (index && *index >= 0 && *index < static_cast<std::int64_t>(_faders.size())) {
      _faders[static_cast<std::size_t>(*index)]->assign_midi_cc(cc);
    }
  }
}

void MixerConsoleWindow::save_gains() {
  // In mirror mode the faders show the host's gains, and saving them would replace this machine's
  // own.
  if (_remote_mode) return;
  OrderedMap<double> gains;
  gains.set("master", _faders[0]->gain());
  for (int n = 1; n <= CONSOLE_CHANNELS; ++n) gains.set(std::to_string(n), _faders[static_cast<std::size_t>(n)]->gain());
  settings_.mixer_gains = std::move(gains);
  (void)settings_.save();  // a failure is logged by the settings
}

void MixerConsoleWindow::apply_remote_console(const Json& state) {
  // This asks about the whole application, so a button held in another of its windows also blocks
  // the update. The state is dropped, not queued.
  if (QApplication::mouseButtons() != Qt::NoButton) return;
  std::string why;
  const std::optional<RemoteState> checked = checked_state(state, why);
  if (!checked) {
    spdlog::warn("[MixerConsole] état de console reçu ignoré : {}", why);
    return;
  }
  for (std::size_t i = 0; i < _faders.size(); ++i) {
    // Only the display changes: set_gain emits nothing, so the local engine keeps its own gains.
    _faders[i]->set_gain(checked->gains[i]);
    _faders[i]->_vu->set_level(checked->peaks[i]);
  }
}

// ---- MIDI learn -----------------------------------------------------------------

void MixerConsoleWindow::_start_learn(Fader* fader) {
  // One fader at most waits for a controller. The earlier one is cancelled silently, so _end_learn
  // does not run and cannot clear the new learn.
  if (_learning_fader && _learning_fader != fader) _learning_fader->cancel_learning();
  _learning_fader = fader;
  _status_lbl->setText(QStringLiteral("⏳ ") + i18n::tr("Bouge un contrôleur MIDI pour {canal}...")
                                                  .replace(QStringLiteral("{canal}"), fader->label));
  _status_lbl->setStyleSheet(QStringLiteral("color:#f5a623; font-size:10px;"));
  // Called after the prompt is written, so that the warning about a missing MIDI port replaces it.
  _start_midi_listener();
}

void MixerConsoleWindow::_end_learn(Fader* fader) {
  // The operator took the learn back: the next controller moved is nobody's.
  if (_learning_fader != fader) return;
  _learning_fader = nullptr;
  _set_status(i18n::tr(_HINT), qs(c("text_muted")));
}

void MixerConsoleWindow::_start_midi_listener() {
  // The id built from this and 0 is the one _stop_midi_listener removes; the two must stay the
  // same. With no port open the listener remains registered and only the status changes.
  hub_.ajouter_ecouteur(ListenerId{this, 0}, [this](std::span<const std::uint8_t> data, const std::string& dev) {
    return _ecouter_midi(data, dev);
  });
  if (hub_.peripheriques_ouverts().empty()) _set_status(i18n::tr("Aucun port MIDI disponible"), QStringLiteral("#e05555"));
}

void MixerConsoleWindow::_stop_midi_listener() { hub_.retirer_ecouteur(ListenerId{this, 0}); }

bool MixerConsoleWindow::_ecouter_midi(std::span<const std::uint8_t> data, const std::string&) {
  // The mask drops the low four bits, which hold the MIDI channel: 0xB0 to 0xBF are all control
  // changes, so a controller number matches on any of the 16 channels. The length is tested first
  // because three bytes are read.
  if (data.size() < 3 || (data[0] & 0xF0) != 0xB0) return false;
  const int cc = data[1];
  // A knob that has just been learnt usually keeps turning, and its next values would make the
  // fader jump. Learnt at 12.0 s, the controller is ignored until 13.0 s; others pass at once.
  // This also holds back a new learn of the same controller during that time.
  if (cc == _learn_grace_cc && now_() < _learn_grace_until) return false;
  // Must be read before the dispatch, which clears _learning_fader. Ordinary fader moves therefore
  // return false and leave the message to others.
  const bool learning = _learning_fader != nullptr;
  _dispatch_midi(cc, data[2]);
  return learning;
}

// A message that ends a learn only assigns the controller; its value does not move the fader.
// Otherwise every fader with this controller moves, so one knob can drive several.
void MixerConsoleWindow::_dispatch_midi(int cc, int val) {
  if (Fader* fader = _learning_fader) {
    fader->assign_midi_cc(cc);
    _learning_fader = nullptr;
    _learn_grace_cc = cc;
    _learn_grace_until = now_() + _LEARN_GRACE_S;
    _save_assignments();
    _set_status(i18n::tr("CC{numero} assigné ✓").replace(QStringLiteral("{numero}"), QString::number(cc)),
                QStringLiteral("#4aff9a"));
    // With this as the context, the timer's call is dropped if the window is destroyed within the
    // two seconds.
    QTimer::singleShot(_STATUS_BACK_MS, this, [this] { _set_status(i18n::tr(_HINT), QStringLiteral("#444")); });
    return;
  }
  for (Fader* fader : _faders) {
    if (fader->midi_cc() == cc) fader->apply_midi_value(val);
  }
}

void MixerConsoleWindow::_on_midi_cc(int cc, int val) {
  // The call is queued to the window's own thread even with a zero delay. This path goes straight
  // to _dispatch_midi, without the grace test in _ecouter_midi.
  QTimer::singleShot(0, this, [this, cc, val] { _dispatch_midi(cc, val); });
}

void MixerConsoleWindow::_set_status(const QString& msg, const QString& colour) {
  _status_lbl->setText(msg);
  _status_lbl->setStyleSheet(QStringLiteral("color:") + colour + QStringLiteral("; font-size:10px;"));
}

// Rebuilds the whole table from the faders, so a fader without a controller leaves no entry. The
// keys are the indexes that _load_gains reads back.
void MixerConsoleWindow::_save_assignments() {
  OrderedMap<int> assignments;
  for (std::size_t i = 0; i < _faders.size(); ++i) {
    if (const auto cc = _faders[i]->midi_cc()) assignments.set(std::to_string(i), *cc);
  }
  settings_.mixer_midi_assignments = std::move(assignments);
  (void)settings_.save();
}

std::unique_ptr<SideWindowInterface> make_mixer_console(ShowSession& session, QWidget* parent, HubMidi& hub) {
  // The window is handed over as a raw pointer; the side window's destructor schedules its
  // deletion, unless `parent` has destroyed it earlier.
  return std::make_unique<ConsoleSideWindow>(new MixerConsoleWindow(session.settings(), hub, parent));
}

}  // namespace tvx::ui
