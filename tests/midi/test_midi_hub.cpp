// The MIDI input hub against fake ports: stable names, decoding, which ports open,
// the re-plug check, capped reads, and listeners (order, consumption, failures,
// changes from inside a listener, no allocation while reading and distributing).
#include <map>

#include <gtest/gtest.h>

#include "midi/midi_banks.h"
#include "midi/midi_input_hub.h"
#include "support/alloc_counter.h"
#include "support/log_capture.h"

namespace tvx {
namespace {

// State lives here rather than in FakePort, because the hub gets a new port from its factory each
// time it opens one. next is a read cursor: taken messages stay in queued, and a reopened port
// carries on after the last one read.
struct FakeDevice {
  std::vector<MidiBytes> queued;
  std::size_t next = 0;
  bool refuse = false;
  int opened = 0;
  int closed = 0;
};

// The machine's ports: names in listing order, each with its device.
struct FakeSystem {
  std::vector<std::string> names;
  std::map<std::string, FakeDevice> devices;
};

class FakePort : public MidiInputPort {
 public:
  explicit FakePort(FakeSystem& system) : system_(system) {}
  void open(unsigned index, const std::string& name) override {
    // The index and the name must describe the same entry of the current list. An index past the
    // end throws as well, since at() checks its range.
    if (system_.names.at(index) != name) throw std::runtime_error("la liste a changé");
    // Creates the device on first use, so a test only lists the name. A map never moves its
    // elements, so the pointer stays valid while other devices are added.
    device_ = &system_.devices[name];
    // Thrown before the counter goes up: a refused open does not count as opened.
    if (device_->refuse) throw std::runtime_error("déjà pris par un autre programme");
    device_->opened++;
  }
  void ignore_system_messages() override {}
  bool take(std::vector<unsigned char>& message) override {
    if (device_->next >= device_->queued.size()) return false;
    const MidiBytes& m = device_->queued[device_->next++];
    // assign reuses the capacity the caller's buffer already has. A fresh vector here would show
    // up in the allocation test.
    message.assign(m.begin(), m.end());
    return true;
  }
  void close() override { device_->closed++; }

 private:
  FakeSystem& system_;
  FakeDevice* device_ = nullptr;
};

class MidiHubTest : public ::testing::Test {
 protected:
  MidiHubTest() {
    // Reads system.names at call time, so a test changes the machine's ports by assigning to that
    // list.
    hub.lister = [this] { return system.names; };
    hub.fabrique = [this] { return std::make_unique<FakePort>(system); };
  }
  void queue(const std::string& name, std::size_t n) {
    auto& q = system.devices[name].queued;
    // Number i is spread over two 7-bit data bytes, so a test can tell each message apart: 599
    // gives 87 and 4, as 4 * 128 + 87 = 599.
    for (std::size_t i = 0; i < n; ++i) q.push_back({0xB0, static_cast<std::uint8_t>(i % 128), static_cast<std::uint8_t>(i / 128)});
  }

