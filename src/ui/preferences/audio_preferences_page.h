// The "Audio" tab: the named audio outputs ("Routing"), the grid that routes the ten
// patch channels onto their channels ("Patch"), and the live audio inputs.
//
// Outputs and routes are edited in the live settings at once and published after each
// edit, so the audio engine, which reads only published copies, hears an edit before
// Apply and never sees a record half written. Every handler finds its record by id:
// a collaborator's change shown late never redirects an edit onto another record.
//
// GUI thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "audio/backends/backend.h"
#include "ui/preferences/live_inputs_page.h"
#include "ui/preferences/preferences_page.h"
#include "ui/preferences/taken_values.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTableWidget;
class QTableWidgetItem;
class QTabWidget;
class QWidget;

namespace tvx {
struct AudioOutput;
}

namespace tvx::ui {

// The sound library's output devices; a failure gives what was listed before it.
using AudioDeviceLister = std::function<std::vector<AudioDeviceInfo>()>;
// The sound library's own list (PortAudio), asked afresh at each call.
std::vector<AudioDeviceInfo> portaudio_output_devices();

// Item data of the interface list: the device index in the user role, and this text
// in the next role on the placeholder of a stored interface the machine lacks.
inline constexpr const char* ABSENT_MARK = "absent";

class AudioPreferencesPage final : public PreferencesPage {
 public:
  AudioPreferencesPage(PreferencesContext& context, AudioDeviceLister devices, InputListers inputs);
  ~AudioPreferencesPage() override;

  QWidget* widget() override;
  QString title() const override;
  std::vector<Commit> commits() override;
  void refresh() override;
  void reload() override;

  // "Routing"
  void _reload_audio_output_list();
  void _add_audio_output();
  void _del_audio_output();
  void _on_refresh_audio_devices_clicked();
  void _commit_current_audio_output();
  // "Patch": rebuilt whole each time its subtab is shown.
  void _refresh_patch_grid();
  // Whether that box of the grid shows a route.
  bool patch_ticked(int row, const std::string& output_id, int ch) const;
  // The grid's columns: (output id, channel), outputs in list order, channels from 1.
  std::vector<std::pair<std::string, int>> _build_col_index() const;

  QTabWidget* _subtabs = nullptr;
  QListWidget* _audio_out_list = nullptr;
  QWidget* _audio_out_editor = nullptr;
  QLineEdit* _aout_name_edit = nullptr;
  QComboBox* _aout_device_combo = nullptr;
  QSpinBox* _aout_channels_spin = nullptr;
  QGroupBox* _ch_names_grp = nullptr;
  QTableWidget* _patch_table = nullptr;
  std::unique_ptr<AudioInputsSubtab> inputs;
  // The output the editor shows; empty while none is.
  std::string _editing_audio_out;

 private:
  QWidget* build_routing_subtab();
  QWidget* build_patch_subtab();
  void populate_devices();
  void select_device(int device_index);
  void on_output_selected(int row);
  void refresh_channel_names(const AudioOutput& out);
  void on_name_changed(const QString& text);
  void commit_output(const std::string& id);
  void on_patch_item_changed(QTableWidgetItem* item);
  AudioOutput* find_output(const std::string& id) const;
  int row_of(const std::string& id) const;
  // Tells the other threads (the audio engine resolving routings) what changed.
  void publish();
  void take_output_editor();
  // A collaborator's change: the outputs' rows follow the settings, the output shown
  // stays shown, and the fields and boxes the operator left alone follow; an edit of
  // the operator's that acts at once is written back over the collaborator's.
  void follow_outputs();
  void follow_patch();
  // What the grid shows is its start again: every box, or those never taken.
  void take_patch(bool all);

  PreferencesContext context_;  // references to the window and its settings
  AudioDeviceLister devices_;
  QWidget* page_ = nullptr;
  QWidget* scroll_ = nullptr;
  QWidget* form_holder_ = nullptr;
  bool filling_grid_ = false;
  // Every change of the grid comes from its rebuild: a box takes its value once, and
  // again only at Apply or a reload.
  bool retake_grid_ = true;
  TakenValues taken_;
};

}  // namespace tvx::ui
