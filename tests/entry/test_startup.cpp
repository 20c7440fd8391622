// The start-up's handling of windows: what shows first, the one main-window slot, the
// way back to the start window, the update banner, and quitting from the start window.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "core/models/cue.h"
#include "i18n/i18n.h"
#include "core/project.h"
#include "core/settings.h"
#include "entry/assets.h"
#include "entry/startup.h"
#include "support/log_capture.h"
#include "support/playback_fixture.h"
#include "support/quiet_settings.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"
#include "ui/shell/main_window.h"
#include "ui/shell/welcome_dialog.h"
#include "usage/state_file.h"
#include "video/player/black_background.h"
#include "session/show_file.h"

namespace tvx::entry {
namespace {

using testing::TempFolder;

// A main window that records what it was asked to load.
class RecordingWindow final : public QWidget, public ui::ProjectWindow {
 public:
  RecordingWindow() { setAttribute(Qt::WA_DeleteOnClose); }
  QWidget* window_widget() override { return this; }
  void _load_project(const QString& path) override { loaded.push_back(path); }
  void _shutdown_cleanup() override {}
  bool confirm_close() override {
    ++close_questions;
    return close_answer;
  }
  std::vector<QString> loaded;
  int close_questions = 0;
  bool close_answer = true;
};

// A start window with its controller, and every main window the controller made.
struct Scene {
  Scene() {
    Settings::get().recent_projects.clear();
    shell = std::make_unique<ui::WelcomeDialog>(std::vector<std::string>{}, prompts);
    startup = std::make_unique<Startup>(*shell, [this] {
      windows.push_back(new RecordingWindow);
      return windows.back();
    });
  }
  ~Scene() {
    startup.reset();
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top != shell.get() && dynamic_cast<RecordingWindow*>(top)) delete top;
    }
  }
  RecordingWindow* held() { return static_cast<RecordingWindow*>(startup->window()); }

  test::ScriptedPrompts prompts;
  std::unique_ptr<ui::WelcomeDialog> shell;
  std::unique_ptr<Startup> startup;
  std::vector<RecordingWindow*> windows;
};

class StartupTest : public ::testing::Test {
 protected:
  RecordingWindow* held() { return scene_.held(); }

  TempFolder folder_{"tvx-startup"};
  Scene scene_;
  test::ScriptedPrompts& prompts_ = scene_.prompts;
  std::unique_ptr<ui::WelcomeDialog>& shell_ = scene_.shell;
  std::unique_ptr<Startup>& startup_ = scene_.startup;
  std::vector<RecordingWindow*>& windows_ = scene_.windows;
};

TEST_F(StartupTest, TheFirstWindowFollowsTheCommandLineThenTheCollaborationRole) {
  testing::write_file(folder_ / "show.tvx", "{}");
  const QString show = QString::fromStdString((folder_ / "show.tvx").string());
  const QString folder = QString::fromStdString(folder_.path().string());
  struct Case {
    QStringList arguments;
    QString cowork;
    bool main_window;
    QString loaded;  // empty: nothing loaded
  };
  const std::vector<Case> cases = {
      {{"torvaline"}, "", false, {}},
      {{"torvaline", show}, "", true, show},
      {{"torvaline", show}, "host", true, show},  // the file wins, no second project
      {{"torvaline"}, " Client ", true, {}},
      {{"torvaline"}, "host", true, {}},
      {{"torvaline"}, "server", false, {}},
      {{"torvaline", folder}, "", false, {}},  // a folder is no show file
      {{"torvaline", show + ".missing"}, "client", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString() + " / TVX_COWORK=" + c.cowork.toStdString());
    Scene scene;
    scene.startup->open_first_window(c.arguments, c.cowork);
    EXPECT_EQ(scene.windows.size(), c.main_window ? 1u : 0u);
    EXPECT_EQ(scene.shell->isVisible(), !c.main_window);
    if (c.main_window) {
      EXPECT_TRUE(scene.held()->isVisible());
      EXPECT_EQ(scene.held()->loaded, c.loaded.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.loaded});
    }
  }
}

