// The image engine on plain output windows: a picture up and down through every end
// (hold time, stop, replay, the operator's close, a failed set-up), one callback per
// play from either thread, the registry under threads, the live geometry and the
// preview-only rule.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/default_engines.h"
#include "audio/backend_offline.h"
#include "core/models/cue_media.h"
#include "core/models/cuelist.h"
#include "playback/dispatcher.h"
#include "playback/playback_engine.h"
#include "support/log_capture.h"
#include "video/image_text/image_engine.h"
#include "video/player/plain_output_window.h"

namespace tvx {
namespace {

// The program's dispatcher: its hand-over is a mutex the thread checker sees.
CallInMain gui_call_in_main() {
  Dispatcher& dispatcher = Dispatcher::instance();
  return [&dispatcher](std::function<void()> fn) { dispatcher.call_in_main(std::move(fn)); };
}

template <class Pred>
bool wait_for(Pred done) {
  return QTest::qWaitFor(done, 10000);
}

// Everything queued to the GUI thread before this call has run.
bool drain() {
  auto reached = std::make_shared<std::atomic<bool>>(false);
  QMetaObject::invokeMethod(QCoreApplication::instance(), [reached] { *reached = true; }, Qt::QueuedConnection);
  return wait_for([&] { return reached->load(); });
}

// Plain windows, each remembered as the factory made it.
struct Windows {
  struct Made {
    OutputWindowPtr window;
    QPointer<QWidget> widget;
    bool preview_only = false;
  };
  std::vector<std::shared_ptr<Made>> made;

  OpenCueWindow opener() {
    return [this](const Cue&, bool preview_only, std::function<void()> on_close) {
      OutputWindowArgs args;
      args.preview_only = preview_only;
      args.on_close = std::move(on_close);
      auto m = std::make_shared<Made>();
      m->window = make_window_ptr<PlainOutputWindow>(args);
      m->widget = m->window->widget();
      m->preview_only = preview_only;
      made.push_back(m);
      return m->window;
    };
  }
  // Whether the i-th window has been hidden, closed and deleted (the test drops its own hold).
  bool gone(std::size_t i) {
    made.at(i)->window.reset();
    return wait_for([&] { return made.at(i)->widget.isNull(); });
  }
};

class FakeMonitor final : public PreviewMonitorView {
 public:
  FakeMonitor(bool visible, std::optional<PreviewSource> source) : visible_(visible), source_(std::move(source)) {}
  bool is_visible() const override { return visible_; }
  std::optional<PreviewSource> current_source() const override { return source_; }

 private:
  bool visible_;
  std::optional<PreviewSource> source_;
};

class ImageEngineTest : public ::testing::Test {
 protected:
  ImageEngineTest() {
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    path = dir.filePath("still.png").toStdString();
    picture.save(QString::fromStdString(path));
    cue = image_cue("i1");
  }

  std::shared_ptr<ImageCue> image_cue(const std::string& id, double hold = 0.0) {
    auto c = std::make_shared<ImageCue>();
    c->id = id;
    c->file_path = path;
    c->hold_time = hold;
    return c;
  }
  FinishCallback counting(std::atomic<int>& count) {
    return [&count](const CuePtr&) { ++count; };
  }
  void play(const std::shared_ptr<ImageCue>& c, FinishCallback on_finish) {
    engine.play(c, c->snapshot(), std::move(on_finish), {});
  }
  // GO on a worker thread, as the playback engine plays.
  void play_from_worker(const std::shared_ptr<ImageCue>& c, FinishCallback on_finish) {
    std::thread([&] { play(c, on_finish); }).join();
  }

