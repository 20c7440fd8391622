// The editor of one projection surface, on the "Surfaces" subtab of the preferences'
// "Vidéo" tab: its name, output and test pattern; its size and multiscreen outputs; its
// mask; its warp grid around the canvas, with warp files. It edits the live record the
// settings hold (shared with the canvas): the warp, the mask and the shape reach the
// record at once, the header and geometry fields at save_surface. After every change
// of the record the settings are published again, so the renderers on other threads
// read a copy, and the surface's test-pattern window is handed a copy of its own: a
// record handed to a window, a worker or a cache is never changed after.
//
// GUI thread only.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/job_queue.h"
#include "core/settings_surface.h"
#include "ui/toolkit/drag_spin_box.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTimer;
class QVBoxLayout;

namespace tvx {
class Settings;
class Screens;
class VideoOutputWindow;
struct OutputWindowArgs;
struct OutputWindowServices;
}  // namespace tvx

namespace tvx::ui {

class Prompts;
class WarpEditorWidget;

struct SurfaceEditorServices {
  Settings& settings;
  Prompts& prompts;
  // The screens that outputs' screen_index counts in; null: the application's.
  std::shared_ptr<const Screens> screens;
  // Paces a running test pattern's rebuilds during drags; empty: the steady clock.
  std::function<std::chrono::steady_clock::time_point()> clock;
  // Builds the surface's test-pattern window, placed and shown; may throw. Empty: a
  // software output window.
  std::function<VideoOutputWindow*(const OutputWindowArgs&, OutputWindowServices)> make_test_window = {};
};

class SurfaceEditor final : public QWidget {
 public:
  explicit SurfaceEditor(SurfaceEditorServices services, QWidget* parent = nullptr);
  ~SurfaceEditor() override;

  // ---- Frame: header, load and save -------------------------------------------------

  // The output choice again from the settings, keeping the chosen output when it stays.
  void refresh_outputs();
  // Shows `surface` (a record of the settings) in every field; null shows nothing.
  void load_surface(std::shared_ptr<VideoSurface> surface);
  // Writes the header and geometry fields into the shown record and returns it; null
  // (writing nothing) when none is shown.
  std::shared_ptr<VideoSurface> save_surface();

  std::shared_ptr<VideoSurface> _surface;
  QLineEdit* _name_edit = nullptr;
  QComboBox* _output_combo = nullptr;
  QComboBox* _mire_combo = nullptr;
  QPushButton* _mire_btn = nullptr;
  QTabWidget* _tabs = nullptr;

  // ---- Geometry tab and multiscreen --------------------------------------------------

  void _build_geometry_tab();
  void _on_multiscreen_toggled(bool on);
  void _refresh_extra_outputs_list();
  void _calc_multiscreen_dimensions();
  void _apply_output_resolution();
  // The ticked extra outputs, in the settings' order, without the primary output chosen
  // now; what save_surface stores.
  std::vector<std::string> _extra_outputs_to_save() const;

  DragSpinBox* _geo_sw = nullptr;
  DragSpinBox* _geo_sh = nullptr;
  QCheckBox* _geo_multiscreen = nullptr;
  QWidget* _geo_extra_outputs_widget = nullptr;
  QWidget* _geo_extra_outputs_box = nullptr;
  QVBoxLayout* _geo_extra_outputs_layout = nullptr;
  // Output id to its box, in the order of the settings' outputs.
  std::vector<std::pair<std::string, QCheckBox*>> _extra_output_checks;
  QCheckBox* _geo_bg_black = nullptr;
  QGroupBox* _forme_grp = nullptr;
  QVBoxLayout* _forme_grp_layout = nullptr;

  // ---- Warp tab ---------------------------------------------------------------------

  void _build_warp_tab();
  void _on_warp_mode_changed();
  void _apply_warp_grid();
  void _reset_warp_points();
  void _on_warp_enabled_changed(bool checked);
  void _on_warp_point_clicked();
  void _on_warp_point_selected(int idx, double dx, double dy);
  void _deplacer_pave(int dx, int dy);
  void _activer_pave();
  void _set_warp_coord_row_visible(bool visible);
  // A typed or dragged X (axis 0) or Y (axis 1) of the selected point; only that axis
  // is written, so the other keeps its stored, unrounded value.
  void _on_warp_coord_edited(std::size_t axis, double value);
  // The grid-size edit under way is over: the next change of a grid field starts anew.
  void _end_grid_edit();

