// The one edit path of the open show, in the real main window offscreen with its real
// panels, and real engines: sound on the offline audio device, pictures in software
// output windows. A record applied from outside reaches every open view at once; an
// inspector edit on a playing cue is one undo step, is heard and seen at once, and
// its undo reaches what plays too.
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPointer>
#include <QTreeWidget>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/models/cue_media.h"
#include "core/models/timeline.h"
#include "core/settings.h"
#include "playback/dispatcher.h"
#include "session/show_commands.h"
#include "session/show_edits.h"
#include "session/show_file.h"
#include "session/show_records.h"
#include "session/show_session.h"
#include "session/undo_history.h"
#include "support/audio_media.h"
#include "support/audio_player_fixture.h"
#include "support/event_pump.h"
#include "support/quiet_settings.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/inspector/focus_wheel.h"
#include "ui/inspector/identity_tab.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector/mixer_section.h"
#include "ui/inspector_media/audio_page.h"
#include "ui/library/cuelist_library.h"
#include "ui/library/library_panels.h"
#include "ui/shell/main_window.h"
#include "ui/shell/open_show.h"
#include "ui/shell/main_window_layout.h"
#include "ui/timeline/timeline_panel.h"
#include "ui/toolkit/fmt_time.h"
#include "video/player/engine_windows.h"
#include "video/player/video_engine.h"
#include "video/player/window_factory.h"
#include "video/render/software_output_window.h"
#include "video/render/video_effects.h"
#include "support/need_program.h"

namespace tvx::ui {
namespace {

// Its soundtracks play through `audio` (an audio engine's services).
std::shared_ptr<VideoEngine> software_video_engine(std::shared_ptr<const AudioServices> audio) {
  // The call_in_main lambda below outlives this function. Capturing `dispatcher` by reference
  // still works because it refers to the singleton, not to a local object.
  Dispatcher& dispatcher = Dispatcher::instance();
  WindowMakers makers;
  OutputWindowServices services;
  services.apply_effect = video_effects::apply_effect;
  // `services` is captured by value: the factory keeps this maker and calls it long after the
  // local variable is gone.
  makers.software = [services](const OutputWindowArgs& args) { return make_software_window(args, services); };
  auto windows = std::make_shared<const WindowFactory>(std::move(makers));
  CallInMain call_in_main = [&dispatcher](std::function<void()> fn) { dispatcher.call_in_main(std::move(fn)); };
  VideoEngine::Services engine = video_engine_services(call_in_main, windows);
  // The audio services have to be in place before the struct is moved into the engine on the next
  // line.
  engine.audio = std::move(audio);
  return std::make_shared<VideoEngine>(std::move(engine));
}

// Ten seconds of picture and sound, made once per process.
const std::string& test_clip() {
  // Declared before `path` because the initialiser of `path` writes the clip into this folder.
  // Both are static, so ffmpeg runs on the first call only.
  static tvx::testing::TempFolder dir{"tvx-edits-clip"};
  static const std::string path = [] {
    const std::string out = (dir.path() / "clip.mp4").string();
    const std::string command =
        "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=160x120:rate=25:duration=10 "
        "-f lavfi -i sine=frequency=440:sample_rate=48000:duration=10 -c:v mpeg4 -q:v 5 -c:a aac -shortest \"" +
        out + "\"";
    // A failed run leaves an empty string, and it is kept like a good path: later calls return
    // empty too, without another try. Callers test for empty before using the path.
    return std::system(command.c_str()) == 0 ? out : std::string();
  }();
  return path;
}

// Fixture that opens the main window on two engines it also holds itself. A test can therefore
// change the show through the session and compare the document, what the panels show and what the
// engines apply. The helpers read the widgets directly and process no events, so they report the
// state at the moment of the call.
class SessionEdits : public ::testing::Test {
 protected:
  static constexpr int NAME_COLUMN = 3;
  static constexpr int PRE_COLUMN = 4;

