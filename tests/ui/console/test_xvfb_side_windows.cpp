// The output console opened from the real main window under a window manager (openbox,
// started and stopped here) on the test script's two-monitor X server: wherever the
// main window stands, the console and the bundle's progress open on its screen and
// leave the title bar and the transport (GO, Stop All) uncovered; beside the main
// window when the screen has room.
// Skipped on any other platform.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include "support/quiet_settings.h"
#include "support/scripted_prompts.h"
#include "support/screen_grab.h"
#include "support/screenshot.h"
#include "support/test_files.h"
#include "audio/console/console.h"
#include "midi/midi_input_hub.h"
#include "ui/console/mixer_console.h"
#include "session/show_session.h"
#include "session/show_file.h"
#include "ui/shell/bundle_command.h"
#include "ui/shell/main_toolbars.h"
#include "ui/shell/main_window.h"
#include "ui/shell/open_show.h"
#include "support/need_program.h"

namespace tvx::ui {
namespace {

using namespace std::chrono_literals;
using ::tvx::testing::exposed;

bool window_manager_runs() {
  return std::system("id=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ {print $5}'); "
                     "[ -n \"$id\" ] && xprop -id \"$id\" >/dev/null 2>&1") == 0;
}

class XvfbLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb") || QGuiApplication::screens().size() < 2)
      GTEST_SKIP() << "runs under the two-monitor X server that the test script starts";
    TVX_NEED_PROGRAM("openbox", "openbox");
    TVX_NEED_PROGRAM("xprop", "x11-utils");
    ASSERT_FALSE(window_manager_runs()) << "another window manager runs on this display";
    wm_ = ::fork();
    if (wm_ == 0) {
      ::execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ASSERT_GT(wm_, 0);
    bool managed = false;
    for (auto until = std::chrono::steady_clock::now() + 10s; !managed && std::chrono::steady_clock::now() < until;) {
      managed = window_manager_runs();
      if (!managed) std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(managed) << "openbox does not manage the display";
    console_state().reset_for_tests();
    quiet_window_settings();
    open_show = std::make_unique<OpenShow>(prompts, Settings::get());
    MainWindowServices services{open_show->prompts(), Settings::get()};
    services.assets = assets.path();
    open_show->session_services.assets = services.assets;
    services.panels.mixer_console = [this](ShowSession& session, QWidget* parent) {
      return make_mixer_console(session, parent, hub);
    };
    window = open_show->open(std::move(services));
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return exposed(window); }, 10000));
  }
  void TearDown() override {
    if (window) delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Settings::get().mixer_gains = {};
    console_state().reset_for_tests();
    if (wm_ > 0) {
      ::kill(wm_, SIGTERM);
      ::waitpid(wm_, nullptr, 0);
    }
  }

  // The main window at `where` and `size`, once the window manager has put it there.
  bool place_main(QPoint where, QSize size) {
    window->resize(size);
    window->move(where);
    return QTest::qWaitFor([&] { return window->frameGeometry() == QRect(where, size); }, 5000);
  }
  QWidget* console() const { return window->mixer_console() ? window->mixer_console()->widget() : nullptr; }

  pid_t wm_ = 0;
  tvx::test::ScriptedPrompts prompts;
  tvx::testing::TempFolder assets{"tvx-assets"};
  HubMidi hub;
  std::unique_ptr<OpenShow> open_show;
  QPointer<MainWindow> window;
};

TEST_F(XvfbLayout, SideWindowsNeverCoverTheTransport) {
  const QRect left = QGuiApplication::screens().at(0)->geometry();
  const QRect right = QGuiApplication::screens().at(1)->geometry();
  const QSize smallest = window->minimumSize();
  struct Case {
    const char* name;
    QPoint where;
    QSize size;
    // The screen has room beside the main window for the console, for the progress.
    bool console_beside;
    bool progress_beside;
  };
  const Case cases[] = {
      {"default size, left screen's corner", left.topLeft(), QSize(1280, 750), false, true},
      {"narrow, room on its right", left.topLeft(), smallest, true, true},
      {"narrow, room on its left", QPoint(left.right() + 1 - smallest.width(), 100), smallest, true, true},
      {"centred on the left screen", QPoint(400, 240), smallest, false, false},
      {"on the projector's screen", right.topLeft() + QPoint(60, 60), smallest, false, false},
  };
  // Where a side window ended up, as the window manager placed it.
  const auto expect_clear = [&](const QWidget* side, const char* what, bool beside) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return exposed(side); }, 10000)) << what;
    QTest::qWait(200);
    const QRect shown = side->frameGeometry();
    const QRect main = window->frameGeometry();
    const QScreen* screen = QGuiApplication::screenAt(main.center());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->geometry().contains(shown))
        << what << " at " << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height()
        << " leaves the main window's screen";
    const QToolBar* transport = window->toolbars()._transport_toolbar;
    const QRect bar(transport->mapToGlobal(QPoint(0, 0)), transport->size());
    const QRect top(main.topLeft(), QPoint(main.right(), bar.bottom()));
    EXPECT_FALSE(shown.intersects(top)) << what << " covers the title bar or the transport at " << shown.x() << ","
                                        << shown.y();
    EXPECT_EQ(!shown.intersects(main), beside) << what << " at " << shown.x() << "," << shown.y();
  };
  tvx::testing::TempFolder out("tvx-side-bundle");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(place_main(c.where, c.size)) << "openbox did not move the main window";
    window->toolbars()._console_btn->click();
    QPointer<QWidget> side = console();
    ASSERT_TRUE(side);
    expect_clear(side, "the console", c.console_beside);
    if (&c == &cases[0]) {
      tvx::testing::keep_screenshot("side_window_console.png", ::tvx::testing::settled(left));
    }
    window->toolbars()._console_btn->click();
    EXPECT_EQ(console(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The bundle's progress window, which leaves GO and Stop All at hand.
    BundleCommand& bundle = window->bundle();
    bundle.ask_names = [&c](const BundleCommand::Names& proposed) {
      BundleCommand::Names names = proposed;
      names.folder = QString::fromUtf8(c.name).replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char(','));
      return std::optional<BundleCommand::Names>(names);
    };
    prompts.paths = {QString::fromStdString(out.path().string())};
    window->session().file().make_bundle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bundle.progress_window() != nullptr; }, 5000));
    QPointer<QDialog> progress = bundle.progress_window();
    expect_clear(progress, "the bundle's progress", c.progress_beside);
    if (&c == &cases[0]) {
      tvx::testing::keep_screenshot("side_window_bundle.png", ::tvx::testing::settled(left));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bundle.running(); }, 10000));
    progress->close();
  }
}

}  // namespace
}  // namespace tvx::ui
