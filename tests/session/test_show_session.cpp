// The open show without a widget: new, open, save and save as, autosave, undo and
// redo, list switching, each told to the listeners that follow the show; the prompts
// are answered from a script.
#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/atomic_writer.h"
#include "core/models/cue_control.h"
#include "core/models/json_reader.h"
#include "core/models/cue_media.h"
#include "core/models/text_caps.h"
#include "core/project_bundle.h"
#include "core/settings.h"
#include "core/user_file.h"
#include "i18n/i18n.h"
#include "session/autosave.h"
#include "session/show_commands.h"
#include "session/show_edits.h"
#include "session/show_session.h"
#include "session/show_file.h"
#include "session/show_records.h"
#include "session/undo_history.h"
#include "support/audio_media.h"
#include "support/cue_shapes.h"
#include "support/log_capture.h"
#include "support/playback_fixture.h"
#include "support/scripted_show_prompts.h"
#include "support/test_files.h"

namespace tvx {
namespace {

CuePtr named(CueType type, const std::string& name) {
  CuePtr cue = create_cue(type);
  cue->name = name;
  return cue;
}

QString q(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// What a panel following the show sees, and nothing else: it is never called by anyone.
struct FollowingPanel {
  explicit FollowingPanel(ShowSession& session)
      : list(session.cuelist()),
        on_list(session.on_cuelist_changed([this](const CueListPtr& shown, ShownListChange change) {
          list = shown;
          changes.push_back(change);
        })),
        on_show(session.on_show_replaced([this](const QString& path) { shows.push_back(path); })),
        on_file(session.on_file_changed([this](const QString& path) { files.push_back(path); })),
        on_status(session.on_status([this](const QString& text, int) { statuses.push_back(text); })),
        on_history(session.on_history_restored([this] { ++restored; })) {}

  CueListPtr list;
  std::vector<ShownListChange> changes;
  std::vector<QString> shows, files, statuses;
  int restored = 0;
  Subscription on_list, on_show, on_file, on_status, on_history;
};

class ShowSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings& s = Settings::get();
    s.autosave_enabled = false;
    s.autosave_delay_s = 15.0;
    s.osc_server_enabled = false;
    s.recent_projects.clear();
  }

  ShowSession& open() {
    SessionServices services(prompts, Settings::get());
    services.make_engines = [this] {
      EngineSet set;
      audios.push_back(std::make_shared<testing::FakeAudio>(clock));
      set.audio = audios.back();
      return set;
    };
    services.assets = assets.path();
    session = std::make_unique<ShowSession>(std::move(services));
    panel = std::make_unique<FollowingPanel>(*session);
    return *session;
  }

  // A save as the operator sees it: handed to the writer, then written.
  bool and_written(bool handed_over) { return handed_over && session->file().finish_writes(); }

  // An edit as the cue table makes one: through the door, one undo step of its own.
  static void edit(ShowSession& s, const std::string& name) {
    ASSERT_TRUE(s.edits().add_cue(named(CueType::WAIT, name)));
    QCoreApplication::processEvents();  // the gesture ends when its handler returns
  }

  test::ScriptedShowPrompts prompts;
  testing::TempFolder assets{"tvx-assets"};
  testing::TempFolder dir{"tvx-session"};
  testing::TestClock clock;
  std::vector<std::shared_ptr<testing::FakeAudio>> audios;
  std::unique_ptr<ShowSession> session;
  std::unique_ptr<FollowingPanel> panel;
};

TEST_F(ShowSessionTest, OpenAndNewReplaceTheShowForItsFollowersAndAskBeforeDroppingChanges) {
  Project show;
  show.cuelist().cues.push_back(named(CueType::WAIT, "Top"));
  show.cuelists.set("b", std::make_shared<CueList>());
  show.save(dir / "a.tvx");

  ShowSession& s = open();
  edit(s, "Unsaved");
  ASSERT_TRUE(s.file().has_unsaved_changes());
  prompts.answers = {2};  // cancel: no file dialog, the show stays
  s.file().open_project();
  ASSERT_EQ(prompts.questions.size(), 1u);
  EXPECT_EQ(prompts.questions[0].title, i18n::tr("Modifications non enregistrées"));
  EXPECT_EQ(prompts.questions[0].buttons[1].role, ShowQuestion::Role::Destructive);
  EXPECT_TRUE(prompts.files.empty());
  EXPECT_TRUE(panel->shows.empty());

  prompts.answers = {1};  // discard
  prompts.paths = {q(dir / "a.tvx")};
  s.file().open_project();
  ASSERT_EQ(prompts.files.size(), 1u);
  EXPECT_EQ(prompts.files[0].filter, QStringLiteral("Torvaline (*.tvx);;Tous les fichiers (*)"));
  EXPECT_EQ(panel->shows, (std::vector<QString>{q(dir / "a.tvx")}));
  EXPECT_EQ(panel->files.back(), q(dir / "a.tvx"));
  EXPECT_EQ(panel->changes.back(), ShownListChange::Show);
  EXPECT_EQ(panel->list, s.cuelist());
  EXPECT_EQ(s.cuelist()->cues.at(0)->name, "Top");
  EXPECT_EQ(s.engine()->cuelist(), s.cuelist());
  EXPECT_EQ(s.engine()->all_cuelists(), &s.project().cuelists);
  EXPECT_EQ(s.cuelist(), s.cuelist());
  EXPECT_EQ(s.records().log().back().at("type"), "replace_cuelist");
  EXPECT_EQ(audios.front()->count("shutdown"), 1u);  // the old engine let its devices go first
  EXPECT_FALSE(s.file().has_unsaved_changes());
  EXPECT_TRUE(s.undo().undo_stack().empty());
  EXPECT_EQ(Settings::get().recent_projects.front(), (dir / "a.tvx").string());

  // A damaged file: the box, and nothing of the running show moves.
  testing::write_file(dir / "broken.tvx", "{ not a show");
  const CueListPtr shown = s.cuelist();
  s.file().load_project(q(dir / "broken.tvx"));
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].icon, ShowQuestion::Icon::Critical);
  EXPECT_EQ(s.cuelist(), shown);
  EXPECT_EQ(s.file().path(), q(dir / "a.tvx"));
  EXPECT_EQ(panel->shows.size(), 1u);

  const auto asked = prompts.questions.size();
  s.file().new_project();  // nothing changed since the open: no question
  EXPECT_EQ(prompts.questions.size(), asked);
  EXPECT_EQ(panel->shows.back(), QString());
  EXPECT_EQ(panel->files.back(), QString());
  EXPECT_EQ(panel->list, s.cuelist());
  EXPECT_TRUE(s.cuelist()->cues.empty());
  EXPECT_EQ(s.project().cuelists.size(), 1u);
}

// Every way to another show asks before it drops unsaved edits, in words that say
// what comes next, and once only.
TEST_F(ShowSessionTest, EveryWayToAnotherShowAsksFirstAndSaysWhatComesNext) {
  const QString opening = i18n::tr(
      "Le projet contient des modifications non enregistrées. Les enregistrer avant d'ouvrir un autre projet ?");
  const QString creating = i18n::tr(
      "Le projet contient des modifications non enregistrées. Les enregistrer avant de créer un nouveau projet ?");
  Project a;
  a.cuelist().cues.push_back(named(CueType::WAIT, "InA"));
  a.save(dir / "a.tvx");
  Project().save(dir / "b.tvx");

  ShowSession& s = open();
  edit(s, "Unsaved");
  const CueListPtr edited = s.cuelist();

  // A show named by path (the start window, the command line): cancelled, then dropped.
  prompts.answers = {2};
  s.file().load_project(q(dir / "a.tvx"));
  ASSERT_EQ(prompts.questions.size(), 1u);
  EXPECT_EQ(prompts.questions[0].text, opening);
  EXPECT_EQ(s.cuelist(), edited);
  EXPECT_TRUE(panel->shows.empty());
  EXPECT_TRUE(s.file().has_unsaved_changes());
  prompts.answers = {-1};  // the box closed: the same as cancel
  s.file().load_project(q(dir / "a.tvx"));
  EXPECT_EQ(s.cuelist(), edited);
  prompts.answers = {1};
  s.file().load_project(q(dir / "a.tvx"));
  ASSERT_EQ(prompts.questions.size(), 3u);
  EXPECT_EQ(s.cuelist()->cues.at(0)->name, "InA");
  EXPECT_EQ(s.file().path(), q(dir / "a.tvx"));

  // Nothing changed since: no question.
  s.file().load_project(q(dir / "b.tvx"));
  EXPECT_EQ(prompts.questions.size(), 3u);
  EXPECT_EQ(s.file().path(), q(dir / "b.tvx"));

  // "Enregistrer": the edit is written to its file before the other show comes.
  edit(s, "Kept");
  prompts.answers = {0};
  s.file().load_project(q(dir / "a.tvx"));
  ASSERT_EQ(prompts.questions.size(), 4u);
  EXPECT_EQ(Project::load(dir / "b.tvx").cuelist().cues.at(0)->name, "Kept");
  EXPECT_EQ(s.file().path(), q(dir / "a.tvx"));

  // A file that cannot be opened costs no question: the show stays as it is.
  edit(s, "Again");
  s.file().load_project(q(dir / "missing.tvx"));
  EXPECT_EQ(prompts.questions.size(), 4u);
  EXPECT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(s.file().path(), q(dir / "a.tvx"));

  // The Open command asks once, before its dialog, and not again for the chosen file.
  prompts.answers = {1};
  prompts.paths = {q(dir / "b.tvx")};
  s.file().open_project();
  ASSERT_EQ(prompts.questions.size(), 5u);
  EXPECT_EQ(prompts.questions[4].text, opening);
  EXPECT_EQ(s.file().path(), q(dir / "b.tvx"));

  // A new show says so.
  edit(s, "Before new");
  prompts.answers = {2};
  s.file().new_project();
  ASSERT_EQ(prompts.questions.size(), 6u);
  EXPECT_EQ(prompts.questions[5].text, creating);
  EXPECT_EQ(s.file().path(), q(dir / "b.tvx"));

  // Closing keeps its own words.
  EXPECT_FALSE(s.file().confirm_discard());
  EXPECT_EQ(prompts.questions.back().text,
            i18n::tr("Le projet contient des modifications non enregistrées. Les enregistrer avant de fermer ?"));
}

