#include "video/player/video_engine.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <utility>

#include <QCoreApplication>
#include <QTimer>
#include <spdlog/spdlog.h>

#include "audio/players/video_soundtrack_registry.h"
#include "core/models/cue_media.h"
#include "core/gui_thread.h"
#include "core/models/cuelist.h"
#include "core/stage_order.h"
#include "video/player/engine_windows.h"
#include "video/player/video_player.h"
#include "video/player/video_soundtrack.h"

namespace tvx {

namespace {

constexpr const char* PREVIEW_SUFFIX = "_preview";

// What kind of window a player has made: none yet, software, GPU.
enum WindowKind : int { NO_WINDOW = -1, SOFTWARE = 0, GPU = 1 };

std::string name_of(const Cue& cue) { return CueList::label(cue); }

// Players prepared ahead of GO: the playhead's cue, and the one before it moved on.
constexpr std::size_t PREPARED_KEPT = 2;
// A GO's start registers within the grace; a preparation waits a second at most.
constexpr int PREPARATION_GRACE_MS = 30;
constexpr int PREPARATION_HOLD_MAX_MS = 1000;

// Whether a player prepared from `prepared` still plays what `now` says: every saved
// field the same (the file, its window and times, the picture and the sound).
bool same_cue(const CueSnapshot& prepared, const CueSnapshot& now) {
  return prepared && now && (prepared == now || prepared->to_dict() == now->to_dict());
}

}  // namespace

struct VideoEngine::Entry {
  std::shared_ptr<VideoPlayer> player;
  std::shared_ptr<VideoSoundtrackHook> sound;  // null: the picture plays alone
  // Written on the GUI thread when the player's window is made, read by play on a worker.
  std::shared_ptr<std::atomic<int>> window_kind = std::make_shared<std::atomic<int>>(NO_WINDOW);
  bool preview_only = false;
  // When it was registered among the players: the preview monitor draws in that order.
  std::uint64_t registered = 0;
  // When it was prepared: the oldest prepared goes first.
  std::uint64_t prepared = 0;
};

struct VideoEngine::Registry {
  mutable std::mutex mutex;  // the two maps and the counter, for one operation each
  std::map<std::string, std::shared_ptr<Entry>> players;
  std::map<std::string, std::shared_ptr<Entry>> preloaded;
  std::uint64_t registrations = 0;
  std::uint64_t preparations = 0;
  // Starts whose first picture is not out yet (under the lock).
  int starting = 0;
  // GUI thread: preparations waiting for the GO that asked for them, and whether the
  // grace after the first of them is over.
  std::vector<std::weak_ptr<VideoPlayer>> held;
  bool grace_over = false;
  std::uint64_t hold_round = 0;

  // GUI thread: the held preparations made, unless a start still waits for its picture.
  void release_held(bool force) {
    if (held.empty()) return;
    if (!force) {
      std::lock_guard lock(mutex);
      if (!grace_over || starting > 0) return;
    }
    const auto waiting = std::exchange(held, {});
    ++hold_round;
    for (const auto& weak : waiting) {
      if (auto player = weak.lock()) player->preload();
    }
  }

  // Under the lock.
  void add(const std::string& key, std::shared_ptr<Entry> entry) {
    entry->registered = ++registrations;
    players[key] = std::move(entry);
  }

