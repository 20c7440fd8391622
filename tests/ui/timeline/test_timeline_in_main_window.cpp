// The timeline in the real main window, offscreen: its button is enabled, shows the
// view with the shown list laid out, and another shown list is laid out in its place.
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "core/models/cue.h"
#include "core/settings.h"
#include "core/models/cue_media.h"
#include "core/models/cue_messages.h"
#include "osc/osc_engine.h"
#include "session/show_records.h"
#include "support/audio_player_fixture.h"
#include "support/event_pump.h"
#include "support/net_peers.h"
#include "ui/toolkit/fmt_time.h"
#include "core/models/timeline.h"
#include "session/show_session.h"
#include "session/show_commands.h"
#include "session/undo_history.h"
#include "support/quiet_settings.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"
#include "ui/shell/main_toolbars.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_layout.h"
#include "ui/timeline/timeline_panel.h"

namespace tvx::ui {
namespace {

// Each test gets its own window over its own show. The timeline panel comes from the factory put
// in the services, so view() only works once the window has been opened with that factory.
class TimelineInMainWindow : public ::testing::Test {
 protected:
  // The quiet settings go first because the show and the window are both handed the same global
  // Settings. The services are moved into open(), so the assets folder and the panel factory must
  // be set before that call.
  void SetUp() override {
    quiet_window_settings();
    open_show = std::make_unique<OpenShow>(prompts, Settings::get());
    MainWindowServices services{open_show->prompts(), Settings::get()};
    services.assets = assets.path();
    open_show->session_services.assets = services.assets;
    services.panels.timeline = [](ShowSession& session) { return make_timeline_panel(session); };
    window = open_show->open(std::move(services));
    window->show();
  }
  // The window goes before the show it draws, which lives on in open_show until the fixture is
  // destroyed. Objects left to deleteLater are flushed here so that none reaches the next test,
  // and the settings are quietened again because a test may have changed them, as the button click
  // does with timeline_visible.
  void TearDown() override {
    delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    quiet_window_settings();
  }
  // The cast is to a reference, so another kind of panel in that place throws std::bad_cast
  // instead of giving null. The result belongs to the current window: take it again after the
  // window is replaced.
  TimelineWidget& view() const { return *dynamic_cast<TimelinePanel&>(*window->layout()._timeline).view; }

  test::ScriptedPrompts prompts;
  tvx::testing::TempFolder assets{"tvx-assets"};
  QPointer<MainWindow> window;
  std::unique_ptr<OpenShow> open_show;  // the show the window draws, kept past it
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
  EXPECT_EQ(view().cuelist, w.session().cuelist());
  ASSERT_EQ(view().timeline_layout()._blocks.size(), 2u);  // two manual GOs
  EXPECT_EQ(view().timeline_layout()._blocks[1].first_cue(), w.session().cuelist()->cues[1]);

