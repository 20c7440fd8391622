#include "ui/cowork/cowork_client_side.h"

#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <string>

#include <spdlog/spdlog.h>

#include "op_types/op_types.h"
#include "core/models/cue_media.h"
#include "core/models/cuelist.h"
#include "core/project_bundle.h"
#include "cowork/assets/asset_service.h"
#include "cowork/assets/received_asset.h"
#include "cowork/client_link.h"
#include "media_info/peaks_cache.h"
#include "video/player/video_thumb.h"
#include "cowork/runtime_state.h"
#include "ui/panels/panel_interfaces.h"
#include "session/show_session.h"
#include "session/show_file.h"
#include "session/show_edits.h"

namespace tvx::ui {

namespace {

double finite_or(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

bool advance(const CueVector& cues, double step_s) {
  bool active = false;
  for (const CuePtr& cue : cues) {
    if (!cue) continue;
    const CueStatus status = cue->status.load(std::memory_order_relaxed);
    if (status == CueStatus::PLAYING) {
      active = true;
      cue->_elapsed.store(finite_or(cue->_elapsed.load(std::memory_order_relaxed), 0.0) + step_s,
                          std::memory_order_relaxed);
      if (auto* video = dynamic_cast<VideoCue*>(cue.get())) {
        const double position = finite_or(video->_play_position_sec.load(std::memory_order_relaxed), -1.0);
        if (position >= 0.0) video->_play_position_sec.store(position + step_s, std::memory_order_relaxed);
      }
      double duration = 0.0;
      try {
        duration = finite_or(cue->duration(), 0.0);
      } catch (...) {
        duration = 0.0;  // not a number: the progress is not interpolated
      }
      if (duration > 0.0) {
        const double progress = finite_or(cue->_play_progress.load(std::memory_order_relaxed), 0.0);
        cue->_play_progress.store(std::min(1.0, progress + step_s / duration), std::memory_order_relaxed);
      }
    } else if (status == CueStatus::PAUSED) {
      active = true;  // its cells show the pause; nothing moves
    }
    if (const CueVector* children = children_of(*cue)) active = advance(*children, step_s) || active;
  }
  return active;
}

}  // namespace

CoworkClientSide::CoworkClientSide(ShowSession& session, CoworkWindowInterface& window, CoworkClient& link)
    : session_(session), window_(window), link_(link) {
  if (InspectorPanelInterface* inspector = window_.inspector()) inspector->set_cowork_routing(&host_routing_);
  // A console already open shows the host's from now on.
  if (window_.mixer_console()) hook_console();
  interp_timer_ = new QTimer(this);
  interp_timer_->setInterval(INTERP_MS);
  connect(interp_timer_, &QTimer::timeout, this, [this] { _cowork_interp_tick(); });
  interp_timer_->start();
}

CoworkClientSide::~CoworkClientSide() { interp_timer_->stop(); }

void CoworkClientSide::_on_cowork_snapshot(const CoworkSnapshotPtr& snapshot) {
  if (!snapshot || !snapshot->cuelist) return;
  // The level and the routing it carries reach the window by their own signals.
  session_.file().adopt_host_show(snapshot->cuelist, snapshot->has_library ? &snapshot->document.cuelists : nullptr,
                           snapshot->active_cuelist_id, snapshot->sent_main_cuelist_id);
  window_.refresh_views();
  // A new connection: the host knows nothing yet of this window's console.
  if (window_.mixer_console()) link_.send_console_window_state(true);
}

void CoworkClientSide::_on_cowork_op(const Json& op, qint64 /*revision*/) {
  const auto type = op.find("type");
  // The cues run on the host only: what its transport did arrives as runtime state.
  if (type == op.end() || !type->is_string() || !op_in(DOC_OPS, type->get_ref<const std::string&>())) return;
  // Through the open show: every view follows its change as it follows any edit, and
  // the engines and the inspector take the new values of an edited cue.
  if (!session_.edits().apply_op(op, EditOrigin::RemotePeer)) {
    spdlog::info("[cowork] opération de l'hôte non appliquée : {}", type->get_ref<const std::string&>());
  }
}

void CoworkClientSide::_on_cowork_runtime(const Json& state) {
  const CueListPtr& list = session_.cuelist();
  if (!list || !apply_runtime_state(*list, state)) return;  // refused: logged there, nothing changed
  _cowork_schedule_refresh();
  window_.update_pause_buttons();
}

void CoworkClientSide::_on_cowork_routing(const Json& state) {
  if (!state.is_object()) {
    spdlog::warn("[cowork] routage de l'hôte ignoré : ce n'est pas un objet");
    return;
  }
  // Kept apart: device and screen indexes mean something on the host only.
  host_routing_ = state;
  if (InspectorPanelInterface* inspector = window_.inspector()) inspector->set_cowork_routing(&host_routing_);
  if (SideWindowInterface* console = window_.mixer_console()) console->set_patch_names(host_routing_);
}

void CoworkClientSide::_on_cowork_console(const Json& state) {
  if (SideWindowInterface* console = window_.mixer_console()) console->apply_remote_console(state);
}

void CoworkClientSide::_cowork_schedule_refresh() {
  if (*refresh_pending_) return;
  QWidget* context = window_.widget();
  if (!context) return;
  *refresh_pending_ = true;
  // Bound to the window, not to this object: a refresh asked for before the stop runs.
  QTimer::singleShot(REFRESH_MS, context, [pending = refresh_pending_, window = &window_] {
    *pending = false;
    window->refresh_views();
  });
}

bool CoworkClientSide::advance_counters(const CueList& list, double step_s) { return advance(list.cues, step_s); }

bool CoworkClientSide::_cowork_interp_tick() {
  const CueListPtr& list = session_.cuelist();
  if (!list || !advance_counters(*list, INTERP_MS / 1000.0)) return false;
  window_.refresh_status_cells();
  return true;
}

void CoworkClientSide::console_window_changed(bool open) {
  if (open) hook_console();
  link_.send_console_window_state(open);
}

void CoworkClientSide::hook_console() {
  SideWindowInterface* console = window_.mixer_console();
  if (!console) return;
  // Its moves go to the host through the console's forwarder; it writes nothing here.
  console->set_remote_mode(true);
  console->set_patch_names(host_routing_);
}

void CoworkClientSide::_cowork_request_assets(const std::string& cue_id) {
  const CueListPtr& list = session_.cuelist();
  const CuePtr cue = list ? list->get_by_id(cue_id) : nullptr;
  const std::string* path = cue ? file_path_of(*cue) : nullptr;
  if (!path || path->empty() || is_network_url(*path)) return;
  const QString local = QString::fromStdString(*path);
  if (QFileInfo::exists(local)) return;  // the local file serves
  std::vector<const char*> wanted;
  if ((cue->cue_type == CueType::AUDIO || cue->cue_type == CueType::VIDEO) &&
      !media_info::PeaksCache::shared().find(*path)) {
    wanted.push_back(ASSET_WAVEFORM);
  }
  if (cue->cue_type == CueType::VIDEO && !VideoThumb::thumb_cache().contains(local)) wanted.push_back(ASSET_THUMB);
  for (const char* kind : wanted) {
    // Asked once per session, answered or not.
    if (!assets_requested_.insert(AssetKey{kind, *path}).second) continue;
    link_.send_asset_request(kind, *path);
  }
}

void CoworkClientSide::_on_cowork_asset(const Json& asset) {
  if (!asset.is_object()) return;
  const auto text = [&asset](const char* key) {
    const auto it = asset.find(key);
    return it != asset.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  const std::string kind = text("kind");
  const std::string path = text("path");
  if (path.empty() || (kind != ASSET_WAVEFORM && kind != ASSET_THUMB)) return;
  const QString qpath = QString::fromStdString(path);
  // Sent to the whole session: another machine's request must not cover a file of ours.
  if (!assets_requested_.count(AssetKey{kind, path}) && QFileInfo::exists(qpath)) return;
  std::string why;
  if (kind == ASSET_WAVEFORM) {
    std::optional<ReceivedWaveform> waveform = read_waveform_asset(asset, why);
    if (!waveform) {
      if (!why.empty()) spdlog::info("[cowork] forme d'onde reçue ignorée : {}", why);
      return;
    }
    media_info::PeaksCache::shared().store_received(path, std::move(waveform->peaks), waveform->duration);
    if (InspectorPanelInterface* inspector = window_.inspector()) inspector->cowork_waveform_arrived(qpath);
    return;
  }
  QImage picture;
  if (!read_thumbnail_asset(asset, picture, why)) {
    if (!why.empty()) spdlog::info("[cowork] vignette reçue ignorée : {}", why);
    return;
  }
  VideoThumb::thumb_cache().store(qpath, QPixmap::fromImage(picture));
  if (InspectorPanelInterface* inspector = window_.inspector()) inspector->cowork_thumbnail_arrived(qpath);
}

}  // namespace tvx::ui