TEST_F(ShowSessionTest, ANewOrOpenedShowClearsWhatTheStatusLineSaidOfThePreviousOne) {
  Project().save(dir / "other.tvx");
  ShowSession& s = open();
  edit(s, "One");
  prompts.paths = {q(dir / "first")};
  ASSERT_TRUE(and_written(s.file().save_project_as()));
  ASSERT_EQ(panel->statuses.back(), QStringLiteral("Enregistré : ") + q(dir / "first.tvx"));
  s.file().load_project(q(dir / "other.tvx"));
  EXPECT_EQ(panel->statuses.back(), QString());
  ASSERT_TRUE(and_written(s.file().save_project()));
  s.file().new_project();
  EXPECT_EQ(panel->statuses.back(), QString());
}

// Open and save failures name the file and give the system's error in the
// interface's language; the language's own words, never the C library's.
TEST_F(ShowSessionTest, OpenAndSaveFailuresNameTheFileAndSpeakTheInterfacesLanguage) {
  struct Language {
    const char* code;
    const char* missing;
    const char* folder;
    const char* pipe;
    const char* syntax;
    const char* save_missing_folder;
    const char* save_onto_folder;
    const char* rename_read_only;
    const char* rename_unknown;
  };
  const Language languages[] = {
      {"fr", "Impossible d'ouvrir « {f} » :\nLecture du fichier impossible : fichier ou dossier introuvable",
       "Impossible d'ouvrir « {f} » :\nLecture du fichier impossible : c'est un dossier",
       "Impossible d'ouvrir « {f} » :\nCe n'est pas un fichier ordinaire",
       "Impossible d'ouvrir « {f} » :\nLe fichier n'est pas un document JSON valide : ligne 1, colonne 3 (clé attendue)",
       "Impossible d'enregistrer « {f} » :\nCréation d'un fichier dans le dossier impossible : fichier ou dossier "
       "introuvable",
       "Impossible d'enregistrer « {f} » :\nRemplacement de l'ancien fichier impossible : c'est un dossier",
       "Impossible d'enregistrer « {f} » :\nRemplacement de l'ancien fichier impossible : disque en lecture seule",
       "Impossible d'enregistrer « {f} » :\nRemplacement de l'ancien fichier impossible : erreur du système n° 18"},
      {"en", "Cannot open \"{f}\":\nThe file cannot be read: no such file or folder",
       "Cannot open \"{f}\":\nThe file cannot be read: it is a folder", "Cannot open \"{f}\":\nThis is not a regular file",
       "Cannot open \"{f}\":\nThe file is not a valid JSON document: line 1, column 3 (key expected)",
       "Cannot save \"{f}\":\nNo file can be created in the folder: no such file or folder",
       "Cannot save \"{f}\":\nThe old file cannot be replaced: it is a folder",
       "Cannot save \"{f}\":\nThe old file cannot be replaced: read-only disk",
       "Cannot save \"{f}\":\nThe old file cannot be replaced: system error 18"},
      {"de", "„{f}“ kann nicht geöffnet werden:\nDie Datei kann nicht gelesen werden: Datei oder Ordner nicht gefunden",
       "„{f}“ kann nicht geöffnet werden:\nDie Datei kann nicht gelesen werden: es ist ein Ordner",
       "„{f}“ kann nicht geöffnet werden:\nDies ist keine normale Datei",
       "„{f}“ kann nicht geöffnet werden:\nDie Datei ist kein gültiges JSON-Dokument: Zeile 1, Spalte 3 (Schlüssel erwartet)",
       "„{f}“ kann nicht gespeichert werden:\nIn dem Ordner kann keine Datei angelegt werden: Datei oder Ordner nicht "
       "gefunden",
       "„{f}“ kann nicht gespeichert werden:\nDie alte Datei kann nicht ersetzt werden: es ist ein Ordner",
       "„{f}“ kann nicht gespeichert werden:\nDie alte Datei kann nicht ersetzt werden: schreibgeschützter Datenträger",
       "„{f}“ kann nicht gespeichert werden:\nDie alte Datei kann nicht ersetzt werden: Systemfehler Nr. 18"},
  };
  std::filesystem::create_directories(dir / "folder.tvx");
  std::filesystem::create_directories(dir / "taken.tvx");
  ASSERT_EQ(::mkfifo((dir / "pipe.tvx").c_str(), 0600), 0);
  testing::write_file(dir / "syntax.tvx", "{ not a show");
  ShowSession& s = open();

  for (const Language& language : languages) {
    SCOPED_TRACE(language.code);
    i18n::set_language(language.code);
    auto expected = [](const char* text, const std::filesystem::path& file) {
      return QString::fromUtf8(text).replace(QStringLiteral("{f}"), q(file));
    };
    auto last_message = [&] { return prompts.messages.empty() ? QString() : prompts.messages.back().text; };

    const std::pair<const char*, const char*> opens[] = {{"missing.tvx", language.missing},
                                                         {"folder.tvx", language.folder},
                                                         {"pipe.tvx", language.pipe},
                                                         {"syntax.tvx", language.syntax}};
    for (const auto& [name, text] : opens) {
      s.file().load_project(q(dir / name));
      EXPECT_EQ(last_message(), expected(text, dir / name));
      EXPECT_EQ(prompts.messages.back().title, i18n::tr("Erreur"));
    }

    // Save As: the file as written (its extension forced) is named.
    prompts.paths = {q(dir / "missing" / "show")};
    EXPECT_FALSE(and_written(s.file().save_project_as()));
    EXPECT_EQ(last_message(), expected(language.save_missing_folder, dir / "missing" / "show.tvx"));
    EXPECT_EQ(prompts.messages.back().title, i18n::tr("Erreur de sauvegarde"));
    prompts.paths = {q(dir / "taken")};
    EXPECT_FALSE(and_written(s.file().save_project_as()));
    EXPECT_EQ(last_message(), expected(language.save_onto_folder, dir / "taken.tvx"));

    const std::pair<int, const char*> renames[] = {{EROFS, language.rename_read_only},
                                                   {EXDEV, language.rename_unknown}};
    for (const auto& [error, text] : renames) {
      atomic_writer_detail::set_rename_for_tests([error = error](const char*, const char*) {
        errno = error;
        return -1;
      });
      prompts.paths = {q(dir / "show.tvx")};
      EXPECT_FALSE(and_written(s.file().save_project_as()));
      atomic_writer_detail::set_rename_for_tests(nullptr);
      EXPECT_EQ(last_message(), expected(text, dir / "show.tvx"));
    }
  }
  i18n::set_language("fr");
  EXPECT_TRUE(s.file().path().isEmpty());  // no failure bound the show to a file
}

// A cue that does not read, whatever it holds, is told alike in the box and in the log
// line beside it: by its list, position, key and the kind of value found, its secrets in
// neither.
TEST_F(ShowSessionTest, AnUnreadableCueIsToldAlikeInTheBoxAndTheLog) {
  const struct {
    const char* id;
    Json pre_wait;
  } cues[] = {
      {"Bearer S3CR3T-t0k3n", Json{{"Sitzungscode", 481516}}},
      {"régie:S3CR3T-t0k3n@10.0.0.2", "code de session : S3CR3T-t0k3n"},
  };
  ShowSession& s = open();
  LogCapture log;
  for (const auto& c : cues) {
    SCOPED_TRACE(c.id);
    testing::write_file(dir / "bad.tvx",
                        Json{{"cuelists", {{"main", {{"cues", {{{"id", c.id}, {"cue_type", "Wait"},
                                                                 {"pre_wait", c.pre_wait}}}}}}}}}.dump());
    s.file().load_project(q(dir / "bad.tvx"));
    ASSERT_FALSE(prompts.messages.empty());
    const std::string detail = std::string("liste \"main\", cue en position 1 (id de ") +
                               std::to_string(QString::fromUtf8(c.id).size()) + " caractères), clé \"pre_wait\" : " +
                               (c.pre_wait.is_object() ? "un objet de 1 clé" : "un texte de 30 caractères") +
                               " n'est pas un nombre décimal";
    EXPECT_EQ(prompts.messages.back().text.toStdString(),
              "Impossible d'ouvrir « " + (dir / "bad.tvx").string() + " » :\nContenu du show illisible : " + detail);
    EXPECT_NE(log.text().find("(" + detail + ")\n"), std::string::npos) << log.text();
  }
  EXPECT_EQ(log.text().find("S3CR3T"), std::string::npos) << log.text();
  EXPECT_EQ(log.text().find("481516"), std::string::npos) << log.text();
}

TEST_F(ShowSessionTest, SwitchedAndReplacedListsReachTheFollowersAndTheEngineWithoutAnyOtherCall) {
  ShowSession& s = open();
  ASSERT_TRUE(s.edits().create_list("b", "B"));
  const CueListPtr main = s.cuelist();
  const CueListPtr b = *s.project().cuelists.find("b");
  b->cues.push_back(named(CueType::WAIT, "InB"));

  s.switch_active_cuelist("nope");
  EXPECT_TRUE(panel->changes.empty());
  s.switch_active_cuelist("b");
  EXPECT_EQ(panel->list, b);
  EXPECT_EQ(panel->changes.back(), ShownListChange::Switched);
  EXPECT_EQ(s.shown_cuelist_id(), "b");
  EXPECT_EQ(s.engine()->cuelist(), b);
  EXPECT_EQ(s.cuelist(), b);

  // A collaborator's replacement of the shown list: the show's table, the engine and
  // the followers hold the new object.
  Json record = b->to_dict();
  record["name"] = "B2";
  ASSERT_TRUE(s.edits().apply_op(Json{{"type", "replace_cuelist"}, {"cuelist", record}}, EditOrigin::RemotePeer));
  const CueListPtr replaced = s.cuelist();
  ASSERT_NE(replaced, b);
  EXPECT_EQ(panel->list, replaced);
  EXPECT_EQ(panel->changes.back(), ShownListChange::Replaced);
  EXPECT_EQ(*s.project().cuelists.find("b"), replaced);
  EXPECT_EQ(s.engine()->cuelist(), replaced);

  // The shown list deleted: the main one is shown in its place.
  ASSERT_TRUE(s.edits().delete_list("b"));
  EXPECT_EQ(panel->list, main);
  EXPECT_EQ(panel->changes.back(), ShownListChange::Switched);
  EXPECT_EQ(s.engine()->cuelist(), main);
}

