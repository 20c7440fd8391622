// The "OSC" tab of the remote routing window: the host's incoming OSC server. Its port
// is sent when editing ends (arrows step and send); a field the user did not change
// is sent as the host last published it.
//
// GUI thread only.
#pragma once

#include <QString>
#include <QVariant>

#include "ui/remote_routing/routing_tab.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QSpinBox;

namespace tvx::ui {

class RoutingOscTab final : public RoutingTab {
 public:
  explicit RoutingOscTab(RoutingTabContext context, QWidget* parent = nullptr);

  void load(const RoutingChanges& changed) override;
  bool dirty() const override { return server_part_.dirty(); }
  void set_editable(bool editable) override;

  // Fills the three server fields from the mirror.
  void _load_osc_server();
  // One of the three fields changed: sends "update_osc_server".
  void _save_osc_server();

  QGroupBox* _osc_server_group = nullptr;
  QCheckBox* _osc_srv_enabled = nullptr;
  QSpinBox* _osc_srv_port = nullptr;
  QComboBox* _osc_srv_iface = nullptr;

 private:
  DeferredPart server_part_;
  bool editable_ = true;
  bool loaded_enabled_ = false;
  int loaded_port_ = 0;
  QVariant loaded_interface_;
};

}  // namespace tvx::ui