  // GUI thread: the settings were published again. Once they have settled (and no
  // start waits for its first picture), every prepared window that no longer stands as
  // one made now would (its surface edited or gone, its renderer changed) is made again.
  using RendererFits = std::function<bool(const Cue& saved, bool preview_only, const PlayerWindow& window)>;
  std::uint64_t settle_round = 0;  // GUI thread
  static void settings_published(const std::weak_ptr<Registry>& weak, const RendererFits& renderer_fits) {
    auto registry = weak.lock();
    QCoreApplication* app = QCoreApplication::instance();
    if (!registry || !app) return;
    const std::uint64_t round = ++registry->settle_round;
    QTimer::singleShot(SETTLE_MS, app, [weak, round, renderer_fits] {
      auto registry = weak.lock();
      if (!registry || registry->settle_round != round) return;
      std::vector<std::shared_ptr<Entry>> prepared;
      bool starting = false;
      {
        std::lock_guard lock(registry->mutex);
        starting = registry->starting > 0;
        if (!starting)
          for (const auto& [key, entry] : registry->preloaded) prepared.push_back(entry);
      }
      if (starting) {
        // Not while a GO's first picture is on its way: a window made now would delay it.
        settings_published(weak, renderer_fits);
        return;
      }
      for (const auto& entry : prepared) {
        const Cue& saved = *entry->player->saved();
        const bool preview_only = entry->preview_only;
        entry->player->prepare_again_unless([&](const PlayerWindow& window) {
          return window.made_as_now(saved) && (!renderer_fits || renderer_fits(saved, preview_only, window));
        });
      }
    });
  }
};

VideoEngine::VideoEngine(Services services)
    : services_(std::move(services)), registry_(std::make_shared<Registry>()) {
  if (!services_.watch_settings) return;
  Registry::RendererFits renderer_fits;
  if (services_.wants_gl && services_.is_gl) {
    renderer_fits = [wants_gl = services_.wants_gl, is_gl = services_.is_gl](const Cue& saved, bool preview_only,
                                                                              const PlayerWindow& window) {
      return wants_gl(saved, preview_only) == is_gl(window);
    };
  }
  settings_watch_ = services_.watch_settings(
      [weak = std::weak_ptr<Registry>(registry_), renderer_fits] { Registry::settings_published(weak, renderer_fits); });
}

VideoEngine::~VideoEngine() = default;

void VideoEngine::set_preview_monitor(std::shared_ptr<PreviewMonitor> monitor) {
  std::lock_guard lock(monitor_mutex_);
  monitor_ = std::move(monitor);
}

std::shared_ptr<EnginePreviewMonitor> VideoEngine::monitor() const {
  std::lock_guard lock(monitor_mutex_);
  return monitor_;
}

bool VideoEngine::_is_preview_only() const {
  auto m = monitor();
  return m && m->shows_source();
}

std::shared_ptr<VideoSoundtrackHook> VideoEngine::make_soundtrack() const {
  // Without an audio engine the picture plays alone.
  return services_.audio ? std::make_shared<VideoSoundtrackHook>(services_.audio) : nullptr;
}

std::shared_ptr<VideoEngine::Entry> VideoEngine::find(const std::string& key) const {
  std::lock_guard lock(registry_->mutex);
  auto it = registry_->players.find(key);
  return it == registry_->players.end() ? nullptr : it->second;
}

std::shared_ptr<VideoEngine::Entry> VideoEngine::take(const std::string& key) {
  std::lock_guard lock(registry_->mutex);
  auto it = registry_->players.find(key);
  if (it == registry_->players.end()) return nullptr;
  auto entry = std::move(it->second);
  registry_->players.erase(it);
  return entry;
}

std::shared_ptr<VideoEngine::Entry> VideoEngine::make_entry(const std::shared_ptr<VideoCue>& cue,
                                                            const CueSnapshot& saved, FinishCallback on_finish,
                                                            DurationCallback on_duration, bool preview_mode,
                                                            std::shared_ptr<VideoCue> progress_cue, bool preview_only,
                                                            bool with_sound) {
  auto entry = std::make_shared<Entry>();
  entry->preview_only = preview_only;
  if (with_sound) entry->sound = make_soundtrack();
  VideoPlayer::Services player_services;
  player_services.call_in_main = services_.call_in_main;
  player_services.notices = services_.notices;
  // The window's renderer is noted as it is made, so that a GO on a worker can tell
  // whether a preloaded window still fits without asking the GUI thread.
  player_services.open_window = [open = services_.open_window, is_gl = services_.is_gl,
                                 kind = entry->window_kind](const Cue& c, const WindowRequest& request) {
    std::shared_ptr<PlayerWindow> win = open ? open(c, request) : nullptr;
    if (win) kind->store(is_gl && is_gl(*win) ? GPU : SOFTWARE);
    return win;
  };
  entry->player = std::make_shared<VideoPlayer>(cue, saved, std::move(player_services), std::move(on_finish),
                                                std::move(on_duration), preview_mode, std::move(progress_cue),
                                                entry->sound, preview_only);
  entry->player->set_preview_monitor(preview_mode ? nullptr : monitor());
  return entry;
}

void VideoEngine::preload_video(const CuePtr& cue, const CueSnapshot& saved) {
  auto video = std::dynamic_pointer_cast<VideoCue>(cue);
  if (!video || !dynamic_cast<const VideoCue*>(saved.get())) return;
  const bool preview_only = _is_preview_only();
  std::shared_ptr<Entry> entry;
  std::vector<std::shared_ptr<Entry>> dropped;
  {
    // Test and insert in one step: two GOs preloading the same cue make one player.
    std::lock_guard lock(registry_->mutex);
    if (registry_->players.count(cue->id)) return;
    if (auto it = registry_->preloaded.find(cue->id); it != registry_->preloaded.end()) {
      // Prepared already, unless the cue was edited since: then prepared again.
      if (same_cue(it->second->player->saved(), saved)) return;
      dropped.push_back(std::move(it->second));
      registry_->preloaded.erase(it);
    }
    entry = make_entry(video, saved, {}, {}, false, nullptr, preview_only, false);
    entry->prepared = ++registry_->preparations;
    registry_->preloaded[cue->id] = entry;
    while (registry_->preloaded.size() > PREPARED_KEPT) {
      auto oldest = std::min_element(registry_->preloaded.begin(), registry_->preloaded.end(),
                                     [](const auto& a, const auto& b) { return a.second->prepared < b.second->prepared; });
      dropped.push_back(std::move(oldest->second));
      registry_->preloaded.erase(oldest);
    }
  }
  for (const auto& old : dropped) {
    try {
      old->player->stop();
    } catch (const std::exception&) {
    }
  }
  hold_preparation(entry->player);
}

void VideoEngine::hold_preparation(const std::shared_ptr<VideoPlayer>& player) {
  // The GO that asks for the next cue's preparation starts its own cue right after: made
  // at once, the preparation's window would take the GUI thread before that cue's first
  // picture, and be chosen by a stage about to change. It waits for a grace in which that
  // start registers, then for every start's first picture (or end), a second at most.
  services_.call_in_main([weak_registry = std::weak_ptr<Registry>(registry_), weak = std::weak_ptr(player)] {
    auto registry = weak_registry.lock();
    auto player = weak.lock();
    if (!registry || !player) return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
      player->preload();
      return;
    }
    const bool first = registry->held.empty();
    registry->held.push_back(weak);
    if (!first) return;
    {
      std::lock_guard lock(registry->mutex);
      registry->grace_over = false;
    }
    const std::uint64_t round = registry->hold_round;
    QTimer::singleShot(PREPARATION_GRACE_MS, app, [weak_registry, round] {
      auto registry = weak_registry.lock();
      if (!registry || registry->hold_round != round) return;
      {
        std::lock_guard lock(registry->mutex);
        registry->grace_over = true;
      }
      registry->release_held(false);
    });
    QTimer::singleShot(PREPARATION_HOLD_MAX_MS, app, [weak_registry, round] {
      auto registry = weak_registry.lock();
      if (registry && registry->hold_round == round) registry->release_held(true);
    });
  });
}