// Collaborators' snapshots: one document while the show stays as it is, and after any
// change (through the bus or beside it) one equal to a snapshot built afresh, whether
// it is made here or put together on another thread from the records kept per cue.
TEST_F(ShowSessionTest, OneSnapshotPerRevisionNeverStale) {
  ShowSession& s = open();
  ShowRecords& records = s.records();
  edit(s, "One");
  edit(s, "Two");
  // A group whose child plays a file beside the show: its path goes out relative.
  auto group = std::dynamic_pointer_cast<GroupCue>(named(CueType::GROUP, "Group"));
  auto sound = std::dynamic_pointer_cast<AudioCue>(named(CueType::AUDIO, "Sound"));
  sound->file_path = (dir / "media" / "a.wav").string();
  group->children.push_back(sound);
  ASSERT_TRUE(s.edits().add_cue(group));
  QCoreApplication::processEvents();
  const std::string one = s.cuelist()->cues.front()->id;
  const std::string main_id = s.project().main_cuelist_id;
  const std::shared_ptr<const Json> first = records.shared_snapshot();
  EXPECT_EQ(records.shared_snapshot(), first) << "nothing changed: the same document";
  EXPECT_EQ(*first, records.snapshot());

  // As the host's window asks: the show's folder and the media lengths, made off this thread.
  const Json extra = {{"media_lengths", {{sound->id, 1.5}}}};
  const auto served = [&] {
    std::promise<std::shared_ptr<const Json>> made;
    records.shared_snapshot_then(dir.path(), extra, [&made](std::shared_ptr<const Json> document) {
      made.set_value(std::move(document));
    });
    std::future<std::shared_ptr<const Json>> document = made.get_future();
    return document.wait_for(std::chrono::seconds(10)) == std::future_status::ready ? document.get() : nullptr;
  };
  const auto rebuilt_for_peers = [&] {
    Json whole = records.snapshot();
    store_media_paths(whole, dir.path());
    whole["media_lengths"] = extra["media_lengths"];
    return whole;
  };
  ASSERT_NE(served(), nullptr);
  EXPECT_EQ((*served())["cuelist"]["cues"][2]["children"][0]["file_path"], "media/a.wav");

  const auto rename_in_place = [&](const CuePtr& cue, const char* name) {
    Json data = cue->to_dict();
    data["name"] = name;
    return Json{{"type", "update_cue"}, {"cue_id", cue->id}, {"data", std::move(data)}};
  };
  const std::filesystem::path saved = dir / "Autre.tvx";
  struct Step {
    const char* what;
    std::function<void()> change;
    std::function<bool(const Json&)> shows;
  };
  const std::vector<Step> steps = {
      {"an edit", [&] { ASSERT_TRUE(s.edits().change_cue(one, [](Cue& cue) { cue.name = "Edited"; })); },
       [](const Json& snap) { return snap["cuelist"]["cues"][0]["name"] == "Edited"; }},
      {"a peer's edit of a cue in a group",
       [&] { ASSERT_TRUE(s.edits().apply_op(rename_in_place(sound, "Heard"), EditOrigin::RemotePeer)); },
       [](const Json& snap) { return snap["cuelist"]["cues"][2]["children"][0]["name"] == "Heard"; }},
      {"an insertion, which renumbers",
       [&] { ASSERT_TRUE(s.edits().add_cue(named(CueType::WAIT, "Zero"), 0)); },
       [](const Json& snap) { return snap["cuelist"]["cues"][0]["name"] == "Zero"; }},
      {"an undo", [&] { ASSERT_TRUE(s.undo().undo()); },
       [](const Json& snap) { return snap["cuelist"]["cues"][0]["name"] == "Edited"; }},
      {"an undo of an edit", [&] { ASSERT_TRUE(s.undo().undo()); },
       [](const Json& snap) { return snap["cuelist"]["cues"][2]["children"][0]["name"] == "Sound"; }},
      {"the engine's playhead", [&] { s.cuelist()->set_playhead_index(1); },
       [](const Json& snap) { return snap["cuelist"]["playhead_index"] == 1; }},
      {"a GO", [&] { ASSERT_TRUE(s.commands().transport("go")); }, [](const Json&) { return true; }},
      {"a new list", [&] { ASSERT_TRUE(s.edits().create_list("b", "B")); },
       [](const Json& snap) { return snap["cuelists"].contains("b"); }},
      {"a list switch", [&] { s.switch_active_cuelist("b"); },
       [](const Json& snap) { return snap["active_cuelist_id"] == "b" && snap["cuelist"]["name"] == "B"; }},
      {"the shown list renamed", [&] { ASSERT_TRUE(s.edits().rename_list("b", "Bis")); },
       [](const Json& snap) { return snap["cuelist"]["name"] == "Bis" && snap["cuelists"]["b"]["name"] == "Bis"; }},
      {"a switch back", [&] { s.switch_active_cuelist(main_id); },
       [&](const Json& snap) { return snap["active_cuelist_id"] == main_id; }},
      {"another list renamed", [&] { ASSERT_TRUE(s.edits().rename_list("b", "Ter")); },
       [](const Json& snap) { return snap["cuelists"]["b"]["name"] == "Ter"; }},
      {"another show opened",
       [&] {
         Project other;
         other.cuelist().cues.push_back(named(CueType::WAIT, "Elsewhere"));
         other.save(saved);
         prompts.answers = {1, 1};  // the unsaved changes discarded, however often asked
         s.file().load_project(q(saved));
         QCoreApplication::processEvents();
       },
       [](const Json& snap) {
         return !snap["cuelists"].contains("b") && snap["cuelist"]["cues"][0]["name"] == "Elsewhere";
       }},
      {"a new show",
       [&] {
         prompts.answers = {1, 1};
         s.file().new_project();
       },
       [](const Json& snap) { return snap["cuelist"]["cues"].empty(); }},
  };
  std::shared_ptr<const Json> last = first;
  for (const Step& step : steps) {
    step.change();
    QCoreApplication::processEvents();  // a step the history commits once its handler returned
    const std::shared_ptr<const Json> for_peers = served();
    ASSERT_NE(for_peers, nullptr) << step.what;
    EXPECT_EQ(*for_peers, rebuilt_for_peers()) << step.what << ": a stale document was served";
    EXPECT_EQ(served(), for_peers) << step.what << ": built twice";
    const std::shared_ptr<const Json> snap = records.shared_snapshot();
    EXPECT_NE(snap, last) << step.what;
    EXPECT_EQ(*snap, records.snapshot()) << step.what << ": a stale document was served";
    EXPECT_TRUE(step.shows(*snap)) << step.what;
    EXPECT_EQ(records.shared_snapshot(), snap) << step.what << ": built twice";
    last = snap;
  }
}

TEST_F(ShowSessionTest, SaveAndSaveAsWriteThroughOneEntryAndAFailureMovesNothing) {
  ShowSession& s = open();
  edit(s, "One");
  EXPECT_FALSE(s.file().save_project());  // no file yet: save as, cancelled
  ASSERT_EQ(prompts.files.size(), 1u);
  EXPECT_EQ(prompts.files[0].kind, QStringLiteral("save"));
  EXPECT_EQ(prompts.files[0].default_suffix, QStringLiteral("tvx"));
  EXPECT_TRUE(s.file().has_unsaved_changes());

  prompts.paths = {q(dir / "Concert")};
  ASSERT_TRUE(and_written(s.file().save_project_as()));
  const QString concert = q(dir / "Concert.tvx");
  EXPECT_EQ(Project::load(dir / "Concert.tvx").cuelist().cues.size(), 1u);
  EXPECT_EQ(s.file().path(), concert);
  EXPECT_EQ(panel->files.back(), concert);
  EXPECT_EQ(panel->statuses.back(), QStringLiteral("Enregistré : ") + concert);
  EXPECT_EQ(ShowFile::title_for(concert), QStringLiteral("Torvaline  -  Concert.tvx"));
  EXPECT_FALSE(s.file().has_unsaved_changes());

  edit(s, "Two");
  ASSERT_TRUE(and_written(s.file().save_project()));  // bound: no dialog
  EXPECT_EQ(prompts.files.size(), 2u);
  EXPECT_EQ(Project::load(dir / "Concert.tvx").cuelist().cues.size(), 2u);

  std::filesystem::create_directories(dir / "Taken.tvx");  // a folder where the file would go
  prompts.paths = {q(dir / "Taken")};
  EXPECT_FALSE(and_written(s.file().save_project_as()));
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].title, i18n::tr("Erreur de sauvegarde"));
  EXPECT_EQ(s.file().path(), concert);
  EXPECT_EQ(Settings::get().recent_projects.front(), concert.toStdString());
}

TEST_F(ShowSessionTest, AnEditIsWrittenBackQuietlyAndAFailedAutosaveOnlySaysSo) {
  Settings::get().autosave_enabled = true;
  Settings::get().autosave_delay_s = 0.0;
  ShowSession& s = open();
  Project().save(dir / "show.tvx");
  s.file().load_project(q(dir / "show.tvx"));
  EXPECT_FALSE(s.file().autosave().timer().isActive());  // opening does not write the show back

  edit(s, "One");
  ASSERT_TRUE(testing::pump_until(
      [&] { return !s.file().writing() && Project::load(dir / "show.tvx").cuelist().cues.size() == 1; }));
  EXPECT_EQ(panel->statuses.back(),
            i18n::tr("Sauvegarde automatique : {nom}").replace(QStringLiteral("{nom}"), QStringLiteral("show.tvx")));
  EXPECT_FALSE(s.file().has_unsaved_changes());

  std::filesystem::remove(dir / "show.tvx");
  std::filesystem::create_directories(dir / "show.tvx");
  edit(s, "Two");
  // The file named, the system's error in the interface's words.
  const QString failed = QStringLiteral(
      "Sauvegarde automatique de show.tvx impossible : Remplacement de l'ancien fichier impossible : c'est un dossier");
  ASSERT_TRUE(testing::pump_until([&] { return !panel->statuses.empty() && panel->statuses.back() == failed; }));
  EXPECT_TRUE(prompts.messages.empty());  // never a box for the autosave
  EXPECT_TRUE(s.file().has_unsaved_changes());
}

