// An OSC cue edited on its page and sent by the real OSC engine to liblo's oscdump on
// the loopback: what the device receives after an edit of the host is still the message
// the operator typed, argument types included, in the manual and the bank forms.
#include <QLineEdit>

#include "message_page_fixture.h"
#include "osc/osc_engine.h"
#include "support/osc_peer.h"

namespace tvx::ui::testing {
namespace {

class OscPageEndToEnd : public MessagePageFixture {
 protected:
  // The engine reads the same patches as the page.
  OscEngine::Options engine_options() const {
    auto values = std::make_shared<SettingsValues>();
    values->osc_patches = Settings::get().osc_patches;
    OscEngine::Options options;
    options.settings = [values] { return values; };
    return options;
  }
  static CueStatus send(OscEngine& engine, const std::shared_ptr<OscCue>& cue) {
    engine.send(cue, cue->snapshot());
    return cue->status.load();
  }
  QLineEdit* line(const std::string& name) const { return field<QLineEdit>(name); }
};

TEST_F(OscPageEndToEnd, HostEditSendsTheSameTypedArguments) {
  const int port = test::free_port();
  test::OscDump dump("osc.udp://:" + std::to_string(port));

  auto manual = std::make_shared<OscCue>();
  manual->host = "192.0.2.1";
  manual->port = port;
  manual->address = "/show/go";
  manual->args = {{OscArgType::STRING, std::string("12")},
                  {OscArgType::STRING, std::string("true")},
                  {OscArgType::STRING, std::string("a b")},
                  {OscArgType::FLOAT, 2.0},
                  {OscArgType::INT, std::int64_t{3}}};
  show(manual);
  line("_osc_host")->setText("127.0.0.1");

  auto desk = std::make_shared<OscPatch>(2);
  desk->destination = "127.0.0.1";
  desk->port = port;
  desk->bank = "eos";
  Settings::get().osc_patches.push_back(desk);
  auto bank = std::make_shared<OscCue>();
  bank->patch_id = desk->id;
  bank->bank_action = "sub_level";
  bank->bank_params = {{"sub", "3"}, {"level", "0.25"}};
  show(bank);
  line("_osc_host")->setText("192.0.2.1");  // the hidden manual field: the patch's address goes
  line("_osc_param:sub")->setText("4");

  OscEngine engine(engine_options());
  EXPECT_EQ(send(engine, manual), CueStatus::DONE);
  EXPECT_EQ(send(engine, bank), CueStatus::DONE);
  EXPECT_EQ(dump.lines(2), (std::vector<std::string>{"/show/go sssfi \"12\" \"true\" \"a b\" 2.000000 3",
                                                     "/eos/sub/4 f 0.250000"}));
  engine.close_all();
}

}  // namespace
}  // namespace tvx::ui::testing
