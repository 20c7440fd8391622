// The main window with its real collaboration controller: what a client may not do is
// off while it is one and back at the stop, the show's title comes back, and a bad
// port in the environment falls back to the default.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <fstream>

#include "core/settings.h"
#include "cowork/vocabulary.h"
#include "platform/secret_store_linux.h"
#include "session/undo_history.h"
#include "support/cowork_services.h"
#include "support/log_capture.h"
#include "support/net_peers.h"
#include "support/project_window_fixture.h"
#include "ui/cowork/cowork_controller.h"
#include "ui/shell/main_title_bar.h"
#include "ui/shell/main_toolbars.h"

namespace tvx::ui {
namespace {

class CoworkWindow : public ProjectWindowTest {
 protected:
  MainWindow& open_with_cowork() {
    configure = [this](MainWindowServices& services) {
      services.panels.settings_dialog = [](QWidget*, const SettingsDialogLinks&) -> QWidget* { return nullptr; };
      services.panels.cowork = [this](ShowSession& session, CoworkWindowInterface& window) {
        auto made = std::make_unique<CoworkController>(session, window, testing::quiet_cowork_services());
        controller = made.get();
        return made;
      };
    };
    return open();
  }
  CoworkController* controller = nullptr;
};

TEST_F(CoworkWindow, ClientRestrictionsLiftAtStopAndBadPortsFallBack) {
  MainWindow& w = open_with_cowork();
  ASSERT_NE(controller, nullptr);
  MainTitleBar& bar = w.title_bar();
  QPushButton* prefs = w.toolbars()._prefs_btn;
  ASSERT_NE(prefs, nullptr);
  const QString normal_style = prefs->styleSheet();

  // A host on a show opened from a file keeps its title, and gets it back at the stop.
  const std::filesystem::path show = dir.path() / "salle.tvx";
  {
    Project project;
    std::ofstream(show) << project.to_dict().dump();
  }
  w._load_project(q(show));
  const QString show_title = w.windowTitle();
  ASSERT_TRUE(show_title.contains(QStringLiteral("salle")));
  ASSERT_TRUE(controller->start_cowork_host(test::free_port(), QStringLiteral("Salle"), QStringLiteral("127.0.0.1")));
  EXPECT_EQ(w.windowTitle(), show_title);
  controller->stop_cowork();
  EXPECT_EQ(w.windowTitle(), show_title);

  // A client: nothing to save here, no local preferences, no undo.
  controller->start_cowork_client(QStringLiteral(" 127.0.0.1 "), test::free_port());
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Torvaline  [client de 127.0.0.1]"));
  for (QAction* action : {bar._act_save, bar._act_saveas, bar._act_bundle}) EXPECT_FALSE(action->isEnabled());
  EXPECT_FALSE(prefs->isEnabled());
  EXPECT_TRUE(prefs->styleSheet().contains(QStringLiteral("line-through")));
  EXPECT_FALSE(prefs->toolTip().isEmpty());
  EXPECT_TRUE(w.session().role().is_client());
  EXPECT_FALSE(w.session().undo().undo());
  EXPECT_EQ(w.statusBar()->currentMessage(), QStringLiteral("Coworking : annuler indisponible en mode client"));

  controller->stop_cowork();
  for (QAction* action : {bar._act_save, bar._act_saveas, bar._act_bundle}) EXPECT_TRUE(action->isEnabled());
  EXPECT_TRUE(prefs->isEnabled());
  EXPECT_EQ(prefs->styleSheet(), normal_style);
  EXPECT_TRUE(prefs->toolTip().isEmpty());
  EXPECT_FALSE(w.session().role().is_client());
  EXPECT_EQ(w.windowTitle(), show_title);
  EXPECT_EQ(w.statusBar()->currentMessage(), QStringLiteral("Session coworking fermée"));

  // TVX_COWORK_PORT: a whole number from 1 to 65535, else the default with a log line.
  struct Case {
    const char* value;
    int port;
  };
  for (const Case& c : {Case{"", COWORK_PORT}, Case{"abc", COWORK_PORT}, Case{"0", COWORK_PORT},
                        Case{"70000", COWORK_PORT}, Case{"53100", 53100}}) {
    SCOPED_TRACE(c.value);
    LogCapture log;
    EXPECT_EQ(CoworkController::port_from_environment(QString::fromLatin1(c.value), true), c.port);
    EXPECT_EQ(log.text().find("TVX_COWORK_PORT") != std::string::npos, c.port == COWORK_PORT);
  }
  EXPECT_EQ(CoworkController::port_from_environment(QString(), false), COWORK_PORT);
}

}  // namespace
}  // namespace tvx::ui