TEST_F(ShowSessionTest, UndoAndRedoPutTheShownListBackAndTellTheFollowers) {
  ShowSession& s = open();
  edit(s, "One");
  edit(s, "Two");
  ASSERT_EQ(s.undo().undo_stack().size(), 2u);
  const CueListPtr shown = s.cuelist();

  ASSERT_TRUE(s.undo().undo());
  EXPECT_EQ(shown->cues.size(), 1u);
  EXPECT_EQ(s.cuelist(), shown);  // the same list object, restored in place
  EXPECT_EQ(panel->restored, 1);
  EXPECT_EQ(s.records().log().back().at("type"), "replace_cuelist");
  ASSERT_TRUE(s.undo().redo());
  EXPECT_EQ(shown->cues.size(), 2u);
  EXPECT_EQ(panel->restored, 2);

  // A collaboration client is refused, and told why on the status line.
  const Subscription client = s.role().set({[] { return true; }, [] { return true; }, {}});
  EXPECT_FALSE(s.undo().undo());
  EXPECT_EQ(panel->statuses.back(), QStringLiteral("Coworking : annuler indisponible en mode client"));
  EXPECT_EQ(shown->cues.size(), 2u);
  s.file().new_project();
  EXPECT_EQ(panel->statuses.back(), QStringLiteral("Coworking : nouveau projet indisponible en mode client"));
  EXPECT_EQ(s.cuelist(), shown);
}

// The door names the cue each edit changes, a peer's record included: the history's
// rest state, which takes only those cues again, is the whole list as it stands.
TEST_F(ShowSessionTest, TheHistorysRestStateFollowsEveryEditThatNamesItsCue) {
  ShowSession& s = open();
  for (const char* name : {"A", "B", "C"}) edit(s, name);
  const CueVector cues = s.cuelist()->cues;
  const auto whole = [&] { return s.cuelist()->to_dict().at("cues"); };
  const auto held = [&] { return s.undo().idle_state().record().at("cues"); };
  const Json first = whole();

  ASSERT_TRUE(s.edits().change_cue(cues[0]->id, [](Cue& c) { c.name = "A1"; }));  // a burst
  s.undo().commit_timer().stop();
  s.undo().commit();
  EXPECT_EQ(held(), whole());
  Json peer = cues[1]->to_dict();
  peer["name"] = "B1";
  ASSERT_TRUE(s.edits().apply_op(Json{{"type", "update_cue"}, {"cue_id", cues[1]->id}, {"data", peer}}, EditOrigin::RemotePeer));
  ASSERT_EQ(cues[1]->name, "B1");
  ASSERT_TRUE(s.edits().change_cue(cues[2]->id, [](Cue& c) { c.pre_wait = 2.0; }, EditOrigin::ThisWindow,
                                   UndoStep::Announced));
  QCoreApplication::processEvents();
  EXPECT_EQ(held(), whole()) << "the peer's change is in the rest state";

  ASSERT_TRUE(s.undo().undo());
  ASSERT_TRUE(s.undo().undo());
  EXPECT_EQ(whole(), first);
}

// A record that changes none of the shown list's cues (a transport command, a list made
// or renamed) leaves the history's records shared: the save and the commit after it take
// again the edited cue alone, not every cue of the list.
TEST_F(ShowSessionTest, ARecordThatChangesNoCueLeavesTheHistorysRecordsShared) {
  ShowSession& s = open();
  Project show;
  for (int i = 0; i < 600; ++i) show.cuelist().cues.push_back(named(CueType::WAIT, "W" + std::to_string(i)));
  const std::filesystem::path path = dir.path() / "long.tvx";
  show.save(path);
  s.file().load_project(q(path));
  QCoreApplication::processEvents();
  const CueVector cues = s.cuelist()->cues;
  ASSERT_EQ(cues.size(), 600u);
  const std::string main_id = s.project().main_cuelist_id;
  ASSERT_TRUE(s.edits().create_list("b", "B"));
  const std::string& first = cues[0]->id;
  struct Step {
    const char* what;
    std::function<void()> run;
  };
  const std::vector<Step> steps = {
      {"go", [&] { s.commands().transport("go"); }},
      {"go_cue", [&] { s.commands().transport("go_cue", first); }},
      {"pause_all", [&] { s.commands().transport("pause_all"); }},
      {"resume_all", [&] { s.commands().transport("resume_all"); }},
      {"toggle_pause_all", [&] { s.commands().toggle_pause_all(); }},
      {"pause_cue", [&] { s.commands().transport("pause_cue", first); }},
      {"resume_cue", [&] { s.commands().transport("resume_cue", first); }},
      {"stop_cue", [&] { s.commands().transport("stop_cue", first); }},
      {"stop_all", [&] { s.commands().transport("stop_all"); }},
      {"a list made", [&] { ASSERT_TRUE(s.edits().create_list("c", "C")); }},
      {"another list renamed", [&] { ASSERT_TRUE(s.edits().rename_list("b", "Bis")); }},
      {"the shown list renamed", [&] { ASSERT_TRUE(s.edits().rename_list(main_id, "Principale")); }},
  };
  std::size_t edited = 300;
  for (const Step& step : steps) {
    const UndoState before = s.undo().idle_state();
    edited = (edited + 37) % cues.size();
    ASSERT_TRUE(s.edits().change_cue(cues[edited]->id, [&](Cue& c) { c.name = step.what; }));
    QCoreApplication::processEvents();
    step.run();
    QCoreApplication::processEvents();
    const auto shared_but_the_edited = [&](const UndoState& state) {
      if (state.runs.size() != before.runs.size()) return false;
      for (std::size_t run = 0; run < state.runs.size(); ++run) {
        if ((state.runs[run] == before.runs[run]) == (run == edited / UndoState::RUN)) return false;
      }
      return state.cue(edited)->at("name") == step.what;
    };
    const std::optional<UndoState> as_they_stand = s.undo().records_as_they_stand();
    ASSERT_TRUE(as_they_stand) << step.what << ": the next save would take every cue again";
    EXPECT_TRUE(shared_but_the_edited(*as_they_stand)) << step.what;
    s.undo().commit_timer().stop();
    s.undo().commit();
    EXPECT_TRUE(shared_but_the_edited(s.undo().idle_state())) << step.what << ": the commit took every cue again";
  }
  // A record that does change the list still takes it whole.
  ASSERT_TRUE(s.edits().apply_op(Json{{"type", "replace_cuelist"}, {"cuelist", s.cuelist()->to_dict()}},
                                 EditOrigin::RemotePeer));
  EXPECT_FALSE(s.undo().records_as_they_stand());
}

// Files dropped together are one step of the history, one record each; a cue of a list
// that is not shown moves through the door too, a step only when the shown list is one
// of the two.
TEST_F(ShowSessionTest, SeveralCuesAddedTogetherAndMovesFromAnyListOfTheShow) {
  ShowSession& s = open();
  edit(s, "A");
  const std::size_t records = s.records().log().size();
  ASSERT_TRUE(s.edits().add_cues({named(CueType::WAIT, "B"), named(CueType::WAIT, "C")}, 0));
  QCoreApplication::processEvents();
  ASSERT_EQ(s.cuelist()->cues.size(), 3u);
  EXPECT_EQ(s.cuelist()->cues[0]->name, "B");
  EXPECT_EQ(s.cuelist()->cues[1]->name, "C");
  EXPECT_EQ(s.records().log().size(), records + 2);
  EXPECT_EQ(s.undo().undo_stack().size(), 2u);
  ASSERT_TRUE(s.undo().undo());
  EXPECT_EQ(s.cuelist()->cues.size(), 1u);

  ASSERT_TRUE(s.edits().create_list("b", "B"));
  ASSERT_TRUE(s.edits().create_list("c", "C"));
  const CueListPtr b = *s.project().cuelists.find("b");
  const CueListPtr c = *s.project().cuelists.find("c");
  b->cues = {named(CueType::WAIT, "x"), named(CueType::WAIT, "y")};
  const std::string x = b->cues[0]->id;
  const std::string y = b->cues[1]->id;
  const std::size_t steps = s.undo().undo_stack().size();
  ASSERT_TRUE(s.edits().move_cues("b", {{x, std::nullopt}}, "c", std::nullopt));
  QCoreApplication::processEvents();
  EXPECT_EQ(s.undo().undo_stack().size(), steps) << "neither list is shown";
  ASSERT_EQ(c->cues.size(), 1u);
  EXPECT_EQ(c->cues[0]->id, x);
  ASSERT_TRUE(s.edits().move_cues("b", {{y, 0}}, s.project().main_cuelist_id, std::nullopt));
  QCoreApplication::processEvents();
  EXPECT_EQ(s.cuelist()->cues[0]->id, y);
  EXPECT_EQ(s.undo().undo_stack().size(), steps + 1);
  EXPECT_FALSE(s.edits().move_cues("nowhere", {{x, 0}}, "b", std::nullopt));

  // Refused: nothing added, nothing moved, said once.
  const Subscription refused = s.role().set({[] { return true; }, [] { return true; }, [](std::string_view) {
    return std::optional<QString>(QStringLiteral("Modification refusée : accès Contrôle"));
  }});
  const std::size_t said = panel->statuses.size();
  EXPECT_FALSE(s.edits().add_cues({named(CueType::WAIT, "D")}));
  EXPECT_FALSE(s.edits().move_cues("c", {{x, 0}}, "b", std::nullopt));
  EXPECT_EQ(s.cuelist()->cues.size(), 2u);
  EXPECT_EQ(c->cues.size(), 1u);
  EXPECT_EQ(panel->statuses.size(), said + 2);
}

// A restored cue whose file no cue knew the length of learns it in the background,
// and the followers hear that lengths changed.
TEST_F(ShowSessionTest, AnUndoLearnsUnknownLengthsInTheBackground) {
  ShowSession& s = open();
  int heard = 0;
  Subscription lengths = s.on_media_lengths([&] { ++heard; });
  auto song = std::static_pointer_cast<AudioCue>(create_cue(CueType::AUDIO));
  song->file_path = (dir / "two.wav").string();
  s.undo().before_mutation();
  ASSERT_TRUE(s.edits().add_cue(song));  // a cue added through the bus is read at once
  ASSERT_TRUE(testing::pump_until([&] { return heard == 1; }));
  EXPECT_EQ(current_file_check(*song), FileCheck::MISSING);
  // The file arrives after: no cue knows its length.
  testing::make_float_wav(dir, "two.wav", 96000, 1, 48000, [](std::size_t, int) { return 0.0f; });
  s.undo().before_mutation();
  ASSERT_TRUE(s.edits().remove_cues({song->id}));
  QCoreApplication::processEvents();

  ASSERT_TRUE(s.undo().undo());
  const auto back = std::dynamic_pointer_cast<AudioCue>(s.cuelist()->get_by_id(song->id));
  ASSERT_TRUE(back);
  ASSERT_NE(back, song);
  EXPECT_TRUE(testing::pump_until([&] { return heard == 2; }));
  EXPECT_NEAR(back->_file_duration.load(), 2.0, 0.01);
  EXPECT_EQ(current_file_check(*back), FileCheck::PLAYABLE);
}

