// A collaborator's editor of the host's routing, "Routing distant (hôte)": the host's
// video outputs and surfaces, audio outputs and patch, OSC server and patches and
// PJLink projectors, which live only in the host's settings. It writes nothing
// locally: it shows the last routing state the host published and turns every edit
// into a routing operation on op_submitted (a test pattern into a command on
// mire_cmd_submitted); the host applies it and publishes its new state to everyone.
//
// A state reloads only the parts it changed, and never a part the user is typing in
// or a tab under a gesture: those reload once the focus has left or the gesture has
// ended (a 100 ms check, and every focus change).
//
// GUI thread only: states come from the client link through queued signals, and
// operations leave through the signals, connected by the window's collaboration.
#pragma once

#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

#include "core/models/json_values.h"
#include "op_types/op_types.h"  // tvx::Json as a Qt meta-type
#include "ui/remote_routing/routing_mirror.h"
#include "ui/remote_routing/routing_tab.h"
#include "ui/remote_routing/routing_timer.h"
#include "ui/toolkit/frameless_dialog.h"

class QLabel;
class QTabWidget;

namespace tvx::ui {

class RoutingAudioTab;
class RoutingOscTab;
class RoutingPjlinkTab;
class RoutingVideoTab;
class Prompts;

struct RoutingDialogServices {
  std::shared_ptr<Prompts> prompts;  // empty: the real dialogs
  RoutingTimerFactory timers;        // empty: Qt's timers
};

class CoworkRoutingDialog final : public FramelessDialog {
  Q_OBJECT

 public:
  explicit CoworkRoutingDialog(QWidget* parent = nullptr, RoutingDialogServices services = {});
  ~CoworkRoutingDialog() override;

  // Takes the host's routing state (an empty record empties the window). A state that
  // is no record is dropped. Sends nothing.
  void refresh(const Json& routing);

  // The host refused an operation of this window (`op_type`, empty when unknown): the
  // refusal line says why (`reason`, the host's text, made plain by the caller and
  // shown as plain text) until the next edit, and every part shows the host's last
  // state again, a part being edited once its edit is over.
  void host_refused(const QString& op_type, const QString& reason);

  // The collaborator's access level: below "edit" the tabs only show the routing.
  void set_access_level(const QString& level);
  bool editable() const { return editable_; }

  // Whether a gesture may be under way, when no reload may happen: by default a mouse
  // button held anywhere in the program, or a tab's own gesture. Empty: the default.
  void set_gesture_test(std::function<bool()> test);
  bool gesture_under_way() const;

  // Adds a tab page reloaded like the others, after them.
  void add_tab(RoutingTab* tab, const QString& title);
  // What tabs are given to reach the window.
  RoutingTabContext tab_context();

  const RoutingMirror& mirror() const { return mirror_; }
  int updating() const { return _updating; }
  // Whether a reload waits for a gesture or an edit to end.
  bool reload_pending() const;

  QTabWidget* tabs() const { return tabs_; }
  RoutingVideoTab* video_tab() const { return video_; }
  RoutingAudioTab* audio_tab() const { return audio_; }
  RoutingOscTab* osc_tab() const { return osc_; }
  RoutingPjlinkTab* pjlink_tab() const { return pjlink_; }
  QLabel* read_only_line() const { return read_only_line_; }
  QLabel* refusal_line() const { return refusal_line_; }

 signals:
  void op_submitted(const tvx::Json& op);
  void mire_cmd_submitted(const tvx::Json& cmd);

 private:
  // Reloads what `changed` names and what waits, unless a gesture may be under way.
  void reload(const RoutingChanges& changed);
  void retry_pending();

  RoutingDialogServices services_;
  RoutingMirror mirror_;
  int _updating = 0;
  bool received_ = false;  // a first state fills every part
  bool editable_ = true;
  RoutingChanges deferred_;
  std::function<bool()> gesture_test_;
  QTimer idle_check_;
  QMetaObject::Connection focus_watch_;
  QTabWidget* tabs_ = nullptr;
  QLabel* read_only_line_ = nullptr;
  QLabel* refusal_line_ = nullptr;
  std::vector<RoutingTab*> pages_;
  RoutingVideoTab* video_ = nullptr;
  RoutingAudioTab* audio_ = nullptr;
  RoutingOscTab* osc_ = nullptr;
  RoutingPjlinkTab* pjlink_ = nullptr;
};

}  // namespace tvx::ui