void VideoEngine::play(const CuePtr& cue, const CueSnapshot& saved, FinishCallback on_finish,
                       DurationCallback on_duration) {
  auto video = std::dynamic_pointer_cast<VideoCue>(cue);
  if (!video || !dynamic_cast<const VideoCue*>(saved.get())) {
    spdlog::warn("[VideoEngine] cue {} : pas une cue vidéo", cue ? name_of(*cue) : std::string("?"));
    if (cue) cue->status = CueStatus::ERROR;
    if (on_finish && cue) on_finish(cue);
    return;
  }
  const std::string id = cue->id;
  // Relaunched while it plays: the old run ends now, but its last picture stays on the
  // output until the new run's first one is out, so that no black shows between them.
  std::shared_ptr<Entry> outgoing = take(id);
  if (outgoing) {
    spdlog::info("[VideoEngine] cue {} relancée pendant qu'elle joue : l'ancien lecteur est arrêté, son image reste "
                 "jusqu'à la première de la nouvelle lecture",
                 name_of(*saved));
    outgoing->player->stop_keeping_picture();
  }

  // The call's own player, once registered: its finish removes it only while it is
  // still the one registered.
  auto mine = std::make_shared<std::weak_ptr<VideoPlayer>>();
  FinishCallback wrapped = [registry = std::weak_ptr<Registry>(registry_), mine, on_finish,
                            label = name_of(*saved)](const CuePtr& c) {
    if (auto reg = registry.lock()) {
      std::lock_guard lock(reg->mutex);
      auto it = reg->players.find(c->id);
      if (it != reg->players.end()) {
        const auto own = mine->lock();
        if (!own || it->second->player == own) {
          reg->players.erase(it);
        } else {
          spdlog::info("[VideoEngine] fin d'un lecteur remplacé pour la cue {} : le lecteur en cours est conservé",
                       label);
        }
      }
    }
    if (on_finish) on_finish(c);
  };

  const bool preview_only = _is_preview_only();
  std::shared_ptr<Entry> pre;
  {
    std::lock_guard lock(registry_->mutex);
    auto it = registry_->preloaded.find(id);
    if (it != registry_->preloaded.end()) {
      pre = std::move(it->second);
      registry_->preloaded.erase(it);
    }
  }
  if (pre) {
    bool mismatch = pre->preview_only != preview_only || !same_cue(pre->player->saved(), saved);
    const int kind = pre->window_kind->load();
    if (!mismatch && kind != NO_WINDOW && services_.wants_gl && services_.is_gl) {
      mismatch = services_.wants_gl(*saved, preview_only) != (kind == GPU);
    }
    if (mismatch) {
      try {
        pre->player->stop();
      } catch (const std::exception&) {
      }
      pre = nullptr;
    }
  }

  std::shared_ptr<Entry> entry;
  if (pre) {
    // Reused: it plays what was prepared; its sound starts now, like any GO's.
    entry = std::move(pre);
    entry->sound = make_soundtrack();
    auto player = entry->player;
    auto sound = entry->sound;
    auto mon = monitor();
    // The player's own fields are GUI-thread ones: set there, before its start.
    services_.call_in_main([player, sound, wrapped, on_duration, mon, place = StagePlace::of(*saved)] {
      player->set_stage_place(place);
      player->set_on_finish(wrapped);
      player->set_on_duration(on_duration);
      player->set_preview_monitor(mon);
      player->set_soundtrack(sound);
    });
  } else {
    entry = make_entry(video, saved, wrapped, std::move(on_duration), false, nullptr, preview_only, true);
  }
  *mine = entry->player;
  {
    std::lock_guard lock(registry_->mutex);
    registry_->add(id, entry);
    ++registry_->starting;
  }
  // A preview-only run has no picture on an output to wait for.
  const bool on_output = !preview_only;
  if (on_output) first_picture_begins();
  std::shared_ptr<VideoPlayer> old = outgoing ? outgoing->player : nullptr;
  services_.call_in_main([player = entry->player, old, weak_registry = std::weak_ptr<Registry>(registry_), on_output] {
    player->when_begun([old, weak_registry, on_output] {
      if (on_output) first_picture_ends();
      if (old) old->release_held_picture();
      if (auto registry = weak_registry.lock()) {
        {
          std::lock_guard lock(registry->mutex);
          --registry->starting;
        }
        registry->release_held(false);
      }
    });
  });
  entry->player->start();
}