  QTemporaryDir dir;
  std::string path;
  Windows windows;
  ImageEngine engine{ImageEngine::Services{gui_call_in_main(), windows.opener()}};
  std::shared_ptr<ImageCue> cue;
};

TEST_F(ImageEngineTest, ShowsThePictureUntilItsHoldTimeEnds) {
  std::atomic<int> finishes = 0;
  bool on_gui_with_status = false;
  // 0.0004 s is a 0 ms timer: the cue ends on a later pass of the event loop.
  cue->hold_time = 0.0004;
  play_from_worker(cue, [&](const CuePtr& c) {
    on_gui_with_status = QThread::currentThread() == QCoreApplication::instance()->thread() &&
                         c->status == CueStatus::DONE;
    ++finishes;
  });
  ASSERT_TRUE(wait_for([&] { return !windows.made.empty(); }));
  ASSERT_EQ(windows.made.size(), 1u);
  EXPECT_EQ(cue->status.load(), CueStatus::PLAYING);
  EXPECT_EQ(windows.made[0]->window->current_image().size(), QSize(8, 6));
  EXPECT_EQ(finishes, 0);

  ASSERT_TRUE(wait_for([&] { return finishes == 1; }));
  EXPECT_TRUE(on_gui_with_status);
  EXPECT_EQ(cue->status.load(), CueStatus::DONE);
  EXPECT_TRUE(engine.player_ids().empty());
  EXPECT_TRUE(engine.get_geometry_snapshot("i1").empty());
  EXPECT_TRUE(windows.gone(0));
  ASSERT_TRUE(drain());
  EXPECT_EQ(finishes, 1);
}

TEST(ImageHoldTime, IntervalIsTruncatedAndClampedNeverWrapped) {
  constexpr int largest = std::numeric_limits<int>::max();
  struct Case {
    double seconds;
    std::optional<int> ms;
    bool clamped;
  };
  const Case cases[] = {
      {2.5, 2500, false},       {0.0004, 0, false},       {0.0, std::nullopt, false},
      {-3.0, std::nullopt, false}, {std::numeric_limits<double>::quiet_NaN(), std::nullopt, false},
      // Beyond a timer's range (about 24.8 days): the largest interval, not a wrapped one.
      {1e7, largest, true},     {std::numeric_limits<double>::infinity(), largest, true},
      {2147483.647, 2147483647, true},  {2147483.646, 2147483646, false},
  };
  for (const Case& c : cases) {
    bool clamped = !c.clamped;
    EXPECT_EQ(hold_interval_ms(c.seconds, &clamped), c.ms) << c.seconds;
    EXPECT_EQ(clamped, c.clamped) << c.seconds;
  }
}

TEST_F(ImageEngineTest, HoldTimeBeyondATimerIsClampedAndLoggedAndTheCueStaysUp) {
  LogCapture log;
  std::atomic<int> finishes = 0;
  cue->hold_time = 1e9;  // as a show file may hold it
  play(cue, counting(finishes));
  ASSERT_TRUE(drain());
  EXPECT_EQ(cue->status.load(), CueStatus::PLAYING);
  EXPECT_EQ(finishes, 0);
  EXPECT_NE(log.text().find("[ImageEngine] durée de maintien"), std::string::npos) << log.text();
  engine.stop("i1");
  EXPECT_EQ(finishes, 1);
}

TEST_F(ImageEngineTest, UnreadableFileFailsOnceAndClosesTheWindowItOpened) {
  LogCapture log;
  std::atomic<int> finishes = 0;
  cue->file_path = dir.filePath("missing.png").toStdString();
  cue->hold_time = 0.0004;
  play(cue, counting(finishes));
  EXPECT_EQ(cue->status.load(), CueStatus::ERROR);
  EXPECT_EQ(finishes, 1);
  EXPECT_TRUE(engine.player_ids().empty());
  EXPECT_NE(log.text().find("[ImageEngine] _setup erreur: Impossible de charger l'image : " + cue->file_path),
            std::string::npos)
      << log.text();
  // The window made before the failure does not stay on stage.
  ASSERT_EQ(windows.made.size(), 1u);
  EXPECT_TRUE(windows.gone(0));
  ASSERT_TRUE(drain());
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(cue->status.load(), CueStatus::ERROR);
}

TEST_F(ImageEngineTest, StopBeforeTheSetUpRunsOpensNothing) {
  std::atomic<int> finishes = 0;
  play_from_worker(cue, counting(finishes));  // its set-up is queued
  engine.stop("i1");                           // on the GUI thread: ends at once
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(cue->status.load(), CueStatus::DONE);
  ASSERT_TRUE(drain());  // the queued set-up has run
  EXPECT_TRUE(windows.made.empty());
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(cue->status.load(), CueStatus::DONE);
}

TEST_F(ImageEngineTest, ReplayReleasesTheFirstPlayAndKeepsTheNewPlayer) {
  struct Case {
    bool from_worker;
    bool replaced_line;  // the old player's end found the new one registered
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.from_worker ? "worker" : "GUI thread");
    LogCapture log;
    auto replayed = image_cue(c.from_worker ? "w" : "g");
    std::atomic<int> first = 0;
    std::atomic<int> second = 0;
    const std::size_t before = windows.made.size();
    play(replayed, counting(first));
    if (c.from_worker) {
      play_from_worker(replayed, counting(second));
    } else {
      play(replayed, counting(second));
    }
    ASSERT_TRUE(wait_for([&] { return first == 1 && windows.made.size() == before + 2; }));
    EXPECT_EQ(second, 0);
    EXPECT_EQ(replayed->status.load(), CueStatus::PLAYING);
    EXPECT_EQ(engine.player(replayed->id)->window(), windows.made[before + 1]->window);
    EXPECT_TRUE(windows.made[before]->window->current_image().isNull());  // blanked at once
    EXPECT_EQ(log.text().find("fin d'un lecteur remplacé pour la cue " + replayed->id) != std::string::npos,
              c.replaced_line)
        << log.text();
    engine.stop(replayed->id);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 1);
  }
  EXPECT_TRUE(engine.player_ids().empty());
}