// A show whose media went missing or were damaged is marked as soon as it is open; a
// file put back reads as sound once it is checked again.
TEST_F(ShowSessionTest, AnOpenedShowHasItsMissingAndDamagedFilesFound) {
  const auto wav = testing::make_float_wav(dir, "good.wav", 48000, 1, 4800, [](std::size_t, int) { return 0.0f; });
  testing::write_file(dir / "damaged.wav", "RIFF, but nothing after");
  Project show;
  const auto audio = [&](const std::string& path) {
    auto cue = std::static_pointer_cast<AudioCue>(create_cue(CueType::AUDIO));
    cue->file_path = path;
    show.cuelist().cues.push_back(cue);
  };
  audio(wav.string());
  audio((dir / "gone.wav").string());
  audio((dir / "damaged.wav").string());
  show.save(dir / "show.tvx");

  ShowSession& s = open();
  int heard = 0;
  Subscription checks = s.on_media_lengths([&] { ++heard; });
  s.file().load_project(q(dir / "show.tvx"));
  const CueVector& cues = s.cuelist()->cues;
  ASSERT_EQ(cues.size(), 3u);
  ASSERT_TRUE(testing::pump_until([&] { return heard >= 1; }));  // the whole show read as one job
  EXPECT_EQ(current_file_check(*cues[0]), FileCheck::PLAYABLE);
  EXPECT_EQ(current_file_check(*cues[1]), FileCheck::MISSING);
  EXPECT_EQ(current_file_check(*cues[2]), FileCheck::NOT_MEDIA);

  std::filesystem::copy_file(wav, dir / "gone.wav");
  const int before = heard;
  s.check_media_files({cues[1]});
  ASSERT_TRUE(testing::pump_until([&] { return heard > before; }));
  EXPECT_EQ(current_file_check(*cues[1]), FileCheck::PLAYABLE);
}

TEST_F(ShowSessionTest, AReleasedSessionOpensNothingAgain) {
  ShowSession& s = open();
  Project().save(dir / "show.tvx");
  s.shutdown();
  EXPECT_EQ(audios.front()->count("shutdown"), 1u);
  s.file().load_project(q(dir / "show.tvx"));
  s.file().new_project();
  EXPECT_EQ(audios.size(), 1u);  // no engine made again
  EXPECT_TRUE(panel->shows.empty());
  s.shutdown();  // once only
  EXPECT_EQ(audios.front()->count("shutdown"), 1u);
}

TEST(SaveExtension, ForcedOnTheLastExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"/s/Concert", "/s/Concert.tvx"},           {"/s/Concert.txt", "/s/Concert.tvx"},
      {"/s/Concert.final.txt", "/s/Concert.final.tvx"}, {"/s/Concert.TVX", "/s/Concert.TVX"},
      {"/s.d/Concert", "/s.d/Concert.tvx"},
  };
  for (const auto& [in, out] : cases) {
    EXPECT_EQ(ShowFile::with_tvx_extension(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
  }
}


// The largest ordinary cue record: a video cue with every field set, ten faders, both
// effects with their settings, an eight-point envelope, a long path and notes, and
// every decimal written with all its digits.
CuePtr largest_ordinary_cue(int i) {
  Json r = create_cue(CueType::VIDEO)->to_dict();
  const double level = -12.345678901234567;
  const double fine = 0.12345678901234567;
  r["number"] = std::to_string(10000 + i) + ".5";
  r["name"] = "Projection écran lointain — séquence " + std::to_string(i) + std::string(20, 'x');
  r["notes"] = std::string(256, 'n');
  r["color"] = "#a1b2c3";
  r["file_path"] = "/home/régie/Spectacles/Festival d'été 2026/Médias/Vidéo/" + std::string(110, 'f') + ".mov";
  r["volume"] = level;
  Json faders = Json::object();
  for (int channel = 1; channel <= 10; ++channel) faders[std::to_string(channel)] = level;
  r["faders"] = faders;
  for (const char* key : {"start_time", "end_time", "opacity", "scale_x", "scale_y", "rot_x", "rot_y", "rot_z",
                          "sphere_lacet", "sphere_tangage", "sphere_roulis", "playback_rate"}) {
    r[key] = fine;
  }
  r["pos_x"] = -1234;
  r["pos_y"] = -1234;
  Json params = Json::object();
  for (const char* key : {"intensite", "rayon", "teinte", "saturation"}) params[key] = fine;
  r["fx_enabled"] = true;
  r["fx_type"] = "blur";
  r["fx_params"] = params;
  r["afx_enabled"] = true;
  r["afx_type"] = "reverb";
  r["afx_params"] = params;
  Json envelope = Json::array();
  for (int point = 0; point < 8; ++point) envelope.push_back(Json::array({point + fine, level}));
  r["volume_env"] = envelope;
  return _cue_from_dict(r);
}

std::size_t cues_of(const Project& project) {
  std::size_t count = 0;
  project.for_each_cue([&count](const CuePtr&) { ++count; });
  return count;
}

// The file's identity: the atomic writer replaces a file by another, so an unchanged
// inode and size mean nothing was written over it.
std::pair<ino_t, off_t> identity(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {0, 0};
  return {st.st_ino, st.st_size};
}

class ShowSize : public ShowSessionTest {};

// A show at the cue cap, of the largest ordinary records two groups deep, saves and
// reopens. One a byte past the file cap is refused by save, autosave and bundle with
// the cap named: the good file stays as it was and the show stays in memory. The JSON
// values cap holds for the writer as for the reader, to the value.
TEST_F(ShowSize, TheWriterNeverWritesAShowTheReaderRefuses) {
  ShowSession& s = open();
  auto outer = std::make_shared<GroupCue>();
  auto inner = std::make_shared<GroupCue>();
  for (std::size_t i = 0; i + 2 < MAX_SHOW_CUES; ++i) inner->children.push_back(largest_ordinary_cue(static_cast<int>(i)));
  outer->children.push_back(inner);
  s.project().cuelist().cues = {outer};
  ASSERT_EQ(cues_of(s.project()), MAX_SHOW_CUES);

  const std::filesystem::path path = dir / "big.tvx";
  prompts.paths = {q(dir / "big")};
  ASSERT_TRUE(and_written(s.file().save_project_as()));
  const auto good = identity(path);
  RecordProperty("bytes_at_cue_cap", std::to_string(good.second));
  EXPECT_EQ(cues_of(Project::load(path)), MAX_SHOW_CUES);

  // One cue's notes take the text a byte past the cap.
  const std::size_t written = static_cast<std::size_t>(good.second);
  ASSERT_LT(written, MAX_SHOW_FILE_BYTES);
  CuePtr padded = inner->children.front();
  padded->notes += std::string(MAX_SHOW_FILE_BYTES - written + 1, 'n');
  // Made in place, past what an edit takes; the show hears of it as of an edit.
  s.edits().change_cue(padded->id, [](Cue&) {});
  ASSERT_FALSE(and_written(s.file().save_project()));
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].title, i18n::tr("Erreur de sauvegarde"));
  const QString over = QString::number((MAX_SHOW_FILE_BYTES + 1 + 999'999) / 1'000'000) +
                       QStringLiteral(" Mo, plus que les ") + QString::number(MAX_SHOW_FILE_BYTES / 1'000'000) +
                       QStringLiteral(" Mo");
  EXPECT_TRUE(prompts.messages[0].text.contains(over)) << prompts.messages[0].text.toStdString();
  EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("le fichier sur le disque n'a pas été modifié")));
  EXPECT_EQ(identity(path), good);

  ASSERT_FALSE(and_written(s.file().enregistrer_projet(q(path), false)));  // the autosave's way: the status line says why
  EXPECT_TRUE(panel->statuses.back().contains(over)) << panel->statuses.back().toStdString();
  EXPECT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(identity(path), good);

  const std::filesystem::path bundle = dir / "bundle";
  try {
    write_bundle(prepare_bundle(s.project()), bundle, "big.tvx");
    ADD_FAILURE() << "a bundle wrote a show that cannot be opened";
  } catch (const ProjectError& e) {
    EXPECT_EQ(e.kind(), ProjectError::Kind::WouldNotReopen);
    EXPECT_EQ(e.cap(), ProjectError::Cap::Bytes);
  }
  EXPECT_FALSE(std::filesystem::exists(bundle / "big.tvx"));
  // The show in memory is whole.
  EXPECT_EQ(cues_of(s.project()), MAX_SHOW_CUES);
  EXPECT_EQ(s.project().cuelist().cues.front(), outer);
  EXPECT_EQ(padded->notes.size(), 256 + MAX_SHOW_FILE_BYTES - written + 1);
  EXPECT_EQ(s.file().path(), q(path));

  // Values: a document at the cap is written and read back, one more value is refused.
  Json values = Json::array();
  for (std::size_t i = 1; i < MAX_SHOW_JSON_VALUES; ++i) values.push_back(0);
  EXPECT_EQ(parse_json(show_file_text(values), MAX_SHOW_JSON_VALUES).size(), MAX_SHOW_JSON_VALUES - 1);
  values.push_back(0);
  try {
    (void)show_file_text(values);
    ADD_FAILURE() << "a document past the values cap was written";
  } catch (const ProjectError& e) {
    EXPECT_EQ(e.cap(), ProjectError::Cap::Values);
    EXPECT_EQ(e.amount(), MAX_SHOW_JSON_VALUES + 1);
  }
}

// A show file that is not JSON: the box says where (the line, and the column in
// characters) and what was wrong there, in the interface's language; the file is never
// taken half-read.
class ReaderErrors : public ShowSessionTest {};