  // Three cues against the first list's two, so the block count alone tells whether the new list
  // was laid out.
  auto other = std::make_shared<CueList>();
  for (int i = 0; i < 3; ++i) other->add_cue(create_cue(CueType::WAIT));
  w.session().project().cuelists.set("b", other);
  w.session().switch_active_cuelist("b");
  QCoreApplication::processEvents();
  EXPECT_EQ(view().cuelist, other);
  ASSERT_EQ(view().timeline_layout()._blocks.size(), 3u);
  EXPECT_EQ(view().timeline_layout()._blocks[0].first_cue(), other->cues[0]);
}

TEST_F(TimelineInMainWindow, OneUndoStepPerRealGesture) {
  MainWindow& w = *window;
  w._add_cue(CueType::WAIT);
  w._add_cue(CueType::WAIT);
  w.toolbars()._timeline_btn->click();
  QCoreApplication::processEvents();
  UndoHistory& undo = w.session().undo();
  // Adding the cues may have left an undo step waiting on the timer. Stopping the timer and
  // committing by hand closes it, so the count read next is a settled base for both drags.
  undo.commit_timer().stop();
  undo.commit();
  const std::size_t steps = undo.undo_stack().size();
  TimelineWidget& v = view();
  const CuePtr cue = w.session().cuelist()->cues.back();
  // Worked out again at each call, because an accepted drag moves the clip. The cue must be in the
  // layout, since the clip and the block are dereferenced unchecked.
  auto body = [&] {
    const auto [block, clip] = find_clip_block(v.timeline_layout()._blocks, cue->id);
    return v._to_viewport(v._clip_rect(*clip, block->index));
  };
  // Four moves lead to the full distance: for 60 px they are at 15, 30, 45 and 60. Committing at
  // the end makes the whole gesture count at once, without waiting for the timer.
  auto drag = [&](int dx) {
    const QPoint at = body().center();
    QTest::mousePress(v.viewport(), Qt::LeftButton, {}, at);
    for (int step = 1; step <= 4; ++step) QTest::mouseMove(v.viewport(), at + QPoint(dx * step / 4, 0));
    QTest::mouseRelease(v.viewport(), Qt::LeftButton, {}, at + QPoint(dx, 0));
    undo.commit_timer().stop();
    undo.commit();
  };
  // Leftwards from a pre-wait of 0: nothing changes, no step.
  drag(-60);
  EXPECT_EQ(cue->pre_wait, 0.0);
  EXPECT_EQ(undo.undo_stack().size(), steps);
  // Read after the drag that changed nothing, so any growth comes from the second drag alone.
  const auto revision = w.session().records().revision();
  drag(60);  // 1.5 s at 40 px/s, snapping to nothing of its own block
  EXPECT_NEAR(cue->pre_wait, 1.5, 1e-9);
  EXPECT_EQ(undo.undo_stack().size(), steps + 1);
  EXPECT_GT(w.session().records().revision(), revision);
  EXPECT_EQ(w.session().records().log().back().at("type"), "update_cue");

  v.setFocus();
  w.activateWindow();
  QTest::keyClick(&v, Qt::Key_Z, Qt::ControlModifier);
  QCoreApplication::processEvents();
  // The cue is looked up again by id, so the check reads what the list holds after the undo and
  // not the pointer taken before it.
  EXPECT_EQ(w.session().cuelist()->get_by_id(cue->id)->pre_wait, 0.0);
}

TEST_F(TimelineInMainWindow, AClientWithoutEditRightsNeitherEditsNorPlaysFromTheCursor) {
  // The collaboration panel is chosen when the window opens, so the window from SetUp cannot be
  // reused. It is deleted before open_show is reassigned, because that assignment destroys the
  // show it draws.
  delete window.data();
  open_show = std::make_unique<OpenShow>(prompts, Settings::get());
  MainWindowServices services{open_show->prompts(), Settings::get()};
  services.assets = assets.path();
  open_show->session_services.assets = services.assets;
  services.panels.timeline = [](ShowSession& session) { return make_timeline_panel(session); };
  // A window that is a collaboration client at "control", as far as the timeline asks.
  struct ClientSession final : CoworkInterface {
    // The third callable gives a text to refuse an edit type and nullopt to let it pass: the cue
    // can be added below while update_cue is refused. The subscription is a member, so the rules
    // are held as long as this object lives.
    explicit ClientSession(ShowSession& session)
        : rules(session.role().set({[] { return true; }, [] { return true; }, [](std::string_view type) {
            // The test adds its cue itself; the timeline's edits are refused.
            return type == "update_cue" ? std::optional<QString>(QStringLiteral("Modification refusée : accès Contrôle"))
                                        : std::nullopt;
          }})) {}
    void show_session_dialog() override {}
    bool is_client() const override { return true; }
    void stop_cowork() override {}
    void start_from_environment() override {}
    Subscription rules;
  };
  services.panels.cowork = [](ShowSession& session, CoworkWindowInterface&) {
    return std::make_unique<ClientSession>(session);
  };
  window = open_show->open(std::move(services));
  window->show();
  MainWindow& w = *window;
  w._add_cue(CueType::WAIT);
  w.toolbars()._timeline_btn->click();
  QCoreApplication::processEvents();
  TimelineWidget& v = view();
  EXPECT_TRUE(v.edition_verrouillee());
  // A cursor is placed first, because without one the next answer would be false for that reason
  // alone.
  v.poser_curseur(0, 0.0);
  EXPECT_FALSE(v.lecture_depuis_curseur_possible());
  // The window's own slot asks again: the panel's hook can be called by anyone.
  w._on_lire_depuis(w.session().cuelist()->cues[0]->id, 0.0);
  QCoreApplication::processEvents();
  EXPECT_EQ(w.session().cuelist()->cues[0]->status.load(), CueStatus::IDLE);
  EXPECT_FALSE(w.statusBar()->currentMessage().startsWith("Lecture depuis")) << w.statusBar()->currentMessage().toStdString();
}

// The show started from the cursor with the real playback engine: the audio engine on
// its offline device, the OSC engine sending to a loopback peer.
class TimelinePlayFrom : public ::testing::Test {
 protected:
  // timeline_visible is set before the window is built, so the test needs no click on the timeline
  // button. The engine factory must also be in place before open(), where the session services are
  // used.
  void SetUp() override {
    quiet_window_settings();
    Settings::get().timeline_visible = true;
    offline.warm_up();
    open_show = std::make_unique<OpenShow>(prompts, Settings::get());
    MainWindowServices services{open_show->prompts(), Settings::get()};
    services.assets = assets.path();
    open_show->session_services.assets = services.assets;
    services.panels.timeline = [](ShowSession& session) { return make_timeline_panel(session); };
    open_show->session_services.make_engines = [this] {
      EngineSet set;
      set.audio = offline.engine;
      set.osc = std::make_shared<OscEngine>();
      return set;
    };
    window = open_show->open(std::move(services));
    window->show();
  }
  // Playback is stopped while the window and its session can still be reached. The pointer is
  // checked because the window is null if SetUp did not get as far as opening it.
  void TearDown() override {
    if (window) window->session().commands().stop_all();
    delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    quiet_window_settings();
  }
  // Auto-continue is on so that the cue added next joins the same block; the last cue of a block
  // has to turn it off. The port is the peer's, so whatever is sent lands in its datagrams.
  std::shared_ptr<OscCue> osc(const std::string& address, double pre_wait) {
    auto cue = std::make_shared<OscCue>();
    cue->port = peer.port();
    cue->address = address;
    cue->pre_wait = pre_wait;
    cue->auto_continue = true;
    return cue;
  }