TEST_F(StartupTest, AVisibleMainWindowIsReusedAndANewOneTakesTheSlotOnlyOnceItIsGone) {
  startup_->_open_project("new", "");
  ASSERT_EQ(windows_.size(), 1u);
  startup_->_open_project("new", "");
  startup_->_open_project("recent", "/shows/b.tvx");
  startup_->_open_project("open", "");
  EXPECT_EQ(windows_.size(), 1u);
  EXPECT_EQ(held()->loaded, std::vector<QString>{"/shows/b.tvx"});

  // A hidden window (closing, not yet destroyed) gives way to a new one; its later
  // destruction leaves the new one in the slot and the start window hidden.
  RecordingWindow* first = windows_[0];
  first->hide();
  startup_->_open_project("open", "/shows/c.tvx");
  ASSERT_EQ(windows_.size(), 2u);
  delete first;
  EXPECT_EQ(startup_->window(), windows_[1]);
  EXPECT_FALSE(shell_->isVisible());

  // Closing the held window brings the start window back with the settings' list.
  testing::write_file(folder_ / "c.tvx", "{}");
  Settings::get().recent_projects = {(folder_ / "c.tvx").string()};
  windows_[1]->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(startup_->window(), nullptr);
  EXPECT_TRUE(shell_->isVisible());
  EXPECT_NE(shell_->findChild<QWidget*>("wb_recent_item"), nullptr);
}

TEST_F(StartupTest, AnUpdateLeadsToThePublicPageWhateverTheManifestSays) {
  QUrl opened;
  shell_->set_url_opener([&](const QUrl& url) { opened = url; });
  startup_->_on_update_available("2.0.0", "https://elsewhere.example/setup.exe");
  auto* banner = shell_->findChild<QPushButton*>("wb_update_btn");
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->text().contains("v2.0.0"));
  banner->click();
  EXPECT_EQ(opened, QUrl(public_download_page_url()));
}