  QComboBox* _warp_mode = nullptr;
  DragSpinBox* _warp_cols = nullptr;
  DragSpinBox* _warp_rows = nullptr;
  QCheckBox* _warp_enabled = nullptr;
  WarpEditorWidget* _warp_editor = nullptr;
  QLabel* _warp_help = nullptr;  // under the canvas
  DragDoubleSpinBox* _warp_coord_x = nullptr;
  DragDoubleSpinBox* _warp_coord_y = nullptr;
  std::array<QPushButton*, 4> _warp_pave{};  // up, left, right, down
  QPushButton* _warp_x10 = nullptr;
  QPushButton* _warp_raz_point = nullptr;
  bool _warp_coord_updating = false;
  QSlider* _forme_force_barre = nullptr;
  DragDoubleSpinBox* _forme_force = nullptr;

  // One grid-size edit (a drag on a grid field from press to release, typing or
  // stepping until the field's editing finishes) resamples every step from the grid
  // as it stood when the edit began, so 4 -> 5 -> 4 gives the first points back. The
  // origin is kept only while the record still holds what the edit last made of it.
  struct GridEdit {
    std::weak_ptr<VideoSurface> surface;
    int cols = 0;
    int rows = 0;
    std::vector<WarpPoint> points;
    int made_cols = 0;
    int made_rows = 0;
    std::vector<WarpPoint> made_points;
  };
  std::optional<GridEdit> _grid_edit;

  // ---- Warp files -------------------------------------------------------------------

  void _export_warp();
  void _import_warp();

  // ---- Surface test pattern and the refresh after each change ------------------------

  void _on_mire_toggled(bool checked);
  void _on_mire_closed(const std::string& surf_id);
  // The record changed: the settings are published again and a running test pattern
  // rebuilt and repainted, at most once per REFRESH_INTERVAL.
  void _on_warp_changed();

  // The shown surface's running test-pattern window; null once it is gone.
  QPointer<QWidget> _test_window;

  // A running pattern is rebuilt (and the settings published) at most once per
  // interval of the injected clock; a change within it of the last refresh is shown by
  // one trailing refresh when the rest of the interval has passed.
  static constexpr std::chrono::milliseconds REFRESH_INTERVAL{16};
  void _refresh_now();
  // The trailing refresh's timer: refreshes once the injected clock says the interval
  // has passed, else waits again, so the pace never depends on the wall clock.
  void _refresh_when_due();
  void _show_pattern_stopped();
  // The window of `surf_id` went without telling (Escape in it, a collaborator's stop).
  void _on_pattern_gone(const std::string& surf_id, const QObject* window);
  std::chrono::steady_clock::time_point _now() const;

  QTimer* _refresh_timer = nullptr;
  std::optional<std::chrono::steady_clock::time_point> _last_refresh;
  // The window the pending trailing refresh is for, and the record it is handed again.
  QPointer<QWidget> _refresh_window;
  std::weak_ptr<const VideoSurface> _refresh_surface;
  // Test-pattern images rebuilt so far (the drag benchmark reports them).
  long _pattern_rebuilds = 0;

  // ---- Mask shape and image ---------------------------------------------------------

