// The MIDI engine against fake local ports: what a cue writes and how it ends, the
// port cache (opened once, evicted and reopened on a refused write, closed by
// close_all while a send is in progress), and the errors of unsendable content.
#include <atomic>
#include <condition_variable>
#include <thread>

#include <gtest/gtest.h>

#include "midi/midi_engine.h"
#include "support/log_capture.h"

namespace tvx {
namespace {

// A port that records what it is given; it can refuse writes or hold one until released.
class FakeOutput : public MidiOutput {
 public:
  void send_message(std::span<const std::uint8_t> payload) override {
    // Counted before the mutex is taken. Behind it, callers would already be in line and an
    // overlap could never be seen.
    if (busy_.fetch_add(1) != 0) overlaps_++;
    struct Leave {
      std::atomic<int>& busy;
      // Runs on every way out, the throw below included, so a refused write does not leave the
      // port marked busy.
      ~Leave() { busy--; }
    } leave{busy_};
    std::unique_lock lock(mutex_);
    if (hold_) {
      holding_ = true;
      changed_.notify_all();
      // The mutex is given back during the wait, so release() can get in.
      changed_.wait(lock, [&] { return !hold_; });
    }
    if (refuse_ > 0) {
      // Each refusal uses up one count, and a refused payload is not recorded.
      --refuse_;
      throw MidiOutputError("écriture refusée");
    }
    written_.emplace_back(payload.begin(), payload.end());
  }
  void close_port() override {
    // Closing during a write counts as an overlap. No mutex is taken here, since waiting for the
    // write would hide the very thing being measured.
    if (busy_.load() != 0) overlaps_++;
    closed_++;
  }

  std::vector<MidiBytes> written() {
    std::lock_guard lock(mutex_);
    return written_;
  }
  void refuse(int n) {
    std::lock_guard lock(mutex_);
    refuse_ = n;
  }
  void hold() {
    std::lock_guard lock(mutex_);
    hold_ = true;
  }
  void wait_holding() {
    std::unique_lock lock(mutex_);
    // holding_ is not reset, so this waits for the first held write only.
    changed_.wait(lock, [&] { return holding_; });
  }
  void release() {
    std::lock_guard lock(mutex_);
    hold_ = false;
    changed_.notify_all();
  }

  std::atomic<int> overlaps_{0};
  std::atomic<int> closed_{0};

 private:
  std::atomic<int> busy_{0};
  std::mutex mutex_;
  std::condition_variable changed_;
  bool hold_ = false;
  bool holding_ = false;
  int refuse_ = 0;
  std::vector<MidiBytes> written_;
};

// Stands in for the system's MIDI ports. It counts the openings and keeps every port it made, so a
// test can look into a port after the engine has dropped it.
class FakeOutputs : public MidiOutputProvider {
 public:
  bool available() const override { return available_; }
  std::vector<std::string> ports() override { return listed_; }
  std::shared_ptr<MidiOutput> open(const std::string& name) override {
    // Counted before the name is checked, so failed attempts show as well.
    opens_++;
    if (std::find(listed_.begin(), listed_.end(), name) == listed_.end()) {
      throw MidiOutputError("port absent de la liste des sorties MIDI");
    }
    auto out = std::make_shared<FakeOutput>();
    // Runs before the port is handed out, the only moment to arm a refusal or a hold ahead of the
    // engine's first write.
    if (before_use_) before_use_(*out);
    std::lock_guard lock(mutex_);
    made_.push_back(out);
    return out;
  }
  std::size_t made_count() {
    std::lock_guard lock(mutex_);
    return made_.size();
  }
  std::shared_ptr<FakeOutput> made(std::size_t i) {
    std::lock_guard lock(mutex_);
    return made_.at(i);
  }

  bool available_ = true;
  std::vector<std::string> listed_{"Sortie A", "Sortie B"};
  std::atomic<int> opens_{0};
  std::function<void(FakeOutput&)> before_use_;

 private:
  std::mutex mutex_;
  std::vector<std::shared_ptr<FakeOutput>> made_;
};

// The message type is left at its default, which the expected 0x90 bytes show to be a note on.
MidiMessage note_on(int channel, int note, int velocity) {
  MidiMessage m;
  m.channel = channel;
  m.byte1 = note;
  m.byte2 = velocity;
  return m;
}

class MidiEngineTest : public ::testing::Test {
 protected:
  std::shared_ptr<MidiCue> cue(std::string port, std::vector<MidiMessage> messages) {
    auto c = std::make_shared<MidiCue>();
    c->port_name = std::move(port);
    c->messages = std::move(messages);
    // Neither outcome the tests look for, so DONE or ERROR afterwards was set by the engine.
    c->status = CueStatus::LOADING;
    return c;
  }
  CueStatus go(const std::shared_ptr<MidiCue>& c) {
    // The status is read as soon as send() returns, so the outcome must be settled by then.
    engine.send(c, c->snapshot());
    return c->status.load();
  }

