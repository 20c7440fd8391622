// The timeline in the real main window, offscreen: its button is enabled, shows the
// view with the shown list laid out, and another shown list is laid out in its place.
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

#include "core/models/cue.h"
#include "core/settings.h"
#include "session/show_session.h"
#include "support/quiet_settings.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"
#include "ui/shell/main_toolbars.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_layout.h"
#include "ui/timeline/timeline_panel.h"

namespace tvx::ui {
namespace {

class TimelineInMainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    quiet_window_settings();
    MainWindowServices services{prompts, Settings::get()};
    services.assets = assets.path();
    services.panels.timeline = [](ShowSession& session) { return make_timeline_panel(session); };
    window = new MainWindow(std::move(services));
    window->show();
  }
  void TearDown() override {
    delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    quiet_window_settings();
  }
  TimelineWidget& view() const { return *dynamic_cast<TimelinePanel&>(*window->layout()._timeline).view; }

  test::ScriptedPrompts prompts;
  tvx::testing::TempFolder assets{"tvx-assets"};
  QPointer<MainWindow> window;
};

TEST_F(TimelineInMainWindow, ShowsTheShownListAndFollowsAListSwitch) {
  MainWindow& w = *window;
  QPushButton* button = w.toolbars()._timeline_btn;
  ASSERT_TRUE(button->isEnabled());
  EXPECT_FALSE(view().isVisible());

  w._add_cue(CueType::WAIT);
  w._add_cue(CueType::WAIT);
  button->click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(view().isVisible());
  EXPECT_TRUE(Settings::get().timeline_visible);
  EXPECT_EQ(view().cuelist, w.cuelist());
  ASSERT_EQ(view().timeline_layout()._blocks.size(), 2u);  // two manual GOs
  EXPECT_EQ(view().timeline_layout()._blocks[1].first_cue(), w.cuelist()->cues[1]);

  auto other = std::make_shared<CueList>();
  for (int i = 0; i < 3; ++i) other->add_cue(create_cue(CueType::WAIT));
  w.session().project().cuelists.set("b", other);
  w._switch_active_cuelist("b");
  QCoreApplication::processEvents();
  EXPECT_EQ(view().cuelist, other);
  ASSERT_EQ(view().timeline_layout()._blocks.size(), 3u);
  EXPECT_EQ(view().timeline_layout()._blocks[0].first_cue(), other->cues[0]);
}

}  // namespace
}  // namespace tvx::ui