  void SetUp() override {
    Settings& s = quiet_window_settings();
    s.timeline_visible = true;
    register_media_pages();
    // Registers 48000 x 20 = 960000 mono frames at a constant 0.25 under the path tone() returns.
    // No file is written here; a test that needs one on disk calls make_tone().
    offline.add_file(tone(), tvx::testing::make_audio(48000, 1, 48000 * 20, [](std::size_t, int) { return 0.25f; }));
    offline.warm_up();
    video = software_video_engine(offline.engine->services());

    // Made before the window's services, which take their prompts from it.
    open_show = std::make_unique<OpenShow>(prompts, s);
    MainWindowServices services{open_show->prompts(), s};
    services.assets = assets.path();
    open_show->session_services.assets = services.assets;
    // The session gets shared pointers to the fixture's own engines, so asking `offline.engine` or
    // `video` about a cue asks the very object that plays it. This must be set before open() is
    // called.
    open_show->session_services.make_engines = [this] {
      EngineSet set;
      set.audio = offline.engine;
      set.video = video;
      return set;
    };
    services.panels.inspector = [this](ShowSession& session) { return make_inspector_panel(session, prompts); };
    services.panels.timeline = [](ShowSession& session) { return make_timeline_panel(session); };
    services.panels.cuelist_library = [this](ShowSession& session) {
      return make_cuelist_library_panel(session, prompts);
    };
    services.panels.active_media = [](ShowSession& session) { return make_active_media_panel(session); };
    // Held in a QPointer, which becomes null by itself if the window is deleted elsewhere, so
    // TearDown cannot delete it twice.
    window = open_show->open(std::move(services));
  }
  // The video engine stops first, then the window goes, and the show behind it goes last with the
  // fixture's members. `video` is still null if SetUp ended before making it.
  void TearDown() override {
    if (video) video->shutdown();
    delete window.data();
    // Objects given to deleteLater() wait for a DeferredDelete event. Sending those events now
    // destroys them while the engines, prompts and folders of the fixture still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  MainWindow& w() const { return *window; }
  // A real file, so that the show finds it; what is heard comes from the offline engine's table.
  std::string tone() const { return (media.path() / "tone.wav").string(); }
  bool make_tone() const {
    const std::string command = "ffmpeg -nostdin -v error -y -f lavfi -i sine=frequency=440:sample_rate=48000:duration=20 \"" +
                                tone() + "\"";
    return std::system(command.c_str()) == 0;
  }
  // A cast to a reference throws std::bad_cast when the layout holds another type of panel, so a
  // wrong set-up shows up here and not as a bad read later.
  InspectorPanel& inspector() const { return dynamic_cast<InspectorPanel&>(*w().layout()._inspector); }
  TimelinePanel& timeline() const { return dynamic_cast<TimelinePanel&>(*w().layout()._timeline); }
  CueListWidget& table() const { return *w().layout()._cuelist_widget; }
  QTreeWidget& library_tree() const {
    return *dynamic_cast<CueListLibraryWidget&>(*w().layout()._cuelist_library->widget())._list;
  }

  // What each view shows of the shown list, top-level cues in order.
  std::vector<std::string> table_names() const {
    std::vector<std::string> names;
    for (int row = 0; row < table().rowCount(); ++row) {
      const QTableWidgetItem* cell = table().item(row, NAME_COLUMN);
      // A missing cell gives an empty name instead of being skipped, so the names after it keep
      // their positions in the comparison.
      names.push_back(cell ? cell->text().toStdString() : std::string());
    }
    return names;
  }
  std::vector<std::string> library_names() const {
    std::vector<std::string> names;
    // Null for an empty tree; the loop condition checks it and the result is then an empty list.
    QTreeWidgetItem* main = library_tree().topLevelItem(0);
    for (int i = 0; main && i < main->childCount(); ++i) {
      QString text = main->child(i)->text(0);
      // The name is isolated from the number beside it; the marks are not the name's.
      text.remove(QChar(0x2068)).remove(QChar(0x2069));
      // Keeps what follows the first double space: "2  B" has it at position 1, so the text is
      // taken from position 3 and gives "B".
      names.push_back(text.mid(text.indexOf(QStringLiteral("  ")) + 2).toStdString());
    }
    return names;
  }
  std::vector<std::string> timeline_ids() const {
    std::vector<std::string> ids;
    // Flattens the blocks in layout order, then the clips in each block, so the result also checks
    // the order in which cues are laid out.
    for (const Block& block : timeline().view->timeline_layout()._blocks) {
      for (const Clip& clip : block.clips) ids.push_back(clip.cue_id());
    }
    return ids;
  }

  CuePtr add_wait(const std::string& name) {
    CuePtr cue = create_cue(CueType::WAIT);
    cue->name = name;
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot be
    // used in a function that returns one.
    EXPECT_TRUE(w().session().edits().add_cue(cue));
    return cue;
  }

  tvx::testing::TempFolder media{"tvx-edits-media"};
  tvx::testing::OfflineEngine offline{tvx::testing::make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}})};
  std::shared_ptr<VideoEngine> video;
  test::ScriptedPrompts prompts;
  tvx::testing::TempFolder assets{"tvx-assets"};
  QPointer<MainWindow> window;
  std::unique_ptr<OpenShow> open_show;  // the show the window draws, kept past it
};

