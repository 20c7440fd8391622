// The image engine on plain output windows: a picture up and down through every end
// (hold time, stop, replay, the operator's close, a failed set-up), one callback per
// play from either thread, the registry under threads, the live geometry and the
// preview-only rule; the pictures decoded on the engine's threads, at the size they
// show, prepared ahead of their GO, refused when they claim to be too large.
#include <gtest/gtest.h>

#include <filesystem>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/default_engines.h"
#include "contract/engine_notices.h"
#include "audio/backends/backend_offline.h"
#include "core/models/cue_media.h"
#include "core/models/cuelist.h"
#include "playback/dispatcher.h"
#include "playback/playback_engine.h"
#include "support/audio_media.h"
#include "support/log_capture.h"
#include "support/test_files.h"
#include "video/image_text/image_engine.h"
#include "video/image_text/picture_sizing.h"
#include "video/player/plain_output_window.h"
#include "support/need_program.h"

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

class FakeMonitor final : public PreviewMonitor {
 public:
  FakeMonitor(bool visible, std::optional<PreviewSource> source) : visible_(visible), source_(std::move(source)) {}
  bool is_visible() const override { return visible_; }
  std::optional<PreviewSource> current_source() const override { return source_; }
  // The video engine's side of the monitor, which the image engine never asks.
  void notify_player_started() override {}
  void notify_player_stopped() override {}
  bool shows_source() const override { return false; }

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
  // Whether the cue's picture is up: its player has a window (the decode has landed).
  bool shown(const std::string& id) {
    return wait_for([&] {
      auto p = engine.player(id);
      return p && p->window() != nullptr;
    });
  }
  // A GO on the GUI thread, once its picture is up.
  void play_shown(const std::shared_ptr<ImageCue>& c, FinishCallback on_finish) {
    play(c, std::move(on_finish));
    ASSERT_TRUE(shown(c->id));
  }
  // GO on a worker thread, as the playback engine plays.
  void play_from_worker(const std::shared_ptr<ImageCue>& c, FinishCallback on_finish) {
    std::thread([&] { play(c, on_finish); }).join();
  }

  QTemporaryDir dir;
  std::string path;
  Windows windows;
  std::shared_ptr<EngineNotices> notices = std::make_shared<EngineNotices>();
  ImageEngine engine{ImageEngine::Services{gui_call_in_main(), windows.opener(), {}, notices}};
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
  play_shown(cue, counting(finishes));
  ASSERT_TRUE(drain());
  EXPECT_EQ(cue->status.load(), CueStatus::PLAYING);
  EXPECT_EQ(finishes, 0);
  EXPECT_NE(log.text().find("[ImageEngine] durée de maintien"), std::string::npos) << log.text();
  engine.stop("i1");
  EXPECT_EQ(finishes, 1);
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
    play_shown(replayed, counting(first));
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
  play_shown(cue, counting(finishes));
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
    play_shown(cue, nullptr);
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
  play_shown(cue, nullptr);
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
    std::shared_ptr<PreviewMonitor> monitor;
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
    play_shown(cue, nullptr);
    ASSERT_FALSE(windows.made.empty());
    EXPECT_EQ(windows.made.back()->preview_only, c.preview_only);
    // Closing the monitor later does not move the picture shown.
    engine.set_preview_monitor(nullptr);
    EXPECT_EQ(engine.player("i1")->preview_only(), c.preview_only);
  }
  engine.stop_all();
}

