// The control pages inside the real main window: children added from files are one bus
// operation on the group and one undo step, which takes them away again; selecting a
// cue of any kind opens no window.
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/models/cue_control.h"
#include "core/models/enum_values.h"
#include "core/settings.h"
#include "session/show_records.h"
#include "session/show_session.h"
#include "session/undo_history.h"
#include "support/quiet_settings.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"
#include "support/window_shows.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector_control/control_pages.h"
#include "ui/inspector_control/group_page.h"
#include "ui/inspector_control/message_pages.h"
#include "ui/inspector_control/network_pages.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_layout.h"

namespace tvx::ui {
namespace {

TEST(GroupPageInMainWindow, AddedFilesAreOneOperationAndOneUndoStep) {
  quiet_window_settings();
  register_control_pages();
  test::ScriptedPrompts prompts;
  tvx::testing::TempFolder assets{"tvx-assets"};
  auto open_show = std::make_unique<OpenShow>(prompts, Settings::get());
  MainWindowServices services{open_show->prompts(), Settings::get()};
  services.assets = assets.path();
  open_show->session_services.assets = services.assets;
  services.panels.inspector = [&prompts](ShowSession& session) { return make_inspector_panel(session, prompts); };
  QPointer<MainWindow> window = open_show->open(std::move(services));
  MainWindow& w = *window;
  w._add_cue(CueType::GROUP);
  QCoreApplication::processEvents();
  UndoHistory& undo = w.session().undo();
  undo.commit_timer().stop();
  undo.commit();
  const std::size_t steps = undo.undo_stack().size();

  auto& panel = dynamic_cast<InspectorPanel&>(*w.layout()._inspector);
  const std::string id = w.session().cuelist()->cues.back()->id;
  panel.load_cue(id);
  prompts.path_lists.push_back({"/show/Intro.wav", "/show/scene.mov"});
  const auto revision = w.session().records().revision();
  auto* add = dynamic_cast<QPushButton*>(panel.page_widget(group_field::ADD));
  ASSERT_NE(add, nullptr);
  add->click();
  EXPECT_EQ(w.session().records().revision() - revision, 1u);
  EXPECT_EQ(w.session().records().log().back().at("type"), "update_cue");
  auto group = std::dynamic_pointer_cast<GroupCue>(w.session().cuelist()->get_by_id(id));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->children.size(), 2u);
  undo.commit_timer().stop();
  undo.commit();
  EXPECT_EQ(undo.undo_stack().size(), steps + 1);

  ASSERT_TRUE(undo.undo());
  group = std::dynamic_pointer_cast<GroupCue>(w.session().cuelist()->get_by_id(id));
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(group->children.empty());

  delete window.data();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(ControlPagesInMainWindow, NoCueKindOpensAWindowOfItsOwn) {
  quiet_window_settings();
  register_control_pages();
  register_message_pages();
  register_device_pages();
  test::ScriptedPrompts prompts;
  tvx::testing::TempFolder assets{"tvx-assets"};
  auto open_show = std::make_unique<OpenShow>(prompts, Settings::get());
  MainWindowServices services{open_show->prompts(), Settings::get()};
  services.assets = assets.path();
  open_show->session_services.assets = services.assets;
  services.panels.inspector = [&prompts](ShowSession& session) { return make_inspector_panel(session, prompts); };
  QPointer<MainWindow> window = open_show->open(std::move(services));
  MainWindow& w = *window;
  auto& panel = dynamic_cast<InspectorPanel&>(*w.layout()._inspector);
  for (const std::string_view value : EnumValues<CueType>::values) {
    SCOPED_TRACE(std::string(value));
    CuePtr cue = create_cue(from_value<CueType>(value));
    w.session().cuelist()->add_cue(cue);
    tvx::testing::WindowShows shows;
    panel.load_cue(cue->id);
    QCoreApplication::processEvents();
    EXPECT_TRUE(shows.shown.empty()) << shows.shown.front();
  }
  delete window.data();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace tvx::ui
