#include "ui/remote_routing/routing_osc_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "cowork/peer_json.h"
#include "i18n/i18n.h"
#include "ui/toolkit/qt_text.h"

namespace tvx::ui {

RoutingOscTab::RoutingOscTab(RoutingTabContext context, QWidget* parent)
    : RoutingTab(std::move(context), parent), server_part_(nullptr, [this] { _load_osc_server(); }) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 4, 8, 4);
  layout->addWidget(intro_label(i18n::tr(
      "Patches OSC sortants et serveur entrant de la machine hôte. Les modifications sont envoyées à l'hôte et "
      "s'appliquent pour tout le monde.")));
  _osc_server_group = new QGroupBox(i18n::tr("Serveur OSC entrant (contrôle distant)"));
  auto* form = new QFormLayout(_osc_server_group);
  _osc_srv_enabled = new QCheckBox(i18n::tr("Activer le serveur"));
  form->addRow(_osc_srv_enabled);
  _osc_srv_port = new QSpinBox;
  _osc_srv_port->setRange(1, 65535);
  // One operation when the port is typed, not one per digit: the host restarts its server.
  _osc_srv_port->setKeyboardTracking(false);
  form->addRow(i18n::tr("Port d'écoute :"), _osc_srv_port);
  _osc_srv_iface = new QComboBox;
  form->addRow(i18n::tr("Interface (hôte) :"), _osc_srv_iface);
  layout->addWidget(_osc_server_group);
  layout->addStretch(1);
  server_part_ = DeferredPart(_osc_server_group, [this] { _load_osc_server(); });

  _load_osc_server();
  connect(_osc_srv_enabled, &QCheckBox::toggled, this, [this] { _save_osc_server(); });
  connect(_osc_srv_port, &QSpinBox::valueChanged, this, [this] { _save_osc_server(); });
  connect(_osc_srv_iface, &QComboBox::currentIndexChanged, this, [this] { _save_osc_server(); });
}

void RoutingOscTab::load(const RoutingChanges& changed) { server_part_.load(changed.osc_server); }

void RoutingOscTab::set_editable(bool editable) {
  editable_ = editable;
  for (QWidget* field : {static_cast<QWidget*>(_osc_srv_enabled), static_cast<QWidget*>(_osc_srv_port),
                         static_cast<QWidget*>(_osc_srv_iface)}) {
    field->setEnabled(editable);
  }
}

void RoutingOscTab::_load_osc_server() {
  const RoutingFillGuard guard(updating_counter());
  const RoutingMirror& host = mirror();
  _osc_srv_iface->clear();
  _osc_srv_iface->addItem(i18n::tr("Toutes les interfaces (0.0.0.0)"), QStringLiteral("0.0.0.0"));
  for (const Json& address : host._osc_interfaces) {
    const QString text = qs(address.get<std::string>());
    _osc_srv_iface->addItem(text, text);
  }
  _osc_srv_iface->addItem(i18n::tr("Localhost (127.0.0.1)"), QStringLiteral("127.0.0.1"));
  _osc_srv_enabled->setChecked(host._osc_server_enabled);
  _osc_srv_port->setValue(host._osc_server_port);
  const int entry = _osc_srv_iface->findData(qs(host._osc_server_interface));
  _osc_srv_iface->setCurrentIndex(entry >= 0 ? entry : 0);
  loaded_enabled_ = _osc_srv_enabled->isChecked();
  loaded_port_ = _osc_srv_port->value();
  loaded_interface_ = _osc_srv_iface->currentData();
}

void RoutingOscTab::_save_osc_server() {
  if (updating() || !editable_) return;
  const RoutingMirror& host = mirror();
  // What the user did not touch goes back as the host holds it: an address the host
  // lists no more is kept, not turned into "0.0.0.0".
  const bool enabled = _osc_srv_enabled->isChecked() != loaded_enabled_ ? _osc_srv_enabled->isChecked()
                                                                        : host._osc_server_enabled;
  const int port = _osc_srv_port->value() != loaded_port_ ? _osc_srv_port->value() : host._osc_server_port;
  const QVariant chosen = _osc_srv_iface->currentData();
  const std::string interface = chosen != loaded_interface_
                                    ? (chosen.isValid() ? chosen.toString().toStdString() : std::string("0.0.0.0"))
                                    : host._osc_server_interface;
  loaded_enabled_ = _osc_srv_enabled->isChecked();
  loaded_port_ = _osc_srv_port->value();
  loaded_interface_ = chosen;
  submit_op(Json{{"type", "update_osc_server"}, {"enabled", enabled}, {"port", port}, {"interface", interface}});
}

}  // namespace tvx::ui
