// MIDI through a private JACK server that a test freezes, kills and starts again, in a
// child process of its own (the process has one JACK client): cues sent while the
// server is frozen or away end in error and are never delivered late; once it is back
// the cues reach their port again and the controller's messages reach the hub, with
// nothing reopened by hand.
#include <signal.h>
#include <unistd.h>

#include <optional>

#include <gtest/gtest.h>

#include "jack/jack_link.h"
#include "midi/midi_engine.h"
#include "midi/midi_input_hub.h"
#include "support/child_scenario.h"
#include "support/jack_midi_probe.h"
#include "support/jack_recorder.h"
#include "support/need_program.h"

namespace tvx {
namespace {

using testing::Checks;
using testing::eventually;

void server_outages_scenario() {
  Checks check;
  std::optional<testing::PrivateJackServer> server;
  server.emplace(testing::PRIVATE_SERVER);
  if (!check.expect(server->ready(), "le serveur JACK privé démarre")) check.finish();
  setenv("JACK_DEFAULT_SERVER", testing::PRIVATE_SERVER, 1);
  jack::Link::instance().set_client_name("tvx-midi-panne-" + std::to_string(getpid()));
  const std::string probe_name = "tvx-midi-sonde-" + std::to_string(getpid());
  std::optional<testing::JackMidiProbe> probe;
  probe.emplace(probe_name);
  check.expect(probe->ok(), "sonde prête");
  check.expect(testing::wait_listed([] { return list_input_ports(MidiApi::JACK); }, probe->out_name()),
               "sonde listée");
  {
    MidiEngine::Options options;
    options.outputs = make_midi_outputs(MidiApi::JACK);
    MidiEngine engine(options);
    HubMidi hub(MidiApi::JACK);
    hub.ouvrir({probe->out_name()});
    check.expect(hub.peripheriques_ouverts().size() == 1, "le hub ouvre le contrôleur");
    const std::string destination = probe->in_name();
    auto note = [&](int number) {
      auto cue = std::make_shared<MidiCue>();
      cue->port_name = destination;
      MidiMessage on;
      on.byte1 = number;
      cue->messages = {on};
      engine.send(cue, cue->snapshot());
      return cue->status.load();
    };
    // A server just thawed or started may leave a new client out of its cycles for
    // good: such a probe hears nothing, so it is made again until the server runs it.
    auto fresh_probe = [&] {
      for (int attempt = 0; attempt < 5; ++attempt) {
        probe.reset();
        probe.emplace(probe_name);
        if (probe->ok() && probe->running()) return true;
      }
      return false;
    };
    auto heard_by_hub = [&](int number) {
      return eventually([&] {
        for (const HubMessage& m : hub.lire()) {
          if (m.size == 3 && m.bytes[1] == number) return true;
        }
        return false;
      });
    };
    check.expect(note(60) == CueStatus::DONE, "la première cue part");
    check.expect(eventually([&] { return probe->count() == 1; }), "ses octets arrivent");
    probe->play({{0x90, 1, 1}});
    check.expect(heard_by_hub(1), "le hub reçoit le contrôleur");

    // Frozen: the cue fails now instead of leaving at the thaw.
    server->signal(SIGSTOP);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    check.expect(note(61) == CueStatus::ERROR, "une cue pendant le gel échoue");
    server->signal(SIGCONT);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    check.expect(probe->count() == 1, "rien n'arrive en retard après le dégel");
    // The server may have dropped the probe for not answering during the freeze: a new
    // one under the same name, which the cue's port follows.
    check.expect(fresh_probe(), "sonde de retour après le dégel");
    check.expect(eventually([&] { return note(62) == CueStatus::DONE; }, 5.0), "après le dégel la cue part");
    check.expect(eventually([&] { return probe->count() >= 1; }), "ses octets arrivent après le dégel");

    // Killed, then back under the same name, the controller with it.
    for (int restart = 1; restart <= 3; ++restart) {
      const std::string round = " (redémarrage " + std::to_string(restart) + ")";
      probe.reset();
      server->stop(SIGKILL);
      check.expect(eventually([&] { return note(63) == CueStatus::ERROR; }, 5.0), "une cue sans serveur échoue" + round);
      server.emplace(testing::PRIVATE_SERVER);
      if (!check.expect(server->ready(), "le serveur JACK privé redémarre" + round)) break;
      check.expect(fresh_probe(), "sonde de retour" + round);
      check.expect(eventually([&] { return note(64) == CueStatus::DONE; }, 5.0), "la cue repart" + round);
      check.expect(eventually([&] { return probe->count() >= 1; }), "ses octets arrivent" + round);
      probe->play({{0x90, 2, 2}});
      check.expect(heard_by_hub(2), "le hub reçoit de nouveau le contrôleur" + round);
    }
    hub.fermer();
    engine.close_all();
  }
  probe.reset();
  server.reset();
  check.finish();
}

TEST(JackMidiOutage, CuesFailWhileTheServerIsFrozenOrAwayAndEverythingComesBackWithIt) {
  TVX_NEED_PROGRAM("jackd", "jackd2");
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(server_outages_scenario(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tvx
