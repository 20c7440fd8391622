// The device-slot tables of every kind: what a new configuration shows, what Apply
// stores from what was typed, and that slots keep their place and identity.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>

#include "core/logging.h"
#include "support/log_capture.h"
#include "protocol_fixture.h"

namespace tvx::ui {
namespace {

QString text_of(SlotTable& t, int row, const std::string& key) {
  QWidget* w = t.cell(row, key);
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* s = qobject_cast<QSpinBox*>(w)) return QString::number(s->value());
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  return {};
}

void type(SlotTable& t, int row, const std::string& key, const QString& text) {
  qobject_cast<QLineEdit*>(t.cell(row, key))->setText(text);
}

TEST_F(ProtocolPrefs, RegistersWithoutTakingTheGeneralTab) {
  register_protocol_pages();
  EXPECT_EQ(preferences_pages().builders().count(PreferencesTab::General), 0u);
}

TEST_F(SlotTables, NewConfigurationShowsEachKindsDefaults) {
  open();
  struct Case {
    PreferencesTab tab;
    int rows;
    std::string key;
    int row;
    QString shown;
  };
  const std::vector<Case> cases{
      {PreferencesTab::Osc, 6, "name", 0, "Patch OSC 1"},
      {PreferencesTab::Osc, 6, "iface", 1, "(Aucune - non assigné)"},
      {PreferencesTab::Osc, 6, "bank", 0, "(sélectionner une banque)"},
      {PreferencesTab::MidiTcp, 10, "port", 3, "51325"},
      {PreferencesTab::PJLink, 10, "name", 2, "VP3"},
      {PreferencesTab::PJLink, 10, "iface", 0, "Automatique (défaut)"},
      {PreferencesTab::Visca, 10, "address", 0, "1"},
      {PreferencesTab::Onvif, 10, "profile", 0, "Profile_1"},
      {PreferencesTab::Onvif, 10, "path", 0, "/onvif/device_service"},
      {PreferencesTab::Mqtt, 10, "name", 9, "Serveur MQTT 10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + " row " + std::to_string(c.row));
    EXPECT_EQ(table(c.tab).rows(), c.rows);
    EXPECT_EQ(text_of(table(c.tab), c.row, c.key), c.shown);
  }
}

TEST_F(SlotTables, StoredPortZeroShowsTheKindsDefaultPort) {
  settings.midi_tcp_patches[0]->port = 0;
  settings.pjlink_targets[0]->port = 0;
  settings.visca_targets[0]->port = 0;
  settings.onvif_targets[0]->port = 0;
  settings.mqtt_brokers[0]->port = 0;
  open();
  const std::vector<std::pair<PreferencesTab, QString>> cases{{PreferencesTab::MidiTcp, "51325"},
                                                               {PreferencesTab::PJLink, "4352"},
                                                               {PreferencesTab::Visca, "52381"},
                                                               {PreferencesTab::Onvif, "80"},
                                                               {PreferencesTab::Mqtt, "1883"}};
  for (const auto& [tab, port] : cases) EXPECT_EQ(text_of(table(tab), 0, "port"), port);
}

TEST_F(SlotTables, ApplyTrimsAndFillsEachColumnByItsRule) {
  open();
  struct Case {
    PreferencesTab tab;
    std::string key;
    QString typed;
    std::function<std::string()> stored;
    std::string expected;
  };
  Settings& s = settings;
  const std::vector<Case> cases{
      {PreferencesTab::MidiTcp, "name", "  SQ  ", [&] { return s.midi_tcp_patches[1]->name; }, "SQ"},
      {PreferencesTab::MidiTcp, "dest", " 10.1.1.1 ", [&] { return s.midi_tcp_patches[1]->destination; }, "10.1.1.1"},
      {PreferencesTab::PJLink, "name", "   ", [&] { return s.pjlink_targets[1]->name; }, "VP2"},
      {PreferencesTab::PJLink, "pass", " pw ", [&] { return s.pjlink_targets[1]->password; }, " pw "},
      {PreferencesTab::Visca, "name", "", [&] { return s.visca_targets[1]->name; }, "Caméra 2"},
      {PreferencesTab::Onvif, "profile", " ", [&] { return s.onvif_targets[1]->profile_token; }, "Profile_1"},
      {PreferencesTab::Onvif, "path", "", [&] { return s.onvif_targets[1]->service_path; }, "/onvif/device_service"},
      {PreferencesTab::Onvif, "pass", " x ", [&] { return s.onvif_targets[1]->password; }, " x "},
      {PreferencesTab::Mqtt, "host", " broker ", [&] { return s.mqtt_brokers[1]->host; }, "broker"},
      {PreferencesTab::Mqtt, "pass", " p ", [&] { return s.mqtt_brokers[1]->password; }, " p "},
      {PreferencesTab::Osc, "name", " Desk ", [&] { return s.osc_patches[1]->name; }, " Desk "},
  };
  for (const Case& c : cases) type(table(c.tab), 1, c.key, c.typed);
  ASSERT_TRUE(dialog->_apply_changes());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + " '" + c.typed.toStdString() + "'");
    EXPECT_EQ(c.stored(), c.expected);
  }
}