TEST_F(StartupTest, QuittingFromTheStartWindowEndsTheLoopWithZeroAndOnlyTheCloseBoxAsks) {
  shell_->show();
  auto* quit = shell_->findChild<QPushButton*>("wb_quit_btn");
  ASSERT_NE(quit, nullptr);

  // The close box asks; "Non" (and a closed box) keep the program running.
  prompts_.answers = {1, -1};
  shell_->close();
  shell_->close();
  EXPECT_EQ(prompts_.questions.size(), 2u);
  EXPECT_TRUE(shell_->isVisible());

  // "Oui" ends the event loop with 0, asking once, even with a main window open.
  startup_->_open_project("new", "");
  prompts_.answers = {0};
  QTimer::singleShot(0, shell_.get(), [this] { shell_->close(); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_EQ(prompts_.questions.size(), 3u);

  // The Quit button asks nothing of its own; an open show that the operator declines
  // to leave (its save question cancelled) keeps the program running.
  held()->close_answer = false;
  quit->click();
  EXPECT_EQ(held()->close_questions, 2);
  held()->close_answer = true;
  QTimer::singleShot(0, quit, &QPushButton::click);
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_EQ(prompts_.questions.size(), 3u);
  EXPECT_EQ(held()->close_questions, 3);
}

// The start window stays open behind the main window: a show chosen there, in its
// recent list or through its Open button, or named on a later command line, replaces
// an edited show only once the operator agreed, and the question says a show opens.
TEST(StartWindowRoute, AShowChosenInTheStartWindowAsksBeforeDroppingUnsavedEdits) {
  ui::quiet_window_settings();
  TempFolder folder{"tvx-startwin"};
  TempFolder assets{"tvx-assets"};
  Project a;
  a.cuelist().cues.push_back(create_cue(CueType::WAIT));
  a.cuelist().cues.back()->name = "InA";
  a.save(folder / "a.tvx");
  Project().save(folder / "b.tvx");
  const QString path_a = QString::fromStdString((folder / "a.tvx").string());
  const QString path_b = QString::fromStdString((folder / "b.tvx").string());
  Settings::get().recent_projects = {path_a.toStdString()};

  test::ScriptedPrompts prompts;
  testing::TestClock clock;
  ui::WelcomeDialog shell(Settings::get().recent_projects, prompts);
  Startup startup(shell, [&] {
    auto open_show = std::make_unique<ui::OpenShow>(prompts, Settings::get());
    ui::MainWindowServices services(open_show->prompts(), Settings::get());
    open_show->session_services.make_engines = [&clock] {
      EngineSet set;
      set.audio = std::make_shared<testing::FakeAudio>(clock);
      return set;
    };
    services.assets = assets.path();
    open_show->session_services.assets = services.assets;
    ui::MainWindow* window = open_show->open(std::move(services));
    return ui::MadeWindow(window, std::move(open_show));
  });
  shell.show();
  shell.findChildren<QPushButton*>("wb_action_btn").at(0)->click();  // a new show
  auto* window = dynamic_cast<ui::MainWindow*>(startup.window());
  ASSERT_NE(window, nullptr);
  window->_add_cue(CueType::WAIT);
  ASSERT_TRUE(window->session().file().has_unsaved_changes());

  const QString opening = i18n::tr(
      "Le projet contient des modifications non enregistrées. Les enregistrer avant d'ouvrir un autre projet ?");
  // The recent row of a.tvx, wherever the list now puts it.
  auto press_recent = [&shell, &path_a] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // rows of an earlier list
    ui::RecentItem* row = nullptr;
    for (auto* item : shell.findChildren<ui::RecentItem*>("wb_recent_item")) {
      if (item->toolTip() == path_a) row = item;
    }
    ASSERT_NE(row, nullptr);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), row->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(row, &press);
  };

  // The recent list: cancelled, the edited show stays.
  prompts.answers = {2};
  press_recent();
  ASSERT_EQ(prompts.questions.size(), 1u);
  EXPECT_EQ(prompts.questions[0].question.text, opening);
  EXPECT_TRUE(window->session().file().path().isEmpty());
  EXPECT_EQ(window->session().cuelist()->cues.size(), 1u);
  EXPECT_TRUE(window->session().file().has_unsaved_changes());

  // The Open button: the file chosen, then the question; dropped, the show opens.
  prompts.answers = {1};
  prompts.paths = {path_b};
  shell.findChildren<QPushButton*>("wb_action_btn").at(1)->click();
  ASSERT_EQ(prompts.questions.size(), 2u);
  EXPECT_EQ(prompts.questions[1].question.text, opening);
  EXPECT_EQ(window->session().file().path(), path_b);
  EXPECT_EQ(startup.window(), window);  // the same main window

  // A show named on a command line while the window is open asks the same way.
  window->_add_cue(CueType::WAIT);
  prompts.answers = {2};
  startup.open_first_window({"torvaline", path_a}, "");
  ASSERT_EQ(prompts.questions.size(), 3u);
  EXPECT_EQ(window->session().file().path(), path_b);

  // The recent list again, dropped this time.
  prompts.answers = {1};
  press_recent();
  ASSERT_EQ(prompts.questions.size(), 4u);
  EXPECT_EQ(window->session().file().path(), path_a);
  EXPECT_EQ(window->session().cuelist()->cues.at(0)->name, "InA");

  delete window;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(StartupServices, AFailingServiceIsLoggedAndTheNextOneStillStarts) {
  LogCapture log;
  bool black_background_started = false;
  const auto usage_signal = Startup::start_services(
      {[]() -> std::unique_ptr<usage::UsageService> { throw std::runtime_error("no network"); },
       [&] { black_background_started = true; }});
  EXPECT_EQ(usage_signal, nullptr);
  EXPECT_TRUE(black_background_started);
  EXPECT_NE(log.text().find("[WARNING] [torvaline.usage] statistiques d'usage indisponibles : no network"),
            std::string::npos);
}

TEST(StartupServices, TheProgramStartsTheBlackBackground) {
  const BackgroundServices services = program_services();
  // A development build without the test hook starts no usage thread and writes nothing.
  ASSERT_TRUE(services.usage_signal);
  if (!usage::EST_COMPILE && !usage::has_test_hook()) {
    EXPECT_EQ(services.usage_signal(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(usage::fichier_etat()));
  }
  ASSERT_TRUE(services.black_background);
  services.black_background();
  // Started once: a later start returns that same background, already running.
  bool read_again = false;
  FondNoir& black = fond_noir::demarrer([&]() -> const SettingsValues& {
    read_again = true;
    return Settings::get();
  });
  EXPECT_TRUE(black.timer_active());
  EXPECT_FALSE(read_again);
  black.fermer_tout();
}

}  // namespace
}  // namespace tvx::entry
