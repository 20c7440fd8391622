// What a host does with its collaborators' requests: hands each new collaborator the
// whole show and the routing, applies the records they send through the open show as
// its own operator's are, applies their routing, test-pattern, console and seek
// commands, publishes its playback and console mirrors while someone is admitted, and
// answers their requests for the waveforms and thumbnails of the show's own media.
//
// GUI thread only: the server's signals reach it queued, and its timers are GUI timers.
#pragma once

#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/models/json_values.h"
#include "core/subscription.h"
#include "cowork/assets/media_whitelist.h"
#include "cowork/edit_ledger.h"
#include "cowork/peer_log.h"
#include "cowork/result_slot.h"
#include "ui/surfaces/surface_test_pattern.h"

class QTimer;

namespace tvx {
class AssetService;
class CoworkServer;
class ShowSession;
}  // namespace tvx

namespace tvx::ui {

struct CoworkHostHooks {
  // A routing operation applied here, for the open preferences window; empty: none.
  std::function<void(const Json& op)> routing_applied;
  // Where a collaborator's test patterns open.
  SurfacePatternServices patterns;
};

class CoworkHostSide {
 public:
  // The publishers' pace.
  static constexpr int PUBLISH_INTERVAL_MS = 200;
  // At most one restart of the OSC server (the first at once, the last of a burst at
  // the interval's end), and one write of the settings file, per interval during a
  // burst of routing operations.
  static constexpr int OSC_RESTART_INTERVAL_MS = 500;
  static constexpr int SETTINGS_SAVE_INTERVAL_MS = 500;
  // A collaborator's fader move comes back to the consoles at once, then at most once
  // per interval while the drag goes on, without waiting for the publishing tick.
  static constexpr int CONSOLE_ECHO_INTERVAL_MS = 20;
  // A refused asset request shows its status line at most this often.
  static constexpr int ASSET_REFUSAL_NOTICE_MS = 10000;
  // A collaborator's refusals of one kind: the first of each period is logged, the
  // others counted in one line at its end.
  static constexpr int REFUSAL_LOG_PERIOD_MS = 5000;

  CoworkHostSide(ShowSession& session, CoworkServer& server, CoworkHostHooks hooks = {});
  // Writes the settings when a routing operation left them unsaved; joins the asset
  // workers (the server must outlive this object).
  ~CoworkHostSide();
  CoworkHostSide(const CoworkHostSide&) = delete;
  CoworkHostSide& operator=(const CoworkHostSide&) = delete;

  // Every record the show publishes, and the publishing timer of the mirrors, from the
  // session's start to its stop (this object's end).
  void start_publishing();

  // The show with its revision and the routing, for a collaborator that joins or resyncs.
  void _on_cowork_snapshot_requested(const CoworkResultSlotPtr& slot);
  // GUI thread: a record the show published, to every collaborator, its media paths as
  // snapshots give them.
  void publish_op(const Json& op, qint64 revision);
  // The open show file's folder; none for a show never saved.
  std::filesystem::path show_folder() const;
  void on_routing_requested(const CoworkResultSlotPtr& slot);
  // Requests the server let through for the collaborator's level; `name` is the
  // collaborator's own (peer text), for the host's notices. A numbered `edit` is
  // answered to `connection`, and one seen before is answered as then, not applied.
  void _on_cowork_remote_op(const Json& op, const QString& name = {}, quint64 connection = 0,
                            const Json& edit = Json());
  // A refused routing operation is answered to its sender's `connection` alone.
  void _on_cowork_routing_op(const Json& op, quint64 connection = 0, const QString& name = {});
  void _on_cowork_surface_cmd(const Json& cmd, const QString& name = {});
  void _on_cowork_console_cmd(const Json& cmd);
  void _on_cowork_seek_cmd(const Json& cmd, const QString& name = {});
  // A collaborator's request for a preview ("kind", "path"): served only for a media of
  // the show that is a regular file here, from the kept asset or by the asset pool;
  // refused (visibly, at most once per ASSET_REFUSAL_NOTICE_MS) for any other path.
  void _on_cowork_asset_request(const Json& request);
  AssetService& assets() { return *assets_; }

  // One publishing tick: nothing while no collaborator is admitted, else each mirror
  // that changed since it was last handed over, or that a newcomer has not had.
  void publish_tick();
  void _cowork_publish_runtime();
  void _cowork_publish_console();
  // The routing, when it changed since it was last published: a collaborator's
  // operation, and the host's own changes too (its preferences applied or cancelled, a
  // warp file loaded, an output added), which come through no operation.
  void publish_routing_if_changed(bool even_unchanged = false);

  // Repaints the running test pattern of the surface an "update_surface" changed.
  void _refresh_live_mire_for_op(const Json& op);
  // Writes the settings now when a routing operation left them unsaved.
  void flush_settings();

 private:
  // Logged (counted, past the first of its kind for that peer in the period) and shown
  // in the status line, in the form of the server's refusals.
  void refuse(const QString& action, const QString& name, const std::string& reason);
  // Whether a refusal of that kind from `name` is logged now; the others are counted.
  bool log_refusal(std::string_view kind, const QString& name);
  void flush_refusals();
  // Whether the pause toggle would resume the show now, rather than pause it.
  bool toggle_pause_resumes() const;
  void schedule_osc_restart();
  void restart_osc_server();
  void schedule_settings_save();

  ShowSession& session_;
  CoworkServer& server_;
  CoworkEditLedger edits_;
  CoworkHostHooks hooks_;
  Subscription published_hook_;
  std::unique_ptr<QTimer> publish_timer_;
  std::unique_ptr<QTimer> osc_timer_;
  std::unique_ptr<QTimer> save_timer_;
  std::unique_ptr<QTimer> console_echo_timer_;
  std::unique_ptr<QTimer> refusal_timer_;
  LogTally refusals_;
  std::unique_ptr<AssetService> assets_;
  qint64 asset_refused_at_ms_ = -1;  // monotonic, of the last refusal shown
  bool console_echo_pending_ = false;
  bool osc_restart_pending_ = false;
  bool settings_unsaved_ = false;
  std::optional<Json> runtime_last_;
  std::optional<Json> console_last_;
  std::optional<Json> routing_last_;
  // The server's counters at the last tick.
  int admitted_seen_ = 0;
  int consoles_seen_ = 0;
};

}  // namespace tvx::ui