  // Fills the "Masque" group; gathers the warp tab's two force controls.
  void _construire_forme();
  // Its steps, in order: the mask row, the shape row, the size, position and rotation
  // frames, then the size fields' connections (last, so that building runs no handler).
  void _build_mask_row();
  void _build_shape_row();
  QGroupBox* _build_size_frame();
  QGroupBox* _build_position_frame();
  QGroupBox* _build_rotation_frame();
  void _connect_shape_size();
  // Every shape and mask control from the surface, writing nothing.
  void _charger_forme(const VideoSurface& surface);
  void _on_forme_force(double value);
  // The 13 controls that carry a shape value, silenced while a surface is loaded.
  std::vector<QWidget*> _forme_widgets() const;
  // Writes the shape controls that changed since the record was last read or written.
  void _on_forme_change();
  void _activer_champs_forme();
  void _on_forme_choisie(int index);
  void _poser_reguliere(bool recentrer);
  void _poser_taille(double largeur, double hauteur, bool recentrer);
  void _forme_regularisee();
  void _forme_plein_ecran();
  void _forme_au_centre();
  void _on_forme_taille(std::string_view quoi, double valeur);
  // The geometry fields' size, each at least 1 px.
  std::pair<int, int> _taille_surface() const;
  // Null: the shown surface.
  void _sync_forme_px(const VideoSurface* surface = nullptr);
  void _on_forme_px(std::string_view cle, int valeur);
  void _forme_deplacer(int dx, int dy);
  void _forme_tourner(int sens);
  DragSpinBox* _shape_px_field(std::string_view cle) const;

  QComboBox* _masque_source = nullptr;
  QPushButton* _masque_choisir = nullptr;
  QLabel* _masque_nom = nullptr;
  QComboBox* _forme_choix = nullptr;
  QLabel* _forme_cotes_lbl = nullptr;
  QSpinBox* _forme_cotes = nullptr;
  QLabel* _forme_axe_lbl = nullptr;
  QComboBox* _forme_axe = nullptr;
  DragDoubleSpinBox* _forme_largeur = nullptr;
  DragDoubleSpinBox* _forme_hauteur = nullptr;
  // Pixel views of the box, in this order; never stored.
  std::array<std::pair<std::string_view, DragSpinBox*>, 4> _forme_px{
      {{"largeur", nullptr}, {"hauteur", nullptr}, {"dx", nullptr}, {"dy", nullptr}}};
  QCheckBox* _forme_proportions = nullptr;
  QPushButton* _forme_reguliere = nullptr;
  QPushButton* _forme_plein = nullptr;
  std::array<QPushButton*, 4> _forme_pave{};  // up, left, right, down
  QPushButton* _forme_x10 = nullptr;
  QPushButton* _forme_recentrer = nullptr;
  QPushButton* _forme_rot_moins = nullptr;
  DragDoubleSpinBox* _forme_rotation = nullptr;
  QPushButton* _forme_rot_plus = nullptr;
  std::vector<QGroupBox*> _forme_cadres;  // "Taille", "Position", "Rotation"
  // Shown and enabled only with a shape; the warp tab's two force controls last.
  std::vector<QWidget*> _forme_champs;

  // What the shape controls showed when the record was last read or written, so an
  // edit writes only what the operator changed (a stored 300 % or an unknown shape
  // key stays when only the rotation moves).
  struct ShownShape {
    QString forme;
    int cotes = 0;
    QString axe;
    double largeur = 0.0;
    double hauteur = 0.0;
    bool proportions = false;
    double rotation = 0.0;
    double force = 0.0;
    bool operator==(const ShownShape&) const = default;
  };
  ShownShape _shown_shape() const;
  ShownShape _shape_read;

  // ---- Mask image -------------------------------------------------------------------

  void _on_masque_source(int index);
  // Asks for a picture and starts its reading on the editor's worker; true when one
  // was chosen. The record changes when the reading comes back (_on_mask_read).
  bool _choisir_masque_image();
  void _maj_masque_image();

  // A chosen picture read off the interface's thread: the mask text, or why none.
  struct MaskReading {
    enum class Failure { NONE, REFUSED, UNREADABLE };
    std::string text;
    Failure failure = Failure::NONE;
    std::string reason;  // the encoder's words when UNREADABLE
  };
  // The reading numbered `number` of the picture at `chemin` is back: stored when it
  // is still awaited (the same surface shown, no other choice since), else dropped.
  void _on_mask_read(unsigned number, const QString& chemin, MaskReading read);
  // The number of the last reading started; it is awaited while _mask_reading_pending.
  unsigned _mask_reading_number = 0;
  bool _mask_reading_pending = false;

 private:
  SurfaceEditorServices services_;
  // Reads the chosen mask pictures, one after another. Last: stopped first.
  JobQueue _mask_jobs{"[Masque] ", "tvx-mask-read"};
};

}  // namespace tvx::ui