TEST_F(ReaderErrors, ASyntaxErrorSaysWhere) {
  struct Case {
    const char* what;
    std::string text;
    int line;
    int column;
    std::string_view problem;
    const char* english;
  };
  const std::string show = Project().to_dict().dump(2);  // a valid show, then damaged
  const Case cases[] = {
      {"an unknown escape deep in the file", show.substr(0, show.rfind('}')) + ",\n  \"notes\": \"Scène \\q\"\n}", 0, 0,
       JSON_UNKNOWN_ESCAPE, "unknown escape"},
      {"a missing comma", "{\n  \"name\": \"Gala\"\n  \"notes\": \"\"\n}", 3, 3, JSON_OBJECT_GOES_ON,
       "“,” or “}” expected"},
      {"text after the show", "{}\n\n   ]", 3, 4, JSON_EXTRA_TEXT, "extra text after the value"},
      {"accents before the fault count as characters", "{\"name\": \"Été à l'Opéra\", \"notes\": tru}", 1, 36,
       JSON_UNKNOWN_VALUE, "unknown value"},
      {"a text left open", "{\"name\": \"Gala", 1, 15, JSON_OPEN_TEXT, "unterminated text"},
  };
  ShowSession& s = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int line = c.line;
    int column = c.column;
    if (line == 0) {  // the unknown escape: on the last line but one, after "Scène \"
      line = static_cast<int>(std::count(c.text.begin(), c.text.end(), '\n'));
      column = 20;  // 19 characters before the q
    }
    const std::filesystem::path file = dir / "damaged.tvx";
    testing::write_file(file, c.text);
    const std::string where = ", ligne " + std::to_string(line) + ", colonne " + std::to_string(column) + " : ";
    try {
      (void)Project::load(file);
      ADD_FAILURE() << "a damaged show opened";
    } catch (const ProjectError& e) {
      EXPECT_EQ(e.kind(), ProjectError::Kind::NotJson);
      EXPECT_NE(std::string(e.what()).find(where + std::string(c.problem)), std::string::npos) << e.what();
    }
    for (const char* language : {"fr", "en"}) {
      i18n::set_language(language);
      prompts.messages.clear();
      s.file().load_project(q(file));
      ASSERT_EQ(prompts.messages.size(), 1u);
      const QString expected =
          std::string_view(language) == "fr"
              ? QStringLiteral("Le fichier n'est pas un document JSON valide : ligne %1, colonne %2 (%3)")
                    .arg(line)
                    .arg(column)
                    .arg(QString::fromUtf8(c.problem.data(), static_cast<qsizetype>(c.problem.size())))
              : QStringLiteral("The file is not a valid JSON document: line %1, column %2 (%3)")
                    .arg(line)
                    .arg(column)
                    .arg(QString::fromUtf8(c.english));
      EXPECT_TRUE(prompts.messages.back().text.endsWith(expected)) << prompts.messages.back().text.toStdString();
    }
    i18n::set_language(i18n::FRENCH);
  }
  // Every place a syntax error can name has its words in every language.
  for (const std::string_view problem : JSON_PROBLEMS) {
    for (const char* language : {"en", "ko", "zh", "es", "de", "it", "pt"}) {
      EXPECT_NE(i18n::tr(problem, language).toStdString(), std::string(problem)) << language << ": " << problem;
    }
  }
}