TEST_F(ImageEngineTest, OperatorCloseEndsOnceAndTheWindowStillGoes) {
  std::atomic<int> finishes = 0;
  play(cue, counting(finishes));
  ASSERT_EQ(windows.made.size(), 1u);
  windows.made[0]->widget->close();
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(cue->status.load(), CueStatus::DONE);
  EXPECT_TRUE(engine.player_ids().empty());
  EXPECT_TRUE(windows.gone(0));
  engine.stop("i1");
  EXPECT_EQ(finishes, 1);
}

TEST_F(ImageEngineTest, StopAllOnTheGuiThreadEndsEachPlayerOnce) {
  std::atomic<int> finishes = 0;
  for (const char* id : {"a", "b", "c"}) play(image_cue(id), counting(finishes));
  play(image_cue("b"), nullptr);  // a replay without callback: its end is silent
  EXPECT_EQ(finishes, 1);
  // In the order added: the replay's entry is a new one.
  EXPECT_EQ(engine.player_ids(), (std::vector<std::string>{"a", "c", "b"}));
  engine.stop_all();
  EXPECT_EQ(finishes, 3);
  EXPECT_TRUE(engine.player_ids().empty());
  engine.stop_all();
  engine.stop("never");
  EXPECT_EQ(finishes, 3);
}

// Plays and stops from several workers at once: every play is answered exactly once
// and the registry ends empty.
TEST_F(ImageEngineTest, RegistryHoldsUnderConcurrentPlaysAndStops) {
  constexpr int workers = 4;
  constexpr int rounds = 25;
  std::atomic<int> finishes = 0;
  std::atomic<int> done_workers = 0;
  std::vector<std::shared_ptr<ImageCue>> cues;
  for (int i = 0; i < workers; ++i) cues.push_back(image_cue("c" + std::to_string(i % 2)));
  std::vector<std::thread> threads;
  for (int i = 0; i < workers; ++i) {
    threads.emplace_back([&, i] {
      for (int r = 0; r < rounds; ++r) {
        play(cues[i], counting(finishes));
        (void)engine.player_ids();
        engine.stop(cues[i]->id);
      }
      ++done_workers;
    });
  }
  ASSERT_TRUE(wait_for([&] { return done_workers == workers; }));
  for (auto& t : threads) t.join();
  engine.stop_all();
  ASSERT_TRUE(wait_for([&] { return finishes == workers * rounds; }));
  EXPECT_TRUE(engine.player_ids().empty());
  ASSERT_TRUE(drain());
  EXPECT_EQ(finishes, workers * rounds);
}

