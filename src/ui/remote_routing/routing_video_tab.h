// The "Vidéo" tab of the remote routing window: the host's video outputs, each bound
// to one of the host's screens; its projection surfaces, placed on an output; and the
// selected surface's warp, shaped on a working copy while the host shows a test
// pattern of it. Rows and editors remember the id of their record; an edit sends the
// latest record of that id with only the fields the user changed.
//
// GUI thread only.
#pragma once

#include <QString>
#include <QVariant>

#include <array>
#include <memory>
#include <string>

#include "core/settings_surface.h"
#include "ui/remote_routing/routing_tab.h"
#include "ui/remote_routing/routing_timer.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace tvx::ui {

class WarpEditorWidget;

class RoutingVideoTab final : public RoutingTab {
 public:
  // At most one warp send in this interval while the points are dragged.
  static constexpr int WARP_SEND_INTERVAL_MS = 150;

  explicit RoutingVideoTab(RoutingTabContext context, QWidget* parent = nullptr);
  ~RoutingVideoTab() override;

  void load(const RoutingChanges& changed) override;
  bool dirty() const override { return outputs_part_.dirty() || surfaces_part_.dirty(); }
  // A warp send is pending, or the warp editor has the focus (a drag may follow).
  bool in_gesture() const override;
  void set_editable(bool editable) override;

  // Fills the output editor from the record shown at `row`; -1, a row out of range or
  // a record the host no longer lists empties and disables it.
  void _load_output(int row);
  // The user finished a name or chose a screen.
  void _save_output();
  void _add_output();
  // Asks first, naming the output and the surfaces placed on it.
  void _del_output();

  // Fills the surface editor and the warp pane from the record shown at `row`, and
  // builds the working copy; a warp send still pending for the previous copy leaves
  // first.
  void _load_surface(int row);
  // The user finished a name or a position or size, stepped one, or chose an output.
  void _save_surface();
  void _add_surface();
  void _del_surface();

  // Switch or mode: sent at once.
  void _on_warp_field_changed();
  // Column or row count: the copy is resampled and sent at once.
  void _on_warp_grid_changed();
  // A drag or a key in the warp editor: a send within the throttle's interval.
  void _on_warp_editor_changed();
  // The copy's warp fields in the latest record of its surface.
  void _send_warp_update();
  void _start_mire();
  void _stop_mire();

  // The working copy, null when no surface is selected.
  const std::shared_ptr<VideoSurface>& warp_proxy() const { return _warp_proxy; }
  bool warp_dirty() const { return _warp_dirty; }

  QWidget* _outputs_pane = nullptr;
  QListWidget* _out_list = nullptr;
  QLineEdit* _out_name = nullptr;
  QComboBox* _out_screen = nullptr;
  QPushButton* _out_add = nullptr;
  QPushButton* _out_del = nullptr;

  QWidget* _surfaces_pane = nullptr;
  QListWidget* _surf_list = nullptr;
  QLineEdit* _surf_name = nullptr;
  QComboBox* _surf_output = nullptr;
  QPushButton* _surf_add = nullptr;
  QPushButton* _surf_del = nullptr;
  // "pos_x" (X), "pos_y" (Y), "surf_w" (L), "surf_h" (H).
  struct SurfaceSpin {
    const char* key;
    QSpinBox* box;
  };
  std::array<SurfaceSpin, 4> _surf_spins{};

  QWidget* _warp_pane = nullptr;
  QCheckBox* _warp_enabled = nullptr;
  QComboBox* _warp_mode = nullptr;
  QSpinBox* _warp_cols = nullptr;
  QSpinBox* _warp_rows = nullptr;
  WarpEditorWidget* _warp_editor = nullptr;
  QComboBox* _mire_combo = nullptr;
  QPushButton* _test_pattern_start = nullptr;
  QPushButton* _test_pattern_stop = nullptr;

 private:
  void reload_outputs();
  void reload_surfaces();
  void fill_screens(qlonglong shown);
  void fill_surface_outputs(const std::string& shown);
  void enable_surface_editor(bool on);
  void load_warp_pane();
  // The id of the selected surface whose record the mirror still holds; empty for none.
  std::string selected_surface() const;
  // While the user types in a pane: its rows renamed, and every field of the record
  // it shows follows the host but the one typed in.
  void follow_output_but_typed();
  void follow_surface_but_typed();

  DeferredPart outputs_part_;
  DeferredPart surfaces_part_;
  bool editable_ = true;
  // The output the editor shows, and what it showed of it when loaded: a field whose
  // widget still shows that was not changed by the user.
  std::string shown_output_;
  QString loaded_name_;
  QVariant loaded_screen_;
  // Likewise for the surface editor.
  std::string shown_surface_;
  QString loaded_surface_name_;
  QVariant loaded_surface_output_;
  std::array<int, 4> loaded_spins_{};

  std::shared_ptr<VideoSurface> _warp_proxy;
  std::unique_ptr<RoutingTimer> _warp_send_timer;
  bool _warp_dirty = false;
};

}  // namespace tvx::ui