  // Has to stay above the engine: members are initialised in this order, and the engine's
  // initialiser copies this pointer.
  std::shared_ptr<FakeOutputs> outputs = std::make_shared<FakeOutputs>();
  MidiEngine engine{[this] {
    MidiEngine::Options options;
    options.outputs = outputs;
    return options;
  }()};
};

TEST_F(MidiEngineTest, RawCueWritesEveryRecordInOrder) {
  MidiMessage sx;
  sx.msg_type = MidiMessageType::SYSEX;
  sx.sysex_data = "F07E7F0601F7";
  // Velocity 0 is sent as given, still a note on (0x9F) and not turned into a note off.
  auto c = cue("Sortie A", {note_on(1, 60, 100), sx, note_on(16, 61, 0)});
  EXPECT_EQ(go(c), CueStatus::DONE);
  EXPECT_EQ(outputs->made(0)->written(),
            (std::vector<MidiBytes>{{0x90, 0x3C, 0x64}, {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}, {0x9F, 0x3D, 0x00}}));
  // The same port again: reused, not reopened. An empty list ends "done".
  EXPECT_EQ(go(cue("Sortie A", {})), CueStatus::DONE);
  EXPECT_EQ(outputs->opens_.load(), 1);
}

TEST_F(MidiEngineTest, BankCueSendsItsCommandNeverItsRecords) {
  auto c = cue("Sortie A", {note_on(1, 1, 1), note_on(1, 2, 2)});
  c->midi_bank = "ah_sq";
  c->midi_action = "scene_recall";
  c->midi_params.set("scene", std::int64_t{129});
  // The blanks are dropped and the text read as 2, hence 0xB1 and 0xC1 below.
  c->midi_params.set("channel", std::string(" 2 "));
  EXPECT_EQ(go(c), CueStatus::DONE);
  EXPECT_EQ(outputs->made(0)->written(), (std::vector<MidiBytes>{{0xB1, 0x00, 0x01}, {0xC1, 0x00}}));

  // A bank without a command (or the reverse) sends the records.
  auto half = cue("Sortie B", {note_on(1, 1, 1)});
  half->midi_bank = "ah_sq";
  EXPECT_EQ(go(half), CueStatus::DONE);
  EXPECT_EQ(outputs->made(1)->written(), (std::vector<MidiBytes>{{0x90, 0x01, 0x01}}));

  // An unknown command: the port is open, nothing is written, the cue fails silently.
  LogCapture log;
  auto unknown = cue("Sortie B", {note_on(1, 1, 1)});
  unknown->midi_bank = "ah_dlive";
  unknown->midi_action = "mute_lr";
  EXPECT_EQ(go(unknown), CueStatus::ERROR);
  // The one message is from the cue before; the failed one added none and did not fall back to its
  // records.
  EXPECT_EQ(outputs->made(1)->written().size(), 1u);
  EXPECT_EQ(log.text().find("[MidiEngine]"), std::string::npos);
}

TEST_F(MidiEngineTest, UnsendableContentEndsInErrorAndSendsNothing) {
  LogCapture log;
  MidiMessage unframed;
  unframed.msg_type = MidiMessageType::SYSEX;
  unframed.sysex_data = "F0 7E 7F 06 01";
  // The first record is valid, yet it must not go out either: the whole list is encoded before
  // anything is written.
  EXPECT_EQ(go(cue("Sortie A", {note_on(1, 60, 100), unframed})), CueStatus::ERROR);
  MidiMessage too_big = unframed;
  too_big.sysex_data = "F0 1FF F7";
  EXPECT_EQ(go(cue("Sortie A", {too_big})), CueStatus::ERROR);
  auto nan = cue("Sortie A", {});
  nan->midi_bank = "ah_sq";
  nan->midi_action = "scene_recall";
  nan->midi_params.set("scene", std::string("nan"));
  EXPECT_EQ(go(nan), CueStatus::ERROR);

  // The port itself was opened, otherwise made(0) would throw.
  EXPECT_TRUE(outputs->made(0)->written().empty());
  const std::string text = log.text();
  EXPECT_NE(text.find("[MidiEngine] Error: SysEx sans F0"), std::string::npos) << text;
  EXPECT_NE(text.find("[MidiEngine] Error: SysEx : la valeur 1FF"), std::string::npos) << text;
  EXPECT_NE(text.find("[MidiEngine] Error: paramètre \"scene\""), std::string::npos) << text;
}

TEST_F(MidiEngineTest, UnlistedPortEndsInErrorNamingItAndIsTriedAgain) {
  LogCapture log;
  EXPECT_EQ(go(cue("Fantôme", {note_on(1, 60, 100)})), CueStatus::ERROR);
  EXPECT_EQ(go(cue("Fantôme", {note_on(1, 60, 100)})), CueStatus::ERROR);
  // A failed opening is not remembered, so the second cue asks again.
  EXPECT_EQ(outputs->opens_.load(), 2);
  EXPECT_NE(log.text().find("[MidiEngine] Cannot open port 'Fantôme': port absent"), std::string::npos) << log.text();

  // "Sortie A" is in the list, so only the missing MIDI support can make this cue fail.
  outputs->available_ = false;
  EXPECT_EQ(go(cue("Sortie A", {note_on(1, 60, 100)})), CueStatus::ERROR);
  EXPECT_NE(log.text().find("[MidiEngine] RtMidi non installe"), std::string::npos);
}

TEST_F(MidiEngineTest, RefusedWriteEvictsThePortAndRetriesOnceOnAFreshOne) {
  // The counter lives in the lambda, so only the first port made refuses, and only once.
  outputs->before_use_ = [n = 0](FakeOutput& out) mutable {
    if (n++ == 0) out.refuse(1);
  };
  EXPECT_EQ(go(cue("Sortie A", {note_on(1, 60, 100), note_on(1, 61, 100)})), CueStatus::DONE);
  EXPECT_EQ(outputs->opens_.load(), 2);
  EXPECT_EQ(outputs->made(0)->closed_.load(), 1);
  EXPECT_TRUE(outputs->made(0)->written().empty());
  // Both notes, once each and in order: the retry starts again at the refused message.
  EXPECT_EQ(outputs->made(1)->written(), (std::vector<MidiBytes>{{0x90, 60, 100}, {0x90, 61, 100}}));

  // Refused on the fresh port too: one retry only, then the cue fails with the reason.
  LogCapture log;
  // The cached port refuses, and the hook on the next line makes its replacement refuse too.
  outputs->made(1)->refuse(1);
  outputs->before_use_ = [](FakeOutput& out) { out.refuse(1); };
  EXPECT_EQ(go(cue("Sortie A", {note_on(1, 62, 100)})), CueStatus::ERROR);
  // Two openings from before plus one for the retry; a second retry would make four.
  EXPECT_EQ(outputs->opens_.load(), 3);
  EXPECT_NE(log.text().find("[MidiEngine] Error: écriture refusée"), std::string::npos);
}

TEST_F(MidiEngineTest, ConcurrentCuesOpenAPortOnceAndNeverOverlapOnIt) {
  std::vector<std::thread> workers;
  std::atomic<int> done{0};
  for (int t = 0; t < 8; ++t) {
    workers.emplace_back([&, t] {
      // Each thread sends its own note 50 times, so eight threads give the 400 writes checked
      // below.
      std::vector<MidiMessage> messages(50, note_on(1, t, 1));
      if (go(cue("Sortie B", messages)) == CueStatus::DONE) done++;
    });
  }
  for (auto& w : workers) w.join();
  EXPECT_EQ(done.load(), 8);
  EXPECT_EQ(outputs->opens_.load(), 1);
  EXPECT_EQ(outputs->made(0)->written().size(), 400u);
  // The port counts callers before its own lock, so zero means the engine itself kept the writes
  // apart.
  EXPECT_EQ(outputs->made(0)->overlaps_.load(), 0);
}

TEST_F(MidiEngineTest, CloseAllWaitsForTheSendInProgress) {
  outputs->before_use_ = [](FakeOutput& out) { out.hold(); };
  std::thread worker([&] { EXPECT_EQ(go(cue("Sortie A", {note_on(1, 60, 100)})), CueStatus::DONE); });
  std::shared_ptr<FakeOutput> out;
  while (outputs->made_count() == 0) std::this_thread::yield();
  out = outputs->made(0);
  // The write must have begun before the close starts; otherwise close_all() might find nothing to
  // wait for.
  out->wait_holding();
  std::weak_ptr<FakeOutput> alive = out;
  out.reset();

  std::atomic<bool> closed{false};
  std::thread closer([&] {
    engine.close_all();
    closed = true;
  });
  // Gives close_all() time to return too early. If its thread is slow to start the check still
  // passes, so the delay cannot cause a false failure.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(closed.load());  // the close waits for the write
  alive.lock()->release();
  worker.join();
  closer.join();
  EXPECT_TRUE(closed.load());
  ASSERT_FALSE(alive.expired());  // the fake provider keeps every port it made
  EXPECT_EQ(alive.lock()->closed_.load(), 1);
  // The close came after the write had left the port, not during it.
  EXPECT_EQ(alive.lock()->overlaps_.load(), 0);
  EXPECT_EQ(alive.lock()->written().size(), 1u);

  // Usable afterwards: the next cue opens the port again.
  outputs->before_use_ = nullptr;
  // With the hook still set, this port would hold its first write and nothing would release it.
  EXPECT_EQ(go(cue("Sortie A", {note_on(1, 60, 100)})), CueStatus::DONE);
  EXPECT_EQ(outputs->opens_.load(), 2);
}

TEST_F(MidiEngineTest, NotAMidiCueEndsInError) {
  LogCapture log;
  auto other = std::make_shared<OscCue>();
  engine.send(other, other->snapshot());
  EXPECT_EQ(other->status.load(), CueStatus::ERROR);
  EXPECT_NE(log.text().find("[MidiEngine] Error: la cue n'est pas une cue MIDI"), std::string::npos);
  // send_now() reports the refusal through its return value.
  EXPECT_FALSE(engine.send_now(other, other->snapshot()));
}

}  // namespace
}  // namespace tvx