  // Declared before the hub and so destroyed after it: the ports made by the factory keep a
  // reference to this object.
  FakeSystem system;
  HubMidi hub;
};

// The suffix removed is a space and a number on win32, a space and a number pair such as 20:0 on
// linux. Without the space nothing is cut, so Device12 and Pad20:0 stay whole, and only the last
// number goes: "Pad 3 4" becomes "Pad 3".
TEST(MidiNames, StableNamesLoseOnlyThePlatformSuffix) {
  const struct {
    const char* port;
    const char* platform;
    const char* stable;
  } cases[] = {
      {"nanoKONTROL2 1", "win32", "nanoKONTROL2"},
      {"nanoKONTROL2 1", "linux", "nanoKONTROL2 1"},
      {"nanoKONTROL2:nanoKONTROL2 MIDI 1 20:0", "linux", "nanoKONTROL2:nanoKONTROL2 MIDI 1"},
      {"Launchkey 49", "darwin", "Launchkey 49"},
      {"  Launchkey 49  ", "darwin", "Launchkey 49"},
      {"Device12", "win32", "Device12"},
      {"Pad 3 4", "win32", "Pad 3"},
      {"", "win32", ""},
      {"tvx-probe:out", "", "tvx-probe:out"},
      {"Pad 20:0", "", "Pad"},
      {"Pad20:0", "linux", "Pad20:0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.port) + " / " + c.platform);
    EXPECT_EQ(nom_peripherique(c.port, c.platform), c.stable);
  }
}

TEST(MidiNames, DecodesControlChangesAndNotesOnly) {
  using D = DecodedMidiMessage;
  auto decode = [](std::vector<std::uint8_t> b) { return decode_msg(b); };
  // Channels count from 1: the low half of 0xB3 is 3, which gives channel 4.
  EXPECT_EQ(decode({0xB3, 7, 100}), (D{"cc", 4, 7, 100}));
  // A note-on with velocity 0 stays a "note" and is not turned into a "note_off".
  EXPECT_EQ(decode({0x90, 60, 0}), (D{"note", 1, 60, 0}));
  // The release velocity 64 is dropped: a note_off carries the value 0.
  EXPECT_EQ(decode({0x8F, 60, 64}), (D{"note_off", 16, 60, 0}));
  // A program change, a pitch bend, a note cut short, a lone status byte and an empty message all
  // decode to nothing.
  for (std::vector<std::uint8_t> other : std::vector<std::vector<std::uint8_t>>{{0xC0, 5}, {0xE0, 0, 64}, {0x90, 60}, {0x90}, {}}) {
    EXPECT_FALSE(decode(other).has_value());
  }
}

TEST_F(MidiHubTest, OpensTheChosenDevicesOrEveryPort) {
  system.names = {"Pad 20:0", "Pad 24:0", "Keys 28:0"};
  // An empty list and a list of blank slots both mean that nothing was chosen, which opens every
  // port.
  for (const std::vector<std::string>& none : {std::vector<std::string>{}, std::vector<std::string>{"", "", "", ""}}) {
    hub.ouvrir(none);
    EXPECT_EQ(hub.peripheriques_ouverts(), (std::vector<std::string>{"Pad", "Pad", "Keys"}));
  }
  hub.ouvrir({"Pad", ""});
  EXPECT_EQ(hub.peripheriques_ouverts(), (std::vector<std::string>{"Pad", "Pad"}));
  hub.ouvrir({"Keys 99:0"});  // a whole port name from an older setting
  EXPECT_EQ(hub.peripheriques_ouverts(), (std::vector<std::string>{"Keys"}));
  hub.ouvrir({"Absent"});
  EXPECT_TRUE(hub.peripheriques_ouverts().empty());
  // Opened by both rounds of the loop and by "Keys 99:0", and closed each time by the ouvrir that
  // followed.
  EXPECT_EQ(system.devices["Keys 28:0"].closed, 3);
}

TEST_F(MidiHubTest, APortThatRefusesIsLoggedAndTheOthersOpen) {
  system.names = {"Pad 20:0", "Bob's \"pad\"", "Keys"};
  system.devices["Bob's \"pad\""].refuse = true;
  LogCapture log;
  hub.ouvrir();
  EXPECT_EQ(hub.peripheriques_ouverts(), (std::vector<std::string>{"Pad", "Keys"}));
  EXPECT_NE(log.text().find("[MidiInput] port 'Bob\\'s \"pad\"' : déjà pris"), std::string::npos) << log.text();
}

TEST_F(MidiHubTest, ReplugCheckReopensOnlyWhenTheListChanged) {
  system.names = {"A", "B"};
  hub.ouvrir({"B"});
  EXPECT_FALSE(hub.verifier_branchements());
  EXPECT_EQ(system.devices["B"].opened, 1);
  // The same names in another order count as a change, since a port is opened by its index in the
  // list.
  system.names = {"B", "A"};
  EXPECT_TRUE(hub.verifier_branchements());
  EXPECT_EQ(system.devices["B"].opened, 2);
  EXPECT_EQ(system.devices["A"].opened, 0);  // the choice is kept
  // A list that cannot be read is not taken for an empty one: the check reports no change and the
  // open port stays.
  hub.lister = [] () -> std::vector<std::string> { throw std::runtime_error("liste illisible"); };
  EXPECT_FALSE(hub.verifier_branchements());
  EXPECT_EQ(hub.peripheriques_ouverts(), (std::vector<std::string>{"B"}));
}

TEST_F(MidiHubTest, AReadTakesAtMost512MessagesPerPortOldestFirst) {
  system.names = {"A", "B"};
  queue("A", 600);
  queue("B", 3);
  system.devices["B"].queued.push_back({0xF0, 1, 2, 0xF7});  // never a channel message: not handed on
  hub.ouvrir();
  const auto& first = hub.lire();
  // 512 of the 600 from A, then the 3 from B. The cap applies to each port, so a busy one does not
  // keep the next from being read.
  ASSERT_EQ(first.size(), 515u);
  EXPECT_EQ(first[0].dev(), "A");
  EXPECT_EQ(first[511].data()[1], 511 % 128);
  EXPECT_EQ(first[512].dev(), "B");
  const auto second = hub.lire();
  ASSERT_EQ(second.size(), 88u);
  // The second read resumes at message 512, which is 0 and 4 in base 128.
  EXPECT_EQ(std::vector<std::uint8_t>(second[0].data().begin(), second[0].data().end()),
            (std::vector<std::uint8_t>{0xB0, 512 % 128, 4}));
  EXPECT_TRUE(hub.lire().empty());
}

TEST_F(MidiHubTest, ListenersAreCalledInOrderUntilOneConsumes) {
  std::vector<std::string> calls;
  auto listener = [&](std::string name, bool consume) {
    return [&calls, name, consume](std::span<const std::uint8_t>, const std::string&) {
      calls.push_back(name);
      return consume;
    };
  };
  // Only the addresses matter: with the number beside them they form the key a listener is
  // registered and removed under.
  int a, b, c;
  hub.ajouter_ecouteur({&a, 0}, listener("A", false));
  hub.ajouter_ecouteur({&b, 0}, listener("B", true));
  hub.ajouter_ecouteur({&c, 0}, listener("C", false));
  // The first callback stays in place. Had this one replaced it, "A again" would be in the calls
  // and would consume the message before B.
  hub.ajouter_ecouteur({&a, 0}, listener("A again", true));  // the same listener: registered once
  const std::uint8_t msg[] = {0xB0, 1, 2};
  EXPECT_TRUE(hub.distribuer(msg, "Pad"));
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));

