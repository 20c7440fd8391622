#include "video/player/cue_player.h"

#include <QTimer>

#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>

#include <spdlog/spdlog.h>

#include "core/gui_thread.h"
#include "core/stage_order.h"
#include "video/player/surfaces.h"
#include "video/player/window_factory.h"

namespace tvx {

void end_foreign_cue(const CuePtr& cue, const std::string& prefix, const char* what, const FinishCallback& on_finish) {
  spdlog::warn("{} cue {} : {}", prefix, cue ? cue->id : std::string("?"), what);
  if (!cue) return;
  cue->status = CueStatus::ERROR;
  if (on_finish) on_finish(cue);
}

PreviewMonitorView::~PreviewMonitorView() = default;

bool preview_only_for(const PreviewMonitorView* monitor) { return monitor != nullptr && monitor->preview_only(); }

void PreviewMonitorSlot::set(std::shared_ptr<const PreviewMonitorView> monitor) {
  std::lock_guard lock(mutex_);
  monitor_ = std::move(monitor);
}

std::shared_ptr<const PreviewMonitorView> PreviewMonitorSlot::get() const {
  std::lock_guard lock(mutex_);
  return monitor_;
}

OpenCueWindow factory_cue_windows(std::shared_ptr<const WindowFactory> factory, WindowPlacement placement) {
  if (!factory) factory = std::make_shared<WindowFactory>();
  return [factory, placement](const Cue& saved, bool preview_only, std::function<void()> on_close) {
    const ResolvedSurface resolved = placement.resolve(saved);
    OutputWindowArgs args;
    args.screen_index = resolved.screen_index;
    args.surface = resolved.surface;
    args.screen_rect = resolved.combined_rect;
    args.on_close = std::move(on_close);
    args.preview_only = preview_only;
    args.stage = StagePlace::of(saved);
    // Made with no close callback: a prepared window, shown at its GO.
    args.prepared = !args.on_close && !preview_only;
    OutputWindowPtr window = factory->make_output_window(saved, args);
    if (!window) throw std::runtime_error("aucune fenêtre de sortie");
    // A preview-only window is on no screen.
    if (!preview_only) placement.announce(resolved);
    return window;
  };
}

std::optional<int> hold_interval_ms(double seconds, bool* clamped) {
  if (clamped) *clamped = false;
  if (!(seconds > 0.0)) return std::nullopt;
  const double ms = std::trunc(seconds * 1000.0);
  constexpr int largest = std::numeric_limits<int>::max();
  if (ms >= static_cast<double>(largest)) {
    if (clamped) *clamped = true;
    return largest;
  }
  return static_cast<int>(ms);
}

CuePlayer::CuePlayer(CuePtr cue, CueSnapshot saved, std::string prefix, Services services, FinishCallback on_finish,
                     bool preview_only)
    : cue_(std::move(cue)),
      saved_(std::move(saved)),
      prefix_(std::move(prefix)),
      services_(std::move(services)),
      on_finish_(std::move(on_finish)),
      preview_only_(preview_only) {
  if (!cue_ || !saved_) throw std::invalid_argument("CuePlayer needs a cue and its snapshot");
}

CuePlayer::~CuePlayer() {
  // A player dropped before its finish (the program quitting) leaves no timer behind.
  if (_timer) _timer->deleteLater();
}

void CuePlayer::start() {
  services_.call_in_main([self = shared_from_this()] { self->_setup(); });
}

void CuePlayer::stop() {
  services_.call_in_main([self = shared_from_this()] { self->_finish(CueStatus::DONE); });
}

void CuePlayer::post(std::function<void(CuePlayer&)> fn) {
  services_.call_in_main([self = shared_from_this(), fn = std::move(fn)] {
    if (self->_closing) return;
    try {
      fn(*self);
    } catch (const std::exception& e) {
      spdlog::warn("{} {}", self->prefix_, e.what());
    }
  });
}

void CuePlayer::_setup() {
  assert_gui_thread("CuePlayer::_setup");
  setup_step([this] { setup_steps(); });
}

void CuePlayer::setup_step(const std::function<void()>& step) {
  // Stopped before its set-up came: nothing is opened after the end.
  if (_closing) return;
  try {
    step();
  } catch (const std::exception& e) {
    spdlog::info("{} _setup erreur: {}", prefix_, e.what());
    // The one end: whatever the set-up opened is closed, the callback runs once.
    _finish(CueStatus::ERROR);
  }
}

std::function<void()> CuePlayer::close_callback() {
  return [weak = weak_from_this()] {
    if (auto self = weak.lock()) self->_on_user_close();
  };
}

OutputCommonMixin& CuePlayer::open_window() {
  if (!services_.open_window) throw std::runtime_error("aucune fenêtre de sortie");
  _win = services_.open_window(*saved_, preview_only_, close_callback());
  if (!_win) throw std::runtime_error("aucune fenêtre de sortie");
  return *_win;
}

OutputCommonMixin& CuePlayer::adopt_window(OutputWindowPtr window) {
  if (!window) throw std::runtime_error("aucune fenêtre de sortie");
  _win = std::move(window);
  _win->_on_close_cb = close_callback();
  _win->set_stage_place(StagePlace::of(*saved_));
  return *_win;
}

void CuePlayer::arm_hold_timer(double seconds) {
  bool clamped = false;
  const std::optional<int> ms = hold_interval_ms(seconds, &clamped);
  if (!ms) return;
  if (clamped) {
    spdlog::warn("{} durée de maintien {} s trop longue pour un minuteur : ramenée à {} ms", prefix_, seconds, *ms);
  }
  auto* timer = new QTimer();
  timer->setSingleShot(true);
  // The timer holds the player until the player ends and lets the timer go.
  QObject::connect(timer, &QTimer::timeout, timer, [self = shared_from_this()] { self->_finish(CueStatus::DONE); });
  _timer = timer;
  timer->start(*ms);
}

void CuePlayer::_finish(CueStatus status) {
  assert_gui_thread("CuePlayer::_finish");
  if (_closing) return;
  _closing = true;
  // Everything below may drop the last outside holder: the player lives to the end.
  auto self = shared_from_this();
  release();
  if (QTimer* timer = _timer.data()) {
    timer->stop();
    // Later: it may be delivering the timeout that called this finish.
    timer->disconnect();
    timer->deleteLater();
    _timer = nullptr;
  }
  cue_->status = status;
  if (OutputWindowPtr win = std::exchange(_win, nullptr)) {
    try {
      win->set_current_image(QImage());
      win->widget()->update();
    } catch (const std::exception&) {
    }
    win->_on_close_cb = nullptr;
    // A timer of the window's own rather than a posted call: a call still queued when
    // the program quits would let the window go inside Qt's teardown of its queue.
    auto* later = new QTimer(win->widget());
    later->setSingleShot(true);
    QObject::connect(later, &QTimer::timeout, later, [win]() mutable {
      OutputWindowPtr closing = std::move(win);
      _close(closing);
    });
    later->start(0);
  }
  if (FinishCallback cb = std::exchange(on_finish_, nullptr)) cb(cue_);
}

void CuePlayer::_close(const OutputWindowPtr& window) {
  try {
    QWidget* w = window->widget();
    w->hide();
    window->release_render_buffers();
    w->close();
  } catch (const std::exception&) {
  }
  // The last holder's release gives the widget to deferred deletion.
}

CuePlayerRegistry::CuePlayerRegistry(std::string prefix) : prefix_(std::move(prefix)) {}

std::shared_ptr<CuePlayer> CuePlayerRegistry::find(const std::string& cue_id) const {
  std::lock_guard lock(state_->mutex);
  for (const auto& [id, player] : state_->entries) {
    if (id == cue_id) return player;
  }
  return nullptr;
}

std::shared_ptr<CuePlayer> CuePlayerRegistry::take(const std::string& cue_id) {
  std::lock_guard lock(state_->mutex);
  auto& entries = state_->entries;
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (it->first == cue_id) {
      auto player = std::move(it->second);
      entries.erase(it);
      return player;
    }
  }
  return nullptr;
}

