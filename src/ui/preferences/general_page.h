// The first tab: machine-wide preferences that belong to no device (theme, GPU
// rendering and the renderer the last output used, GO protection, Stop All fade,
// click-sets-playhead, autosave, export and import, usage statistics, diagnostics).
// Nothing here writes a setting before Apply; the two live reactions only enable a field.
#pragma once

#include <optional>
#include <string>

#include <QString>

#include "ui/preferences/preferences_page.h"
#include "video/player/window_factory.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace tvx::ui {

// The status line under the GPU box, from the video engine's last renderer choice.
QString texte_dernier_rendu(const std::optional<RenderChoice>& etat);
// The translated label of a software-rendering reason; an unknown key unchanged.
QString _libelle_raison_rendu(const std::string& raison);
// The whole seconds the autosave field shows: the nearest, a half to the even one.
int autosave_shown(double seconds);
// The privacy page in the interface language, "en" for a language it has not.
QString privacy_address(const std::string& language);

class GeneralPage final : public PreferencesPage {
 public:
  explicit GeneralPage(PreferencesContext& context);

  QWidget* widget() override;
  QString title() const override;
  void reload() override;
  std::vector<Commit> commits() override;

  QComboBox* _theme_combo = nullptr;
  QCheckBox* _gpu_render_chk = nullptr;
  QLabel* _gpu_etat_lbl = nullptr;
  QCheckBox* _tremble_enabled_chk = nullptr;
  QDoubleSpinBox* _tremble_time_spin = nullptr;
  QGroupBox* _stop_group = nullptr;  // its title names Stop All's keys
  QCheckBox* _stop_fadeout_chk = nullptr;
  QDoubleSpinBox* _stop_fade_spin = nullptr;
  QCheckBox* _click_sets_playhead_chk = nullptr;
  QCheckBox* _autosave_chk = nullptr;
  QSpinBox* _autosave_delay_spin = nullptr;
  QPushButton* _export_btn = nullptr;
  QPushButton* _import_btn = nullptr;
  QCheckBox* _usage_stats_chk = nullptr;
  QLabel* _usage_consent_lbl = nullptr;
  QLabel* _privacy_lbl = nullptr;
  QCheckBox* _debug_mode_chk = nullptr;

 private:
  void fill();
  void write();
  void show_keys();

  PreferencesContext context_;  // references to the window and its settings
  QScrollArea* scroll_ = nullptr;
};

}  // namespace tvx::ui
