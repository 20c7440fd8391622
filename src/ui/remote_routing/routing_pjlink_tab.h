// The "PJLink" tab of the remote routing window: the host's fixed PJLink projector
// slots, one table row each (name, source interface, destination, port, password).
// Every edit of a row sends the whole row as "update_pjlink_target"; slots are neither
// added nor removed here.
//
// Each row is bound to the id of the slot it was loaded from, and a state whose slots
// keep their ids updates the cells in place. The port is sent when its edit ends
// (arrows step and send), so a typed port is one record, not one per digit. The
// password cell is always empty: what is typed leaves in the row's next record only.
//
// GUI thread only.
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "ui/remote_routing/routing_tab.h"

class QComboBox;
class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace tvx::ui {

class RoutingPjlinkTab final : public RoutingTab {
 public:
  static constexpr int ROWS = 10;
  static constexpr int ROW_HEIGHT = 32;
  static constexpr int DEFAULT_PORT = 4352;

  explicit RoutingPjlinkTab(RoutingTabContext context, QWidget* parent = nullptr);

  void load(const RoutingChanges& changed) override;
  bool dirty() const override { return table_part_.dirty(); }
  void set_editable(bool editable) override;

  // Brings the rows up to `_pjlink_targets` and the host's addresses; sends nothing.
  void _load_pjlink_targets();
  // Sends the record of that row; nothing for a row without a slot.
  void _save_pjlink_target(int row);

  struct RowWidgets {
    QLineEdit* name = nullptr;
    QComboBox* iface = nullptr;
    QLineEdit* dest = nullptr;
    QSpinBox* port = nullptr;
    QLineEdit* pass = nullptr;
    std::string id;
  };

  QTableWidget* _pjlink_table = nullptr;
  std::vector<RowWidgets> _pjlink_row_widgets;

 private:
  // The interface choices as (text, data), in the order they are listed.
  std::vector<std::pair<QString, QString>> interface_choices() const;
  RowWidgets make_row(const Json& slot) const;
  // Puts the cells of `widgets` into `row` of the table.
  void place_row(int row, const RowWidgets& widgets);
  void fill_row(RowWidgets& widgets, const Json& slot, const std::vector<std::pair<QString, QString>>& choices);
  void apply_editable(const RowWidgets& widgets) const;

  // The ten bare rows made with the page, each taken by the first slot loaded there:
  // making the cells costs more than filling them, and is done before a state comes.
  std::vector<std::optional<RowWidgets>> bare_rows_;
  DeferredPart table_part_;
  bool editable_ = true;
};

}  // namespace tvx::ui
