// The black background's windows on test screens: what a synchronisation opens and
// closes as the settings, the screens and the interface's place change, and which
// top-level windows count as the interface.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include "support/log_capture.h"
#include "ui/toolkit/output_window.h"
#include "video/player/black_background.h"
#include "video/player/plain_output_window.h"
#include "support/need_program.h"

namespace tvx {
namespace {

const QRect S0(0, 0, 1920, 1080);
const QRect S1(1920, 0, 1920, 1080);
const QRect S2(3840, 0, 1280, 720);

// Screens the test sets; a window is on the screen that holds its centre.
struct ScreenState {
  std::vector<QRect> rects;
  std::function<void()> changed;

  void change(std::vector<QRect> now) {
    rects = std::move(now);
    if (changed) changed();
  }
};

class TestScreens final : public ScreenWatch {
 public:
  explicit TestScreens(std::shared_ptr<ScreenState> state) : state_(std::move(state)) {}
  std::vector<QRect> geometries() const override { return state_->rects; }
  int index_of(const QWidget& window) const override {
    for (std::size_t i = 0; i < state_->rects.size(); ++i) {
      if (state_->rects[i].contains(window.geometry().center())) return static_cast<int>(i);
    }
    return -1;
  }
  Subscription follow(std::function<void()> changed) override {
    state_->changed = std::move(changed);
    return Subscription([state = state_] { state->changed = nullptr; });
  }

 private:
  std::shared_ptr<ScreenState> state_;
};

void flush_deletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Records the black windows' show and hide events in their order.
class BlackEvents final : public QObject {
 public:
  BlackEvents() { qApp->installEventFilter(this); }
  ~BlackEvents() override { qApp->removeEventFilter(this); }
  std::vector<std::string> seen;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (auto* w = dynamic_cast<FenetreFondNoir*>(watched)) {
      const QRect& r = w->rect_voulu();
      const std::string where = std::to_string(r.x()) + "," + std::to_string(r.y());
      if (event->type() == QEvent::Show) seen.push_back("show " + where);
      if (event->type() == QEvent::Hide) seen.push_back("hide " + where);
    }
    return false;
  }
};

class BlackBackground : public ::testing::Test {
 protected:
  BlackBackground() {
    // The defaults hold an output and a surface of their own.
    settings.video_outputs.clear();
    settings.video_surfaces.clear();
    output("o0", 0);
    output("o1", 1);
    output("o2", 2);
    state->rects = {S0, S1, S2};
    // The operator's window on screen 0.
    main_window.setWindowTitle("Torvaline");
    main_window.setGeometry(100, 100, 800, 600);
    main_window.show();
  }
  ~BlackBackground() override {
    black.reset();
    flush_deletions();
  }

  void output(const std::string& id, int screen) {
    auto o = std::make_shared<VideoOutput>();
    o->id = id;
    o->screen_index = screen;
    settings.video_outputs.push_back(o);
  }
  std::shared_ptr<VideoSurface> surface(const std::string& output_id, std::vector<std::string> extra = {}) {
    auto s = std::make_shared<VideoSurface>();
    s->output_id = output_id;
    s->multiscreen = !extra.empty();
    s->extra_output_ids = std::move(extra);
    settings.video_surfaces.push_back(s);
    return s;
  }
  void start() {
    black = std::make_unique<FondNoir>([this]() -> const Settings& { return read(); },
                                       std::make_unique<TestScreens>(state));
    black->demarrer();
  }
  const Settings& read() {
    ++reads;
    if (fail_reads) throw std::runtime_error("settings unreadable");
    return settings;
  }
  // The windows' keys and wanted rectangles, in order.
  std::vector<std::pair<std::string, QRect>> windows() const {
    std::vector<std::pair<std::string, QRect>> out;
    for (const auto& [cle, w] : black->fenetres()) out.emplace_back(cle.text(), w ? w->rect_voulu() : QRect());
    return out;
  }
  FenetreFondNoir* window(std::size_t at) const { return black->fenetres().at(at).second.data(); }

