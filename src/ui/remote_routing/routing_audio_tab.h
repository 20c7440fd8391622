// The "Audio" tab of the remote routing window: the host's audio outputs (device,
// channel count, names of the physical channels) and the grid that sends each of the
// ten patch channels to physical channels of those outputs.
//
// Every box of the grid is bound, when drawn, to its patch channel, output id and
// physical channel, so a click lands on the channel it was drawn over whatever the
// host published since. The patch sent last and not yet echoed is kept: a second
// click before the host answers builds on it, so both land.
//
// GUI thread only.
#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "cowork/routing_ops.h"
#include "ui/remote_routing/routing_tab.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace tvx::ui {

class RoutingAudioTab final : public RoutingTab {
 public:
  // Channels per output, as the host's routing check takes them.
  static constexpr int MAX_CHANNELS = MAX_OUTPUT_CHANNELS;
  static constexpr int PATCH_ROWS = 10;
  static constexpr int PATCH_ROW_HEIGHT = 28;
  static constexpr int NAME_COLUMN_WIDTH = 110;
  static constexpr int CHANNEL_COLUMN_WIDTH = 90;

  explicit RoutingAudioTab(RoutingTabContext context, QWidget* parent = nullptr);

  void load(const RoutingChanges& changed) override;
  bool dirty() const override { return outputs_part_.dirty() || grid_part_.dirty(); }
  void set_editable(bool editable) override;
  // A patch refused: the patches sent and not echoed yet leave, each built on the
  // refused one or before it, and the grid shows the host's patch again.
  void host_refused(const QString& op_type) override;

  // Fills the output editor from the record shown at `row`; -1, a row out of range or
  // a record the host no longer lists empties and disables it.
  void _load_audio_output(int row);
  // One name field per channel the record holds (also above 64); none without one.
  void _refresh_channel_name_edits(const Json* output);
  // The name typed for physical channel `ch` of the output the editor shows.
  void _on_channel_name_changed(int ch, QLineEdit* field);
  // The user finished the name, chose a device or changed the channel count.
  void _save_audio_output();
  void _add_audio_output();
  // Asks first, naming the output.
  void _del_audio_output();

  // The grid's columns: each output's channels 1..its count, in the host's order.
  struct PatchColumn {
    std::string output_id;
    int channel = 0;
    bool operator==(const PatchColumn&) const = default;
  };
  std::vector<PatchColumn> _audio_patch_cols() const;
  // Rebuilds the grid from the patch shown: the one sent and not yet echoed, else the
  // host's.
  void _refresh_patch_grid();
  void _on_patch_name_changed(const QString& ch_key, QLineEdit* edit);
  // A box drawn for patch channel `ch_key`, output `output_id` and physical `channel`.
  void _on_patch_check_changed(const QString& ch_key, const std::string& output_id, int channel, bool checked);

  // The box of that crossing as the grid shows it; null when it shows none.
  QCheckBox* patch_box(int row, const std::string& output_id, int channel) const;
  // Whether a patch sent waits for the host's echo.
  bool patch_pending() const { return !sent_patches_.empty(); }

  QWidget* _outputs_pane = nullptr;
  QListWidget* _aout_list = nullptr;
  QPushButton* _audio_output_add = nullptr;
  QPushButton* _audio_output_del = nullptr;
  QFormLayout* _aout_form = nullptr;
  QLineEdit* _aout_name = nullptr;
  QComboBox* _aout_device = nullptr;
  QSpinBox* _aout_channels = nullptr;
  QGroupBox* _aout_chnames_grp = nullptr;
  QWidget* _grid_pane = nullptr;
  QTableWidget* _patch_table = nullptr;

 private:
  struct SentPatch {
    Json patch;
    Json names;
    std::uint64_t after_state = 0;  // the mirror's count of states when it was sent
  };
  void reload_outputs();
  void fill_devices(qlonglong shown);
  // What the grid shows and a click builds on.
  const SentPatch* shown_patch() const;
  void send_patch(Json patch, Json names);
  // A state came: the patches it echoes leave the queue, and when it echoes none, those
  // sent before it (refused, or overtaken by someone else's edit) leave too.
  void take_patch_echo();
  // The record the editor shows, from the latest state; null when gone.
  const Json* shown_record() const;

  DeferredPart outputs_part_;
  DeferredPart grid_part_;
  bool editable_ = true;
  std::string shown_output_;
  QString loaded_name_;
  QVariant loaded_device_;
  int loaded_channels_ = 0;
  // Names typed for the shown output and not yet in the host's record of it.
  std::map<int, std::string> typed_channel_names_;
  // Patches sent, oldest first, not yet echoed by the host.
  std::vector<SentPatch> sent_patches_;
  // The columns the grid was built for, and its boxes by crossing.
  std::vector<PatchColumn> built_columns_;
  std::map<std::tuple<int, std::string, int>, QCheckBox*> boxes_;
};

}  // namespace tvx::ui
