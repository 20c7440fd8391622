// ONVIF PTZ against a loopback endpoint that parses each envelope with an XML parser,
// recomputes the WS-Security digest, and answers 200, 401 or a SOAP fault.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <openssl/evp.h>

#include "core/models/cue_devices.h"
#include "devices/onvif_engine.h"
#include "support/device_fire.h"
#include "support/http_peer.h"
#include "support/log_capture.h"

namespace tvx {
namespace {

using test::http_answer;
using test::HttpPeer;
using test::HttpRequest;

// The values an XML parser finds in one envelope.
struct Parsed {
  bool well_formed = false;
  std::map<std::string, std::string> values;  // XPath -> string value
};

Parsed parse(const std::string& xml, const std::vector<std::string>& paths) {
  Parsed p;
  xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "e.xml", nullptr, XML_PARSE_NONET);
  if (!doc) return p;
  p.well_formed = true;
  xmlXPathContextPtr ctx = xmlXPathNewContext(doc);
  const std::pair<const char*, const char*> ns[] = {
      {"s", "http://www.w3.org/2003/05/soap-envelope"},
      {"wsse", "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd"},
      {"wsu", "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd"},
      {"tptz", "http://www.onvif.org/ver20/ptz/wsdl"},
      {"tt", "http://www.onvif.org/ver10/schema"}};
  for (const auto& [prefix, uri] : ns) xmlXPathRegisterNs(ctx, BAD_CAST prefix, BAD_CAST uri);
  for (const std::string& path : paths) {
    xmlXPathObjectPtr o = xmlXPathEvalExpression(BAD_CAST ("string(" + path + ")").c_str(), ctx);
    p.values[path] = o && o->stringval ? reinterpret_cast<const char*>(o->stringval) : "";
    xmlXPathFreeObject(o);
  }
  xmlXPathFreeContext(ctx);
  xmlFreeDoc(doc);
  return p;
}

std::string unbase64(const std::string& text) {
  std::string out(text.size(), '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  // EVP_DecodeBlock keeps a zero byte for each padding character.
  const auto padding = static_cast<int>(text.size() - text.find_last_not_of('=') - 1);
  out.resize(n < padding ? 0 : static_cast<std::size_t>(n - padding));
  return out;
}

std::string sha1_base64(const std::string& data) {
  unsigned char d[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(data.data(), data.size(), d, &n, EVP_sha1(), nullptr);
  return base64(std::string(reinterpret_cast<char*>(d), n));
}

TEST(OnvifBody, CommandsAndVelocities) {
  const std::string tptz = " xmlns:tptz=\"http://www.onvif.org/ver20/ptz/wsdl\"";
  const std::string tt = " xmlns:tt=\"http://www.onvif.org/ver10/schema\"";
  EXPECT_EQ(build_onvif_body("goto_home"),
            "<tptz:GotoHomePosition" + tptz + "><tptz:ProfileToken>Profile_1</tptz:ProfileToken></tptz:GotoHomePosition>");
  EXPECT_EQ(build_onvif_body("continuous_move", "P", 1.5, -2, 0.25),
            "<tptz:ContinuousMove" + tptz + "><tptz:ProfileToken>P</tptz:ProfileToken><tptz:Velocity>"
            "<tt:PanTilt x=\"1.0\" y=\"-1.0\"" + tt + "/><tt:Zoom x=\"0.25\"" + tt + "/></tptz:Velocity></tptz:ContinuousMove>");
  EXPECT_NE(build_onvif_body("continuous_move")->find("x=\"0.5\" y=\"0.0\""), std::string::npos);
  EXPECT_NE(build_onvif_body("goto_preset", "P", 0, 0, 0, "")->find("<tptz:PresetToken></tptz:PresetToken>"),
            std::string::npos);
  EXPECT_EQ(build_onvif_body("stop", "P", 0.9, 0.9, 0.9, "x"), build_onvif_body("stop", "P"));
  EXPECT_FALSE(build_onvif_body("dance").has_value());
  EXPECT_EQ(onvif_decimal(-0.25), "-0.25");
  EXPECT_EQ(onvif_decimal(0.1), "0.1");
  EXPECT_EQ(ONVIF_COMMANDS().size(), 5u);
}

TEST(OnvifEnvelope, DigestAndHeader) {
  // The header for a fixed nonce and time: the digest is SHA-1 of nonce, time and password.
  const std::string nonce(16, '\x01');
  const std::string header = _ws_security_header("admin", "pw", nonce, "2024-05-17T20:15:09Z");
  EXPECT_NE(header.find(">" + sha1_base64(nonce + "2024-05-17T20:15:09Z" + "pw") + "</wsse:Password>"), std::string::npos);
  EXPECT_NE(header.find("<wsse:Nonce EncodingType=\"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-soap-message-"
                        "security-1.0#Base64Binary\">AQEBAQEBAQEBAQEBAQEBAQ==</wsse:Nonce>"),
            std::string::npos);
  EXPECT_EQ(std::count(header.begin(), header.end(), '\n'), 9);
  // An empty user name: no token, whatever the password.
  const std::string anonymous = _soap_envelope("<x/>", "", "pw");
  EXPECT_NE(anonymous.find("\n<soap:Header/>\n"), std::string::npos);
  EXPECT_EQ(anonymous.find("wsse"), std::string::npos);
  // Two envelopes made within the same second differ by their nonce.
  EXPECT_NE(_soap_envelope("<x/>", "a", "b"), _soap_envelope("<x/>", "a", "b"));
}

struct OnvifEndpointTest : ::testing::Test {
  std::shared_ptr<SettingsValues> values = std::make_shared<SettingsValues>();
  std::shared_ptr<OnvifTarget> slot = std::make_shared<OnvifTarget>(1);
  OnvifEngine engine{[this] { return std::shared_ptr<const SettingsValues>(values); }};
  std::shared_ptr<OnvifCue> cue = std::make_shared<OnvifCue>();
  std::mutex mutex;
  std::vector<Parsed> seen;
  std::vector<std::string> digests_ok;
  std::string answer = "ok";

  const std::vector<std::string> paths{
      "//wsse:Username", "//wsse:Password", "//wsse:Nonce", "//wsu:Created", "//tptz:ProfileToken",
      "//tptz:PresetToken", "//tt:PanTilt/@x", "//tt:PanTilt/@y", "count(//s:Body/*)"};
  HttpPeer camera{[this](const HttpRequest& r) {
    Parsed p = parse(r.body, paths);
    std::string verdict = "-";
    if (p.well_formed && !p.values["//wsse:Password"].empty()) {
      const std::string expected = sha1_base64(unbase64(p.values["//wsse:Nonce"]) + p.values["//wsu:Created"] + "pa<ss");
      verdict = expected == p.values["//wsse:Password"] ? "ok" : "bad";
    }
    std::lock_guard lock(mutex);
    seen.push_back(p);
    digests_ok.push_back(verdict);
    if (r.header("Content-Type") != "application/soap+xml; charset=utf-8") return http_answer(415, "Type", "");
    if (answer == "401") return http_answer(401, "Unauthorized", "");
    if (answer == "fault") {
      return http_answer(500, "Internal Server Error",
                         "<s:Envelope><s:Body><s:Fault><s:Code><s:Value>s:Sender</s:Value></s:Code></s:Fault>"
                         "</s:Body></s:Envelope>" + std::string(400, ' ') + "tail");
    }
    return http_answer(200, "OK", "<ok/>");
  }};

  void SetUp() override {
    slot->id = "c1";
    slot->name = "Caméra ONVIF 1";
    slot->destination = "127.0.0.1";
    slot->port = camera.port();
    slot->service_path = "/onvif/ptz_service";
    slot->username = "ad<min>&\"'";
    slot->password = "pa<ss";
    slot->profile_token = "Prof</tptz:ProfileToken><evil/>";
    values->onvif_targets = {slot};
    cue->onvif_target_id = "c1";
  }
};

TEST_F(OnvifEndpointTest, EscapedEnvelopeWithAValidDigest) {
  LogCapture log;
  cue->onvif_command = "goto_preset";
  cue->preset_token = "<7&>";
  test::fire_and_wait_status(engine, cue);
  EXPECT_EQ(cue->status.load(), CueStatus::IDLE);
  std::lock_guard lock(mutex);
  ASSERT_EQ(seen.size(), 1u);
  ASSERT_TRUE(seen[0].well_formed);
  EXPECT_EQ(seen[0].values["//wsse:Username"], "ad<min>&\"'");
  EXPECT_EQ(seen[0].values["//tptz:ProfileToken"], "Prof</tptz:ProfileToken><evil/>");
  EXPECT_EQ(seen[0].values["//tptz:PresetToken"], "<7&>");
  EXPECT_EQ(seen[0].values["count(//s:Body/*)"], "1");
  EXPECT_EQ(digests_ok[0], "ok");
  EXPECT_EQ(log.text().find("pa<ss"), std::string::npos);
  EXPECT_NE(log.text().find("[ONVIF] Caméra ONVIF 1 (127.0.0.1:" + std::to_string(camera.port()) +
                            ") goto_preset → 200 <ok/>"),
            std::string::npos);
}

TEST_F(OnvifEndpointTest, RefusalsEndInError) {
  LogCapture log;
  answer = "401";
  test::fire_and_wait_status(engine, cue);
  EXPECT_EQ(cue->status.load(), CueStatus::ERROR);
  EXPECT_NE(log.text().find("→ ERREUR HTTP 401: Unauthorized"), std::string::npos);
  answer = "fault";
  EXPECT_TRUE(send_onvif("127.0.0.1", camera.port(), "/", "<x/>")
                  .starts_with("ERREUR HTTP 500: Internal Server Error <s:Envelope><s:Body><s:Fault>"));
  EXPECT_EQ(send_onvif("127.0.0.1", camera.port(), "/", "<x/>").find("tail"), std::string::npos);  // 300 bytes at most
  EXPECT_EQ(send_onvif("", 80, "/", "<x/>"), "ERREUR: Aucune destination configurée");
  EXPECT_TRUE(send_onvif("127.0.0.1", test::free_port(), "/", "<x/>").starts_with("ERREUR: "));
}

TEST_F(OnvifEndpointTest, MissingSlotOrUnknownCommandWarnOnceAndSendNothing) {
  struct Case { std::string command, target_id, destination; };
  const Case cases[] = {{"dance", "c1", "127.0.0.1"}, {"stop", "none", "127.0.0.1"}, {"stop", "c1", ""}};
  for (const Case& c : cases) {
    LogCapture log;
    cue->onvif_command = c.command;
    cue->onvif_target_id = c.target_id;
    slot->destination = c.destination;
    test::fire_and_wait_status(engine, cue);
    EXPECT_EQ(cue->status.load(), CueStatus::ERROR);
    const std::string text = log.text();
    EXPECT_NE(text.find("[WARNING] [ONVIF]"), std::string::npos);
    EXPECT_EQ(text.find("[WARNING]"), text.rfind("[WARNING]"));
  }
  EXPECT_TRUE(camera.requests().empty());
}

}  // namespace
}  // namespace tvx
