// The cue inspector, right column of the main window: a header naming the shown cue,
// the buttons that try it out, the "Identité" tab of the fields every cue has and the
// "Réglages" tab of the page of its kind. Every edit goes through the open show's door
// (change()): the door asks first, the page's write runs second, and the door records
// it (one record, the undo step); the panel follows every edit of the shown cue,
// whoever made it.
//
// GUI thread only.
#pragma once

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/models/cue.h"
#include "core/models/cuelist.h"
#include "core/models/json_fwd.h"
#include "core/subscription.h"
#include "ui/panels/panel_interfaces.h"
#include "ui/inspector/mixer_section.h"
#include "ui/inspector/page_kit.h"
#include "ui/toolkit/shown_names.h"  // kind_name, which the header shows
#include "session/show_edits.h"

class QLabel;
class QLayout;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace tvx {
struct CueChange;
}

namespace tvx::ui {

class IdentityTab;
class Prompts;

class InspectorPanel : public QWidget, public InspectorPanelInterface {
  Q_OBJECT

 public:
  // A page builder fills the emptied "Réglages" layout for the cue.
  using PageBuilder = std::function<void(InspectorPanel&, const CuePtr&)>;

  // `prompts` asks for a custom colour and outlives the panel.
  InspectorPanel(ShowSession& session, Prompts& prompts, QWidget* parent = nullptr);
  ~InspectorPanel() override;

  QWidget* widget() override { return this; }
  void load_cue(const std::string& cue_id) override;
  void clear() override;
  void refresh_timing(const std::string& cue_id) override;
  std::optional<std::string> current_cue_id() const override;

  // The kinds' pages, filled by the page modules; a kind without one shows a label.
  static void register_page(CueType kind, PageBuilder builder);
  static bool has_page(CueType kind);

  // Empties a layout, nested layouts depth first; widgets go with deleteLater, since a
  // page's own handler may reload the panel while its widget is still emitting.
  static void _clear_layout(QLayout* layout);

  // Widgets of the shown page that other code reaches later, by field name. A page
  // torn down reads as absent.
  void keep_page_widget(const std::string& field, QWidget* w) { _page_widgets[field] = w; }
  QWidget* page_widget(const std::string& field) const;
  // How the shown page's thumbnail under `field` shows a path again (safe once it has gone).
  void keep_page_thumbnail(const std::string& field, std::function<void(const QString&)> load) {
    _page_thumbnails[field] = std::move(load);
  }
  void cowork_waveform_arrived(const QString& path) override;
  void cowork_thumbnail_arrived(const QString& path) override;

  const CuePtr& current_cue() const { return _current_cue; }
  // The open show, whose playback engine the pages reach for live edits.
  ShowSession& session() const { return _session; }
  // The operator's dialogs (file choosers, colours).
  Prompts& prompts() const { return _prompts; }
  // On a collaboration client, where a page's seek goes instead of the local engines:
  // (kind "audio" or "video", cue id, seconds). Empty otherwise.
  const SeekForward& seek_forward() const { return _seek_forward; }
  void set_seek_forward(SeekForward forward) override { _seek_forward = std::move(forward); }
  // On a collaboration client, the host's routing as last received (its device slots,
  // secrets left out), which the pages list instead of this machine's; null otherwise.
  const Json* cowork_routing() const { return _cowork_routing.get(); }
  // Keeps the host's routing (null: solo or host again) and refills the shown video,
  // image or live video surface list in place; a shown OSC cue is built again, since
  // its page lists the host's patches.
  void set_cowork_routing(const Json* routing) override;
  // A collaborator changed `cue`, in place in the shown list: when it is the shown cue,
  // its values go into the widgets that show them, sparing the one with the keyboard
  // focus, without writing back; kinds without such a table are loaded again. False
  // when another cue (or none) is shown.
  bool apply_remote_values(const Cue& cue);
  // How the media pages' waveform takes received trims (the waveform, start, end).
  using MarkerMover = std::function<void(QWidget* waveform, double start, double end)>;
  static void set_marker_mover(MarkerMover mover);
  // The shown list, read at each use: the session replaces it with a new show.
  const CueListPtr& cuelist() const;
  // Raised while the panel fills widgets from a cue: what its signals cause is no edit.
  const UpdatingGuard& updating() const { return _updating; }
  // Raises the guard for a fill made from outside the frame (a collaborator's values).
  [[nodiscard]] UpdatingGuard::Scope filling() { return UpdatingGuard::Scope(_updating); }
  QVBoxLayout* type_layout() const { return _type_layout; }
  // The "Mixer / Routing" section of the page being built, in the page: the last page's
  // filled with these levels and handlers when there is one (building it is most of a
  // media page's cost), a new one otherwise. The page places it in its layout.
  MixerSection* mixer_section(std::optional<double> master_db, const OrderedMap<double>& faders,
                              std::function<void()> on_change, bool is_fade,
                              std::optional<std::array<bool, MIXER_LINKS>> links,
                              std::function<void(int pair, bool checked)> on_link_toggle);
  QTabWidget* tabs() const { return _tabs; }
  QLabel* header() const { return _header; }
  QPushButton* test_button() const { return _test_btn; }
  QPushButton* stop_test_button() const { return _test_stop_btn; }
  IdentityTab& identity() const { return *_identity; }

