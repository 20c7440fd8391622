// The device pages offscreen: the descriptors of the slot pages, what each save writes
// (only what the operator changed), the automatic names, the TCP/UDP and MQTT checks,
// the HTTP headers, presets and retry, and the line of the last send.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

#include "core/models/cue_devices.h"
#include "devices/http_presets.h"
#include "devices/mqtt_engine.h"
#include "devices/onvif_engine.h"
#include "devices/pjlink_engine.h"
#include "devices/tcp_udp_engine.h"
#include "devices/visca_engine.h"
#include "support/event_pump.h"
#include "ui/inspector_control/device_page.h"
#include "ui/inspector_control/network_pages.h"
#include "device_pages_fixture.h"

namespace tvx::ui::testing {
namespace {

using DevicePage = DevicePagesFixture;
using DeviceDescriptors = DevicePagesFixture;
using AutomaticNames = DevicePagesFixture;
using TcpUdpPage = DevicePagesFixture;
using MqttPage = DevicePagesFixture;
using HttpPage = DevicePagesFixture;

std::string text_of(const QString& s) { return s.toStdString(); }

// Whether the form row holding `w` is shown (label and field go together).
bool row_shown(QWidget* w) {
  auto* form = qobject_cast<QFormLayout*>(w->parentWidget()->layout());
  return form && form->isRowVisible(w);
}

void choose(QComboBox* box, const QString& data) {
  const int i = box->findData(data);
  ASSERT_GE(i, 0) << text_of(data);
  box->setCurrentIndex(i);
}

TEST_F(DevicePage, UnknownSlotIdIsKept) {
  // A show made on another machine names a slot this one does not have; an edit of
  // another field must not empty the cue's target.
  struct Case {
    const char* kind;
    std::function<CuePtr()> make;
    const char* slot_field;
    const char* edit_field;
    std::function<std::string(const Cue&)> slot;
  };
  const Case cases[] = {
      {"PJLink",
       [] {
         auto c = std::make_shared<PJLinkCue>();
         c->pjlink_target_id = "elsewhere";
         return c;
       },
       "pjlink_target_id", "pjlink_command", [](const Cue& c) { return dynamic_cast<const PJLinkCue&>(c).pjlink_target_id; }},
      {"VISCA",
       [] {
         auto c = std::make_shared<ViscaCue>();
         c->visca_target_id = "elsewhere";
         return c;
       },
       "visca_target_id", "visca_command", [](const Cue& c) { return dynamic_cast<const ViscaCue&>(c).visca_target_id; }},
      {"ONVIF",
       [] {
         auto c = std::make_shared<OnvifCue>();
         c->onvif_target_id = "elsewhere";
         return c;
       },
       "onvif_target_id", "onvif_command", [](const Cue& c) { return dynamic_cast<const OnvifCue&>(c).onvif_target_id; }},
      {"MQTT",
       [] {
         auto c = std::make_shared<MqttCue>();
         c->mqtt_broker_id = "elsewhere";
         return c;
       },
       "mqtt_broker_id", "qos", [](const Cue& c) { return dynamic_cast<const MqttCue&>(c).mqtt_broker_id; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    const CuePtr cue = show(k.make());
    auto* offered = field<QComboBox>(k.slot_field);
    EXPECT_EQ(offered->currentData().toString(), QStringLiteral("elsewhere"));
    EXPECT_EQ(offered->count(), 12) << "none, ten slots, the kept one";
    field<QComboBox>(k.edit_field)->setCurrentIndex(1);
    EXPECT_EQ(k.slot(*cue), "elsewhere");
    EXPECT_EQ(announcements(), 1);
    // Choosing none is still the operator's to make.
    offered->setCurrentIndex(0);
    EXPECT_EQ(k.slot(*cue), "");
  }
}

TEST_F(DevicePage, SaveWritesOnlyTheChangedFields) {
  // Values the page shows bounded or as another item stay as stored until their own
  // widget is changed.
  auto cue = std::make_shared<ViscaCue>();
  cue->visca_command = "dolly_zoom";
  cue->pan_speed = 30;
  cue->preset_number = 100;
  show(cue);
  EXPECT_EQ(field<QSpinBox>("pan_speed")->value(), 24);
  EXPECT_EQ(field<QSpinBox>("preset_number")->value(), 100);
  field<QSpinBox>("tilt_speed")->setValue(7);
  EXPECT_EQ(cue->tilt_speed, 7);
  EXPECT_EQ(cue->pan_speed, 30);
  EXPECT_EQ(cue->visca_command, "dolly_zoom");
  EXPECT_EQ(cue->name, "VISCA") << "an unknown command names the cue with the fallback label";
  field<QSpinBox>("pan_speed")->setValue(20);
  EXPECT_EQ(cue->pan_speed, 20);
  EXPECT_EQ(announcements(), 2);

  auto onvif = std::make_shared<OnvifCue>();
  onvif->pan_velocity = 3.0;
  show(onvif);
  auto* token = field<QLineEdit>("preset_token");
  token->setText(QStringLiteral("  7 "));
  emit token->editingFinished();
  EXPECT_EQ(onvif->preset_token, "7");
  EXPECT_EQ(onvif->pan_velocity, 3.0);
}

TEST_F(DevicePage, HostRoutingRecordsKeepTheirSlotNumber) {
  const Json routing = Json::parse(R"({"pjlink_targets": [{"id": "a"}, {"id": "b"}, {"id": "c", "name": "Salle"}],
                                       "onvif_targets": [{"id": "x"}, {"id": "y", "destination": "10.0.0.9"}]})");
  const auto pjlink = pjlink_descriptor().offered(&routing);
  ASSERT_EQ(pjlink.size(), 3u);
  EXPECT_EQ(pjlink[0].name, PJLinkTarget(1).name);
  EXPECT_EQ(pjlink[1].name, PJLinkTarget(2).name);
  EXPECT_EQ(pjlink[2].name, "Salle");
  const auto onvif = onvif_descriptor().offered(&routing);
  ASSERT_EQ(onvif.size(), 2u);
  EXPECT_EQ(text_of(slot_text(onvif[1])), OnvifTarget(2).name + "  [10.0.0.9:80]");
  EXPECT_TRUE(visca_descriptor().offered(&routing).empty()) << "a routing without the list offers none";
}

TEST_F(DeviceDescriptors, PJLinkCommandsWithFallbacks) {
  const DeviceDescriptor& d = pjlink_descriptor();
  ASSERT_EQ(d.commands.size(), PJLINK_COMMANDS().size());
  for (std::size_t i = 0; i < d.commands.size(); ++i) {
    EXPECT_EQ(d.commands[i].key, PJLINK_COMMANDS()[i].key);
    EXPECT_EQ(d.commands[i].label, PJLINK_COMMANDS()[i].label);
  }
  EXPECT_EQ(d.fallback_command, "power_on");
  EXPECT_EQ(text_of(device_auto_name(d, {}, "", "no_such_key")), "PJLink");
  EXPECT_TRUE(d.rows.empty());

  auto cue = std::make_shared<PJLinkCue>();
  cue->pjlink_command = "no_such_key";
  show(cue);
  auto* commands = field<QComboBox>("pjlink_command");
  EXPECT_EQ(commands->currentData().toString(), QStringLiteral("power_on"));
  EXPECT_EQ(commands->count(), 19);
  EXPECT_EQ(field<QComboBox>("pjlink_target_id")->count(), 11);
  EXPECT_EQ(field<QComboBox>("pjlink_target_id")->itemText(3), QString::fromStdString(PJLinkTarget(3).name) + "  [:4352]");
  EXPECT_EQ(announcements(), 0) << "building writes nothing";
  EXPECT_EQ(cue->pjlink_command, "no_such_key");
}

TEST_F(DeviceDescriptors, ViscaRowsFollowTheirUsesSets) {
  auto cue = show(std::make_shared<ViscaCue>());
  struct Range { const char* field; int lo, hi; };
  for (const Range& r : {Range{"pan_speed", 1, 24}, Range{"tilt_speed", 1, 20}, Range{"zoom_speed", 0, 7},
                         Range{"preset_number", 0, 127}}) {
    auto* spin = field<QSpinBox>(r.field);
    EXPECT_EQ(spin->minimum(), r.lo) << r.field;
    EXPECT_EQ(spin->maximum(), r.hi) << r.field;
  }
  auto* commands = field<QComboBox>("visca_command");
  for (const ViscaCommand& command : VISCA_COMMANDS()) {
    SCOPED_TRACE(std::string(command.key));
    choose(commands, QString::fromUtf8(command.key.data(), static_cast<qsizetype>(command.key.size())));
    EXPECT_EQ(row_shown(field<QSpinBox>("pan_speed")), visca_uses_pan_tilt_speed(command.key));
    EXPECT_EQ(row_shown(field<QSpinBox>("tilt_speed")), visca_uses_pan_tilt_speed(command.key));
    EXPECT_EQ(row_shown(field<QSpinBox>("zoom_speed")), visca_uses_zoom_speed(command.key));
    EXPECT_EQ(row_shown(field<QSpinBox>("preset_number")), visca_uses_preset(command.key));
  }
}

TEST_F(DeviceDescriptors, OnvifVelocitiesAndToken) {
  auto cue = std::make_shared<OnvifCue>();
  cue->tilt_velocity = -2.0;
  show(cue);
  for (const char* name : {"pan_velocity", "tilt_velocity", "zoom_velocity"}) {
    auto* spin = field<QDoubleSpinBox>(name);
    EXPECT_EQ(spin->minimum(), -1.0) << name;
    EXPECT_EQ(spin->maximum(), 1.0) << name;
    EXPECT_EQ(spin->decimals(), 2) << name;
  }
  EXPECT_EQ(field<QDoubleSpinBox>("tilt_velocity")->value(), -1.0);
  EXPECT_TRUE(row_shown(field<QDoubleSpinBox>("pan_velocity")));
  EXPECT_FALSE(row_shown(field<QLineEdit>("preset_token")));
  choose(field<QComboBox>("onvif_command"), QStringLiteral("goto_preset"));
  EXPECT_FALSE(row_shown(field<QDoubleSpinBox>("pan_velocity")));
  EXPECT_TRUE(row_shown(field<QLineEdit>("preset_token")));

  auto* token = field<QLineEdit>("preset_token");
  struct Case { const char* typed; const char* stored; };
  for (const Case& k : {Case{" 7 ", "7"}, Case{"   ", "1"}, Case{"", "1"}, Case{"Scene A", "Scene A"}}) {
    token->setText(QString::fromUtf8(k.typed));
    emit token->editingFinished();
    EXPECT_EQ(cue->preset_token, k.stored) << '"' << k.typed << '"';
  }
}

TEST_F(AutomaticNames, OneTableOverThePages) {
  Settings& s = Settings::get();
  const std::string vp1 = s.pjlink_targets.at(0)->id;
  const std::string cam2 = s.visca_targets.at(1)->id;
  const std::string onvif1 = s.onvif_targets.at(0)->id;
  const std::string english_off = text_of(i18n::tr("Éteindre", "en"));
  ASSERT_NE(english_off, "Éteindre") << "the catalogue has the English label";
  struct Case {
    const char* what;
    std::string language;
    std::function<CuePtr()> make;
    std::function<void(AutomaticNames&)> edit;
    std::string expected;
  };
  auto pjlink = [&](std::string name, std::string target) {
    return [name, target] {
      auto c = std::make_shared<PJLinkCue>();
      c->name = name;
      c->pjlink_target_id = target;
      return c;
    };
  };
  auto pick = [](const char* widget, QString data) {
    return [widget, data](AutomaticNames& t) { choose(t.field<QComboBox>(widget), data); };
  };
  const Case cases[] = {
      {"empty name", "fr", pjlink("", ""), pick("pjlink_target_id", QString::fromStdString(vp1)),
       s.pjlink_targets.at(0)->name + " - Allumer"},
      {"previous automatic name", "fr", pjlink(s.pjlink_targets.at(0)->name + " - Allumer", vp1),
       pick("pjlink_command", "power_off"), s.pjlink_targets.at(0)->name + " - Éteindre"},
      {"typed name kept", "fr", pjlink("Projo salle", vp1), pick("pjlink_command", "power_off"), "Projo salle"},
      {"French automatic name under English", "en", pjlink(s.pjlink_targets.at(0)->name + " - Allumer", vp1),
       pick("pjlink_command", "power_off"), s.pjlink_targets.at(0)->name + " - " + english_off},
      {"target found by id", "fr",
       [&] {
         auto c = std::make_shared<ViscaCue>();
         c->visca_target_id = cam2;
         return c;
       },
       pick("visca_command", "zoom_in"), s.visca_targets.at(1)->name + " - Zoom avant"},
      {"ONVIF command alone without camera", "fr", [] { return std::make_shared<OnvifCue>(); },
       pick("onvif_command", "stop"), "Arrêter le mouvement"},
      {"ONVIF camera and command", "fr", [] { return std::make_shared<OnvifCue>(); },
       pick("onvif_target_id", QString::fromStdString(onvif1)),
       s.onvif_targets.at(0)->name + " - Déplacement continu (pan/tilt/zoom)"},
      {"TCP/UDP host typed", "fr", [] { return std::make_shared<TcpUdpCue>(); },
       [](AutomaticNames& t) { QTest::keyClicks(t.field<QLineEdit>("host"), " 10.0.0.5"); }, "TCP 10.0.0.5:9000"},
      {"TCP/UDP previous automatic name", "fr",
       [] {
         auto c = std::make_shared<TcpUdpCue>();
         c->host = "10.0.0.5";
         c->name = "TCP 10.0.0.5:9000";
         return c;
       },
       [](AutomaticNames& t) { t.field<QSpinBox>("port")->setValue(5000); }, "TCP 10.0.0.5:5000"},
      {"MQTT topic trimmed", "fr", [] { return std::make_shared<MqttCue>(); },
       [](AutomaticNames& t) { t.field<QLineEdit>("topic")->setText(" theatre/scene "); }, "MQTT theatre/scene"},
      {"MQTT typed name kept", "fr",
       [] {
         auto c = std::make_shared<MqttCue>();
         c->name = "Lumière";
         return c;
       },
       [](AutomaticNames& t) { t.field<QLineEdit>("topic")->setText("a/b"); }, "Lumière"},
      {"HTTP URL typed", "fr", [] { return std::make_shared<HttpCue>(); },
       [](AutomaticNames& t) { QTest::keyClicks(t.field<QLineEdit>("url"), "http://a/b"); }, "GET http://a/b"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    i18n::set_language(k.language);
    const CuePtr cue = show(k.make());
    k.edit(*this);
    EXPECT_EQ(cue->name, k.expected);
    EXPECT_EQ(text_of(panel->identity().name_edit()->text()), k.expected) << "the identity tab shows it";
  }
}

TEST_F(TcpUdpPage, RefusalsKeepThePreviousMessage) {
  struct Case { const char* what; QString format; QString ending; QString typed; const char* reason; };
  const QString too_long(static_cast<qsizetype>(TAILLE_MAX - 1), u'x');
  const Case cases[] = {
      {"one byte too many", "text", "crlf", too_long, "plus de 65507 octets"},
      {"not a hexadecimal digit", "hex", "none", "0G", "hexadécimal invalide"},
      {"odd digit count", "hex", "none", "0D0", "hexadécimal invalide"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto cue = std::make_shared<TcpUdpCue>();
    cue->message = k.format == u"hex" ? "0D0A" : "hello";
    cue->message_format = k.format.toStdString();
    cue->line_ending = k.ending.toStdString();
    show(cue);
    field<QPlainTextEdit>("message")->setPlainText(k.typed);
    auto* error = field<QLabel>("_tcp_udp_error");
    EXPECT_FALSE(error->isHidden());
    EXPECT_NE(text_of(error->text()).find(k.reason), std::string::npos) << text_of(error->text());
    EXPECT_EQ(cue->message, k.format == u"hex" ? "0D0A" : "hello");
    EXPECT_EQ(cue->message_format, k.format.toStdString());
    EXPECT_EQ(cue->line_ending, k.ending.toStdString());
    // The other fields of the same page are still written.
    field<QLineEdit>("host")->setText("10.1.1.1");
    EXPECT_EQ(cue->host, "10.1.1.1");
    EXPECT_EQ(cue->message, k.format == u"hex" ? "0D0A" : "hello");
  }
  auto cue = show(std::make_shared<TcpUdpCue>());
  field<QPlainTextEdit>("message")->setPlainText(QString(static_cast<qsizetype>(TAILLE_MAX), u'x'));
  EXPECT_EQ(cue->message.size(), TAILLE_MAX) << "exactly the limit is accepted";
  EXPECT_TRUE(field<QLabel>("_tcp_udp_error")->isHidden());
}

TEST_F(TcpUdpPage, RefusedFormatChangeShowsTheStoredFormat) {
  auto cue = std::make_shared<TcpUdpCue>();
  cue->message = "hello";
  show(cue);
  auto* format = field<QComboBox>("message_format");
  choose(format, "hex");
  EXPECT_EQ(cue->message_format, "text");
  EXPECT_EQ(format->currentData().toString(), QStringLiteral("text")) << "the list shows what the cue keeps";
  EXPECT_FALSE(field<QLabel>("_tcp_udp_error")->isHidden());
  // A message that reads as hexadecimal lets the same change through.
  field<QPlainTextEdit>("message")->setPlainText("0d0a");
  choose(format, "hex");
  EXPECT_EQ(cue->message_format, "hex");
  EXPECT_EQ(cue->message, "0d0a");
  EXPECT_TRUE(field<QLabel>("_tcp_udp_error")->isHidden());
}

TEST_F(TcpUdpPage, TimeoutRowForTcpOnly) {
  auto cue = std::make_shared<TcpUdpCue>();
  cue->timeout = 20.0;
  show(cue);
  auto* timeout = field<QDoubleSpinBox>("timeout");
  EXPECT_EQ(timeout->value(), DELAI_MAX);
  EXPECT_TRUE(row_shown(timeout));
  choose(field<QComboBox>("protocol"), "udp");
  EXPECT_FALSE(row_shown(timeout));
  EXPECT_EQ(cue->timeout, 20.0) << "an unchanged time-out stays as stored";
  timeout->setValue(2.5);
  EXPECT_EQ(cue->timeout, 2.5) << "written while hidden";
  choose(field<QComboBox>("protocol"), "tcp");
  EXPECT_TRUE(row_shown(timeout));
  EXPECT_EQ(cue->protocol, "tcp");
}

TEST_F(TcpUdpPage, PollShowsTheFirst300CharactersInGreenOrRed) {
  auto cue = std::make_shared<TcpUdpCue>();
  cue->publish_report("OK before", 1000.0);
  show(cue);
  auto* report = field<QLabel>("_report");
  EXPECT_EQ(report->text(), QStringLiteral("OK before")) << "a report already there shows at once";
  EXPECT_NE(report->styleSheet().indexOf("#4ade80"), -1);
  struct Case { std::string text; double at; const char* colour; };
  for (const Case& k : {Case{std::string(500, 'a'), 1001.0, "#4ade80"}, Case{"ERREUR: refusé", 1002.0, "#ff6666"},
                        Case{"ERREUR: refusé", 1003.0, "#ff6666"}}) {
    report->setText("?");
    cue->publish_report(k.text, k.at);
    ASSERT_TRUE(tvx::testing::pump_until([&] { return report->text() != u"?"; }, 30.0)) << k.at;
    EXPECT_EQ(text_of(report->text()), k.text.substr(0, 300));
    EXPECT_NE(report->styleSheet().indexOf(k.colour), -1);
  }
}

TEST_F(MqttPage, QosAndMessageLimits) {
  auto cue = std::make_shared<MqttCue>();
  cue->qos = 2;
  show(cue);
  auto* qos = field<QComboBox>("qos");
  ASSERT_EQ(qos->count(), 2);
  EXPECT_EQ(qos->itemData(0).toInt(), 0);
  EXPECT_EQ(qos->itemData(1).toInt(), 1);
  EXPECT_EQ(qos->currentIndex(), 0);
  EXPECT_EQ(cue->qos, 2) << "shown as 0, kept until changed";
  qos->setCurrentIndex(1);
  EXPECT_EQ(cue->qos, 1);

  auto* message = field<QPlainTextEdit>("message");
  message->setPlainText(QString(static_cast<qsizetype>(TAILLE_MAX_MESSAGE), u'm'));
  EXPECT_EQ(cue->message.size(), TAILLE_MAX_MESSAGE);
  message->setPlainText(QString(static_cast<qsizetype>(TAILLE_MAX_MESSAGE + 1), u'm'));
  EXPECT_EQ(cue->message.size(), TAILLE_MAX_MESSAGE);
  auto* error = field<QLabel>("_mqtt_error");
  EXPECT_FALSE(error->isHidden());
  EXPECT_NE(error->text().indexOf("65535"), -1);
  // Both refusals, the topic's first.
  field<QLineEdit>("topic")->setText("a/#");
  EXPECT_EQ(error->text().count(u'\n'), 1);
  EXPECT_TRUE(error->text().startsWith("Sujet refusé"));
}

TEST_F(MqttPage, RefusedTopicShowsItsOwnReason) {
  struct Case { const char* what; QString topic; const char* reason; };
  const Case cases[] = {
      {"wildcard", "salle/+/scene", "ni + ni #"},
      {"NUL", QStringLiteral("salle") + QChar(u'\0') + QStringLiteral("scene"), "caractère nul"},
      // Three bytes a character: past the 65,535 bytes a topic may hold.
      {"length", QString(30000, QChar(0x20AC)), "plus de 65535 octets"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto cue = std::make_shared<MqttCue>();
    cue->topic = "salle/scene";
    cue->name = "MQTT salle/scene";
    show(cue);
    auto* topic = field<QLineEdit>("topic");
    topic->setText(k.topic);
    ASSERT_EQ(topic->text(), k.topic) << "the field holds what was typed";
    const std::string shown = text_of(field<QLabel>("_mqtt_error")->text());
    EXPECT_NE(shown.find(k.reason), std::string::npos) << shown;
    EXPECT_EQ(cue->topic, "salle/scene");
    EXPECT_EQ(cue->name, "MQTT salle/scene");
  }
}

TEST_F(HttpPage, ParseHeadersFourLineCase) {
  const auto pairs = _parse_headers("X-Time: 12:30:00\n\nno colon here\n: orphan ");
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0], (std::pair<std::string, std::string>{"X-Time", "12:30:00"}));
  EXPECT_EQ(pairs[1], (std::pair<std::string, std::string>{"", "orphan"}));

  auto cue = show(std::make_shared<HttpCue>());
  field<QPlainTextEdit>("headers")->setPlainText("X-Time: 12:30:00\n\nno colon here\n: orphan ");
  EXPECT_EQ(cue->headers, pairs);
  panel->load_cue(cue->id);
  EXPECT_EQ(field<QPlainTextEdit>("headers")->toPlainText(), QStringLiteral("X-Time: 12:30:00\n: orphan"));
}

TEST_F(HttpPage, PresetsApplyInCascadeAndResetTheActionList) {
  const HttpPresetService& service = HTTP_TEMPLATES().at(0);
  const HttpPresetAction& preset = service.actions.at(0);
  auto cue = std::make_shared<HttpCue>();
  cue->timeout = 9.0;
  cue->retry_enabled = true;
  show(cue);
  auto* product = field<QComboBox>("_http_product");
  auto* action = field<QComboBox>("_http_action");
  product->setCurrentIndex(1);
  EXPECT_EQ(action->count(), static_cast<int>(service.actions.size()) + 1);
  EXPECT_EQ(announcements(), 0) << "choosing a product writes nothing";
  action->setCurrentIndex(1);
  EXPECT_EQ(cue->method, preset.method);
  EXPECT_EQ(cue->url, preset.url);
  EXPECT_EQ(cue->headers.size(), preset.headers.size());
  EXPECT_EQ(cue->body, preset.body);
  EXPECT_EQ(action->currentIndex(), 0);
  EXPECT_EQ(product->currentIndex(), 1);
  EXPECT_EQ(cue->timeout, 9.0);
  EXPECT_TRUE(cue->retry_enabled);
  EXPECT_EQ(cue->name, std::string(preset.method) + " " + std::string(preset.url));
  product->setCurrentIndex(0);
  EXPECT_EQ(action->count(), 1);
}

TEST_F(HttpPage, RetryDelayIsEnabledWithItsBox) {
  auto cue = std::make_shared<HttpCue>();
  cue->retry_delay = 0.0;
  show(cue);
  auto* retry = field<QCheckBox>("retry_enabled");
  auto* delay = field<QDoubleSpinBox>("retry_delay");
  EXPECT_FALSE(delay->isEnabled());
  EXPECT_EQ(delay->value(), 5.0);
  retry->setChecked(true);
  EXPECT_TRUE(delay->isEnabled());
  EXPECT_TRUE(cue->retry_enabled);
  EXPECT_EQ(cue->retry_delay, 0.0) << "the delay is not written until changed";
  delay->setValue(12.0);
  retry->setChecked(false);
  EXPECT_FALSE(delay->isEnabled());
  EXPECT_FALSE(cue->retry_enabled);
  EXPECT_EQ(cue->retry_delay, 12.0);
  EXPECT_EQ(announcements(), 3);
}

TEST_F(HttpPage, AutomaticNameFollowsTheUrl) {
  auto cue = show(std::make_shared<HttpCue>());
  auto* url = field<QLineEdit>("url");
  QTest::keyClicks(url, "http://10.0.0.2/go");
  EXPECT_EQ(cue->name, "GET http://10.0.0.2/go");
  field<QComboBox>("method")->setCurrentIndex(1);
  EXPECT_EQ(cue->name, "POST http://10.0.0.2/go");
  url->clear();
  EXPECT_EQ(cue->name, "") << "an emptied URL empties an automatic name";
  cue->name = "Rideau";
  url->setText("http://10.0.0.3/");
  EXPECT_EQ(cue->name, "Rideau");
}

}  // namespace
}  // namespace tvx::ui::testing