  hub.retirer_ecouteur({&b, 0});
  calls.clear();
  EXPECT_FALSE(hub.distribuer(msg, "Pad"));
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "C"}));
}

TEST_F(MidiHubTest, AFailingListenerIsLoggedAndTheNextStillHearsTheMessage) {
  LogCapture log;
  int a, b;
  hub.ajouter_ecouteur({&a, 0}, [](auto, const std::string&) -> bool { throw std::runtime_error("panne"); });
  const std::uint8_t msg[] = {0x90, 60, 1};
  // A listener that throws counts as one that did not consume the message.
  EXPECT_FALSE(hub.distribuer(msg, "Pad"));
  EXPECT_NE(log.text().find("[MidiInput] écouteur : panne"), std::string::npos);
  std::string heard;
  hub.ajouter_ecouteur({&b, 0}, [&](auto, const std::string& dev) {
    heard = dev;
    return true;
  });
  EXPECT_TRUE(hub.distribuer(msg, "Pad"));
  EXPECT_EQ(heard, "Pad");
}

TEST_F(MidiHubTest, ListenersMayAddAndRemoveListenersWhileCalled) {
  int learn, after, late;
  std::vector<std::string> calls;
  hub.ajouter_ecouteur({&learn, 0}, [&](auto, const std::string&) {
    calls.push_back("learn");
    hub.retirer_ecouteur({&learn, 0});  // a learn removes itself once it has its message
    hub.ajouter_ecouteur({&late, 0}, [&](auto, const std::string&) {
      calls.push_back("late");
      return false;
    });
    return false;
  });
  hub.ajouter_ecouteur({&after, 0}, [&](auto, const std::string&) {
    calls.push_back("after");
    return false;
  });
  const std::uint8_t msg[] = {0xB0, 1, 2};
  hub.distribuer(msg, "Pad");
  // The message being handed out still reaches "after" although an earlier listener removed
  // itself, and "late" waits for the next message.
  EXPECT_EQ(calls, (std::vector<std::string>{"learn", "after"}));
  calls.clear();
  hub.distribuer(msg, "Pad");
  EXPECT_EQ(calls, (std::vector<std::string>{"after", "late"}));
}

TEST_F(MidiHubTest, ReadingAndDistributingAllocateNothingOnceOpen) {
  system.names = {"A", "B"};
  queue("A", 1200);
  queue("B", 1200);
  hub.ouvrir();
  int owner;
  long heard = 0;
  hub.ajouter_ecouteur({&owner, 0}, [&heard](std::span<const std::uint8_t> data, const std::string&) {
    heard += data.size();
    return false;
  });
  for (const HubMessage& m : hub.lire()) hub.distribuer(m.data(), m.dev());  // warms the buffers
  testing::AllocationCount count;
  // The first read took 512 messages from each port; these two take 512 and then the last 176, so
  // both counted rounds carry messages.
  for (int tick = 0; tick < 2; ++tick) {
    for (const HubMessage& m : hub.lire()) hub.distribuer(m.data(), m.dev());
  }
  // Stopped before the checks, so that whatever they allocate is not counted.
  count.stop();
  EXPECT_EQ(count.allocations(), 0);
  EXPECT_EQ(heard, 2400 * 3);
}

}  // namespace
}  // namespace tvx
