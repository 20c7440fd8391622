// The cue inspector, right column of the main window: a header naming the shown cue,
// the buttons that try it out, the "Identité" tab of the fields every cue has and the
// "Réglages" tab of the page of its kind. Edits are written straight into the cue of
// the shown list; the window then sends the change to the bus and records the undo step.
//
// GUI thread only.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/models/cue.h"
#include "core/models/cuelist.h"
#include "session/panel_interfaces.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace tvx::ui {

class InspectorPanel : public QWidget, public InspectorPanelInterface {
  Q_OBJECT

 public:
  // A page builder fills the emptied "Réglages" layout for the cue.
  using PageBuilder = std::function<void(InspectorPanel&, const CuePtr&)>;

  explicit InspectorPanel(ShowSession& session, QWidget* parent = nullptr);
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

  const CuePtr& current_cue() const { return _current_cue; }
  // The shown list, read at each use: the session replaces it with a new show.
  const CueListPtr& cuelist() const;
  bool updating() const { return _updating; }
  QVBoxLayout* type_layout() const { return _type_layout; }
  QTabWidget* tabs() const { return _tabs; }
  QLabel* header() const { return _header; }
  QPushButton* test_button() const { return _test_btn; }
  QPushButton* stop_test_button() const { return _test_stop_btn; }
  QLineEdit* number_edit() const { return _num_edit; }
  QLineEdit* name_edit() const { return _name_edit; }
  QPlainTextEdit* notes_edit() const { return _notes_edit; }
  QCheckBox* armed_check() const { return _armed_check; }
  QCheckBox* flagged_check() const { return _flagged_check; }
  QDoubleSpinBox* pre_wait_spin() const { return _pre_wait_spin; }
  QDoubleSpinBox* post_wait_spin() const { return _post_wait_spin; }
  QCheckBox* auto_continue_check() const { return _auto_continue_check; }

  // After an edit was written into the shown cue.
  void emit_cue_changed();

 signals:
  void cue_changed(const QString& cue_id);
  void test_cue_requested(const QString& cue_id);
  void stop_test_requested(const QString& cue_id);

 private:
  void _build_basics_ui();
  void _build_type_ui(const CuePtr& cue);
  void _update_color_swatches() {}
  void _on_test();
  void _on_stop_test();

  ShowSession& _session;
  CuePtr _current_cue;
  bool _updating = false;
  std::string _current_color;
  std::map<std::string, QPointer<QWidget>> _page_widgets;

  QLabel* _header = nullptr;
  QPushButton* _test_btn = nullptr;
  QPushButton* _test_stop_btn = nullptr;
  QTabWidget* _tabs = nullptr;
  QWidget* _basics_inner = nullptr;
  QVBoxLayout* _basics_layout = nullptr;
  QWidget* _type_inner = nullptr;
  QVBoxLayout* _type_layout = nullptr;

  QLineEdit* _num_edit = nullptr;
  QLineEdit* _name_edit = nullptr;
  QPlainTextEdit* _notes_edit = nullptr;
  QCheckBox* _armed_check = nullptr;
  QCheckBox* _flagged_check = nullptr;
  QDoubleSpinBox* _pre_wait_spin = nullptr;
  QDoubleSpinBox* _post_wait_spin = nullptr;
  QCheckBox* _auto_follow_check = nullptr;
  QCheckBox* _auto_continue_check = nullptr;
};

// The factory the program's entry gives the main window.
std::unique_ptr<InspectorPanelInterface> make_inspector_panel(ShowSession& session);

}  // namespace tvx::ui
