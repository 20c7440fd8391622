// The pages of the cues that drive a device of the machine's settings (projector,
// VISCA camera, ONVIF camera): one page built from a descriptor per protocol, with a
// slot list, a command list, the rows the chosen command uses and a name that follows
// slot and command while the operator has not typed one. A save writes only the
// fields the operator changed, so a slot id this machine does not know stays in the cue.
//
// GUI thread only.
#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/cue.h"
#include "core/models/json_fwd.h"

namespace tvx::ui {

class InspectorPanel;

// A device slot as the pages list it.
struct DeviceSlot {
  std::string id;
  std::string name;
  std::string destination;
  int port = 0;
};

// The name of the first slot whose id is `id`; empty for an empty id or none.
std::string target_name(const std::vector<DeviceSlot>& offered, std::string_view id);

// The MQTT brokers, as DeviceDescriptor::offered gives a descriptor's slots.
std::vector<DeviceSlot> mqtt_broker_slots(const Json* host_routing = nullptr);

// "name  [destination:port]", as the slot list shows a slot.
QString slot_text(const DeviceSlot& slot);

enum class DeviceRowKind { INTEGER, DECIMAL, TOKEN };

// A row of a page beyond slot and command, shown only for the commands that use it.
struct DeviceRow {
  std::string_view field;  // the cue's field, as the page's touched record names it
  std::string_view label;  // French row label
  DeviceRowKind kind = DeviceRowKind::INTEGER;
  double minimum = 0.0;
  double maximum = 0.0;
  double step = 1.0;
  int decimals = 0;
  std::function<bool(std::string_view command)> shown_for;
  std::function<QVariant(const Cue&)> get;
  std::function<void(Cue&, const QVariant&)> set;  // a TOKEN gets the field's raw text
};

struct DeviceCommandItem {
  std::string_view key;
  std::string_view label;  // French
};

struct DeviceDescriptor {
  std::string_view title;  // not translated
  std::string_view slot_label;
  std::string_view slot_field;
  std::string_view command_label;
  std::string_view command_field;
  // The slots offered: the settings' list, or on a collaboration client (`host_routing`
  // set) the routing's entry under `routing_key`, entry k read as slot k + 1.
  std::string_view routing_key;
  std::function<std::vector<DeviceSlot>(const Json* host_routing)> offered;
  std::vector<DeviceCommandItem> commands;
  std::string_view fallback_command;
  std::string_view fallback_label;
  std::vector<DeviceRow> rows;
  std::function<std::string(const Cue&)> get_slot;
  std::function<void(Cue&, const std::string&)> set_slot;
  std::function<std::string(const Cue&)> get_command;
  std::function<void(Cue&, const std::string&)> set_command;
};

const DeviceDescriptor& pjlink_descriptor();
const DeviceDescriptor& visca_descriptor();
const DeviceDescriptor& onvif_descriptor();

// The automatic name: slot name, " - " and command label, or the label alone when the
// slot is unknown or unnamed; the label in French unless `translated`.
QString device_auto_name(const DeviceDescriptor& descriptor, const std::vector<DeviceSlot>& offered,
                         std::string_view target_id, std::string_view command_key, bool translated = true);

// Fills the panel's emptied settings layout for `cue` with the page of `descriptor`.
// `host_routing`: the collaboration host's routing on a client, else null.
void build_device_page(InspectorPanel& panel, const CuePtr& cue, const DeviceDescriptor& descriptor,
                       const Json* host_routing = nullptr);

void _build_pjlink_ui(InspectorPanel& panel, const CuePtr& cue);
void _build_visca_ui(InspectorPanel& panel, const CuePtr& cue);
void _build_onvif_ui(InspectorPanel& panel, const CuePtr& cue);

}  // namespace tvx::ui
