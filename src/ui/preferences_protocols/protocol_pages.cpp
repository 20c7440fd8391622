/*
 * Registers the preferences tabs of this module as factories, each of which makes its page from
 * the context it is given, so registering builds no page. The MIDI and assistant modules add their
 * own entries to the same registry.
 */
#include "ui/preferences_protocols/protocol_pages.h"

#include "i18n/i18n.h"
#include "ui/preferences/preferences_page.h"
#include "ui/preferences_protocols/assistant_page.h"
#include "ui/preferences_protocols/device_pages.h"
#include "ui/preferences_protocols/midi_pages.h"
#include "ui/preferences_protocols/osc_preferences_page.h"

namespace tvx::ui {

void register_protocol_pages() {
  PreferencesPages& pages = preferences_pages();
  pages.add(PreferencesTab::Osc, [](PreferencesContext& c) { return std::make_unique<OscPreferencesPage>(c); });
  pages.add(PreferencesTab::MidiTcp, [](PreferencesContext& c) {
    // Filled once with the window: an outside change does not refill it.
    return std::make_unique<SlotPage>(c, "MIDI TCP", ApplyStep::MidiTcpPatches, midi_tcp_kind(), false);
  });
  pages.add(PreferencesTab::PJLink, [](PreferencesContext& c) { return std::make_unique<PjlinkPage>(c); });
  // VISCA, ONVIF and MQTT share SlotPage and differ by title, apply step and slot kind. Unlike
  // MIDI TCP, they leave its last argument at the default. A new slot-based protocol needs those
  // same three things.
  pages.add(PreferencesTab::Visca, [](PreferencesContext& c) {
    return std::make_unique<SlotPage>(c, "VISCA", ApplyStep::ViscaTargets, visca_kind());
  });
  pages.add(PreferencesTab::Onvif, [](PreferencesContext& c) {
    return std::make_unique<SlotPage>(c, "ONVIF", ApplyStep::OnvifTargets, onvif_kind());
  });
  pages.add(PreferencesTab::Mqtt, [](PreferencesContext& c) {
    return std::make_unique<SlotPage>(c, "MQTT", ApplyStep::MqttBrokers, mqtt_kind());
  });
  register_midi_pages(preferences_pages());
  register_assistant_page(preferences_pages());
}

}  // namespace tvx::ui