// Every way a picture cannot be read: one end in "error", the file and the reason in
// the log and in one notice, and no window ever opened, prepared or not.
TEST_F(ImageEngineTest, AFailedImageEndsInErrorOnceWithANoticeAndNoWindow) {
  const std::string garbage = dir.filePath("affiche.png").toStdString();
  testing::write_file(garbage, "pas une image");
  const std::string missing = dir.filePath("absente.png").toStdString();
  // A 4 x 4 picture padded past its pixels' weight and their notes' (sparse: no disk).
  const std::string padded = dir.filePath("lourde.png").toStdString();
  QImage small(4, 4, QImage::Format_RGB32);
  small.fill(Qt::red);
  ASSERT_TRUE(small.save(QString::fromStdString(padded), "PNG"));
  std::filesystem::resize_file(padded, 36'000'000);
  struct Case {
    const char* what;
    std::string file;
    bool prepared;
    std::string reason;  // in the log
    std::string notice;
    FileCheck marked;  // what the cue table marks it with
  };
  const Case cases[] = {
      {"missing", missing, false, "(fichier introuvable)", "Image introuvable : absente.png", FileCheck::MISSING},
      {"missing, prepared", missing, true, "(fichier introuvable)", "Image introuvable : absente.png",
       FileCheck::MISSING},
      {"not a picture", garbage, false, "(format inconnu ou fichier endommagé)",
       "Image illisible (format inconnu ou fichier endommagé) : affiche.png", FileCheck::NOT_MEDIA},
      {"padded picture", padded, false, "(36 Mo, trop lourd pour les pixels qu'il annonce)",
       "Image refusée : lourde.png pèse 36 Mo, trop pour les pixels qu'il annonce", FileCheck::NOT_MEDIA},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    std::vector<std::string> told;
    Subscription hook = notices->subscribe([&](const std::string& text) { told.push_back(text); });
    std::atomic<int> finishes = 0;
    auto failing = image_cue(c.what);
    failing->file_path = c.file;
    failing->hold_time = 0.0004;
    if (c.prepared) {
      engine.prepare(failing, failing->snapshot());
      ASSERT_TRUE(wait_for([&] { return engine.prepared_landed(failing->id); }));
    }
    play(failing, counting(finishes));
    ASSERT_TRUE(wait_for([&] { return finishes == 1; }));
    EXPECT_EQ(failing->status.load(), CueStatus::ERROR);
    EXPECT_NE(log.text().find("[ImageEngine] _setup erreur: Impossible de charger l'image : " + c.file + " " +
                              c.reason),
              std::string::npos)
        << log.text();
    EXPECT_EQ(told, std::vector<std::string>{c.notice});
    EXPECT_EQ(current_file_check(*failing), c.marked);
    EXPECT_TRUE(windows.made.empty());
    EXPECT_TRUE(engine.player_ids().empty());
    ASSERT_TRUE(drain());
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(failing->status.load(), CueStatus::ERROR);
  }
}

// Prepared, the GO only shows the window the preparation made with its picture: it is
// up before play returns on the GUI thread. Unprepared, play returns at once and the
// picture comes when its decode, on another thread, lands.
TEST_F(ImageEngineTest, PreparedGoShowsThePictureAtOnceAndAnUnpreparedOneWhenDecoded) {
  auto prepared = image_cue("prepared");
  engine.prepare(prepared, prepared->snapshot());
  ASSERT_TRUE(wait_for([&] { return engine.prepared_landed("prepared"); }));
  ASSERT_EQ(windows.made.size(), 1u);
  EXPECT_FALSE(windows.made[0]->widget->isVisible());  // hidden until the GO
  play(prepared, nullptr);
  ASSERT_NE(engine.player("prepared"), nullptr);
  ASSERT_NE(engine.player("prepared")->window(), nullptr);
  EXPECT_TRUE(engine.player("prepared")->took_prepared());
  EXPECT_EQ(engine.player("prepared")->window(), windows.made[0]->window);
  EXPECT_TRUE(windows.made[0]->widget->isVisible());
  EXPECT_EQ(prepared->status.load(), CueStatus::PLAYING);
  EXPECT_EQ(engine.prepared_count(), 0u);

  auto cold = image_cue("cold");
  play(cold, nullptr);
  EXPECT_EQ(windows.made.size(), 1u);
  EXPECT_NE(cold->status.load(), CueStatus::PLAYING);
  // An edit made meanwhile is what the window goes up with.
  auto edited = std::static_pointer_cast<ImageCue>(std::const_pointer_cast<Cue>(cold->snapshot()));
  edited->opacity = 0.5;
  engine.update_geometry(edited);
  ASSERT_TRUE(shown("cold"));
  EXPECT_DOUBLE_EQ(engine.get_geometry_snapshot("cold").at("opacity"), 0.5);
  EXPECT_FALSE(engine.player("cold")->took_prepared());
  EXPECT_EQ(cold->status.load(), CueStatus::PLAYING);
  EXPECT_EQ(engine.player("cold")->window()->current_image().pixelColor(0, 0), QColor(Qt::red));
  engine.stop_all();
}