TEST_F(SlotTables, ApplyKeepsIdsAndReloadDiscardsUnappliedEdits) {
  std::vector<std::string> ids;
  for (const auto& t : settings.pjlink_targets) ids.push_back(t->id);
  open();
  type(table(PreferencesTab::PJLink), 4, "dest", "10.0.0.40");
  ASSERT_TRUE(dialog->_apply_changes());
  for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(settings.pjlink_targets[i]->id, ids[i]);
  EXPECT_EQ(settings.pjlink_targets[4]->destination, "10.0.0.40");
  for (PreferencesTab tab : {PreferencesTab::PJLink, PreferencesTab::Mqtt}) {
    type(table(tab), 0, "name", "typed, not applied");
    slot_page(tab).reload();
    EXPECT_NE(text_of(table(tab), 0, "name"), "typed, not applied");
  }
}

TEST_F(ProtocolPrefs, StoredInterfaceSurvivesOpenAndApply) {
  const std::string gone = "172.16.9.9";  // not among the machine's interfaces now
  settings.osc_server_interface = gone;
  settings.osc_patches[0]->interface = gone;
  settings.pjlink_targets[0]->interface = gone;
  settings.visca_targets[0]->interface = gone;
  open();
  EXPECT_EQ(osc()._osc_srv_iface_combo->currentText().toStdString(), gone + " (indisponible)");
  EXPECT_EQ(text_of(table(PreferencesTab::Visca), 0, "iface").toStdString(), gone + " (indisponible)");
  ASSERT_TRUE(dialog->_apply_changes());
  EXPECT_EQ(settings.osc_server_interface, gone);
  EXPECT_EQ(settings.osc_patches[0]->interface, gone);
  EXPECT_EQ(settings.pjlink_targets[0]->interface, gone);
  EXPECT_EQ(settings.visca_targets[0]->interface, gone);
}

TEST_F(ProtocolPrefs, SecretsNeverReachTheLog) {
  settings.osc_patches[0]->passcode = "osc-passcode-1";
  settings.pjlink_targets[0]->password = "pjlink-secret-2";
  settings.onvif_targets[0]->password = "onvif-secret-3";
  settings.mqtt_brokers[0]->password = "mqtt-secret-4";
  LogCapture log;
  open();
  for (PreferencesTab tab : {PreferencesTab::PJLink, PreferencesTab::Onvif, PreferencesTab::Mqtt}) {
    EXPECT_EQ(qobject_cast<QLineEdit*>(table(tab).cell(0, "pass"))->echoMode(), QLineEdit::Password);
  }
  EXPECT_EQ(qobject_cast<QLineEdit*>(osc().patches().cell(0, "pass"))->echoMode(), QLineEdit::Password);
  ASSERT_TRUE(dialog->_apply_changes());
  osc()._test_osc_patch();
  EXPECT_EQ(settings.mqtt_brokers[0]->password, "mqtt-secret-4");
  for (const char* secret : {"osc-passcode-1", "pjlink-secret-2", "onvif-secret-3", "mqtt-secret-4"}) {
    EXPECT_EQ(log.text().find(secret), std::string::npos) << secret;
  }
}

}  // namespace
}  // namespace tvx::ui