  Settings settings;
  std::shared_ptr<ScreenState> state = std::make_shared<ScreenState>();
  QWidget main_window;
  std::unique_ptr<FondNoir> black;
  int reads = 0;
  bool fail_reads = false;
};

using Windows = std::vector<std::pair<std::string, QRect>>;

TEST_F(BlackBackground, StartSynchronisesAtOnceWithABlackWindowThatTakesNoFocus) {
  surface("o1");
  surface("o1");  // a second surface on the same screen adds nothing
  surface("o0")->bg_black = false;
  start();
  ASSERT_EQ(windows(), (Windows{{"ecran 1", S1}}));
  EXPECT_TRUE(black->timer_active());
  FenetreFondNoir* w = window(0);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), "Torvaline Fond noir");
  EXPECT_FALSE(w->etalee());
  EXPECT_TRUE(w->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
  EXPECT_TRUE(w->testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_EQ(w->palette().color(QPalette::Window), QColor(Qt::black));
  EXPECT_TRUE(w->autoFillBackground());
  EXPECT_EQ(w->parent(), nullptr);
  // Not one of the operator's windows for the interface's own window counts.
  EXPECT_TRUE(ui::is_output_window(w));
}

TEST_F(BlackBackground, UnchangedSettingsAndScreensChangeNothing) {
  surface("o1");
  surface("o0", {"o2"});  // spans screens 0 and 2, but 0 is the interface's: dropped whole
  surface("o1", {"o2"});
  start();
  ASSERT_EQ(windows(), (Windows{{"ecran 1", S1}, {"ecrans 1,2", S1.united(S2)}}));
  const QPointer<FenetreFondNoir> first = window(0), second = window(1);
  EXPECT_TRUE(second->etalee());
  BlackEvents events;
  // The black windows themselves are not the interface: screens 1 and 2 stay black.
  for (int i = 0; i < 3; ++i) black->synchroniser();
  EXPECT_TRUE(events.seen.empty());
  EXPECT_EQ(window(0), first.data());
  EXPECT_EQ(window(1), second.data());
}

TEST_F(BlackBackground, TheOptionAddsAndRemovesItsWindow) {
  auto s = surface("o2");
  start();
  const QPointer<FenetreFondNoir> first = window(0);
  s->bg_black = false;
  black->synchroniser();
  EXPECT_TRUE(windows().empty());
  EXPECT_FALSE(first->isVisible());
  flush_deletions();
  EXPECT_TRUE(first.isNull());
  s->bg_black = true;
  black->synchroniser();
  EXPECT_EQ(windows(), (Windows{{"ecran 2", S2}}));
  EXPECT_TRUE(window(0)->isVisible());
}

TEST_F(BlackBackground, TheTimerPicksUpAChangeOnItsOwn) {
  auto s = surface("o1");
  start();
  s->bg_black = false;
  // Until the timer's synchronisation has run; the bound is no timing check.
  EXPECT_TRUE(QTest::qWaitFor([&] { return black->fenetres().empty(); }, 30000));
}

TEST_F(BlackBackground, MovedOutputClosesTheOldWindowBeforeOpeningTheNew) {
  surface("o1");
  start();
  BlackEvents events;
  settings.video_outputs[1]->screen_index = 2;
  black->synchroniser();
  EXPECT_EQ(windows(), (Windows{{"ecran 2", S2}}));
  EXPECT_EQ(events.seen, (std::vector<std::string>{"hide 1920,0", "show 3840,0"}));
}

TEST_F(BlackBackground, ScreenChangesSynchroniseAtOnce) {
  surface("o2");
  start();
  // Screen 2 unplugged: the output's index now lies beyond the last screen.
  state->change({S0, S1});
  EXPECT_EQ(windows(), (Windows{{"ecran 1", S1}}));
  // A new resolution on the blackened screen: a new window for the new rectangle.
  const QPointer<FenetreFondNoir> before = window(0);
  const QRect smaller(1920, 0, 1280, 1024);
  state->change({S0, smaller});
  EXPECT_EQ(windows(), (Windows{{"ecran 1", smaller}}));
  EXPECT_NE(window(0), before.data());
  // Plugged back: the black returns to screen 2.
  state->change({S0, S1, S2});
  EXPECT_EQ(windows(), (Windows{{"ecran 2", S2}}));
}

TEST_F(BlackBackground, TheInterfacesScreenIsNeverBlackened) {
  surface("o1");
  surface("o1", {"o2"});
  surface("o2");
  start();
  ASSERT_EQ(windows().size(), 3u);
  // The main window moved onto screen 1: its window and the union's close, screen 2's stays.
  main_window.move(S1.topLeft() + QPoint(50, 50));
  black->synchroniser();
  EXPECT_EQ(windows(), (Windows{{"ecran 2", S2}}));
  // No visible interface window: where it is cannot be told, so nothing is black.
  main_window.hide();
  black->synchroniser();
  EXPECT_TRUE(windows().empty());
  main_window.move(S0.topLeft() + QPoint(50, 50));
  main_window.show();
  black->synchroniser();
  EXPECT_EQ(windows(), (Windows{{"ecran 1", S1}, {"ecrans 1,2", S1.united(S2)}, {"ecran 2", S2}}));
}

TEST_F(BlackBackground, AFailedSynchronisationIsLoggedOnceAndKeepsWhatItHad) {
  surface("o1");
  start();
  LogCapture log;
  fail_reads = true;
  black->synchroniser();
  EXPECT_EQ(windows(), (Windows{{"ecran 1", S1}}));
  fail_reads = false;
  black->synchroniser();
  fail_reads = true;
  black->synchroniser();
  const std::string text = log.text();
  const std::string line = "[torvaline.fond_noir] fond noir permanent : synchronisation impossible : settings unreadable";
  ASSERT_NE(text.find(line), std::string::npos) << text;
  EXPECT_EQ(text.find(line), text.rfind(line)) << "logged twice: " << text;
  EXPECT_TRUE(black->timer_active());
}

TEST_F(BlackBackground, ClosingEverythingStopsTheTimer) {
  surface("o1");
  surface("o2");
  start();
  const QPointer<FenetreFondNoir> a = window(0), b = window(1);
  black->fermer_tout();
  EXPECT_FALSE(black->timer_active());
  EXPECT_TRUE(windows().empty());
  flush_deletions();
  EXPECT_TRUE(a.isNull());
  EXPECT_TRUE(b.isNull());
}

TEST(BlackBackgroundStart, OncePerProcess) {
  Settings first_settings, second_settings;
  int first_reads = 0, second_reads = 0;
  FondNoir& started = fond_noir::demarrer([&]() -> const Settings& {
    ++first_reads;
    return first_settings;
  });
  // The first synchronisation happens inside the start.
  EXPECT_GE(first_reads, 1);
  EXPECT_TRUE(started.timer_active());
  FondNoir& again = fond_noir::demarrer([&]() -> const Settings& {
    ++second_reads;
    return second_settings;
  });
  EXPECT_EQ(&again, &started);
  EXPECT_EQ(second_reads, 0);
  // The process's instance outlives this test: stopped, it reads these settings no more.
  started.fermer_tout();
  EXPECT_FALSE(started.timer_active());
}

TEST(BlackBackgroundInterface, OutputAndPreviewTitles) {
  const std::vector<std::pair<QString, bool>> cases{
      {"Torvaline Output", true},        {"Torvaline Output (GPU)", true}, {"Torvaline Output 2", true},
      {"Torvaline Preview", true},       {"Torvaline Preview 1", false},   {"torvaline output", false},
      {"Torvaline Fond noir", false},    {"", false},                      {" Torvaline Output", false},
  };
  QWidget w;
  for (const auto& [title, output] : cases) {
    SCOPED_TRACE(title.toStdString());
    w.setWindowTitle(title);
    EXPECT_EQ(_est_fenetre_de_sortie(w), output);
  }
}

TEST(BlackBackgroundInterface, WhichWindowsCountAsTheInterface) {
  auto state = std::make_shared<ScreenState>();
  state->rects = {S0, S1, S2};
  const TestScreens screens(state);
  const auto on = [](QWidget& w, const QRect& screen) {
    w.setGeometry(QRect(screen.topLeft() + QPoint(10, 10), QSize(200, 100)));
    w.show();
  };
  // None of these is a place where the operator works.
  FenetreFondNoir black(S0, false);
  on(black, S0);
  QWidget output;
  output.setWindowTitle("Torvaline Output (GPU)");
  on(output, S0);
  QWidget tool(nullptr, Qt::Tool);
  on(tool, S0);
  QWidget splash(nullptr, Qt::SplashScreen);
  on(splash, S0);
  QWidget tip(nullptr, Qt::ToolTip);
  on(tip, S0);
  QMenu menu;
  on(menu, S0);
  QWidget hidden_main;
  hidden_main.setGeometry(QRect(S2.topLeft(), QSize(200, 100)));
  EXPECT_EQ(ecrans_de_l_interface(screens), std::set<int>{});

  QDialog dialog;
  on(dialog, S1);
  EXPECT_EQ(ecrans_de_l_interface(screens), std::set<int>{1});
  // A frameless untitled window filling an output screen is still the interface.
  QWidget bare(nullptr, Qt::Window | Qt::FramelessWindowHint);
  bare.setGeometry(S2);
  bare.show();
  EXPECT_EQ(ecrans_de_l_interface(screens), (std::set<int>{1, 2}));
}


// ---- Under a real X server with two monitors (started by the test script) ----

// Pumps events until `done` or a generous bound; the bound is no timing check.
template <class Done>
bool wait_until(Done done) {
  return QTest::qWaitFor(done, 10000);
}

bool exposed(const QWidget& w) { return w.windowHandle() && w.windowHandle()->isExposed(); }

// The desktop as the X server shows it, every window over the rectangle included.
QImage desktop(const QRect& area) {
  return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

// The share of the image's pixels that are exactly `colour`, sampled on a grid.
double share_of(const QImage& image, const QColor& colour) {
  int hits = 0, total = 0;
  for (int y = 2; y < image.height(); y += 17) {
    for (int x = 2; x < image.width(); x += 17) {
      ++total;
      hits += image.pixelColor(x, y) == colour ? 1 : 0;
    }
  }
  return total ? double(hits) / total : 0.0;
}

// Whether the server comes to show at least `share` of the area in `colour`, waiting
// for the paint with a generous bound.
bool shows(const QRect& area, const QColor& colour, double share) {
  return wait_until([&] { return share_of(desktop(area), colour) > share; });
}

// Notes the first paint the widget receives.
class PaintWatch final : public QObject {
 public:
  explicit PaintWatch(QWidget& widget) { widget.installEventFilter(this); }
  bool painted = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    painted = painted || event->type() == QEvent::Paint;
    return false;
  }
};

void keep_screenshot(const char* artefacts, const char* name, const QImage& shot) {
  if (!artefacts) return;
  std::filesystem::create_directories(artefacts);
  const QString path = QString::fromUtf8(artefacts) + "/" + name;
  EXPECT_TRUE(shot.save(path, "PNG"));
  std::cout << "screenshot: " << path.toStdString() << '\n';
}

TEST(XvfbBlackBackground, TheOutputScreenStaysBlackBehindTheCueWindowAndFollowsTheScreens) {
  const char* artefacts = std::getenv("TVX_UI_ARTEFACTS_DIR");
  if (QGuiApplication::platformName() != QStringLiteral("xcb") || QGuiApplication::screens().size() < 2) {
    GTEST_SKIP() << "runs under the two-monitor X server that the test script starts";
  }
  const QRect left = QGuiApplication::screens().at(0)->geometry();
  const QRect right = QGuiApplication::screens().at(1)->geometry();
  const QString right_name = QGuiApplication::screens().at(1)->name();

  Settings settings;
  settings.video_outputs.clear();
  settings.video_surfaces.clear();
  auto output = std::make_shared<VideoOutput>();
  output->id = "projector";
  output->screen_index = 1;
  settings.video_outputs.push_back(output);
  auto surface = std::make_shared<VideoSurface>();
  surface->output_id = "projector";
  settings.video_surfaces.push_back(surface);

  // The operator's window on the first monitor, in a light grey the black cannot be.
  QWidget main_window;
  main_window.setWindowTitle("Torvaline");
  QPalette grey = main_window.palette();
  grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  main_window.setPalette(grey);
  main_window.setAutoFillBackground(true);
  main_window.setGeometry(QRect(left.topLeft() + QPoint(40, 40), QSize(600, 400)));
  main_window.show();
  ASSERT_TRUE(wait_until([&] { return exposed(main_window); }));

  // The bare desktop shows there first (the server draws its root pattern).
  ASSERT_LT(share_of(desktop(right), Qt::black), 0.9) << "the X server's root must not be black";

  FondNoir black([&]() -> const SettingsValues& { return settings; }, std::make_unique<QtScreenWatch>());
  black.demarrer();
  ASSERT_EQ(black.fenetres().size(), 1u);
  FenetreFondNoir* window = black.fenetres().front().second.data();
  EXPECT_EQ(black.fenetres().front().first, Cle::ecran(1));
  ASSERT_TRUE(wait_until([&] { return exposed(*window) && window->geometry() == right; }))
      << "black window at " << window->geometry().x() << "," << window->geometry().y();
  EXPECT_TRUE(shows(right, Qt::black, 0.99));
  EXPECT_TRUE(shows(main_window.geometry(), QColor(0xC0, 0xC0, 0xC0), 0.9));

  // A cue's window shown later covers the black, and the black is back once it closes.
  OutputWindowArgs on_projector;
  on_projector.screen_index = 1;
  PlainOutputWindow cue_window(on_projector);
  QImage red(64, 36, QImage::Format_RGB32);
  red.fill(QColor(0xE0, 0x20, 0x20));
  cue_window.set_static_image(red);
  ASSERT_TRUE(wait_until([&] { return exposed(cue_window); }));
  EXPECT_TRUE(shows(right, QColor(0xE0, 0x20, 0x20), 0.99));
  // A synchronisation meanwhile neither raises the black nor counts the cue window as
  // the interface.
  black.synchroniser();
  EXPECT_EQ(black.fenetres().size(), 1u);
  // A black window opened while the cue plays (the option unchecked and checked again)
  // goes under it.
  surface->bg_black = false;
  black.synchroniser();
  surface->bg_black = true;
  black.synchroniser();
  ASSERT_EQ(black.fenetres().size(), 1u);
  // Once the new black window has painted, what the server shows is final.
  PaintWatch reopened(*black.fenetres().front().second);
  ASSERT_TRUE(wait_until([&] { return reopened.painted; }));
  QCoreApplication::processEvents();
  EXPECT_TRUE(shows(right, QColor(0xE0, 0x20, 0x20), 0.99));
  keep_screenshot(artefacts, "black_background_cue_window.png", desktop(left.united(right)));
  cue_window.close();
  EXPECT_TRUE(shows(right, Qt::black, 0.99));
  keep_screenshot(artefacts, "black_background_two_screens.png", desktop(left.united(right)));

  // The projector's monitor unplugged: its output now resolves to the interface's
  // screen, which is never blackened; plugged back, the black returns at once.
  TVX_NEED_PROGRAM("xrandr", "x11-xserver-utils");
  const std::string name = right_name.toStdString();
  const std::string monitor = std::to_string(right.width()) + "/300x" + std::to_string(right.height()) + "/200+" +
                              std::to_string(right.x()) + "+" + std::to_string(right.y());
  // The monitor comes back whatever happens here: the other screen tests need it.
  struct PlugBack {
    std::string command;
    bool armed = true;
    ~PlugBack() {
      if (armed) (void)std::system(command.c_str());
    }
  } plug_back{"xrandr --setmonitor " + name + " " + monitor + " none"};
  ASSERT_EQ(std::system(("xrandr --delmonitor " + name).c_str()), 0);
  EXPECT_TRUE(wait_until([&] { return QGuiApplication::screens().size() == 1 && black.fenetres().empty(); }))
      << black.fenetres().size() << " windows";
  plug_back.armed = false;
  ASSERT_EQ(std::system(plug_back.command.c_str()), 0);
  EXPECT_TRUE(wait_until([&] { return QGuiApplication::screens().size() == 2 && black.fenetres().size() == 1; }));
  black.fermer_tout();
}

}  // namespace
}  // namespace tvx