  // The one way a page changes the shown cue: `write` runs only once the open show's
  // door accepts an edit of it, never while the panel fills its widgets; the door then
  // records it and every view hears it. False: nothing was written (nothing shown,
  // filling, or refused: said once per gesture, and the cue shown again at the next
  // turn of the event loop).
  bool change(const std::function<void()>& write);
  // The same question without writing, before a dialog opens.
  bool may_change();
  // Both, for the sections and tabs that write a cue of the panel's.
  PageDoor door();

 signals:
  // The shown cue was changed through change() and recorded.
  void cue_changed(const QString& cue_id);
  void test_cue_requested(const QString& cue_id);
  void stop_test_requested(const QString& cue_id);

 private:
  void _build_type_ui(const CuePtr& cue);
  void _on_test();
  void _on_stop_test();
  // Every edit of the shown list: the shown cue's fields follow, sparing the field in
  // use when the edit is this panel's own; a cue that left the list clears the panel.
  void on_show_edit(const CueChange& change);
  void reload_or_clear();
  // The fields and the test buttons as the collaboration level allows them now.
  void follow_role();
  // Whether the open show refused this gesture already: said once, the later writes of
  // the gesture are dropped quietly until the panel shows the cue again.
  bool refused_already() const { return _refusal_said; }
  // The waveform views of the page about to go let go of their cue.
  void detach_waveforms();
  // Takes the page's mixer section out of the page about to go, hidden and deaf, for
  // the next page that shows one.
  void set_mixer_aside();
  // Makes a hidden, styled spare of the mode while the window waits.
  void make_spare_mixer(bool is_fade);

  ShowSession& _session;
  bool _own_edit = false;
  Subscription _edit_hook;
  Subscription _history_hook;
  Subscription _list_hook;
  Subscription _library_hook;
  Subscription _role_hook;
  Prompts& _prompts;
  SeekForward _seek_forward;
  std::unique_ptr<Json> _cowork_routing;
  CuePtr _current_cue;
  UpdatingGuard _updating;
  bool _refusal_said = false;
  std::map<std::string, QPointer<QWidget>> _page_widgets;
  std::map<std::string, std::function<void(const QString&)>> _page_thumbnails;
  // Sections set aside, one a mode: [0] a media page's, [1] a fade's, whose grey faders
  // the next fade mostly shares (a changed look costs a restyle).
  std::array<QPointer<MixerSection>, 2> _spare_mixers;

  QLabel* _header = nullptr;
  QPushButton* _test_btn = nullptr;
  QPushButton* _test_stop_btn = nullptr;
  QTabWidget* _tabs = nullptr;
  QWidget* _basics_inner = nullptr;
  QVBoxLayout* _basics_layout = nullptr;
  QWidget* _type_inner = nullptr;
  QVBoxLayout* _type_layout = nullptr;

  IdentityTab* _identity = nullptr;
};

// The factory the program's entry gives the main window.
std::unique_ptr<InspectorPanelInterface> make_inspector_panel(ShowSession& session, Prompts& prompts);

}  // namespace tvx::ui
