// The "OSC" tab of the remote routing window: the host's outgoing OSC patches, one
// table row per slot bound to the slot's id, and its incoming OSC server. A port is
// sent only when it is a whole number 1..65535: anything else stays in its field,
// marked invalid, and sends nothing. The server's operations leave at most once per
// interval, the first at once and the last value of a burst at the interval's end
// (the host restarts its server for each). A server field the user did not change is
// sent as the host last published it.
//
// GUI thread only.
#pragma once

#include <QSpinBox>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

#include "core/models/json_values.h"
#include "ui/remote_routing/routing_tab.h"
#include "ui/remote_routing/routing_timer.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QTableWidget;

namespace tvx::ui {

// A port box whose typed text is kept when it is no port: its text is refused at the
// end of the edit, left as typed and marked invalid, and the value stays what it was.
class PortSpinBox final : public BoundSpinBox {
 public:
  explicit PortSpinBox(QWidget* parent = nullptr);
  QString refusal() const override;
};

class RoutingOscTab final : public RoutingTab {
 public:
  static constexpr int PATCH_ROWS = 6;
  static constexpr int PATCH_COLUMNS = 8;
  static constexpr int PATCH_ROW_HEIGHT = 32;
  static constexpr int DEFAULT_PATCH_PORT = 53025;
  // At most one "update_osc_server" per interval: the host restarts its server for each.
  static constexpr int SERVER_SEND_INTERVAL_MS = 500;

  explicit RoutingOscTab(RoutingTabContext context, QWidget* parent = nullptr);
  ~RoutingOscTab() override;

  void load(const RoutingChanges& changed) override;
  bool dirty() const override { return patches_part_.dirty() || server_part_.dirty(); }
  // A server send waits for the end of its interval: a reload meanwhile would put back
  // the value it is to carry.
  bool in_gesture() const override;
  void set_editable(bool editable) override;

  // Brings the patch rows up to the mirror, in place; rows past the sixth get none.
  void _load_osc_patches();
  // Writes the default port of the bank chosen in `bank_combo` into `port_edit`.
  void _on_osc_bank_changed(QComboBox* bank_combo, QLineEdit* port_edit);
  // Sends the whole row as "update_osc_patch"; nothing while its port is no port.
  void _save_osc_patch(int row);

  // Fills the three server fields from the mirror.
  void _load_osc_server();
  // One of the three fields changed: sends "update_osc_server", within the throttle.
  void _save_osc_server();

  struct OscRowWidgets {
    QLineEdit* name = nullptr;
    QComboBox* proto = nullptr;
    QComboBox* bank = nullptr;
    QComboBox* iface = nullptr;
    QLineEdit* dest = nullptr;
    QLineEdit* port = nullptr;
    QLineEdit* pass = nullptr;
    Json id;  // the patch's "id" as received, null when absent
  };

  QTableWidget* _osc_table = nullptr;
  std::vector<OscRowWidgets> _osc_row_widgets;

  QGroupBox* _osc_server_group = nullptr;
  QCheckBox* _osc_srv_enabled = nullptr;
  PortSpinBox* _osc_srv_port = nullptr;
  QComboBox* _osc_srv_iface = nullptr;

 private:
  // The row's cells: the bare ones made with the page while they last, else new ones.
  OscRowWidgets make_row(int row);
  OscRowWidgets new_row(int row);
  void fill_row(OscRowWidgets& widgets, const Json& patch, bool same_id);
  void fill_interfaces(QComboBox* combo, const QString& shown);
  void enable_row(const OscRowWidgets& widgets);
  // The "update_osc_server" the fields ask for now.
  Json server_op() const;
  // `trailing`: the send at the end of an interval, dropped when it repeats the last.
  void send_server_op(bool trailing);

  // The six bare rows made with the page, each taken by the first patch loaded there:
  // making the cells costs more than filling them, and is done before a state comes.
  std::vector<std::optional<OscRowWidgets>> bare_rows_;
  DeferredPart patches_part_;
  DeferredPart server_part_;
  bool editable_ = true;
  // Which server fields the user changed since the host's values were shown.
  bool enabled_touched_ = false;
  bool port_touched_ = false;
  bool interface_touched_ = false;
  std::unique_ptr<RoutingTimer> server_timer_;
  bool server_pending_ = false;
  std::optional<Json> server_sent_;
};

// Whether `text`, blanks around it removed, is a port: a whole number 1..65535.
std::optional<int> read_port(const QString& text);


}  // namespace tvx::ui
