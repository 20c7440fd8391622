// New, open, save and save as, the recent list, the unsaved-changes question, list
// switching and replacement by the bus, the audio preload, and the subtitle import,
// on a real main window offscreen with real show files in temporary folders.
#include <QFileDialog>
#include <QStatusBar>
#include <QTest>

#include <sndfile.h>

#include <gtest/gtest.h>

#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "core/project_bundle.h"
#include "session/show_records.h"
#include "session/subtitle_import.h"
#include "i18n/i18n.h"
#include "support/event_pump.h"
#include "support/project_window_fixture.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/shell/main_window_layout.h"
#include "ui/toolkit/fmt_time.h"
#include "session/show_session.h"
#include "session/show_file.h"
#include "session/show_edits.h"
#include "ui/toolkit/prompts.h"
#include "session/undo_history.h"

namespace tvx::ui {
namespace {

using testing::write_file;

// Only the name is set, the rest stays as create_cue() leaves it. The name is what tells a cue
// apart once it has been saved and loaded into another object.
CuePtr named(CueType kind, const std::string& name) {
  CuePtr cue = create_cue(kind);
  cue->name = name;
  return cue;
}

class ProjectCommandsTest : public ProjectWindowTest {};

// Opens a saved show over an edited one, then makes a new one, and after each step compares what
// every holder of the list points to. A panel or engine left on the old list would go on acting on
// a show that is no longer open.
TEST_F(ProjectCommandsTest, OpenAndNewRepointEverythingAndAskBeforeDroppingChanges) {
  Project show;
  show.cuelist().cues.push_back(named(CueType::WAIT, "Top"));
  auto second = std::make_shared<CueList>();
  // Beside the main list, this second one gives new_project() something to drop: the count must go
  // from two lists to one.
  show.cuelists.set("b", second);
  show.save(dir / "a.tvx");

  MainWindow& w = open();
  w._add_cue(CueType::WAIT);  // edited, never saved
  // The question comes before the file dialog, so a cancel leaves prompts.files empty.
  prompts.answers = {2};      // cancel: nothing happens, no dialog
  w.session().file().open_project();
  EXPECT_EQ(prompts.questions.size(), 1u);
  EXPECT_TRUE(prompts.files.empty());
  prompts.answers = {1};  // discard
  prompts.paths = {q(dir / "a.tvx")};
  w.session().file().open_project();
  ASSERT_EQ(prompts.files.size(), 1u);
  EXPECT_EQ(prompts.files[0].caption, QStringLiteral("Ouvrir projet"));
  EXPECT_EQ(prompts.files[0].filter, QStringLiteral("Torvaline (*.tvx);;Tous les fichiers (*)"));

  EXPECT_EQ(w.session().file().path(), q(dir / "a.tvx"));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Torvaline  -  a.tvx"));
  // These compare pointers, not contents: each holder must have the very list object that stands
  // in the project's table.
  EXPECT_EQ(w.session().cuelist(), *w.session().project().cuelists.find("main"));
  EXPECT_EQ(w.session().engine()->cuelist(), w.session().cuelist());
  // The engine, like the library below, holds the address of the project's table and not a copy,
  // so it has to be given the new address when the project changes.
  EXPECT_EQ(w.session().engine()->all_cuelists(), &w.session().project().cuelists);
  EXPECT_EQ(w.session().cuelist(), w.session().cuelist());
  EXPECT_EQ(w.layout()._cuelist_widget->cuelist, w.session().cuelist());
  EXPECT_EQ(inspector->cuelist, w.session().cuelist());
  EXPECT_EQ(library->cuelists, &w.session().project().cuelists);
  EXPECT_EQ(library->active, "main");
  EXPECT_EQ(Settings::get().recent_projects.front(), (dir / "a.tvx").string());
  EXPECT_EQ(w.session().records().log().back().at("type"), "replace_cuelist");
  EXPECT_FALSE(w.session().file().has_unsaved_changes());
  EXPECT_TRUE(w.session().undo().undo_stack().empty());
  // The audio that served the previous show is shut down exactly once by the opening.
  EXPECT_EQ(audios.front()->count("shutdown"), 1u);

  const auto asked = prompts.questions.size();
  w.session().file().new_project();  // nothing changed since the open: no question
  EXPECT_EQ(prompts.questions.size(), asked);
  EXPECT_TRUE(w.session().file().path().isEmpty());
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Torvaline"));
  EXPECT_EQ(w.session().project().cuelists.size(), 1u);
  EXPECT_TRUE(w.session().cuelist()->cues.empty());
  EXPECT_EQ(w.session().engine()->cuelist(), w.session().cuelist());
  EXPECT_EQ(w.session().cuelist(), w.session().cuelist());
  // A new show has no path, so the recent list still holds a.tvx alone.
  EXPECT_EQ(Settings::get().recent_projects.size(), 1u);
  EXPECT_FALSE(w.session().file().has_unsaved_changes());

  w._add_cue(CueType::WAIT);
  prompts.answers = {2};
  w.session().file().new_project();  // cancelled: the edited show stays
  // The one cue added after new_project() is still there, which shows that the cancel came before
  // anything was replaced.
  EXPECT_EQ(w.session().cuelist()->cues.size(), 1u);
}

// The file has to be read and accepted before the running show is stopped. Each bad file is tried
// against the same edited show, and its list, engine, path, title and history are compared with
// what they were before.
TEST_F(ProjectCommandsTest, AFailedOpenTouchesNothingOfTheRunningShow) {
  Project show;
  show.cuelist().cues.push_back(named(CueType::WAIT, "Top"));
  show.save(dir / "good.tvx");
  write_file(dir / "bad.tvx", "{ not a show");
  // This one parses as JSON and fails later, for having no list; bad.tvx fails at the parsing and
  // missing.tvx at the reading.
  write_file(dir / "nolists.tvx", R"({"cuelists": {}})");

  MainWindow& w = open();
  w._load_project(q(dir / "good.tvx"));
  // Called ahead of the direct change so that the history gets its one step, which must still be
  // there after every failed opening.
  w.session().undo().before_mutation();
  w.session().cuelist()->cues[0]->name = "Edited";
  // The list and the engine are kept as pointers: a reload of equal content would be another
  // object and fail the checks.
  const CueListPtr list = w.session().cuelist();
  PlaybackEngine* engine = w.session().engine();
  const auto shutdowns = audios.back()->count("shutdown");
  for (const char* name : {"bad.tvx", "nolists.tvx", "missing.tvx"}) {
    // Emptied on each turn, so the count of one below belongs to this file alone.
    prompts.messages.clear();
    w._load_project(q(dir / name));
    ASSERT_EQ(prompts.messages.size(), 1u) << name;
    EXPECT_EQ(prompts.messages[0].title, i18n::tr("Erreur"));
    EXPECT_TRUE(prompts.messages[0].text.startsWith(QStringLiteral("Impossible d'ouvrir « ") + q(dir / name) +
                                                    QStringLiteral(" » :\n")))
        << prompts.messages[0].text.toStdString();
    EXPECT_EQ(w.session().cuelist(), list) << name;
    EXPECT_EQ(w.session().engine(), engine);
    EXPECT_EQ(audios.back()->count("shutdown"), shutdowns) << "the show was stopped for " << name;
    EXPECT_EQ(w.session().file().path(), q(dir / "good.tvx"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Torvaline  -  good.tvx"));
    // Only good.tvx is listed: a path that failed to open does not enter the recent list.
    EXPECT_EQ(Settings::get().recent_projects.size(), 1u);
    EXPECT_EQ(w.session().undo().undo_stack().size(), 1u);
  }
}

// Each save is followed by finish_writes(), and the path, title and file on disk are read only
// after it. The && skips the wait when the save itself was refused.
TEST_F(ProjectCommandsTest, SaveAndSaveAsWriteThroughOneEntry) {
  MainWindow& w = open();
  w._add_cue(CueType::WAIT);
  // No path is scripted, so the save dialog comes back empty and the save reports false.
  EXPECT_FALSE(w.session().file().save_project());  // no file: save as, cancelled
  ASSERT_EQ(prompts.files.size(), 1u);
  EXPECT_EQ(prompts.files[0].kind, QStringLiteral("save"));
  EXPECT_EQ(prompts.files[0].caption, QStringLiteral("Enregistrer sous"));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Torvaline"));

  // Typed without an extension: "Concert" has to become Concert.tvx.
  prompts.paths = {q(dir / "Concert")};
  ASSERT_TRUE(w.session().file().save_project_as() && w.session().file().finish_writes());
  const QString concert = q(dir / "Concert.tvx");
  EXPECT_TRUE(std::filesystem::exists(dir / "Concert.tvx"));
  EXPECT_FALSE(std::filesystem::exists(dir / "Medias"));  // nothing made beside the show
  EXPECT_EQ(w.session().file().path(), concert);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Torvaline  -  Concert.tvx"));
  EXPECT_EQ(w.statusBar()->currentMessage(), QStringLiteral("Enregistré : ") + concert);
  EXPECT_EQ(Settings::get().recent_projects.front(), concert.toStdString());
  EXPECT_FALSE(w.session().file().has_unsaved_changes());

  w._add_cue(CueType::WAIT);
  ASSERT_TRUE(w.session().file().save_project() && w.session().file().finish_writes());  // bound: no dialog
  // Two dialogs in all, the cancelled one and the "Concert" one; the save just made added none.
  EXPECT_EQ(prompts.files.size(), 2u);
  // Read back from the disk: one cue from before the save as, and one from before the plain save.
  EXPECT_EQ(Project::load(dir / "Concert.tvx").cuelist().cues.size(), 2u);

  // A write that fails (a folder stands where the file would go): the box, and
  // nothing moves.
  std::filesystem::create_directories(dir / "Taken.tvx");
  // The extension is added first, so "Taken" runs into the folder Taken.tvx.
  prompts.paths = {q(dir / "Taken")};
  EXPECT_FALSE(w.session().file().save_project_as() && w.session().file().finish_writes());
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].icon, PromptIcon::Critical);
  EXPECT_EQ(prompts.messages[0].title, i18n::tr("Erreur de sauvegarde"));
  EXPECT_EQ(prompts.messages[0].text, QStringLiteral("Impossible d'enregistrer « ") + q(dir / "Taken.tvx") +
                                          QStringLiteral(" » :\nRemplacement de l'ancien fichier impossible : "
                                                         "c'est un dossier"));
  // The path, the title and the recent list move only once a write has succeeded, so all three
  // still name Concert.tvx.
  EXPECT_EQ(w.session().file().path(), concert);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Torvaline  -  Concert.tvx"));
  EXPECT_EQ(Settings::get().recent_projects.front(), concert.toStdString());

  // A show opened from another extension is written beside it as ".tvx".
  Project json_show;
  json_show.save(dir / "Live.json");
  // The old message must be there before the opening, or finding the bar empty afterwards would
  // prove nothing.
  ASSERT_TRUE(w.statusBar()->currentMessage().startsWith(QStringLiteral("Enregistré : ")));
  w._load_project(q(dir / "Live.json"));
  EXPECT_EQ(w.statusBar()->currentMessage(), QString());  // nothing said of the previous file
  ASSERT_TRUE(w.session().file().save_project() && w.session().file().finish_writes());
  // The session moves to the new name too, so it is bound to Live.tvx and no longer to the .json
  // it was opened from.
  EXPECT_EQ(w.session().file().path(), q(dir / "Live.tvx"));
  EXPECT_TRUE(std::filesystem::exists(dir / "Live.tvx"));
}

TEST_F(ProjectCommandsTest, RecentListKeepsTenExactTextsNewestFirst) {
  MainWindow& w = open();
  // Eleven paths, 0 to 10, for ten places: the oldest, /shows/0.tvx, falls off the end and
  // /shows/1.tvx becomes the last.
  for (int i = 0; i < 11; ++i) w.session().file().add_to_recent(QStringLiteral("/shows/%1.tvx").arg(i));
  // A reference to the live setting, so the checks further down see the later additions.
  auto& recent = Settings::get().recent_projects;
  ASSERT_EQ(recent.size(), 10u);
  EXPECT_EQ(recent.front(), "/shows/10.tvx");
  EXPECT_EQ(recent.back(), "/shows/1.tvx");
  // The list starts 10, 9, 8 and must become 8, 10, 9. The entry is moved and not added twice, so
  // the size stays at ten.
  w.session().file().add_to_recent(QStringLiteral("/shows/8.tvx"));  // third: to the top, the rest in order
  EXPECT_EQ(recent[0], "/shows/8.tvx");
  EXPECT_EQ(recent[1], "/shows/10.tvx");
  EXPECT_EQ(recent[2], "/shows/9.tvx");
  EXPECT_EQ(recent.size(), 10u);
  // Entries are compared as plain text, with no path clean-up: the backslash form goes in front
  // and /shows/8.tvx slides to second place.
  w.session().file().add_to_recent(QStringLiteral("\\shows\\8.tvx"));  // another text, another entry
  EXPECT_EQ(recent[1], "/shows/8.tvx");
}

// The saved show mixes a file that exists, one that does not, a video, and a sound inside a group
// of another list. The order of the recorded preload calls then tells which lists were walked, how
// deep, and with which paths.
TEST_F(ProjectCommandsTest, OpeningResolvesMediaAndPreloadsTheAudioOfEveryList) {
  std::filesystem::create_directories(dir / "audio");
  // One byte is enough: the checks are on the paths asked for, not on any sound.
  write_file(dir / "audio" / "main.wav", "x");
  write_file(dir / "audio" / "deep.wav", "x");
  Project show;
  auto main_audio = std::make_shared<AudioCue>();
  main_audio->file_path = "audio/main.wav";
  auto missing = std::make_shared<AudioCue>();
  missing->file_path = "audio/missing.wav";
  auto video = std::make_shared<VideoCue>();
  video->file_path = "/somewhere/film.mp4";
  // The order matters: main.wav comes first, so it is also the cue under the playhead when the
  // show opens.
  show.cuelist().cues = {main_audio, missing, video};
  auto group = std::make_shared<GroupCue>();
  auto deep = std::make_shared<AudioCue>();
  deep->file_path = "audio/deep.wav";
  // Two levels down, in a group of a list that is not shown: a walk over the top level of the main
  // list would miss it.
  group->children.push_back(deep);
  auto side = std::make_shared<CueList>();
  side->cues.push_back(group);
  show.cuelists.set("side", side);
  show.save(dir / "show.tvx");

  MainWindow& w = open();
  w._load_project(q(dir / "show.tvx"));
  const auto preloads = audios.back()->calls("preload");
  const std::string abs_deep = (dir / "audio" / "deep.wav").string();
  const std::string abs_main = (dir / "audio" / "main.wav").string();
  // deep.wav, main.wav and missing.wav once each, then main.wav again for the playhead.
  ASSERT_EQ(preloads.size(), 4u);  // the video's sound is never preloaded
  EXPECT_EQ(preloads[0].id, abs_deep);  // secondary lists first, groups walked
  EXPECT_EQ(preloads[1].id, abs_main);
  EXPECT_EQ(preloads[2].id, "audio/missing.wav");  // left as stored: it shows as missing
  // The playhead's cue, prepared for the first GO once its path is resolved.
  EXPECT_EQ(preloads[3].id, abs_main);

  // The history's rest state has the resolved paths: an undo never brings back the
  // relative ones (which would read as missing media).
  w.session().undo().before_mutation();
  // Takes the video off, leaving two cues; the undo must bring back the third.
  w.session().cuelist()->cues.pop_back();
  QCoreApplication::processEvents();
  w.session().undo().undo();
  ASSERT_EQ(w.session().cuelist()->cues.size(), 3u);
  // Cue 0 was not part of the edit. Its path is checked because the undo could otherwise bring
  // back the list as it was before the paths were resolved.
  EXPECT_EQ(*file_path_of(*w.session().cuelist()->cues[0]), abs_main);
}

// Goes through an unknown id, a choice in the library, a replacement by a peer and a deletion.
// After the changes the session, engine, table and inspector must agree on one list object.
TEST_F(ProjectCommandsTest, SwitchingAndBusChangesKeepEveryHolderOnTheShownList) {
  MainWindow& w = open();
  w._add_cue(CueType::WAIT);
  ASSERT_TRUE(w.session().edits().create_list("b", "B"));
  // Both lists are held here by shared pointers, so the old `b` can still be read after the
  // project has replaced it.
  const CueListPtr main = w.session().cuelist();
  const CueListPtr b = *w.session().project().cuelists.find("b");
  b->cues.push_back(named(CueType::WAIT, "InB"));

  // An id that is not in the table is ignored: the shown list stays.
  w.session().switch_active_cuelist("nope");
  EXPECT_EQ(w.session().cuelist(), main);
  library->on_cuelist_activated("b");
  EXPECT_EQ(w.session().cuelist(), b);
  EXPECT_EQ(w.session().engine()->cuelist(), b);
  EXPECT_EQ(w.session().cuelist(), b);
  EXPECT_EQ(w.layout()._cuelist_widget->cuelist, b);
  EXPECT_EQ(inspector->cuelist, b);
  // The cue added at the start had left a step in the history, and the switch drops it: an undo
  // must not apply one list's past to another.
  EXPECT_TRUE(w.session().undo().undo_stack().empty());

  // A collaborator's replacement of the shown list: the project's table, the engine
  // and the library get the new object; the inspector keeps its cue; history kept.
  inspector->load_cue(b->cues[0]->id);
  w.session().undo().before_mutation();
  QCoreApplication::processEvents();
  const int refreshes = library->refreshes;
  // Built from the list's own record with only the name changed, so the cue ids are the same. That
  // is what lets the inspector keep showing its cue in the new object.
  Json record = b->to_dict();
  record["name"] = "B2";
  ASSERT_TRUE(w.session().edits().apply_op(Json{{"type", "replace_cuelist"}, {"cuelist", record}}, EditOrigin::RemotePeer));
  const CueListPtr replaced = w.session().cuelist();
  // Same id in the table, another object: whoever kept the old pointer would now be editing a list
  // outside the project.
  EXPECT_NE(replaced, b);
  EXPECT_EQ(replaced->name, "B2");
  EXPECT_EQ(*w.session().project().cuelists.find("b"), replaced);
  EXPECT_EQ(w.session().engine()->cuelist(), replaced);
  EXPECT_EQ(w.session().cuelist(), replaced);
  EXPECT_EQ(w.layout()._cuelist_widget->cuelist, replaced);
  EXPECT_EQ(inspector->cuelist, replaced);
  EXPECT_EQ(inspector->shown, b->cues[0]->id);
  // Only an increase is asked for, so the library may refresh more than once for one replacement.
  EXPECT_GT(library->refreshes, refreshes);
  // The one step from before_mutation() is still there. A replacement from a peer neither clears
  // the local history, as a switch does, nor adds to it.
  EXPECT_EQ(w.session().undo().undo_stack().size(), 1u);

  // The shown list deleted: back to the main list, marked in the library.
  ASSERT_TRUE(w.session().edits().delete_list("b"));
  EXPECT_EQ(w.session().cuelist(), main);
  EXPECT_EQ(w.session().engine()->cuelist(), main);
  EXPECT_EQ(library->active, "main");
  // Its cue went away with the list, so the inspector must show none.
  EXPECT_FALSE(inspector->shown);
}

// The load and the switch are called on the session itself, past the window's own commands. The
// panels and the title can then be right only if they follow the session's notices, so repointing
// done in a window command alone would fail here.
TEST_F(ProjectCommandsTest, PanelsFollowTheSessionWhenNothingGoesThroughTheWindow) {
  Project show;
  show.cuelists.set("b", std::make_shared<CueList>());
  show.save(dir / "a.tvx");
  MainWindow& w = open();
  ShowSession& session = w.session();
  session.file().load_project(q(dir / "a.tvx"));  // as a collaborator or the assistant would
  EXPECT_EQ(inspector->cuelist, session.cuelist());
  EXPECT_EQ(library->cuelists, &session.project().cuelists);
  EXPECT_EQ(library->active, "main");
  EXPECT_EQ(w.layout()._cuelist_widget->cuelist, session.cuelist());
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Torvaline  -  a.tvx"));

  // Same for a switch: no library click and no window command takes part.
  session.switch_active_cuelist("b");
  const CueListPtr b = *session.project().cuelists.find("b");
  EXPECT_EQ(inspector->cuelist, b);
  EXPECT_EQ(library->active, "b");
  EXPECT_EQ(w.layout()._cuelist_widget->cuelist, b);
}

// A shown window paints the opened show's table before the rest of the opening runs;
// what the operator does in between is not undone by it.
TEST_F(ProjectCommandsTest, WhatAnOpeningLeavesForAfterThePaintYieldsToTheOperator) {
  Project show;
  show.cuelist().cues.push_back(named(CueType::WAIT, "Top"));
  show.cuelists.set("b", std::make_shared<CueList>());
  show.save(dir / "a.tvx");
  MainWindow& w = open();
  w.show();
  // The opening is split in two for a window that is really on screen, so the test waits for that
  // before it loads.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  ShowSession& session = w.session();
  session.file().load_project(q(dir / "a.tvx"));
  // Read with no event processed since the load: the table is filled before load_project()
  // returns.
  EXPECT_EQ(w.layout()._cuelist_widget->rowCount(), 1);

  // An edit and its undo at once: the history starts from the opened list.
  ASSERT_TRUE(session.edits().add_cue(named(CueType::WAIT, "Added")));
  // Also before any event has run. The undo must land on the opened list, with "Top" alone, and
  // not on whatever was there before the opening.
  ASSERT_TRUE(session.undo().undo());
  ASSERT_EQ(session.cuelist()->cues.size(), 1u);
  EXPECT_EQ(session.cuelist()->cues[0]->name, "Top");

  // Another list chosen at once: the show's notice, late, does not show the main list again.
  session.switch_active_cuelist("b");
  EXPECT_EQ(library->active, "b");
  // Gives the late part of the opening time to run. The library is checked before and after, since
  // a late notice that marked the main list would show only in the second check.
  testing::pump_for(0.2);
  EXPECT_EQ(library->active, "b");
  EXPECT_EQ(session.cuelist(), *session.project().cuelists.find("b"));
  ASSERT_FALSE(Settings::get().recent_projects.empty());
  EXPECT_EQ(Settings::get().recent_projects.front(), (dir / "a.tvx").string());
}

TEST_F(ProjectCommandsTest, ACollaborationClientIsRefusedTheDocumentCommands) {
  MainWindow& w = open();
  // Kept in a named variable so that the handle lives to the end of the test; a temporary would be
  // destroyed with this statement.
  const Subscription client = w.session().role().set({[] { return true; }, [] { return true; }, {}});
  w._add_cue(CueType::WAIT);
  // The added cue is unsaved, yet no question is recorded at the end: the refusal comes before the
  // unsaved-changes question.
  w.session().file().new_project();
  EXPECT_EQ(w.statusBar()->currentMessage(), QStringLiteral("Coworking : nouveau projet indisponible en mode client"));
  w.session().undo().undo();
  EXPECT_EQ(w.statusBar()->currentMessage(), QStringLiteral("Coworking : annuler indisponible en mode client"));
  // The step made by the added cue is still there, so undo was turned away before it touched the
  // history.
  EXPECT_EQ(w.session().undo().undo_stack().size(), 1u);
  EXPECT_TRUE(prompts.questions.empty());
}

// ---- subtitles --------------------------------------------------------------------

TEST_F(ProjectCommandsTest, SubtitlesFromEveryEncodingBecomeOneGroupAfterTheCurrentRow) {
  // One subtitle file as raw bytes, with the cue names expected from it, in order and in UTF-8.
  struct Case {
    const char* file;
    std::string bytes;
    std::vector<std::string> texts;
  };
  // A sound second block, shared by the cases whose first block carries the byte order mark or the
  // damage.
  const std::string block2 = "2\n00:00:03,000 --> 00:00:04,000\nDeux\n\n";
  // The byte order mark stands in a literal of its own because a hex escape would take the
  // following "1" as one more digit. In the Latin-1 case the single byte E9 must come out as the
  // two UTF-8 bytes C3 A9. The third file ends its lines with a bare CR, and the last loses its
  // unreadable first block but keeps the second.
  const std::vector<Case> cases = {
      {"bom.srt", "\xEF\xBB\xBF" "1\n00:00:01,000 --> 00:00:02,000\nUn\n\n" + block2, {"Un", "Deux"}},
      {"latin1.srt", "1\n00:00:01,000 --> 00:00:02,000\n\xE9t\xE9\n\n", {"\xC3\xA9t\xC3\xA9"}},
      {"cr.srt", "1\r00:00:01,000 --> 00:00:02,000\rUn\r\r2\r00:00:03,000 --> 00:00:04,000\rDeux\r", {"Un", "Deux"}},
      {"damaged.fr.srt", "1\nnot a time\nLost\n\n" + block2, {"Deux"}},
  };
  MainWindow& w = open();
  for (const Case& c : cases) {
    // Marks the previous turn's show as saved, so new_project() has nothing to ask about.
    w.session().file().mark_saved();
    w.session().file().new_project();
    w._add_cue(CueType::WAIT);
    w._add_cue(CueType::WAIT);
    // Makes the first of the two cues current, so the group must land between them, at index 1.
    w.layout()._cuelist_widget->setCurrentCell(0, 1);
    write_file(dir / c.file, c.bytes);
    prompts.paths = {q(dir / c.file)};
    // The log's length before the import is the index of the first record it adds: the group is
    // published as an add_cue, then an update_cue follows.
    const auto before = w.session().records().log().size();
    w._import_srt();
    ASSERT_EQ(w.session().cuelist()->cues.size(), 3u) << c.file;
    auto group = std::dynamic_pointer_cast<GroupCue>(w.session().cuelist()->cues[1]);  // after row 0
    ASSERT_TRUE(group) << c.file;
    EXPECT_EQ(group->name, subtitle_group_name(q(dir / c.file)).toStdString());
    ASSERT_EQ(group->children.size(), c.texts.size()) << c.file;
    for (std::size_t i = 0; i < c.texts.size(); ++i) EXPECT_EQ(group->children[i]->name, c.texts[i]) << c.file;
    EXPECT_EQ(w.session().records().log()[before].at("type"), "add_cue");
    EXPECT_EQ(w.session().records().log()[before + 1].at("type"), "update_cue");
    EXPECT_EQ(w.statusBar()->currentMessage(),
              i18n::tr("Sous-titres importés :") + QStringLiteral(" ") + QString::number(c.texts.size()));
    // The import is an undo step of its own: undo removes the group and only it.
    QCoreApplication::processEvents();
    // From three cues back to two: the waits added before the import must not go with the group.
    w.session().undo().undo();
    EXPECT_EQ(w.session().cuelist()->cues.size(), 2u) << c.file;
  }
  // A name that is nothing but an extension is kept whole, as stripping it would leave the group
  // without a name.
  EXPECT_EQ(subtitle_group_name(QStringLiteral("/x/.srt")), QStringLiteral(".srt"));

  write_file(dir / "empty.srt", "no subtitles here");
  // Two paths for the two imports below: a file with no subtitle block in it, then one that was
  // never written. Each has its own message.
  prompts.paths = {q(dir / "empty.srt"), q(dir / "gone.srt")};
  w._import_srt();
  w._import_srt();
  ASSERT_EQ(prompts.messages.size(), 2u);
  EXPECT_EQ(prompts.messages[0].text, i18n::tr("Aucun sous-titre trouvé dans ce fichier."));
  EXPECT_TRUE(prompts.messages[1].text.startsWith(i18n::tr("Impossible d'importer :") + QStringLiteral("\n")));
  // The two cues left by the last undo of the loop: neither import added an empty group.
  EXPECT_EQ(w.session().cuelist()->cues.size(), 2u);
}

class MainWindowProbe : public ProjectWindowTest {};

// `seconds` of a quiet 48 kHz mono sound.
void write_sound(const std::filesystem::path& path, double seconds) {
  // Zeroed first; for writing, libsndfile needs the rate, the channels and the format filled in.
  SF_INFO info{};
  info.samplerate = 48000;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  // A failed ASSERT returns from this helper only, not from the test that called it, and needs a
  // function returning void.
  ASSERT_NE(file, nullptr);
  // 1.5 seconds make 72000 samples. With one channel a sample is a frame, so the vector's size can
  // be passed as the frame count below.
  std::vector<float> samples(static_cast<std::size_t>(seconds * 48000), 0.1f);
  sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  // Closing completes the file, so its length can be read as soon as the helper returns.
  sf_close(file);
}

TEST_F(MainWindowProbe, LengthOfAFileCopiedInLaterIsShown) {
  std::filesystem::create_directories(dir / "audio");
  write_sound(dir / "audio" / "now.wav", 1.5);
  Project show;
  // Absolute: a relative path missing at opening stays as stored, relative to nothing.
  for (const std::string& path : {std::string("audio/now.wav"), (dir / "audio" / "later.wav").string()}) {
    auto cue = std::make_shared<AudioCue>();
    cue->file_path = path;
    show.cuelist().cues.push_back(cue);
  }
  show.save(dir / "show.tvx");

  MainWindow& w = open();
  w._load_project(q(dir / "show.tvx"));
  CueListWidget& table = *w.layout()._cuelist_widget;
  // Column 5 shows the length. A cell with no item yet gives an empty text, so the waits below can
  // poll it from the start.
  auto length_shown = [&](int row) { return table.item(row, 5) ? table.item(row, 5)->text() : QString(); };
  // The lengths arrive while events are pumped. The wait ends as soon as the text matches, and 60
  // seconds is only its limit.
  ASSERT_TRUE(testing::pump_until([&] { return length_shown(0) == fmt_time(1.5); }, 60.0)) << length_shown(0).toStdString();
  // The missing file's row shows a zero length, not an empty cell.
  EXPECT_EQ(length_shown(1), fmt_time(0.0));

  // Copied in after the show opened: the next probe (the timeline shown, a list switched) finds it.
  write_sound(dir / "audio" / "later.wav", 2.25);
  // Asks again for the lengths: the zero found for the missing file must not be kept as its final
  // answer.
  w.session().probe_media_durations();
  ASSERT_TRUE(testing::pump_until([&] { return length_shown(1) == fmt_time(2.25); }, 60.0)) << length_shown(1).toStdString();
}

}  // namespace
}  // namespace tvx::ui