  // Declared before open_show and so destroyed after it: the show's engine set uses this fixture's
  // engine.
  tvx::testing::OfflineEngine offline{tvx::testing::make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}})};
  tvx::test::UdpPeer peer;
  test::ScriptedPrompts prompts;
  tvx::testing::TempFolder assets{"tvx-assets"};
  QPointer<MainWindow> window;
  std::unique_ptr<OpenShow> open_show;  // the show the window draws, kept past it
};

TEST_F(TimelinePlayFrom, StartsTheHeadCueOfTheBlockAtTheCursorAndSendsNoOscAlreadyPast) {
  MainWindow& w = *window;
  offline.add_file("pluie.wav", tvx::testing::make_audio(48000 * 5, 2, 48000, [](std::size_t, int) { return 0.25f; }));
  // One block: an OSC cue at 0 s, a 5-s sound beside it, an OSC cue 3 s in.
  const auto past = osc("/passe", 0.0);
  auto sound = std::make_shared<AudioCue>();
  sound->file_path = "pluie.wav";
  sound->faders = OrderedMap<double>{{"1", 0.0}, {"2", 0.0}};
  sound->auto_continue = true;
  const auto later = osc("/ensuite", 3.0);
  later->auto_continue = false;
  for (const CuePtr& cue : CueVector{past, sound, later}) ASSERT_TRUE(w.session().edits().add_cue(cue));
  w._refresh_ui();
  QCoreApplication::processEvents();
  TimelineWidget& v = *dynamic_cast<TimelinePanel&>(*w.layout()._timeline).view;
  ASSERT_EQ(v.timeline_layout()._blocks.size(), 1u);
  tvx::testing::DevicePump pump(offline.backend);

  // At 2 s the three cues fall in three cases: the OSC cue at 0 s is past, the 5-s sound is under
  // way, and the OSC cue at 3 s is still one second ahead.
  v.poser_curseur(0, 2.0);
  ASSERT_TRUE(v.lecture_depuis_curseur_possible());
  ASSERT_TRUE(v.lire_depuis_curseur());
  EXPECT_EQ(w.statusBar()->currentMessage(), "Lecture depuis " + fmt_time(2.0));
  // The sound starts, then its player is sent 2 s in: its progress leaps once.
  double last = 0.0, leap = 0.0;
  // Progress is a fraction of the sound, so 2 s of 5 s is 0.4. leap keeps the largest rise between
  // two readings: plain playback gains only 0.2 a second, so a single rise of 0.3 shows a jump and
  // not a wait.
  ASSERT_TRUE(tvx::testing::pump_until([&] {
    const double now = sound->_play_progress.load();
    leap = std::max(leap, now - last);
    last = now;
    return now >= 0.4;
  }));
  EXPECT_GE(leap, 0.3) << "the sound enters 2 s in, not at its start";
  // The pre-wait runs on the window's event loop.
  EXPECT_TRUE(tvx::testing::pump_until([&] { return !peer.datagrams().empty(); }));
  const auto datagrams = peer.datagrams();
  // The wait ends at the first datagram. A message for the cue at 0 s would have been due at the
  // start, ahead of the one for 3 s, so it would show up here.
  ASSERT_EQ(datagrams.size(), 1u);
  EXPECT_NE(datagrams[0].find("/ensuite"), std::string::npos);
  EXPECT_EQ(datagrams[0].find("/passe"), std::string::npos) << "a message already past is not sent again";
  // Playing leaves the cursor where it was, so the same place can be played again.
  EXPECT_EQ(v.curseur(), (std::optional<std::pair<int, double>>{std::pair{0, 2.0}}));
}

}  // namespace
}  // namespace tvx::ui
