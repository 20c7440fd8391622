// What a client does with the host's show: takes its snapshots, replays its document
// records through the open show (so every panel follows as with any edit), mirrors its
// playback state and moves the playing counters on between two state messages, keeps
// the host's routing for the inspector and the console, and shows the host's console
// while the console window is open. The cues never run here. When the operator selects
// a cue whose media is not on this machine, asks the host once for its waveform and
// thumbnail, and keeps what arrives in the caches the views read.
//
// GUI thread only: the link's signals reach it queued, and both timers are GUI timers.
// Made when the client session starts and dropped at its stop, which undoes every
// hook-up; a refresh already asked for still runs once.
#pragma once

#include <QObject>

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "core/models/json_values.h"
#include "cowork/client_snapshot.h"

class QTimer;

namespace tvx {
class CoworkClient;
class CueList;
class ShowSession;
class CoworkWindowInterface;
}  // namespace tvx

namespace tvx::ui {

class CoworkClientSide final : public QObject {
 public:
  // The counters' step: the interpolation timer's interval.
  static constexpr int INTERP_MS = 100;
  // Views are rebuilt at most once this often.
  static constexpr int REFRESH_MS = 100;

  CoworkClientSide(ShowSession& session, CoworkWindowInterface& window, CoworkClient& link);
  ~CoworkClientSide() override;

  // The link's signals.
  void _on_cowork_snapshot(const CoworkSnapshotPtr& snapshot);
  void _on_cowork_op(const Json& op, qint64 revision);
  void _on_cowork_runtime(const Json& state);
  void _on_cowork_routing(const Json& state);
  void _on_cowork_console(const Json& state);

  // One refresh of the views within REFRESH_MS, however often it is asked: after the
  // host's playback state, which no edit carries (statuses, the playhead it moved).
  void _cowork_schedule_refresh();
  // Every INTERP_MS: the playing cues' counters advance one step; true when a cue of
  // the shown list plays or is paused (the status cells were redrawn).
  bool _cowork_interp_tick();
  // The window's console opened or closed.
  void console_window_changed(bool open);

  // The operator selected that cue: the previews its media lacks here are asked for,
  // each (kind, path) once in this session.
  void _cowork_request_assets(const std::string& cue_id);
  // An "asset" from the host: checked, then stored when this session asked for it or
  // when no file of that path exists here (a local file keeps its own previews).
  void _on_cowork_asset(const Json& asset);
  using AssetKey = std::pair<std::string, std::string>;  // kind, path
  const std::set<AssetKey>& _cowork_assets_requested() const { return assets_requested_; }

  // The host's routing as last received; an empty object until then.
  const Json& host_routing() const { return host_routing_; }

  // One tick's walk over a list, without redrawing: whether a cue plays or is paused.
  static bool advance_counters(const CueList& list, double step_s);

 private:
  void hook_console();

  ShowSession& session_;
  CoworkWindowInterface& window_;
  CoworkClient& link_;
  Json host_routing_ = Json::object();
  std::set<AssetKey> assets_requested_;
  // Shared with the single-shot refresh, which may outlive this object.
  std::shared_ptr<bool> refresh_pending_ = std::make_shared<bool>(false);
  QTimer* interp_timer_ = nullptr;
};

}  // namespace tvx::ui