TEST_F(ImageEngineTest, LiveGeometryChangesOnlyWhatIsGiven) {
  struct Case {
    const char* what;
    LiveGeometry values;
    double opacity;
    double rot_x;
    double rot_y;
    bool fullscreen;
  };
  const Case cases[] = {
      {"rot_y alone is ignored", {.rot_y = 30.0}, 1.0, 0.0, 0.0, true},
      {"rot_x carries rot_y", {.rot_x = 10.0, .rot_y = 30.0}, 1.0, 10.0, 30.0, true},
      {"opacity above 1", {.opacity = 1.5}, 1.0, 0.0, 0.0, true},
      {"opacity below 0", {.opacity = -0.2}, 0.0, 0.0, 0.0, true},
      {"scale_x leaves full screen", {.scale_x = 50.0}, 1.0, 0.0, 0.0, false},
      {"pos_x leaves full screen", {.pos_x = 5}, 1.0, 0.0, 0.0, false},
      {"scale_y alone keeps it", {.scale_y = 50.0}, 1.0, 0.0, 0.0, true},
      {"scale_x with full screen on", {.scale_x = 50.0, .fullscreen = true}, 1.0, 0.0, 0.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    play(cue, nullptr);
    engine.update_geometry_live("i1", c.values);
    const auto snap = engine.get_geometry_snapshot("i1");
    ASSERT_EQ(snap.size(), 8u);
    EXPECT_DOUBLE_EQ(snap.at("opacity"), c.opacity);
    EXPECT_DOUBLE_EQ(snap.at("rot_x"), c.rot_x);
    EXPECT_DOUBLE_EQ(snap.at("rot_y"), c.rot_y);
    EXPECT_EQ(engine.player("i1")->window()->_cue_fullscreen, c.fullscreen);
    EXPECT_EQ(cue->opacity, 1.0);  // the cue itself is untouched
  }
  engine.stop("i1");
  engine.update_geometry_live("i1", {.opacity = 0.5});
  EXPECT_TRUE(engine.get_geometry_snapshot("i1").empty());
}

TEST_F(ImageEngineTest, UpdateGeometryReappliesTheEditedCue) {
  play(cue, nullptr);
  auto edited = std::static_pointer_cast<ImageCue>(std::const_pointer_cast<Cue>(cue->snapshot()));
  edited->scale_x = 40.0;
  edited->pos_y = 12;
  engine.update_geometry(edited);
  const auto snap = engine.get_geometry_snapshot("i1");
  EXPECT_DOUBLE_EQ(snap.at("scale_x"), 40.0);
  EXPECT_DOUBLE_EQ(snap.at("pos_y"), 12.0);
  engine.stop("i1");
}

TEST_F(ImageEngineTest, PreviewOnlyWhenTheMonitorIsVisibleAndWatchesASource) {
  const PreviewSource surface{"surface", "s1"};
  struct Case {
    const char* what;
    std::shared_ptr<const PreviewMonitorView> monitor;
    bool preview_only;
  };
  const Case cases[] = {
      {"no monitor", nullptr, false},
      {"hidden", std::make_shared<FakeMonitor>(false, surface), false},
      {"no source", std::make_shared<FakeMonitor>(true, std::nullopt), false},
      {"watching", std::make_shared<FakeMonitor>(true, surface), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.set_preview_monitor(c.monitor);
    play(cue, nullptr);
    ASSERT_FALSE(windows.made.empty());
    EXPECT_EQ(windows.made.back()->preview_only, c.preview_only);
    // Closing the monitor later does not move the picture shown.
    engine.set_preview_monitor(nullptr);
    EXPECT_EQ(engine.player("i1")->preview_only(), c.preview_only);
  }
  engine.stop_all();
}

TEST_F(ImageEngineTest, NotAnImageCueEndsInError) {
  std::atomic<int> finishes = 0;
  auto text = std::make_shared<TextCue>();
  text->id = "t";
  engine.play(text, text->snapshot(), counting(finishes), {});
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(text->status.load(), CueStatus::ERROR);
  EXPECT_TRUE(windows.made.empty());
}

}  // namespace
}  // namespace tvx

namespace tvx {
namespace {

// GO through the playback engine with the program's engines: the picture goes up on
// a window of the program's factory, and Stop All takes it down.
TEST(ImageGo, GoShowsTheImageAndStopAllEndsIt) {
  QTemporaryDir dir;
  const QString file = dir.filePath("go.png");
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  ASSERT_TRUE(picture.save(file));
  auto list = std::make_shared<CueList>();
  auto cue = std::make_shared<ImageCue>();
  cue->file_path = file.toStdString();
  cue->surface_id = "unknown";  // no such surface: the first screen
  list->add_cue(cue);

  EngineSet engines = make_default_engines(std::make_shared<OfflineAudioBackend>());
  ASSERT_NE(engines.image, nullptr);
  PlaybackEngine playback(list, engines);
  playback.go();
  ASSERT_TRUE(wait_for([&] { return cue->status.load() == CueStatus::PLAYING; }));
  EXPECT_EQ(engines.image->player_ids(), std::vector<std::string>{cue->id});
  playback.stop_all();
  ASSERT_TRUE(wait_for([&] { return engines.image->player_ids().empty(); }));
  EXPECT_EQ(cue->status.load(), CueStatus::DONE);
  playback.shutdown();
  engines.audio->shutdown();
}

}  // namespace
}  // namespace tvx