// What the GO finds is shown: a file written again, or a cue given another file, after
// its preparation.
TEST_F(ImageEngineTest, APreparedPictureChangedBeforeItsGoShowsTheNewOne) {
  const QString blue_file = dir.filePath("blue.png");
  for (const bool edit_the_cue : {false, true}) {
    SCOPED_TRACE(edit_the_cue ? "the cue names another file" : "the file was written again");
    auto c = image_cue(edit_the_cue ? "edited" : "rewritten");
    const QString file = dir.filePath(QString::fromStdString(c->id) + ".png");
    QImage red(8, 6, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(file));
    c->file_path = file.toStdString();
    engine.prepare(c, c->snapshot());
    ASSERT_TRUE(wait_for([&] { return engine.prepared_landed(c->id); }));
    QImage blue(10, 6, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    if (edit_the_cue) {
      ASSERT_TRUE(blue.save(blue_file));
      c->file_path = blue_file.toStdString();
    } else {
      ASSERT_TRUE(blue.save(file));
    }
    play(c, nullptr);
    ASSERT_TRUE(shown(c->id));
    const QImage up = engine.player(c->id)->window()->current_image();
    EXPECT_EQ(up.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_FALSE(engine.player(c->id)->took_prepared());
    engine.stop(c->id);
  }
}

// Enlarged while it shows, a picture decoded for its former size is decoded again for
// its new one, and shown in the same window.
TEST_F(ImageEngineTest, APictureEnlargedWhileShownIsDecodedAgain) {
  QImage large(4000, 3000, QImage::Format_RGB32);
  large.fill(Qt::green);
  const QString file = dir.filePath("large.png");
  ASSERT_TRUE(large.save(file));
  cue->file_path = file.toStdString();
  cue->fullscreen = false;
  cue->scale_x = cue->scale_y = 25.0;
  play_shown(cue, nullptr);
  const OutputWindowPtr win = engine.player("i1")->window();
  const QSize small = win->current_image().size();
  ASSERT_LT(small.width(), 4000);
  auto edited = std::static_pointer_cast<ImageCue>(std::const_pointer_cast<Cue>(cue->snapshot()));
  edited->scale_x = edited->scale_y = 100.0;
  engine.update_geometry(edited);
  ASSERT_TRUE(wait_for([&] { return win->current_image().width() > small.width(); }));
  EXPECT_EQ(win->current_image().size(), (small * 4).boundedTo(QSize(4000, 3000)));
  EXPECT_EQ(engine.player("i1")->window(), win);
  engine.stop("i1");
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

namespace tvx {
namespace {

// The process's resident memory, sampled every millisecond while it lives: how far it
// rose above what it was at the start.
class ResidentGrowth {
 public:
  ResidentGrowth() : base_(resident()), peak_(base_) {
    sampler_ = std::thread([this] {
      while (!stop_) {
        peak_ = std::max(peak_.load(), resident());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
  }
  ~ResidentGrowth() { megabytes(); }
  double megabytes() {
    if (sampler_.joinable()) {
      stop_ = true;
      sampler_.join();
    }
    return static_cast<double>(peak_.load() - std::min(base_, peak_.load())) / (1024.0 * 1024.0);
  }

 private:
  static std::size_t resident() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident_pages = 0;
    statm >> pages >> resident_pages;
    return resident_pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  }

  std::size_t base_;
  std::atomic<std::size_t> peak_;
  std::atomic<bool> stop_{false};
  std::thread sampler_;
};

// A PNG whose header claims width x height and whose data is a few bytes of nothing.
std::string claiming_png(std::uint32_t width, std::uint32_t height) {
  const auto crc32 = [](const std::string& bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (const unsigned char b : bytes) {
      c ^= b;
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
  };
  const auto be32 = [](std::uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  };
  const auto chunk = [&](const std::string& type, const std::string& data) {
    return be32(static_cast<std::uint32_t>(data.size())) + type + data + be32(crc32(type + data));
  };
  const std::string header = be32(width) + be32(height) + std::string{8, 2, 0, 0, 0};  // 8-bit RGB
  const QByteArray packed = qCompress(QByteArray(4096, '\0')).mid(4);  // a zlib stream
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
         chunk("IDAT", std::string(packed.constData(), static_cast<std::size_t>(packed.size()))) + chunk("IEND", "");
}

TEST(ImageCue, LargePhotoShowsAndABombIsRefused) {
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  QTemporaryDir dir;
  const std::string photo = dir.filePath("photo.jpg").toStdString();
  ASSERT_EQ(std::system(("ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=size=9000x4000 -frames:v 1 -q:v 3 \"" +
                         photo + "\"")
                            .c_str()),
            0);
  const std::string bomb = dir.filePath("bomb.png").toStdString();
  testing::write_file(bomb, claiming_png(100000, 100000));

  Windows windows;
  auto notices = std::make_shared<EngineNotices>();
  std::vector<std::string> told;
  Subscription hook = notices->subscribe([&](const std::string& text) { told.push_back(text); });
  ImageEngine engine{ImageEngine::Services{gui_call_in_main(), windows.opener(), {}, notices}};
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();

  // 36 megapixels, more than a full decode's 128 MB of Qt's default limit: shown, decoded
  // at the size of the screen it fills, never whole.
  auto large = std::make_shared<ImageCue>();
  large->id = "photo";
  large->file_path = photo;
  {
    ResidentGrowth growth;
    engine.play(large, large->snapshot(), {}, {});
    ASSERT_TRUE(wait_for([&] { return large->status.load() != CueStatus::IDLE; }));
    EXPECT_EQ(large->status.load(), CueStatus::PLAYING);
    ASSERT_EQ(windows.made.size(), 1u);
    EXPECT_EQ(windows.made[0]->window->current_image().size(), screen.boundedTo(QSize(9000, 4000)));
    EXPECT_LT(growth.megabytes(), 100.0) << "a full decode takes 137 MB";
  }
  engine.stop("photo");

  // Refused from its header: a message, and next to no memory for its 40 GB.
  LogCapture log;
  auto refused = std::make_shared<ImageCue>();
  refused->id = "bomb";
  refused->file_path = bomb;
  std::atomic<int> finishes = 0;
  {
    ResidentGrowth growth;
    engine.play(refused, refused->snapshot(), [&](const CuePtr&) { ++finishes; }, {});
    ASSERT_TRUE(wait_for([&] { return finishes == 1; }));
    EXPECT_LT(growth.megabytes(), 16.0);
  }
  EXPECT_EQ(refused->status.load(), CueStatus::ERROR);
  EXPECT_NE(log.text().find("Impossible de charger l'image : " + bomb +
                            " (100000 x 100000 pixels, au-delà de la limite de 250 mégapixels)"),
            std::string::npos)
      << log.text();
  EXPECT_EQ(told, std::vector<std::string>{"Image refusée : bomb.png annonce 100000 x 100000 pixels, au-delà de la "
                                           "limite de 250 mégapixels"});
  EXPECT_EQ(windows.made.size(), 1u);
}

// The size a picture is decoded to: what its window draws, in device pixels, never
// more than the file has.
TEST(ImageCue, DecodedAtTheSizeItsWindowDraws) {
  auto surface = [](int w, int h, const char* forme = "aucune") {
    auto s = std::make_shared<VideoSurface>();
    s->surf_w = w;
    s->surf_h = h;
    s->forme = forme;
    return s;
  };
  struct Case {
    const char* what;
    std::shared_ptr<VideoSurface> surface;
    std::function<void(ImageCue&)> edit;
    double dpr;
    QSize file;
    QSize decoded;
  };
  const QSize camera(6000, 4000);
  const Case cases[] = {
      {"fills its surface", surface(1920, 1080), {}, 1.0, camera, {1920, 1080}},
      {"no surface: the window", nullptr, {}, 1.0, camera, {1280, 720}},
      {"a surface over two screens", surface(3840, 1080), {}, 1.0, camera, {3840, 1080}},
      {"scaled above 100 %", surface(1920, 1080), [](ImageCue& c) { c.fullscreen = false; c.scale_x = c.scale_y = 150.0; },
       1.0, camera, {2880, 1620}},
      {"scaled down", surface(1920, 1080), [](ImageCue& c) { c.fullscreen = false; c.scale_x = 50.0; c.scale_y = 25.0; },
       1.0, camera, {960, 270}},
      {"tilted: its overscan and near edge", surface(1920, 1080), [](ImageCue& c) { c.rot_y = 30.0; }, 1.0, camera,
       {3527, 1984}},
      {"a screen of pixel ratio 2", surface(1920, 1080), {}, 2.0, camera, {3840, 2160}},
      {"never more than the file", surface(1920, 1080), {}, 2.0, QSize(1000, 4000), {1000, 2160}},
      {"equirectangular on a ball", surface(1080, 1080, "boule"), [](ImageCue& c) { c.sphere_format = "equirect"; },
       1.0, QSize(8000, 4000), {3393, 1697}},
      {"a flat picture on a ball", surface(1080, 1080, "boule"), {}, 1.0, camera, {1080, 1080}},
      {"never beyond a texture", surface(4096, 2160, "cylindre"), [](ImageCue& c) { c.sphere_format = "equirect"; },
       1.0, QSize(16000, 8000), {8192, 6434}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ImageCue cue;
    if (c.edit) c.edit(cue);
    const PictureFit fit = picture_fit(cue, c.surface.get(), QSize(1280, 720), c.dpr, false);
    EXPECT_EQ(decoded_size(c.file, fit), c.decoded);
  }
}

}  // namespace
}  // namespace tvx