void VideoEngine::preview(const CuePtr& cue) {
  auto real = std::dynamic_pointer_cast<VideoCue>(cue);
  if (!real) return;
  const std::string key = cue->id + PREVIEW_SUFFIX;
  stop(key, 0.0);
  // A fresh copy that nothing else holds: the preview's own cue.
  auto copy = std::const_pointer_cast<VideoCue>(std::dynamic_pointer_cast<const VideoCue>(cue->snapshot()));
  copy->id = key;
  copy->fullscreen = false;
  auto entry = make_entry(copy, copy, {}, {}, true, real, false, true);
  {
    std::lock_guard lock(registry_->mutex);
    registry_->add(key, entry);
  }
  entry->player->start();
}

void VideoEngine::stop_preview(const std::string& cue_id) { stop(cue_id + PREVIEW_SUFFIX, 0.0); }

void VideoEngine::stop(const std::string& cue_id, double fade) {
  if (auto entry = take(cue_id)) entry->player->stop(fade > 0.0 ? fade : 0.0);
}

void VideoEngine::fade_out_sound(const std::string& cue_id, double seconds) {
  if (auto entry = find(cue_id)) entry->player->fade_out_sound(seconds);
}

void VideoEngine::stop_all(double) {
  std::vector<std::string> keys;
  {
    std::lock_guard lock(registry_->mutex);
    for (const auto& [key, entry] : registry_->players) keys.push_back(key);
  }
  for (const auto& key : keys) stop(key, 0.0);
  try {
    stop_all_video_streams();
  } catch (...) {
  }
}

std::vector<std::string> VideoEngine::player_ids() const {
  std::lock_guard lock(registry_->mutex);
  std::vector<std::string> ids;
  for (const auto& [key, entry] : registry_->players) ids.push_back(key);
  return ids;
}