TEST_F(SessionEdits, RemoteRecordReachesEveryOpenView) {
  struct Case {
    const char* what;
    // A function and not a ready record, because the cues, and so their ids, are made anew for
    // each case.
    std::function<Json(const CuePtr& a, const CuePtr& b)> record;
    std::vector<std::string> names;  // top-level cues afterwards, in order
    bool inspector_cleared;
  };
  const std::vector<Case> cases = {
      {"update_cue: name and pre-wait",
       [](const CuePtr&, const CuePtr& b) {
         // The record carries the whole cue with two fields changed, not just the difference.
         Json data = b->to_dict();
         data["name"] = "Renommée";
         data["pre_wait"] = 2.5;
         return Json{{"type", "update_cue"}, {"cue_id", b->id}, {"data", data}};
       },
       {"A", "Renommée", "C"},
       false},
      {"move_cue_cross_list within the list",
       [this](const CuePtr&, const CuePtr& b) {
         // Read when the record is built, after new_project(), so it is the id of the list now
         // open. Moving B to index 0 turns A, B, C into B, A, C.
         const std::string main = w().session().project().main_cuelist_id;
         return Json{{"type", "move_cue_cross_list"}, {"cue_id", b->id},       {"src_cuelist_id", main},
                     {"dst_cuelist_id", main},      {"dst_group_id", nullptr}, {"index", 0}};
       },
       {"B", "A", "C"},
       false},
      {"add_cue",
       [](const CuePtr&, const CuePtr&) {
         CuePtr added = create_cue(CueType::WAIT);
         added->name = "Ajoutée";
         return Json{{"type", "add_cue"}, {"cue", added->to_dict()}, {"index", 1}};
       },
       {"A", "Ajoutée", "B", "C"},
       false},
      {"remove_cues of the inspector's cue",
       [](const CuePtr&, const CuePtr& b) {
         return Json{{"type", "remove_cues"}, {"cue_ids", Json::array({b->id})}};
       },
       {"A", "C"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case left its cues in the show. Marking it saved means new_project() starts
    // from a show without unsaved changes.
    w().session().file().mark_saved();
    w().session().file().new_project();
    const CuePtr a = add_wait("A");
    const CuePtr b = add_wait("B");
    add_wait("C");
    inspector().load_cue(b->id);
    // Lets whatever the set-up posted run now, so that nothing left over from it can refresh a
    // view after the record is applied.
    QCoreApplication::processEvents();
    const int revision = static_cast<int>(w().session().records().revision());

    // As a collaboration peer's record is applied: straight on the bus, nothing
    // through the window, no turn of the event loop before the views are read.
    ASSERT_TRUE(w().session().edits().apply_op(c.record(a, b), EditOrigin::RemotePeer));
    EXPECT_EQ(w().session().records().revision(), revision + 1);

    EXPECT_EQ(table_names(), c.names);
    EXPECT_EQ(library_names(), c.names);
    std::vector<std::string> shown_ids;
    // The expected ids come from the document, since the id of an added cue is known only inside
    // its record.
    for (const CuePtr& cue : w().session().cuelist()->cues) shown_ids.push_back(cue->id);
    EXPECT_EQ(timeline_ids(), shown_ids);
    if (c.inspector_cleared) {
      EXPECT_FALSE(inspector().current_cue_id());
    } else {
      ASSERT_EQ(inspector().current_cue_id(), b->id);
      EXPECT_EQ(inspector().identity().name_edit()->text().toStdString(), b->name);
      EXPECT_DOUBLE_EQ(inspector().identity().pre_wait_spin()->value(), b->pre_wait);
      const Clip* clip = find_clip(timeline().view->timeline_layout()._blocks, b->id);
      ASSERT_NE(clip, nullptr);
      EXPECT_DOUBLE_EQ(clip->lead_in, b->pre_wait);
      // The row is looked up by id because the cases shift B: it is row 0 after the move and row 2
      // after the insertion.
      const QTableWidgetItem* pre = table().item(table().row_of_cue(b->id), PRE_COLUMN);
      ASSERT_NE(pre, nullptr);
      EXPECT_EQ(pre->text(), fmt_time(b->pre_wait));
    }
  }
}

TEST_F(SessionEdits, InspectorEditIsOneStepAndReachesThePlayingCue) {
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  ASSERT_FALSE(test_clip().empty()) << "ffmpeg could not make the clip";
  ASSERT_TRUE(make_tone()) << "ffmpeg could not make the tone";
  ShowSession& session = w().session();
  auto sound = std::dynamic_pointer_cast<AudioCue>(create_cue(CueType::AUDIO));
  sound->file_path = tone();
  auto picture = std::dynamic_pointer_cast<VideoCue>(create_cue(CueType::VIDEO));
  picture->file_path = test_clip();
  ASSERT_TRUE(session.edits().add_cue(sound));
  ASSERT_TRUE(session.edits().add_cue(picture));
  ASSERT_TRUE(w().session().commands().transport("go_cue", sound->id));
  ASSERT_TRUE(w().session().commands().transport("go_cue", picture->id));
  // The start is not immediate, so the test waits up to 30 seconds for the engine to know the cue.
  // The `playing` functions below dereference levels() and picture_target() unchecked and rely on
  // these two waits.
  ASSERT_TRUE(tvx::testing::pump_until([&] { return offline.engine->levels(sound->id).has_value(); }, 30.0))
      << "status " << to_value(sound->status.load());
  ASSERT_TRUE(tvx::testing::pump_until([&] { return video->picture_target(picture->id) != nullptr; }, 30.0))
      << "status " << to_value(picture->status.load());
  UndoHistory& undo = session.undo();
  // Closes the step that adding the cues may have left open, with the timer stopped so it cannot
  // commit at some other moment. Otherwise those additions could be counted with the first edit.
  undo.commit_timer().stop();
  undo.commit();
  const std::size_t steps = undo.undo_stack().size();

  struct Case {
    const char* what;
    CuePtr cue;
    std::function<void()> edit;
    // Both values are read through functions because each is compared several times: after the
    // edit and after the undo, and for the player before the edit as well.
    std::function<double()> document;  // the edited value in the cue
    std::function<double()> playing;   // the same value as its player applies it
    double before, after;
  };
  const std::vector<Case> cases = {
      {"volume drag on the playing audio cue", sound,
       [this] {
         // A failed ASSERT inside this lambda leaves only the lambda; the test goes on and the
         // checks after the edit fail in turn.
         auto* mixer = dynamic_cast<MixerSection*>(inspector().page_widget("_audio_mixer"));
         ASSERT_NE(mixer, nullptr);
         // Six value changes, -1 down to -6, stand for one drag. The last one must end up as -6.0
         // in the cue and in the engine.
         for (int v = -1; v >= -6; --v) mixer->master_sl()->setValue(v);
       },
       [&] { return sound->volume; }, [&] { return offline.engine->levels(sound->id)->master_db; }, 0.0, -6.0},
      {"opacity change on the playing video cue", picture,
       [this] {
         auto* opacity = dynamic_cast<QDoubleSpinBox*>(inspector().page_widget("_vid_opacity"));
         ASSERT_NE(opacity, nullptr);
         opacity->setValue(0.4);
       },
       [&] { return picture->opacity; }, [&] { return video->picture_target(picture->id)->picture().opacity; }, 1.0,
       0.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    inspector().load_cue(c.cue->id);
    EXPECT_DOUBLE_EQ(c.playing(), c.before);
    const std::size_t log = w().session().records().log().size();
    c.edit();
    EXPECT_EQ(w().session().records().log().back().at("type"), "update_cue");
    // Only growth is required, since a drag may publish several records where a single change
    // publishes one.
    EXPECT_GT(w().session().records().log().size(), log);
    // Checked before events are processed: the document has to hold the new value as soon as the
    // widget has changed.
    EXPECT_DOUBLE_EQ(c.document(), c.after);
    QCoreApplication::processEvents();  // a picture takes its fields on the GUI thread
    EXPECT_DOUBLE_EQ(c.playing(), c.after);
    // Ends this edit's step by hand before the next case starts, so the two edits cannot merge
    // into one.
    undo.commit_timer().stop();
    undo.commit();
  }
  // One step per edit, however many records the drag made.
  EXPECT_EQ(undo.undo_stack().size(), steps + cases.size());

  // Undo takes back the latest step first, so the cases are walked backwards: opacity returns from
  // 0.4 to 1.0, then volume from -6 to 0.
  for (auto it = cases.rbegin(); it != cases.rend(); ++it) {
    SCOPED_TRACE(std::string("undo: ") + it->what);
    ASSERT_TRUE(undo.undo());
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(it->document(), it->before);
    EXPECT_DOUBLE_EQ(it->playing(), it->before);
    // The undo must change the value on the running cue without stopping it.
    EXPECT_EQ(it->cue->status.load(), CueStatus::PLAYING);
  }
}

}  // namespace
}  // namespace tvx::ui