// A show file whose texts pass their bounds opens with their bounded start, and says
// so once as it opens: which cue, which field, and that a save keeps them cut.
TEST_F(ShowSessionTest, TextsCutOnReadingAreToldOnceOnOpening) {
  Project written;
  CuePtr audio = create_cue(CueType::AUDIO);
  audio->number = "7";
  audio->name = std::string(MAX_CUE_NAME_CHARS + 5, 'n');
  static_cast<AudioCue&>(*audio).file_path = "/media/" + std::string(MAX_PATH_BYTES, 'p');
  written.cuelist().cues.push_back(audio);
  for (int i = 0; i < 12; ++i) written.cuelist().cues.push_back(named(CueType::WAIT, std::string(300, 'w')));
  const std::filesystem::path file = dir / "long.tvx";
  written.save(file);
  ShowSession& s = open();
  prompts.questions.clear();
  s.file().load_project(q(file));
  ASSERT_EQ(s.cuelist()->cues.size(), 13u);
  EXPECT_EQ(static_cast<const AudioCue&>(*s.cuelist()->cues[0]).file_path.size(), MAX_PATH_BYTES);
  ASSERT_EQ(prompts.questions.size(), 1u);
  const ShowQuestion& told = prompts.questions[0];
  EXPECT_TRUE(told.plain_text);
  EXPECT_EQ(told.title, i18n::tr("Textes coupés"));
  const QString text = told.text;
  EXPECT_TRUE(text.startsWith(QStringLiteral("14 textes de ce show"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("« name » coupé à 256 caractères"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("« file_path » coupé à 4095 octets"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("7 nnnn"))) << "the cue is named by its number and name";
  EXPECT_TRUE(text.endsWith(QStringLiteral("... et 4 autres"))) << text.toStdString();
  // A show within its bounds opens without a word.
  written.cuelist().cues.clear();
  written.save(file);
  prompts.questions.clear();
  s.file().load_project(q(file));
  EXPECT_TRUE(prompts.questions.empty());
}


namespace file_door {
class ShowFile : public ShowSessionTest {};

// A show of `cues` wait cues, the first waiting an hour, written to `file`.
void save_big_show(const std::filesystem::path& file, std::size_t cues) {
  Project big;
  for (std::size_t i = 0; i < cues; ++i) big.cuelist().cues.push_back(named(CueType::WAIT, "Cue " + std::to_string(i)));
  std::static_pointer_cast<WaitCue>(big.cuelist().cues[0])->wait_duration = 3600.0;
  big.save(file);
}

// A 50,000-cue show saved while a GO is sent, the writer held by the test: the GO and
// the edits made after the save run while the file is being written; the file is the
// show as it stood at the save, a second save waits for the first and writes the later
// show, an edit made during the writes keeps the show modified, a failed write says
// so, never success, and leaves the old file whole, and closing waits for the write.
TEST_F(ShowFile, ASaveNeverHoldsTheGuiThreadOrAGo) {
  constexpr std::size_t CUES = 50'000;
  const std::filesystem::path file = dir / "big.tvx";
  save_big_show(file, CUES);
  ShowSession& s = open();
  s.file().load_project(q(file));
  ASSERT_EQ(s.cuelist()->cues.size(), CUES);
  const CueVector cues = s.cuelist()->cues;
  const auto rename = [&](std::size_t at, const std::string& name) {
    s.edits().change_cue(cues[at]->id, [&](Cue& c) { c.name = name; });
    QCoreApplication::processEvents();
  };
  const auto saved_statuses = [&] {
    return std::count_if(panel->statuses.begin(), panel->statuses.end(),
                         [](const QString& t) { return t.startsWith(QStringLiteral("Enregistré : ")); });
  };
  constexpr auto CAP = std::chrono::seconds(20);  // only a hang reaches it

  // Writes are counted on the writer's thread; the test reads them once it has let go.
  std::promise<void> first_entered, let_go;
  std::shared_future<void> go_on = let_go.get_future().share();
  int writes = 0;
  std::optional<Json> first_file;
  s.file().set_write_hook_for_tests([&](const std::filesystem::path& path) {
    if (++writes == 1) {
      first_entered.set_value();
      go_on.wait_for(CAP);
    } else if (writes == 2) {
      first_file = Project::load(path).to_dict();  // the first write, ended before this one began
    }
  });

  rename(1, "At the save");
  const Json at_save = s.project().to_dict();
  const std::string old_text = testing::read_file(file);
  ASSERT_TRUE(s.file().save_project());  // Ctrl+S
  ASSERT_EQ(first_entered.get_future().wait_for(CAP), std::future_status::ready);

  bool go_published = false;
  const Subscription published = s.records().on_published([&](const Json& op, std::int64_t) {
    if (op.value("type", "") == "go") go_published = true;
  });
  s.commands().go();
  EXPECT_TRUE(go_published);
  EXPECT_TRUE(testing::pump_until([&] { return cues[0]->status.load() == CueStatus::PLAYING; }));
  // Compared whole, never printed: a show file is far too long for a diff.
  EXPECT_TRUE(testing::read_file(file) == old_text) << "the file was written before the GO could run";
  EXPECT_EQ(saved_statuses(), 0) << "success was said before the file was written";

  rename(2, "After the save");
  const Json at_second = s.project().to_dict();
  ASSERT_TRUE(s.file().save_project());  // queued behind the first
  rename(3, "During the writes");
  let_go.set_value();
  EXPECT_TRUE(s.file().finish_writes());
  EXPECT_EQ(writes, 2);
  ASSERT_TRUE(first_file);
  EXPECT_TRUE(*first_file == at_save) << "the first file is not the show as it stood at the save";
  EXPECT_TRUE(Project::load(file).to_dict() == at_second) << "the later save's content did not win";
  EXPECT_TRUE(s.file().has_unsaved_changes()) << "an edit made during the write was taken as saved";
  EXPECT_EQ(panel->statuses.back(), QStringLiteral("Enregistré : ") + q(file));

  // A write that fails: said by its box, never as saved; the old file stays whole.
  s.file().set_write_hook_for_tests(nullptr);
  const std::string kept = testing::read_file(file);
  const auto said_saved = saved_statuses();
  const std::size_t boxes = prompts.messages.size();
  atomic_writer_detail::set_rename_for_tests([](const char*, const char*) {
    errno = EROFS;
    return -1;
  });
  (void)s.file().save_project();
  EXPECT_FALSE(s.file().finish_writes());
  atomic_writer_detail::set_rename_for_tests(nullptr);
  ASSERT_EQ(prompts.messages.size(), boxes + 1);
  EXPECT_EQ(prompts.messages.back().title, i18n::tr("Erreur de sauvegarde"));
  EXPECT_EQ(saved_statuses(), said_saved);
  EXPECT_TRUE(testing::read_file(file) == kept) << "a failed write touched the file";
  EXPECT_TRUE(s.file().has_unsaved_changes());

  // Closing while a write is under way waits for it, and asks nothing once it is written.
  std::promise<void> let_last_go;
  std::shared_future<void> last_go_on = let_last_go.get_future().share();
  s.file().set_write_hook_for_tests([&](const std::filesystem::path&) { last_go_on.wait_for(CAP); });
  const Json at_close = s.project().to_dict();
  ASSERT_TRUE(s.file().save_project());
  const QObject within_test;  // the release never outlives the test
  QTimer::singleShot(0, &within_test, [&] { let_last_go.set_value(); });  // once the close waits
  const std::size_t questions = prompts.questions.size();
  EXPECT_TRUE(s.file().confirm_discard(DiscardFor::Closing));
  EXPECT_EQ(prompts.questions.size(), questions);
  EXPECT_TRUE(Project::load(file).to_dict() == at_close);
  EXPECT_FALSE(s.file().has_unsaved_changes());
  s.commands().stop_all();
}

// A tree nested deeper than a show file holds (edits can build one in memory) is refused
// at once, as the save is asked, before any of its records is taken: records made level
// within level run out of a sanitizer's stack at 5,000 levels.
TEST_F(ShowFile, ASaveRefusesATreeTooDeepBeforeTakingItsRecords) {
  const std::filesystem::path file = dir / "deep.tvx";
  Project kept;
  kept.save(file);
  ShowSession& s = open();
  s.file().load_project(q(file));
  const std::string old_text = testing::read_file(file);
  CuePtr deepest = named(CueType::WAIT, "leaf");
  for (int level = 0; level < 5'000; ++level) deepest = testing::group("g" + std::to_string(level), {deepest});
  s.project().cuelist().cues.push_back(deepest);
  const std::size_t boxes = prompts.messages.size();
  EXPECT_FALSE(s.file().save_project());
  ASSERT_EQ(prompts.messages.size(), boxes + 1);
  EXPECT_EQ(prompts.messages.back().title, i18n::tr("Erreur de sauvegarde"));
  EXPECT_TRUE(testing::read_file(file) == old_text);
  // Taken apart level by level: the tree's own release recurses as deep.
  s.project().cuelist().cues.pop_back();
  while (auto* g = dynamic_cast<GroupCue*>(deepest.get())) {
    CuePtr child = g->children.empty() ? nullptr : g->children.front();
    g->children.clear();
    deepest = std::move(child);
  }
}

// Every order in which an operator's saves and the autosave can meet while a write is
// still under way: the show ends bound to the last place the operator chose (or stays
// where it was when that save failed), is never bound anywhere else on the way, the
// title and the recent list say so, and the next edit's autosave goes to that file.
TEST_F(ShowFile, ASavesOutcomeBindsTheShowOnlyWhereTheOperatorLastChose) {
  enum class Step { SaveAs, CtrlS, Autosave, Release, Open, New };
  struct Case {
    const char* name;
    std::vector<std::pair<Step, std::string>> steps;  // the file a Save As or an opening names
    std::vector<std::string> bound_on_the_way;         // files the show was told it is bound to
    std::string bound;                                 // "" for none
    std::vector<std::string> recent;                   // the recent list's first entries
    std::string later_edit_in;                         // "" for no file
    std::size_t boxes = 0;
  };
  const std::vector<Case> cases = {
      {"save as, then the autosave",
       {{Step::SaveAs, "B"}, {Step::Autosave, ""}, {Step::Release, ""}},
       {"B"}, "B", {"B", "A"}, "B"},
      {"save as, then ctrl+s",
       {{Step::SaveAs, "B"}, {Step::CtrlS, ""}, {Step::Release, ""}},
       {"B"}, "B", {"B", "A"}, "B"},
      {"save as B, then as C before B is written",
       {{Step::SaveAs, "B"}, {Step::SaveAs, "C"}, {Step::Autosave, ""}, {Step::Release, ""}},
       {"C"}, "C", {"C", "B", "A"}, "C"},
      {"a save as that fails, then the autosave",
       {{Step::SaveAs, "Taken"}, {Step::Autosave, ""}, {Step::Release, ""}},
       {}, "A", {"A"}, "A", 1},
      {"a new show's first save as, then the autosave",
       {{Step::New, ""}, {Step::SaveAs, "B"}, {Step::Autosave, ""}, {Step::Release, ""}},
       {"", "B"}, "B", {"B", "A"}, "B"},
      {"the autosave under way, then save as",
       {{Step::Autosave, ""}, {Step::SaveAs, "B"}, {Step::Release, ""}},
       {"B"}, "B", {"B", "A"}, "B"},
      {"another show opened while writes are pending",
       {{Step::SaveAs, "B"}, {Step::Autosave, ""}, {Step::Release, ""}, {Step::Open, "O"}},
       {"B", "O"}, "O", {"O", "B", "A"}, "O"},
      {"a new show while writes are pending",
       {{Step::SaveAs, "B"}, {Step::Autosave, ""}, {Step::Release, ""}, {Step::New, ""}},
       {"B", ""}, "", {"B", "A"}, ""},
  };
  Settings::get().autosave_enabled = true;
  int at = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path folder = dir / std::to_string(++at);
    std::filesystem::create_directories(folder / "Taken.tvx");  // a folder where that file would go
    const auto file = [&](const std::string& name) { return name.empty() ? QString() : q(folder / (name + ".tvx")); };
    Project().save(folder / "A.tvx");
    Project().save(folder / "O.tvx");
    Settings::get().recent_projects.clear();
    ShowSession& s = open();
    s.file().load_project(file("A"));
    ASSERT_EQ(s.file().path(), file("A"));
    const std::size_t boxes = prompts.messages.size();
    const std::size_t told = panel->files.size();

    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    s.file().set_write_hook_for_tests([released](const std::filesystem::path&) {
      released.wait_for(std::chrono::seconds(20));  // only a hang reaches it
    });
    int edits = 0;
    for (const auto& [step, name] : c.steps) {
      switch (step) {
        case Step::SaveAs:
          prompts.paths = {file(name)};
          (void)s.file().save_project_as();
          break;
        case Step::CtrlS:
          edit(s, "Edit " + std::to_string(++edits));
          ASSERT_TRUE(s.file().save_project());
          break;
        case Step::Autosave:
          edit(s, "Edit " + std::to_string(++edits));
          s.file().autosave().execute();  // the countdown runs out
          break;
        case Step::Release:
          release.set_value();
          break;
        case Step::Open:
          prompts.answers = {1};  // should it ask, drop the changes
          s.file().load_project(file(name));
          break;
        case Step::New:
          prompts.answers = {1};
          s.file().new_project();
          break;
      }
    }
    (void)s.file().finish_writes();
    EXPECT_FALSE(s.file().has_unsaved_changes());  // every edit went to a file

    std::vector<std::string> on_the_way, expected_on_the_way;
    for (std::size_t i = told; i < panel->files.size(); ++i) on_the_way.push_back(panel->files[i].toStdString());
    for (const std::string& name : c.bound_on_the_way) expected_on_the_way.push_back(file(name).toStdString());
    EXPECT_EQ(on_the_way, expected_on_the_way);
    EXPECT_EQ(s.file().path().toStdString(), file(c.bound).toStdString());
    EXPECT_EQ(tvx::ShowFile::title_for(panel->files.back()).toStdString(),
              tvx::ShowFile::title_for(file(c.bound)).toStdString());
    std::vector<std::string> recent = Settings::get().recent_projects;
    recent.resize(std::min(recent.size(), c.recent.size()));
    std::vector<std::string> expected_recent;
    for (const std::string& name : c.recent) expected_recent.push_back(file(name).toStdString());
    EXPECT_EQ(recent, expected_recent);
    EXPECT_EQ(prompts.messages.size(), boxes + c.boxes);

    // The next edit is the autosave's, to the file the show is bound to and no other.
    edit(s, "Later");
    s.file().autosave().execute();
    (void)s.file().finish_writes();
    for (const std::string name : {"A", "B", "C", "O"}) {
      const std::filesystem::path path = folder / (name + ".tvx");
      if (!std::filesystem::exists(path)) continue;
      const Project saved = Project::load(path);
      const bool holds = std::any_of(saved.cuelist().cues.begin(), saved.cuelist().cues.end(),
                                     [](const CuePtr& cue) { return cue->name == "Later"; });
      EXPECT_EQ(holds, name == c.later_edit_in) << name << ".tvx";
    }
    s.file().set_write_hook_for_tests(nullptr);
    prompts.answers.clear();
  }
}

// A 50,000-cue show whose autosave countdown runs out with a GO queued at that moment:
// the GO is taken, the write waits while its cue plays and goes once it stopped. What
// holds the write back is what the engine started, never a walk of the show: a status
// no start of the engine wrote (the show's last cue) holds nothing.
TEST_F(ShowFile, TheAutosaveOfABigShowTakesAGoSentAsItsCountdownEnds) {
  constexpr std::size_t CUES = 50'000;
  const std::filesystem::path file = dir / "big.tvx";
  save_big_show(file, CUES);
  Settings::get().autosave_enabled = true;
  Settings::get().autosave_delay_s = 0.0;
  ShowSession& s = open();
  s.file().load_project(q(file));
  ASSERT_EQ(s.cuelist()->cues.size(), CUES);
  const CueVector cues = s.cuelist()->cues;
  const auto written_as = [&](const std::string& name) {
    if (s.file().writing()) return false;
    const Project saved = Project::load(file);
    return saved.cuelist().cues.size() == CUES && saved.cuelist().cues[1]->name == name;
  };
  const QTimer& countdown = s.file().autosave().timer();

  s.edits().change_cue(cues[1]->id, [](Cue& c) { c.name = "Before the GO"; });  // the countdown starts
  bool went = false;
  QObject within_test;  // the GO never outlives the test
  QMetaObject::invokeMethod(
      &within_test,
      [&] {
        s.commands().go();
        went = true;
      },
      Qt::QueuedConnection);
  ASSERT_TRUE(testing::pump_until([&] { return went && cues[0]->status.load() == CueStatus::PLAYING; }));
  // Written before the GO ran, or held back while its cue plays.
  ASSERT_TRUE(testing::pump_until([&] {
    return written_as("Before the GO") || (countdown.isActive() && countdown.interval() == Autosave::REPORT_MS);
  }));
  EXPECT_EQ(cues[0]->status.load(), CueStatus::PLAYING);

  s.commands().stop_all();
  ASSERT_TRUE(testing::pump_until([&] { return cues[0]->status.load() != CueStatus::PLAYING; }));
  cues[CUES - 1]->status = CueStatus::PLAYING;  // written by no start of the engine
  s.edits().change_cue(cues[1]->id, [](Cue& c) { c.name = "After the GO"; });
  EXPECT_TRUE(testing::pump_until([&] { return written_as("After the GO"); }));
  cues[CUES - 1]->status = CueStatus::IDLE;
}

// Whatever the operator answers about the unsaved edits before another show comes, and
// wherever the show's own countdown runs out on the way (in the question, in the file
// dialog, while the next show is read beside the loop, or after the dialog was
// cancelled or the opening failed), edits the operator dropped reach no file, and an
// opening given up leaves the show as it was: unsaved, bound to its file, its
// countdown its own, which then writes it.
TEST_F(ShowFile, AnEditTheOperatorDroppedIsNeverWritten) {
  enum class Command { Open, Load, New, Close };  // Ctrl+O; a path (recent, command line)
  enum Answer { SAVE = 0, DROP = 1, CANCEL = 2 };
  enum class RunsOut { InQuestion, InDialog, SaveInDialog, DuringReading, AfterCancel, AfterFailedOpening };
  struct Row {
    Command command;
    Answer answer;
    RunsOut where;  // SaveInDialog: a controller's Ctrl+S instead of the countdown
    // As the command returns:
    bool old_file_edited;
    const char* bound;  // "A", "B" or "" (a new show)
    bool unsaved;
    // Once the countdown left, if any, has run out:
    bool old_file_edited_then;
  };
  using C = Command;
  using W = RunsOut;
  const std::vector<Row> rows = {
      {C::Open, SAVE, W::InQuestion, true, "B", false, true},
      {C::Open, SAVE, W::InDialog, true, "B", false, true},
      {C::Open, SAVE, W::DuringReading, true, "B", false, true},
      {C::Open, SAVE, W::AfterCancel, true, "A", false, true},
      {C::Open, SAVE, W::AfterFailedOpening, true, "A", false, true},
      {C::Open, DROP, W::InQuestion, false, "B", false, false},
      {C::Open, DROP, W::InDialog, false, "B", false, false},
      {C::Open, DROP, W::SaveInDialog, false, "B", false, false},
      {C::Open, DROP, W::DuringReading, false, "B", false, false},
      {C::Open, DROP, W::AfterCancel, false, "A", true, true},
      {C::Open, DROP, W::AfterFailedOpening, false, "A", true, true},
      {C::Open, CANCEL, W::InQuestion, false, "A", true, true},
      {C::Open, CANCEL, W::AfterCancel, false, "A", true, true},
      {C::Load, DROP, W::InQuestion, false, "B", false, false},
      {C::Load, CANCEL, W::InQuestion, false, "A", true, true},
      {C::New, DROP, W::InQuestion, false, "", false, false},
      {C::Close, DROP, W::InQuestion, false, "A", true, false},
  };
  const char* commands[] = {"open", "load", "new", "close"};
  const char* places[] = {"in the question", "in the dialog", "a save in the dialog", "during the reading",
                          "after the cancel", "after a failed opening"};

  // The next show is big enough for its reading to span turns of the loop.
  const std::filesystem::path next = dir / "B.tvx";
  save_big_show(next, 20'000);
  const std::string next_bytes = testing::read_file(next);
  testing::write_file(dir / "broken.tvx", "{ not a show");
  Settings::get().autosave_enabled = true;
  Settings::get().autosave_delay_s = 3600.0;  // runs out only where the test makes it

  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(commands[static_cast<int>(row.command)]) + ", answer " + std::to_string(row.answer) +
                 ", countdown " + places[static_cast<int>(row.where)]);
    const std::filesystem::path old_file = dir / "A.tvx";
    Project before;
    before.cuelist().cues.push_back(named(CueType::WAIT, "Kept"));
    before.save(old_file);
    const std::string old_bytes = testing::read_file(old_file);
    const auto file = [&](const std::string& name) { return name.empty() ? QString() : q(dir / (name + ".tvx")); };

    ShowSession& s = open();
    s.file().load_project(q(old_file));
    ASSERT_EQ(s.file().path(), q(old_file));
    edit(s, "Dropped");
    QTimer& countdown = s.file().autosave().timer();
    ASSERT_TRUE(countdown.isActive());
    int ran_out = 0;
    bool ran_out_before_next = false;
    const std::size_t shows_before = panel->shows.size();
    const QMetaObject::Connection counted = QObject::connect(&countdown, &QTimer::timeout, [&] {
      ++ran_out;
      ran_out_before_next = panel->shows.size() == shows_before;
    });
    // Its time is up now: it runs out at the loop's next turn, wherever that is.
    const auto time_up = [&] {
      if (countdown.isActive()) countdown.start(0);
    };
    const auto run_out_here = [&] {
      const int before_here = ran_out;
      if (!countdown.isActive()) return;  // a save ended it
      time_up();
      ASSERT_TRUE(testing::pump_until([&] { return ran_out > before_here; }));
    };
    prompts.answers = {row.answer};
    prompts.paths = {row.where == W::AfterCancel          ? QString()
                     : row.where == W::AfterFailedOpening ? q(dir / "broken.tvx")
                                                          : q(next)};
    prompts.while_open = [&](const char* kind) {
      const std::string open_now = kind;
      if (open_now == "ask" && row.where == W::InQuestion) run_out_here();
      if (open_now != "open") return;
      if (row.where == W::InDialog) run_out_here();
      if (row.where == W::SaveInDialog) (void)s.file().save_project();
      if (row.where == W::DuringReading) time_up();
    };

    switch (row.command) {
      case C::Open:
        s.file().open_project();
        break;
      case C::Load:
        s.file().load_project(q(next));
        break;
      case C::New:
        s.file().new_project();
        break;
      case C::Close:
        (void)s.file().confirm_discard(DiscardFor::Closing);
        s.shutdown();
        break;
    }
    prompts.while_open = nullptr;
    if (row.where == W::DuringReading && row.answer != SAVE) {  // a save ended it
      EXPECT_TRUE(ran_out_before_next) << "the countdown did not run out while the next show was read";
    }
    (void)s.file().finish_writes();
    EXPECT_EQ(testing::read_file(old_file) != old_bytes, row.old_file_edited);
    EXPECT_EQ(s.file().path(), file(row.bound));
    EXPECT_EQ(s.file().has_unsaved_changes(), row.unsaved);
    EXPECT_TRUE(testing::read_file(next) == next_bytes) << "the next show's file was written";

    if (row.where == W::AfterCancel || row.where == W::AfterFailedOpening) run_out_here();
    EXPECT_TRUE(testing::pump_until([&] { return !countdown.isActive(); }));
    (void)s.file().finish_writes();
    const Project then = Project::load(old_file);
    const bool holds_edit = std::any_of(then.cuelist().cues.begin(), then.cuelist().cues.end(),
                                        [](const CuePtr& cue) { return cue->name == "Dropped"; });
    EXPECT_EQ(holds_edit, row.old_file_edited_then);
    if (!row.old_file_edited_then) {
      EXPECT_TRUE(testing::read_file(old_file) == old_bytes);
    }
    QObject::disconnect(counted);
    prompts.answers.clear();
    prompts.paths.clear();
    session.reset();
  }
}

// A client's show is its host's, replayed here: its records leave it "modified", yet
// no question offers to save it into this machine's file or to drop it. The Open
// command shows its dialog and refuses the chosen show; a close asks nothing.
TEST_F(ShowFile, AClientIsNeverAskedToSaveTheHostsShow) {
  const std::filesystem::path own = dir / "own.tvx";
  Project().save(own);
  Project().save(dir / "other.tvx");
  ShowSession& s = open();
  s.file().load_project(q(own));
  const std::string own_bytes = testing::read_file(own);
  const Subscription client = s.role().set({[] { return true; }, [] { return true; }, {}});
  edit(s, "From the host");
  ASSERT_TRUE(s.file().has_unsaved_changes());

  prompts.answers = {0, 0};  // "Enregistrer", should anything ask
  prompts.paths = {q(dir / "other.tvx")};
  s.file().open_project();
  EXPECT_TRUE(prompts.questions.empty());
  EXPECT_EQ(prompts.files.size(), 1u);
  EXPECT_EQ(panel->statuses.back(), QStringLiteral("Coworking : ouvrir un projet indisponible en mode client"));
  EXPECT_TRUE(s.file().confirm_discard(DiscardFor::Closing));
  EXPECT_TRUE(prompts.questions.empty());
  (void)s.file().finish_writes();
  EXPECT_TRUE(testing::read_file(own) == own_bytes) << "the host's show was written into this machine's file";
  EXPECT_EQ(s.file().path(), q(own));
}

// Writes ending while a failed save's box is open are told after it, in the order they
// ended: the show ends bound where the operator chose last, the recent list says so.
TEST_F(ShowFile, AFailedWritesBoxTellsLaterWritesAfterItInOrder) {
  const std::filesystem::path a = dir / "A.tvx";
  Project().save(a);
  ShowSession& s = open();
  s.file().load_project(q(a));
  constexpr auto CAP = std::chrono::seconds(20);  // only a hang reaches it

  // The first write's file is not replaced; the third waits until the first one's box is open.
  std::atomic<int> renames{0};
  atomic_writer_detail::set_rename_for_tests([&](const char* from, const char* to) {
    if (++renames == 1) {
      errno = EROFS;
      return -1;
    }
    return ::rename(from, to);
  });
  std::promise<void> third_entered, let_third_go;
  std::shared_future<void> third_goes = let_third_go.get_future().share();
  int writes = 0;  // on the writer's thread, read once it is idle
  s.file().set_write_hook_for_tests([&](const std::filesystem::path&) {
    if (++writes != 3) return;
    third_entered.set_value();
    third_goes.wait_for(CAP);
  });
  edit(s, "One");
  ASSERT_TRUE(s.file().save_project());  // to A: fails
  prompts.paths = {q(dir / "B.tvx"), q(dir / "C.tvx")};
  ASSERT_TRUE(s.file().save_project_as());
  ASSERT_TRUE(s.file().save_project_as());
  // The first two have ended and wait to be told, together; the third is under way.
  ASSERT_EQ(third_entered.get_future().wait_for(CAP), std::future_status::ready);

  std::vector<std::string> told;
  const Subscription statuses = s.on_status([&](const QString& text, int) {
    if (text.startsWith(QStringLiteral("Enregistré : "))) told.push_back(text.toStdString());
  });
  prompts.while_open = [&](const char* kind) {
    if (std::string(kind) != "message") return;
    told.push_back("box");
    let_third_go.set_value();
    // The box runs the loop until the third write has been told.
    EXPECT_TRUE(testing::pump_until([&] { return told.size() > 1 && told.back().find("C.tvx") != std::string::npos; }));
  };
  EXPECT_TRUE(s.file().finish_writes());
  prompts.while_open = nullptr;
  atomic_writer_detail::set_rename_for_tests(nullptr);
  s.file().set_write_hook_for_tests(nullptr);

  const std::string saved = "Enregistré : ";
  EXPECT_EQ(told, (std::vector<std::string>{"box", saved + (dir / "B.tvx").string(), saved + (dir / "C.tvx").string()}));
  EXPECT_EQ(s.file().path().toStdString(), (dir / "C.tvx").string());
  EXPECT_EQ(panel->files.back().toStdString(), (dir / "C.tvx").string());
  const std::vector<std::string>& recent = Settings::get().recent_projects;
  ASSERT_GE(recent.size(), 2u);
  EXPECT_EQ(recent[0], (dir / "C.tvx").string());
  EXPECT_EQ(recent[1], (dir / "B.tvx").string());
}
}  // namespace file_door

}  // namespace
}  // namespace tvx