std::vector<ListedWindow> VideoEngine::player_windows() const {
  assert_gui_thread("VideoEngine::player_windows");
  std::vector<std::shared_ptr<Entry>> entries;
  std::vector<std::string> keys;
  {
    std::lock_guard lock(registry_->mutex);
    for (const auto& [key, entry] : registry_->players) {
      keys.push_back(key);
      entries.push_back(entry);
    }
  }
  std::vector<std::size_t> order(entries.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return entries[a]->registered < entries[b]->registered; });
  std::vector<ListedWindow> listed;
  for (std::size_t i : order) {
    const VideoPlayer& player = *entries[i]->player;
    if (player.closing()) continue;
    auto output = std::dynamic_pointer_cast<OutputPlayerWindow>(player.window());
    if (output && output->window()) listed.push_back({keys[i], output->window()});
  }
  return listed;
}

std::vector<std::string> VideoEngine::preloaded_ids() const {
  std::lock_guard lock(registry_->mutex);
  std::vector<std::string> ids;
  for (const auto& [key, entry] : registry_->preloaded) ids.push_back(key);
  return ids;
}

std::shared_ptr<VideoSoundtrackHook> VideoEngine::soundtrack_hook(const std::string& cue_id) const {
  auto entry = find(cue_id);
  return entry ? entry->sound : nullptr;
}

std::shared_ptr<PictureTarget> VideoEngine::picture_target(const std::string& cue_id) {
  auto entry = find(cue_id);
  if (!entry) return nullptr;
  const std::shared_ptr<PlayerWindow>& win = entry->player->window();
  if (!win) return nullptr;
  if (services_.picture_of) return services_.picture_of(win);
  return std::dynamic_pointer_cast<PictureTarget>(win);
}

void VideoEngine::shutdown() {
  stop_all(0.0);
  std::map<std::string, std::shared_ptr<Entry>> preloaded;
  {
    std::lock_guard lock(registry_->mutex);
    preloaded.swap(registry_->preloaded);
  }
  for (auto& [key, entry] : preloaded) {
    try {
      entry->player->stop();
    } catch (const std::exception&) {
    }
  }
}

void VideoEngine::pause(const std::string& cue_id) {
  if (auto entry = find(cue_id)) entry->player->pause();
}

void VideoEngine::resume(const std::string& cue_id) {
  if (auto entry = find(cue_id)) entry->player->resume();
}

void VideoEngine::seek(const std::string& cue_id, double t_seconds) {
  auto entry = find(cue_id);
  if (!entry) return;
  const auto ms = static_cast<qint64>(t_seconds * 1000.0);
  services_.call_in_main([player = entry->player, ms] {
    if (const auto& win = player->window()) win->media().set_position(ms);
  });
  if (entry->sound) entry->sound->seek(t_seconds);
}

void VideoEngine::update_video_faders(const std::string& cue_id, double master_db, const OrderedMap<double>& faders) {
  auto entry = find(cue_id);
  if (entry && entry->sound) entry->sound->update_mix(master_db, faders);
}

void VideoEngine::update_playback_rate(const std::string& cue_id, double rate) {
  auto entry = find(cue_id);
  if (!entry) return;
  const double r = rate > 0.0 ? rate : 1.0;
  services_.call_in_main([player = entry->player, r] {
    if (const auto& win = player->window()) win->media().set_playback_rate(r);
  });
  if (entry->sound) entry->sound->update_rate(r);
}

void VideoEngine::update_video_effect(const std::string& cue_id, const EffectChoice& effect) {
  auto entry = find(cue_id);
  if (entry && entry->sound) entry->sound->update_effect(effect);
}

MixLevels VideoEngine::get_audio_snapshot(const std::string& cue_id) const {
  auto entry = find(cue_id);
  if (!entry || !entry->sound) return {};
  auto levels = entry->sound->levels();
  if (!levels) return {};
  return *levels;
}

Soundtrack VideoEngine::soundtrack(const std::string& cue_id) const {
  auto entry = find(cue_id);
  if (!entry) return Soundtrack::NO_PLAYER;
  if (!entry->sound) return Soundtrack::NONE;
  return entry->sound->state();
}

void VideoEngine::update_geometry(const CuePtr& cue) {
  if (!cue) return;
  // The edited cue's own fields, copied here on the GUI thread for the window.
  CueSnapshot fields = cue->snapshot();
  for (const std::string& key : {cue->id, cue->id + PREVIEW_SUFFIX}) {
    if (auto entry = find(key)) {
      services_.call_in_main([player = entry->player, fields] {
        if (const auto& win = player->window()) win->apply_geometry(*fields);
      });
    }
  }
}

}  // namespace tvx
