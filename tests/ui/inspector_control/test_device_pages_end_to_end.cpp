// The device pages with the real engines against loopback peers (a TCP and a UDP
// listener, a mosquitto broker, an HTTP server): a cue edited on its page and sent
// shows its report on the page's next poll; an HTTP cue's credentials never reach the
// screen, the log or the report.
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "core/models/cue_devices.h"
#include "devices/http_engine.h"
#include "devices/mqtt_engine.h"
#include "devices/tcp_udp_engine.h"
#include "support/device_fire.h"
#include "support/event_pump.h"
#include "support/http_peer.h"
#include "support/log_capture.h"
#include "support/mosquitto_broker.h"
#include "support/net_peers.h"
#include "device_pages_fixture.h"

namespace tvx::ui::testing {
namespace {

using DevicePagesEndToEnd = DevicePagesFixture;
using HttpPage = DevicePagesFixture;

std::string text_of(const QString& s) { return s.toStdString(); }

TEST_F(DevicePagesEndToEnd, EachPageShowsItsLastSend) {
  test::TcpPeer tcp([](int fd) {
    char buf[256];
    ::recv(fd, buf, sizeof buf, 0);
    ::send(fd, "ACK", 3, 0);
  });
  test::UdpPeer udp;
  test::HttpPeer http([](const test::HttpRequest&) { return test::http_answer(200, "OK", "ready"); });
  test::MosquittoBroker broker;
  ASSERT_TRUE(broker.ok()) << "mosquitto did not start";
  auto values = std::make_shared<SettingsValues>();
  auto slot = std::make_shared<MqttBroker>(1);
  slot->id = "b1";
  slot->host = "127.0.0.1";
  slot->port = broker.port();
  slot->username = test::MosquittoBroker::USER;
  slot->password = test::MosquittoBroker::PASSWORD;
  values->mqtt_brokers = {slot};
  Settings::get().mqtt_brokers = {slot};

  TcpUdpEngine tcp_udp;
  MqttEngine mqtt([values] { return std::shared_ptr<const SettingsValues>(values); });
  HttpEngine http_engine;
  struct Case {
    const char* what;
    std::function<CuePtr()> make;
    std::function<void(DevicePagesEndToEnd&)> edit;
    NetworkEngine& engine;
  };
  const Case cases[] = {
      {"TCP", [] { return std::make_shared<TcpUdpCue>(); },
       [&](DevicePagesEndToEnd& t) {
         t.field<QLineEdit>("host")->setText("127.0.0.1");
         t.field<QSpinBox>("port")->setValue(tcp.port());
         t.field<QPlainTextEdit>("message")->setPlainText("GO");
       },
       tcp_udp},
      {"UDP", [] { return std::make_shared<TcpUdpCue>(); },
       [&](DevicePagesEndToEnd& t) {
         t.field<QComboBox>("protocol")->setCurrentIndex(1);
         t.field<QLineEdit>("host")->setText("127.0.0.1");
         t.field<QSpinBox>("port")->setValue(udp.port());
         t.field<QPlainTextEdit>("message")->setPlainText("GO");
       },
       tcp_udp},
      {"MQTT", [] { return std::make_shared<MqttCue>(); },
       [](DevicePagesEndToEnd& t) {
         t.field<QComboBox>("mqtt_broker_id")->setCurrentIndex(1);
         t.field<QLineEdit>("topic")->setText("theatre/scene");
         t.field<QPlainTextEdit>("message")->setPlainText("GO");
       },
       mqtt},
      {"HTTP", [] { return std::make_shared<HttpCue>(); },
       [&](DevicePagesEndToEnd& t) {
         t.field<QLineEdit>("url")->setText(QString("http://127.0.0.1:%1/go").arg(http.port()));
       },
       http_engine},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const CuePtr cue = show(k.make());
    k.edit(*this);
    auto* report = field<QLabel>("_report");
    ASSERT_EQ(report->text(), QStringLiteral("-"));
    test::fire_and_wait(k.engine, cue, 30.0);
    const auto* fields = dynamic_cast<const DeviceReportFields*>(cue.get());
    ASSERT_TRUE(tvx::testing::pump_until([&] { return fields->report().last_response_at != 0.0; }, 30.0));
    const DeviceReport sent = fields->report();
    EXPECT_EQ(sent.last_response_ok, true) << sent.last_response;
    ASSERT_TRUE(tvx::testing::pump_until([&] { return report->text() != u"-"; }, 30.0));
    EXPECT_EQ(text_of(report->text()), sent.last_response.substr(0, 300));
    EXPECT_NE(report->styleSheet().indexOf("#4ade80"), -1);
  }
}

TEST_F(HttpPage, CredentialsAreMaskedInPageAndLog) {
  test::HttpPeer http([](const test::HttpRequest&) { return test::http_answer(200, "OK", "done"); });
  LogCapture log;
  auto cue = std::make_shared<HttpCue>();
  cue->url = "http://regie:hunter2@127.0.0.1:" + std::to_string(http.port()) + "/hook";
  cue->headers = {{"Authorization", "Bearer s3cr3t"}, {"X-Api-Key", "k3y"}, {"Accept", "text/plain"}};
  show(cue);

  auto* headers = field<QPlainTextEdit>("headers");
  auto* url = field<QLineEdit>("url");
  const auto nothing_secret = [](const std::string& text) {
    return text.find("s3cr3t") == std::string::npos && text.find("k3y") == std::string::npos &&
           text.find("hunter2") == std::string::npos;
  };
  EXPECT_TRUE(nothing_secret(text_of(headers->toPlainText()))) << text_of(headers->toPlainText());
  EXPECT_NE(headers->toPlainText().indexOf("Accept: text/plain"), -1) << "other headers show";
  EXPECT_TRUE(nothing_secret(text_of(url->text()))) << text_of(url->text());
  EXPECT_NE(field<QLabel>("_http_hint")->text().indexOf("fichier du spectacle"), -1);

  // Editing the headers while masked keeps the hidden values.
  headers->setPlainText(headers->toPlainText() + "\nX-Scene: 4");
  ASSERT_EQ(cue->headers.size(), 4u);
  EXPECT_EQ(cue->headers[0].second, "Bearer s3cr3t");
  EXPECT_EQ(cue->headers[1].second, "k3y");
  EXPECT_TRUE(nothing_secret(cue->name)) << cue->name;

  // A value typed in is masked once the field is left, as a stored one.
  headers->setPlainText(headers->toPlainText() + "\nX-Token: t0k3n");
  EXPECT_NE(headers->toPlainText().indexOf("t0k3n"), -1) << "shown while typed";
  QFocusEvent left(QEvent::FocusOut);
  QCoreApplication::sendEvent(headers, &left);
  EXPECT_EQ(headers->toPlainText().indexOf("t0k3n"), -1) << text_of(headers->toPlainText());
  ASSERT_EQ(cue->headers.size(), 5u);
  EXPECT_EQ(cue->headers[4].second, "t0k3n");
  headers->setPlainText(headers->toPlainText() + "\nX-Scene: 5");  // the masked ones keep their values
  ASSERT_EQ(cue->headers.size(), 6u);
  EXPECT_EQ(cue->headers[4].second, "t0k3n");
  EXPECT_EQ(cue->headers[0].second, "Bearer s3cr3t");

  // The address is shown whole while it is being edited only.
  QFocusEvent in(QEvent::FocusIn);
  QCoreApplication::sendEvent(url, &in);
  EXPECT_NE(url->text().indexOf("hunter2"), -1);
  url->setText(url->text() + "?scene=4");
  QFocusEvent out(QEvent::FocusOut);
  QCoreApplication::sendEvent(url, &out);
  EXPECT_TRUE(nothing_secret(text_of(url->text())));
  EXPECT_NE(cue->url.find("hunter2"), std::string::npos) << "the show file keeps it";

  auto* reveal = field<QCheckBox>("_http_reveal");
  EXPECT_FALSE(reveal->isChecked());
  reveal->setChecked(true);
  EXPECT_NE(headers->toPlainText().indexOf("Bearer s3cr3t"), -1);
  reveal->setChecked(false);
  EXPECT_TRUE(nothing_secret(text_of(headers->toPlainText())));

  HttpEngine engine;
  test::fire_and_wait(engine, cue, 30.0);
  ASSERT_TRUE(tvx::testing::pump_until([&] { return cue->report().last_response_at != 0.0; }, 30.0));
  ASSERT_FALSE(http.requests().empty());
  EXPECT_EQ(http.requests().back().header("Authorization"), "Bearer s3cr3t") << "the device gets it";
  EXPECT_TRUE(nothing_secret(cue->report().last_response)) << cue->report().last_response;
  auto* report = field<QLabel>("_report");
  ASSERT_TRUE(tvx::testing::pump_until([&] { return report->text() != u"-"; }, 30.0));
  EXPECT_TRUE(nothing_secret(text_of(report->text())));
  EXPECT_TRUE(nothing_secret(log.text())) << log.text();
}

}  // namespace
}  // namespace tvx::ui::testing