std::shared_ptr<CuePlayer> CuePlayerRegistry::put(const std::string& cue_id, std::shared_ptr<CuePlayer> player) {
  std::lock_guard lock(state_->mutex);
  for (auto& entry : state_->entries) {
    if (entry.first == cue_id) return std::exchange(entry.second, std::move(player));
  }
  state_->entries.emplace_back(cue_id, std::move(player));
  return nullptr;
}

std::vector<std::string> CuePlayerRegistry::ids() const {
  std::lock_guard lock(state_->mutex);
  std::vector<std::string> ids;
  ids.reserve(state_->entries.size());
  for (const auto& entry : state_->entries) ids.push_back(entry.first);
  return ids;
}

std::size_t CuePlayerRegistry::size() const {
  std::lock_guard lock(state_->mutex);
  return state_->entries.size();
}

std::vector<std::pair<std::string, std::shared_ptr<CuePlayer>>> CuePlayerRegistry::entries() const {
  std::lock_guard lock(state_->mutex);
  return state_->entries;
}

std::vector<ListedWindow> CuePlayerRegistry::windows() const {
  assert_gui_thread("CuePlayerRegistry::windows");
  std::vector<ListedWindow> listed;
  for (auto& [id, player] : entries()) {
    if (player && player->window() && !player->closing()) listed.push_back({id, player->window()});
  }
  return listed;
}

void CuePlayerRegistry::play(const std::string& cue_id, FinishCallback on_finish,
                             const std::function<std::shared_ptr<CuePlayer>(FinishCallback wrapped)>& make) {
  stop(cue_id);
  // The call's own player: its end removes the entry only while it is still the one
  // registered, and always releases whoever waits on this call.
  auto mine = std::make_shared<std::weak_ptr<CuePlayer>>();
  FinishCallback wrapped = [state = std::weak_ptr<State>(state_), mine, on_finish, prefix = prefix_,
                            cue_id](const CuePtr& c) {
    if (auto st = state.lock()) {
      bool replaced = false;
      {
        std::lock_guard lock(st->mutex);
        auto& entries = st->entries;
        for (auto it = entries.begin(); it != entries.end(); ++it) {
          if (it->first != cue_id) continue;
          const auto own = mine->lock();
          if (own && it->second != own) {
            replaced = true;
          } else {
            entries.erase(it);
          }
          break;
        }
      }
      if (replaced) {
        spdlog::info("{} fin d'un lecteur remplacé pour la cue {} : le lecteur en cours est conservé", prefix,
                     cue_id);
      }
    }
    if (on_finish) on_finish(c);
  };
  std::shared_ptr<CuePlayer> player = make(std::move(wrapped));
  // The slot is filled before the entry exists: no end can find it empty.
  *mine = player;
  // Two plays of one cue at once: the one registered first would be displaced without
  // an end, its window left up and its caller waiting for good.
  if (auto displaced = put(cue_id, player)) displaced->stop();
  player->start();
}

void CuePlayerRegistry::stop(const std::string& cue_id) {
  if (auto player = take(cue_id)) player->stop();
}

void CuePlayerRegistry::stop_all() {
  for (const std::string& id : ids()) stop(id);
}

}  // namespace tvx
