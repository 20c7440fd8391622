// The media pages inside the real main window: a drag of a fader is one bus operation
// per step and one step of the undo history; selecting a cue of any kind opens no window.
#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include "core/models/cue_media.h"
#include "core/models/enum_values.h"
#include "core/settings.h"
#include "session/show_records.h"
#include "session/show_session.h"
#include "session/undo_history.h"
#include "support/quiet_settings.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"
#include "support/window_shows.h"
#include "ui/inspector/focus_wheel.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector/mixer_section.h"
#include "ui/inspector_media/audio_page.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_layout.h"

namespace tvx::ui {
namespace {

// Two tests drive a full main window offscreen-style, through the same wiring the program uses:
// OpenShow creates the session, and a factory in MainWindowServices builds the inspector on that
// session. Settings are quieted and the media pages registered before the window opens. The first
// test counts what a fader drag leaves in the session's records and undo history; the second loads
// one cue of each CueType and watches for top-level windows. Both end by deleting the window and
// then flushing deferred deletes, since no event loop runs afterwards.
TEST(AudioPageInMainWindow, AFaderDragIsOneOperationPerStepAndOneUndoStep) {
  quiet_window_settings();
  register_media_pages();
  test::ScriptedPrompts prompts;
  tvx::testing::TempFolder assets{"tvx-assets"};
  auto open_show = std::make_unique<OpenShow>(prompts, Settings::get());
  MainWindowServices services{open_show->prompts(), Settings::get()};
  services.assets = assets.path();
  open_show->session_services.assets = services.assets;
  services.panels.inspector = [&prompts](ShowSession& session) { return make_inspector_panel(session, prompts); };
  QPointer<MainWindow> window = open_show->open(std::move(services));
  MainWindow& w = *window;
  w._add_cue(CueType::AUDIO);
  QCoreApplication::processEvents();
  UndoHistory& undo = w.session().undo();
  // Adding the cue is itself undoable, so it is committed by hand before the baseline is taken.
  // With the timer stopped, no later timeout can split the drag.
  undo.commit_timer().stop();
  undo.commit();
  const std::size_t steps = undo.undo_stack().size();

  auto& panel = dynamic_cast<InspectorPanel&>(*w.layout()._inspector);
  const CuePtr cue = w.session().cuelist()->cues.back();
  panel.load_cue(cue->id);
  auto* mixer = dynamic_cast<MixerSection*>(panel.page_widget("_audio_mixer"));
  ASSERT_NE(mixer, nullptr);
  const auto revision = w.session().records().revision();
  // Six distinct values, -1 to -6, so six changes: a repeated value would emit nothing and the
  // count would fall short.
  for (int v = -1; v >= -6; --v) mixer->master_sl()->setValue(v);
  EXPECT_EQ(w.session().records().revision() - revision, 6u);
  EXPECT_EQ(w.session().records().log().back().at("type"), "update_cue");
  EXPECT_EQ(dynamic_cast<AudioCue&>(*w.session().cuelist()->get_by_id(cue->id)).volume, -6.0);
  // Closing the pending step by hand again must add exactly one entry for the six edits.
  undo.commit_timer().stop();
  undo.commit();
  EXPECT_EQ(undo.undo_stack().size(), steps + 1);

  delete window.data();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(InspectorInMainWindow, NoCueKindOpensAWindowOfItsOwn) {
  quiet_window_settings();
  register_media_pages();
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
    // The cast gives null for kinds without loop fields. The flag is set before load_cue, so the
    // page is built with it.
    if (auto* media = dynamic_cast<TrimLoopFields*>(cue.get())) media->loop = true;  // the count field shows
    w.session().cuelist()->add_cue(cue);
    // Created after the cue is added, so only windows shown by loading it are recorded.
    tvx::testing::WindowShows shows;
    panel.load_cue(cue->id);
    QCoreApplication::processEvents();
    // The streamed front() is evaluated only when the check fails, thus never on an empty list.
    EXPECT_TRUE(shows.shown.empty()) << shows.shown.front();
  }
  delete window.data();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace tvx::ui
