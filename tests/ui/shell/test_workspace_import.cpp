// The workspace import from the real main window offscreen: workspaces written by
// plistlib, the file, question and folder answered by script, the report built by the
// window's factory and looked at without being run.
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "audio/players/audio_engine.h"
#include "audio/backends/backend_system.h"
#include "jack/jack_link.h"
#include "midi/midi_engine.h"
#include "midi/rtmidi_ports.h"
#include "osc/osc_engine.h"
#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "core/models/cue_messages.h"
#include "core/settings.h"
#include "i18n/i18n.h"
#include "import/report.h"
#include "session/show_records.h"
#include "support/audio_media.h"
#include "support/cowork_peer.h"
#include "support/cowork_services.h"
#include "support/cowork_settings.h"
#include "support/audio_player_fixture.h"
#include "support/event_pump.h"
#include "support/jack_midi_probe.h"
#include "support/jack_recorder.h"
#include "support/osc_peer.h"
#include "support/quiet_settings.h"
#include "support/bare_cowork_window.h"
#include "support/scripted_prompts.h"
#include "support/scripted_show_prompts.h"
#include "support/test_files.h"
#include "ui/cowork/cowork_controller.h"
#include "ui/import_report/import_report_dialog.h"
#include "ui/shell/main_window.h"
#include "ui/shell/open_show.h"
#include "ui/toolkit/stylesheet.h"
#include "session/show_file.h"
#include "session/undo_history.h"
#include "session/show_commands.h"
#include "support/need_program.h"

namespace tvx::ui {
namespace {

// The report as the window made it; never run, so no test waits on it.
class KeptReport final : public ImportReportInterface {
 public:
  // Shares ownership of the result, so what the dialog was built from lives at least as long as
  // the dialog.
  KeptReport(const std::shared_ptr<const ResultatImport>& res, QWidget* parent)
      : res(res), dialog(new RapportImportDialog(*res, parent)) {}
  // The dialog may have a Qt parent, but this object owns it. Deleting it here also takes it off
  // its parent, so it is not deleted twice.
  ~KeptReport() override { delete dialog; }
  // Counts the call and returns at once, where a modal dialog would block the test until someone
  // closed it.
  void run() override { ++runs; }
  std::shared_ptr<const ResultatImport> res;
  RapportImportDialog* dialog;
  int runs = 0;
};

// Holds what one main window needs and keeps borrowed pointers to the report and the cowork
// controller that its factories made. The window is deleted in TearDown, before the prompts and
// folders it was opened with go away with the fixture.
class WorkspaceImport : public ::testing::Test {
 protected:
  void SetUp() override { quiet_window_settings(); }
  void TearDown() override {
    // The QPointer turns null if the window has already been destroyed, so this cannot delete it a
    // second time.
    if (window) delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Builds the window on scripted services. Everything must be set on open_show and services
  // before open_show->open() is called, because the services are moved into it. The engines
  // argument is an optional factory; by default an empty function is passed on.
  MainWindow& open(std::function<EngineSet()> engines = {}) {
    open_show = std::make_unique<OpenShow>(prompts, Settings::get());
    open_show->session_services.make_engines = std::move(engines);
    MainWindowServices services{open_show->prompts(), Settings::get()};
    // Replaced by a no-op, so that a test leaves the process's MIDI inputs alone.
    services.close_midi_inputs = [] {};
    services.assets = assets.path();
    // The window receives the ownership and report keeps a plain pointer for the checks. It
    // therefore stays null until an import has produced a report, which the tests use to tell that
    // none was made.
    services.panels.import_report = [this](std::shared_ptr<const ResultatImport> res, QWidget* parent) {
      auto kept = std::make_unique<KeptReport>(res, parent);
      report = kept.get();
      return std::unique_ptr<ImportReportInterface>(std::move(kept));
    };
    services.panels.cowork = [this](ShowSession& session, CoworkWindowInterface& cowork_window) {
      auto made = std::make_unique<CoworkController>(session, cowork_window, testing::quiet_cowork_services(admit));
      controller = made.get();
      return made;
    };
    open_show->session_services.assets = services.assets;
    window = open_show->open(std::move(services));
    return *window;
  }

  // Runs the script that writes a workspace of the given kind and returns the path of the result.
  // The argument is left unquoted on purpose of the command line: when empty it disappears instead
  // of arriving as an empty parameter. With kind "peers" and argument "5000" the script gets
  // peers, 5000 and the path ending in peers.qlab5. A failed run is recorded as a test failure,
  // yet the path is still returned.
  QString write_case(const std::string& kind, const std::string& argument = {}) {
    const std::string out = (folder / (kind + ".qlab5")).string();
    const std::string command =
        "python3 '" + std::string(TVX_IMPORT_CASES_SCRIPT) + "' " + kind + " " + argument + " '" + out + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return QString::fromStdString(out);
  }

  // Copies the shared pointers in project order, so a list held by a test remains valid even if
  // the project drops it later.
  std::vector<CueListPtr> lists() const {
    std::vector<CueListPtr> out;
    for (const auto& [id, list] : window->session().project().cuelists) out.push_back(list);
    return out;
  }

  // Same order as lists(), so an index means the same list in both.
  std::vector<std::string> list_ids() const {
    std::vector<std::string> out;
    for (const auto& [id, list] : window->session().project().cuelists) out.push_back(id);
    return out;
  }

  test::ScriptedPrompts prompts;
  testing::TempFolder assets{"tvx-assets"};
  testing::TempFolder folder{"tvx-workspace-import"};
  QPointer<MainWindow> window;
  std::unique_ptr<OpenShow> open_show;
  KeptReport* report = nullptr;
  std::shared_ptr<test::ScriptedAuthorisationPrompt> admit = std::make_shared<test::ScriptedAuthorisationPrompt>();
  CoworkController* controller = nullptr;
};

// Gives the cue as its concrete type. A wrong type throws, which gtest reports as a failure of
// that test, where dereferencing the null cast result would bring down the whole run. The
// reference is valid only as long as the cue is.
template <class T>
T& as(const CuePtr& cue) {
  auto* typed = dynamic_cast<T*>(cue.get());
  if (typed == nullptr) throw std::runtime_error("cue of another kind: " + cue->name);
  return *typed;
}

TEST_F(WorkspaceImport, CrossListTargetsAndClampedMidiComeAcrossWithTheirReport) {
  MainWindow& w = open();
  const QString workspace = write_case("kinds");
  // The media moved away: two of the three are found in the folder the operator names.
  std::filesystem::create_directories(folder / "moved");
  for (const char* name : {"tone.wav", "film.mov"}) std::ofstream(folder / "moved" / name) << "media";
  // The answers are used in the order of asking: first the workspace file, then the folder to
  // search for media.
  prompts.paths = {workspace, QString::fromStdString((folder / "moved").string())};
  // Button 0 accepts the offer to name a folder; the tests that decline it answer 1.
  prompts.answers = {0};
  const CueListPtr before = w.session().cuelist();

  const auto res = w._import_conduite();
  ASSERT_TRUE(res);
  ASSERT_EQ(prompts.files.size(), 2u);
  EXPECT_EQ(prompts.files[0].filter, QStringLiteral("QLab 5 (*.qlab5 *.qlab5backup);;") +
                                         i18n::tr("Tous les fichiers") + QStringLiteral(" (*)"));
  EXPECT_EQ(prompts.files[1].kind, "folder");
  ASSERT_EQ(prompts.questions.size(), 1u);
  EXPECT_TRUE(prompts.questions[0].question.plain_text);
  // Four media are missing when the question is put. After the search in the named folder the
  // report counts only one, as checked below.
  EXPECT_TRUE(prompts.questions[0].question.text.startsWith(i18n::tr("Médias introuvables :") + " 4\n"));

  // Two new lists after the main one, the first shown; one "create_cuelist" each.
  const auto all = lists();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0], before);
  EXPECT_EQ(all[1]->name, "Spectacle : Main Cue List");
  EXPECT_EQ(all[2]->name, "Spectacle : Second");
  EXPECT_EQ(w.session().cuelist(), all[1]);
  int created = 0;
  // The comparison adds 1 for a matching record and 0 for any other.
  for (const auto& op : w.session().records().log()) created += op.at("type") == "create_cuelist";
  EXPECT_EQ(created, 2);

  // Index 0 is the list that was there before, so ids[1] and ids[2] are the imported ones, in step
  // with all.
  const auto ids = list_ids();
  const CueVector& main = all[1]->cues;
  const CueVector& second = all[2]->cues;
  ASSERT_EQ(main.size(), 25u);
  ASSERT_EQ(second.size(), 3u);
  EXPECT_EQ(main[0]->number, "1");
  EXPECT_EQ(main[24]->number, "24.1");
  EXPECT_TRUE(as<AudioCue>(main[0]).file_path.ends_with("moved/tone.wav"));

  // Targets across lists name the list they lie in; those within a list keep the shown one.
  EXPECT_EQ(as<StopCue>(main[18]).target_cue_id, second[0]->id);
  EXPECT_EQ(as<StopCue>(main[18]).target_cuelist_id, ids[2]);
  EXPECT_EQ(as<PlayCue>(second[1]).target_cue_id, main[0]->id);
  EXPECT_EQ(as<PlayCue>(second[1]).target_cuelist_id, ids[1]);
  // An empty list id stands for the cue's own list, so a target inside the same list is not tied
  // to a named one.
  EXPECT_EQ(as<PauseCue>(main[23]).target_cuelist_id, "");

  // MIDI values within the wire's bounds.
  const MidiMessage& clamped = as<MidiCue>(main[5]).messages.at(0);
  EXPECT_EQ(clamped.channel, 1);
  EXPECT_EQ(clamped.byte1, 127);
  EXPECT_EQ(clamped.byte2, 0);
  EXPECT_EQ(as<MidiCue>(main[6]).messages.at(0).channel, 16);
  // A disarmed cue must arrive disarmed, or GO would fire something the operator had switched off.
  EXPECT_FALSE(main[7]->armed);

  // The report: counts, one row per line, status colours.
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->runs, 1);
  EXPECT_EQ(w.import_report(), report);
  RapportImportDialog& dialog = *report->dialog;
  EXPECT_TRUE(dialog.summary->text().contains(i18n::tr("Importées :") + " " + QString::number(res->compte(IMPORTEE))))
      << dialog.summary->text().toStdString();
  EXPECT_GE(res->compte(IMPORTEE), 14u);
  EXPECT_TRUE(dialog.summary->text().contains(i18n::tr("Non importées :") + " 2"));
  ASSERT_NE(dialog.missing, nullptr);
  EXPECT_EQ(dialog.missing->text(), i18n::tr("Médias introuvables :") + " 1");
  // There are more rows than the 28 cues made (25 and 3), so a row number is not a cue index: row
  // 24 is a line in red, while main[24] is a cue that did come across.
  ASSERT_EQ(dialog.table->rowCount(), 33);
  EXPECT_EQ(dialog.table->item(0, 3)->text(), i18n::tr("Importée"));
  // No brush means that the item sets no colour of its own and is drawn like ordinary text. Only
  // the rows that need attention are coloured.
  EXPECT_EQ(dialog.table->item(0, 3)->foreground().style(), Qt::NoBrush);
  EXPECT_EQ(dialog.table->item(3, 3)->foreground().color(), QColor(dialog.orange));
  EXPECT_EQ(dialog.table->item(24, 3)->foreground().color(), QColor(dialog.red));
  EXPECT_EQ(dialog.table->item(30, 4)->text().toStdString(), res->rapport[30].detail());
  EXPECT_TRUE(dialog.table->item(30, 4)->text().contains("gone.wav"));

  // The status colours show through the program's style sheet, which gives every table
  // item one text colour of its own.
  apply_theme("dark");
  dialog.resize(1100, 600);
  dialog.show();
  // Looks for a status colour in what is really painted, since the item's own brush says nothing
  // about what a style sheet does to it. The row is scrolled into view, the viewport is grabbed
  // and the cell's pixels are scanned. The differences in red, green and blue are added up and
  // must stay below 30, to allow for smoothed glyph edges: 5, 5 and 10 make 20 and match, while
  // 10, 10 and 10 make 30 and do not.
  const auto status_drawn_in = [&](int row, const QColor& wanted) {
    const QModelIndex index = dialog.table->model()->index(row, 3);
    dialog.table->scrollTo(index);
    QCoreApplication::processEvents();
    const QImage shown = dialog.table->viewport()->grab().toImage();
    // Clipped to the image, so that pixelColor() is not asked for a point outside it when the cell
    // is partly hidden.
    const QRect cell = dialog.table->visualRect(index) & shown.rect();
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
      for (int x = cell.left(); x <= cell.right(); ++x) {
        const QColor c = shown.pixelColor(x, y);
        if (std::abs(c.red() - wanted.red()) + std::abs(c.green() - wanted.green()) +
                std::abs(c.blue() - wanted.blue()) < 30)
          return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(status_drawn_in(3, QColor(dialog.orange)));
  EXPECT_TRUE(status_drawn_in(24, QColor(dialog.red)));
  // The counter-check: an imported row holds no orange, so the two matches above do not come from
  // the background or the grid.
  EXPECT_FALSE(status_drawn_in(0, QColor(dialog.orange)));
  dialog.hide();

  // An English interface reads the same report in its own words.
  i18n::set_language("en");
  RapportImportDialog english(*res, nullptr);
  // detail() takes a translating function and gives the French text without one. The English
  // string is computed now, while English is the active language, because the function relies on
  // that language.
  const QString english_detail = QString::fromStdString(res->rapport[30].detail([](std::string_view french) {
    return i18n::tr(french).toStdString();
  }));
  // French goes back before the comparisons, so a plain tr() below gives French and only the calls
  // with "en" give English.
  i18n::set_language(i18n::FRENCH);
  EXPECT_EQ(english.windowTitle(), i18n::tr("Rapport d'import", "en"));
  EXPECT_NE(english.windowTitle(), i18n::tr("Rapport d'import"));
  EXPECT_TRUE(english.summary->text().contains(i18n::tr("Non importées :", "en") + " 2"));
  EXPECT_EQ(english.table->horizontalHeaderItem(3)->text(), i18n::tr("Statut", "en"));
  EXPECT_EQ(english.table->item(0, 3)->text(), i18n::tr("Importée", "en"));
  EXPECT_EQ(english.table->item(30, 4)->text(), english_detail);
  // Shows that the translation changed the text; otherwise the comparison above could pass with
  // both sides in French.
  EXPECT_NE(english_detail.toStdString(), res->rapport[30].detail());
}

// The report fits the screen whatever it holds: a workbook named with as many
// characters as a name may hold, without a space, and thousands of long lines; its OK
// button stays in sight.
TEST_F(WorkspaceImport, TheReportFitsTheScreenWhateverItHolds) {
  // The window only serves as the parent here. The result is filled by hand, so the sizes do not
  // depend on what a workspace file can hold.
  MainWindow& w = open();
  ResultatImport res(std::string(256, 'W'), std::string(64, '5'));
  for (int i = 0; i < 5000; ++i) {
    res.rapport.emplace_back(std::string(64, '9'), std::string(256, 'N'), "Audio", PARTIELLE,
                             std::vector<Message>{Message(MSG_MEDIA_INTROUVABLE, {{"chemin", std::string(1024, 'p')}})});
    // The list of missing media grows along with the lines, so both parts of the dialog are pushed
    // to their limits.
    res.medias_manquants.push_back(std::string(1024, 'p'));
  }
  RapportImportDialog dialog(res, &w);
  dialog.show();
  QCoreApplication::processEvents();
  const QRect room = dialog.screen()->availableGeometry();
  EXPECT_TRUE(room.contains(dialog.geometry())) << dialog.width() << " x " << dialog.height() << " in " << room.width()
                                                << " x " << room.height();
  auto* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(ok->isVisible());
  // The button's corner is mapped to global coordinates because the room is given in those.
  // Fitting the dialog alone would not show that the button had not been pushed out of it.
  EXPECT_TRUE(room.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()))) << "the OK button is off the screen";
  EXPECT_TRUE(dialog.summary->text().contains(QStringLiteral("…"))) << "the name is shown by its ends";
}

TEST_F(WorkspaceImport, RefusalsAndHostileNamesLeaveTheShowSafe) {
  MainWindow& w = open();
  const std::size_t lists_before = lists().size();

  // Not a workspace: the reader's refusal, nothing made, no report.
  const std::filesystem::path junk = folder / "junk.qlab5";
  std::ofstream(junk) << "not a property list";
  // The path is passed in, so no file chooser is involved and the refusal comes from reading the
  // content.
  EXPECT_FALSE(w._import_conduite(QString::fromStdString(junk.string())));
  ASSERT_EQ(prompts.questions.size(), 1u);
  EXPECT_TRUE(prompts.questions[0].question.plain_text);
  EXPECT_TRUE(prompts.questions[0].question.text.startsWith(i18n::tr("Ce fichier n'est pas une conduite QLab 5 lisible.") +
                                                             "\n\n"));
  // The text has to be longer than its heading, which means that the reader's own reason follows
  // it.
  EXPECT_GT(prompts.questions[0].question.text.size(),
            (i18n::tr("Ce fichier n'est pas une conduite QLab 5 lisible.") + "\n\n").size());
  EXPECT_EQ(lists().size(), lists_before);
  EXPECT_EQ(report, nullptr);

  // Cancelled file choice: nothing at all.
  EXPECT_FALSE(w._import_conduite());
  EXPECT_EQ(prompts.questions.size(), 1u);

  // Names written as markup are shown as they stand.
  prompts.answers = {1};  // no media folder
  const auto res = w._import_conduite(write_case("hostile"));
  ASSERT_TRUE(res);
  ASSERT_EQ(prompts.questions.size(), 2u);
  EXPECT_TRUE(prompts.questions[1].question.plain_text);
  EXPECT_TRUE(prompts.questions[1].question.text.contains("<b>x</b>.wav"));
  ASSERT_EQ(lists().size(), lists_before + 1);
  // The name is stored exactly as written; any escaping belongs to the place that displays it.
  EXPECT_EQ(lists().back()->name, "<img src=x>");
  ASSERT_NE(report, nullptr);
  RapportImportDialog& dialog = *report->dialog;
  // The summary is rich text, so the name must be escaped in it. The label for missing media is
  // set to plain text and the table item carries the raw name, so an escaped form there would be
  // shown literally.
  EXPECT_TRUE(dialog.summary->text().contains("&lt;img src=x&gt;"));
  EXPECT_FALSE(dialog.summary->text().contains("<img"));
  EXPECT_EQ(dialog.missing->textFormat(), Qt::PlainText);
  EXPECT_EQ(dialog.table->item(0, 1)->text(), "<img src=x>");
}

// Hosting with a client joined over the loopback: each new list reaches the client as
// one record that carries its cues, and one undo takes the lists away on both machines.
namespace file_door {
// The nested namespace lets this fixture be called ShowFile without hiding the session's ShowFile,
// whose WorkspaceImportView is used further down.
class ShowFile : public WorkspaceImport {};

TEST_F(ShowFile, ImportIsRecordedAndUndone) {
  MainWindow& w = open();
  const std::vector<std::string> ids_before = list_ids();
  testing::reset_cowork_settings(Settings::get());
  ASSERT_NE(controller, nullptr);
  const int port = test::free_port(SOCK_STREAM);
  ASSERT_TRUE(controller->start_cowork_host(port, QStringLiteral("Salle"), QStringLiteral("127.0.0.1")));
  // The server comes up asynchronously, and only while events are pumped, so the client must not
  // try to connect before this holds.
  ASSERT_TRUE(testing::pump_until([&] { return controller->server()->running(); }, 15.0));

  test::ScriptedShowPrompts client_prompts;
  // The second machine is played by another session in the same process, with prompts of its own
  // so that its questions do not mix with the host's.
  ShowSession client(SessionServices(client_prompts, Settings::get()));
  testing::BareCoworkWindow client_window;
  CoworkController client_link(client, client_window, testing::quiet_cowork_services(admit));
  // Queued before the client connects, so that the host's answer to the request to join is ready
  // when it arrives.
  admit->immediate.push_back(QStringLiteral("edit"));
  client_link.start_cowork_client(QStringLiteral("127.0.0.1"), port, controller->session_code());
  const auto client_ids = [&client] {
    std::vector<std::string> out;
    for (const auto& [id, list] : client.project().cuelists) out.push_back(id);
    return out;
  };
  // Equal ids mean that the client has received the host's show. An import made earlier could
  // reach it as part of that first copy instead of as records.
  ASSERT_TRUE(testing::pump_until([&] { return client_ids() == ids_before; }, 15.0)) << "the client never joined";

  prompts.answers = {1};  // no media folder
  const auto res = w._import_conduite(write_case("kinds"));
  ASSERT_TRUE(res);
  ASSERT_FALSE(res->listes.empty());
  ASSERT_EQ(list_ids().size(), ids_before.size() + res->listes.size());
  // New lists are added at the end, so the first one sits at the index equal to the old count.
  const std::string first = list_ids()[ids_before.size()];
  EXPECT_EQ(w.session().shown_cuelist_id(), first);
  // One record per list, its cues in it.
  std::size_t made = 0;
  // The variable made is both the count and the index into res->listes, which works because the
  // log records the lists in the order in which the result holds them.
  for (const Json& op : w.session().records().log()) {
    if (op.value("type", "") != "create_cuelist") continue;
    ASSERT_TRUE(op.contains("cues"));
    EXPECT_EQ(op.at("cues").size(), res->listes[made].second.size());
    ++made;
  }
  EXPECT_EQ(made, res->listes.size());
  ASSERT_TRUE(testing::pump_until([&] { return client_ids() == list_ids(); }, 15.0)) << "the lists never reached the client";
  const CueListPtr* on_client = client.project().cuelists.find(first);
  // find() returns a null pointer for an unknown id, so this must stop the test before the pointer
  // is followed.
  ASSERT_TRUE(on_client);
  ASSERT_EQ((*on_client)->cues.size(), res->listes.front().second.size());
  for (std::size_t i = 0; i < (*on_client)->cues.size(); ++i) {
    // The client's cues carry the host's ids. Later edits and targets refer to cues by id, so
    // fresh ids on the client would break them.
    EXPECT_EQ((*on_client)->cues[i]->id, res->listes.front().second[i]->id);
    EXPECT_EQ((*on_client)->cues[i]->number, res->listes.front().second[i]->number);
  }

  // One undo: the lists go on both machines, the list shown before is shown again.
  ASSERT_TRUE(w.session().undo().undo());
  EXPECT_EQ(list_ids(), ids_before);
  EXPECT_EQ(w.session().shown_cuelist_id(), ids_before.front());
  EXPECT_TRUE(testing::pump_until([&] { return client_ids() == ids_before; }, 15.0)) << "the client kept the lists";
  EXPECT_FALSE(w.session().undo().undo()) << "nothing left to undo";
  // The client leaves first, then the host closes the session.
  client_link.stop_cowork();
  controller->stop_cowork();
}
}  // namespace file_door

// A client refuses the import before any file is asked for: the show lives on its host.
// A host imports, since each list and its cues travel as one record to its clients.
TEST(WorkspaceImportSession, RefusedOnAClientOnly) {
  quiet_window_settings();
  test::ScriptedShowPrompts prompts;
  ShowSession session(SessionServices(prompts, Settings::get()));
  // Taken before the attempt: an unchanged revision proves that a refused import recorded nothing,
  // not even something undone again.
  const auto revision = session.records().revision();
  const std::size_t lists = session.project().cuelists.size();
  int reports = 0;
  ShowFile::WorkspaceImportView view;
  view.report = [&reports](const std::shared_ptr<const ResultatImport>&) { ++reports; };
  {
    // The role holds as long as the subscription lives, so the block's end takes the client role
    // away before hosting is tried. The first function is what differs between the two cases: true
    // for the client, false for the host.
    const Subscription client = session.role().set({[] { return true; }, [] { return true; }, {}});
    EXPECT_FALSE(session.file().import_conduite(QStringLiteral("/nowhere/show.qlab5"), std::nullopt, view));
  }
  ASSERT_EQ(prompts.questions.size(), 1u);
  EXPECT_EQ(prompts.questions.front().icon, ShowQuestion::Icon::Information);
  EXPECT_EQ(prompts.questions.front().text,
            i18n::tr("L'import d'une conduite n'est pas disponible pendant une session de coworking. "
                     "Fermez la session, importez, puis relancez-la."));
  EXPECT_TRUE(prompts.files.empty());
  EXPECT_EQ(reports, 0);
  EXPECT_EQ(session.records().revision(), revision);
  EXPECT_EQ(session.project().cuelists.size(), lists);

  // Hosting: the file is read (here it cannot be), no refusal.
  const Subscription host = session.role().set({[] { return false; }, [] { return true; }, {}});
  // The file does not exist, so the import fails here as well, but with the reader's warning in
  // place of the information about the session. That difference shows that the host got past the
  // role check.
  EXPECT_FALSE(session.file().import_conduite(QStringLiteral("/nowhere/show.qlab5"), std::nullopt, view));
  ASSERT_EQ(prompts.questions.size(), 2u);
  EXPECT_EQ(prompts.questions.back().icon, ShowQuestion::Icon::Warning);
  EXPECT_TRUE(prompts.questions.back().text.startsWith(i18n::tr("Ce fichier n'est pas une conduite QLab 5 lisible.")));
}

// An imported show played for real: its sound on the JACK server, its OSC message at
// oscdump, its MIDI message at a JACK MIDI port, and a start cue of the second list
// starting its target in the first.
class JackWorkspaceImport : public WorkspaceImport {
 protected:
  // A skip leaves this function at once, and TearDown still runs, so members set further down may
  // be null there.
  void SetUp() override {
    WorkspaceImport::SetUp();
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the recorder misses server cycles under ThreadSanitizer";
#endif
    TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
    SystemAudioBackend::Options system;
    // The process id keeps the client names of test runs going on at the same time apart.
    system.jack_client_name = "tvx-import-" + std::to_string(getpid());
    backend = std::make_shared<SystemAudioBackend>(system);
    // An unavailable backend gives an empty device list, for which none_of() is true, so it leads
    // to the same skip as a list without a JACK device.
    const auto devices = backend->available() ? backend->output_devices() : std::vector<AudioDeviceInfo>{};
    if (std::none_of(devices.begin(), devices.end(),
                     [](const AudioDeviceInfo& d) { return d.host_api.find("JACK") != std::string::npos; })) {
      GTEST_SKIP() << "aucun serveur JACK ne répond (scripts/test.sh en démarre un)";
    }
    AudioEngine::Options options;
    options.settings = [s = testing::make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}})] {
      return std::shared_ptr<const SettingsValues>(s);
    };
    audio = std::make_shared<AudioEngine>(backend, options);
    audio->open_persistent_streams();
    // The persistent streams are opened in the background; a cue started before that could play
    // into an output that is not there yet.
    ASSERT_TRUE(testing::wait_until([&] { return audio->devices().is_open(OutputKey{std::nullopt, 2}); }, 10.0));
  }
  void TearDown() override {
    // Cues are stopped while the window and its session still exist, and the engine is shut down
    // only after the window is gone, because the session plays through it. The check on audio
    // covers a skipped SetUp.
    if (window) window->session().commands().stop_all();
    WorkspaceImport::TearDown();
    if (audio) audio->shutdown();
  }

  // Returns a factory, not the engines. The audio engine is the one already opened by the fixture,
  // whereas OSC and MIDI are made anew on each call. MIDI goes out through JACK, where the probe's
  // port can be reached.
  std::function<EngineSet()> engines() {
    return [this] {
      EngineSet set;
      set.audio = audio;
      set.osc = std::make_shared<OscEngine>();
      MidiEngine::Options midi;
      midi.outputs = make_midi_outputs(MidiApi::JACK);
      set.midi = std::make_shared<MidiEngine>(midi);
      return set;
    };
  }

  std::shared_ptr<SystemAudioBackend> backend;
  std::shared_ptr<AudioEngine> audio;
};

TEST_F(JackWorkspaceImport, ImportedCuesReachTheirRealPeers) {
  const int osc_port = test::free_port(SOCK_DGRAM);
  test::OscDump dump("osc.udp://:" + std::to_string(osc_port));
  testing::JackMidiProbe probe("tvx-import-midi-" + std::to_string(getpid()));
  ASSERT_TRUE(probe.ok());
  std::filesystem::create_directories(folder / "media");
  // Written beside the workspace, in the place it refers to, so the import finds it without asking
  // for a folder.
  testing::make_tone(folder, "media/tone.wav", 48000, 2, "", 3.0);
  MainWindow& w = open(engines());
  prompts.paths = {write_case("peers", std::to_string(osc_port))};

  ASSERT_TRUE(w._import_conduite());
  EXPECT_TRUE(prompts.questions.empty());  // every medium found beside the workspace
  const auto all = lists();
  ASSERT_EQ(all.size(), 3u);
  const CueVector& main = all[1]->cues;
  ASSERT_EQ(main.size(), 3u);
  ASSERT_EQ(all[2]->cues.size(), 1u);
  ASSERT_EQ(w.session().cuelist(), all[1]);
  // The workspace names no port of this machine: the operator picks one, as here.
  as<MidiCue>(main[2]).port_name = probe.in_name();

  // The sound on the server's ports.
  testing::JackRecorder recorder(2, 4.0);
  ASSERT_TRUE(recorder.ok());
  recorder.connect_from(jack::Link::instance().client_name());
  recorder.start();
  w.session().commands().go_cue(main[0]->id);
  ASSERT_TRUE(testing::pump_until([&] { return main[0]->status.load() == CueStatus::PLAYING; }));
  // The cue's stream may register its ports some time after the status turns to playing, so the
  // connection is tried again on each of 100 short turns. The 3-second tone is long enough to
  // still sound once they are linked.
  for (int k = 0; k < 100; ++k) {
    recorder.connect_from(jack::Link::instance().client_name());  // the cue's stream, once open
    testing::pump_for(0.01);
  }
  recorder.stop();
  const std::vector<float> heard = recorder.channel(0);
  // Silence is exactly zero, so one other sample proves that sound went through; level and shape
  // are not judged here.
  EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](float v) { return v != 0.0f; }));
  // The cue must be at rest again, or the last check would find it playing from this first start
  // and prove nothing about the second list.
  w.session().commands().stop_all();
  ASSERT_TRUE(testing::pump_until([&] { return main[0]->status.load() != CueStatus::PLAYING; }));

  // The OSC message at its peer, the MIDI bytes within the wire's bounds.
  w.session().commands().go_cue(main[1]->id);
  const auto lines = dump.lines(1);
  ASSERT_EQ(lines.size(), 1u);
  // The arguments keep their types on the wire: i for the integer, f for the float, s for the
  // string.
  EXPECT_EQ(lines[0], "/go ifs 1 2.500000 \"hi\"");
  w.session().commands().go_cue(main[2]->id);
  ASSERT_TRUE(testing::pump_until([&] { return probe.count() >= 1; }));
  // Note on for channel 1, which the wire counts from 0, hence 0x90; then 127 and 0, the two data
  // bytes at their bounds.
  EXPECT_EQ(probe.all(), (std::vector<testing::JackMidiProbe::Bytes>{{0x90, 0x7F, 0x00}}));

  // The second list's start cue starts the sound of the first.
  w.session().switch_active_cuelist(list_ids()[2]);
  ASSERT_EQ(w.session().cuelist(), all[2]);
  // A plain GO acts on the list being shown, so the switch has to come first. The cue that starts
  // playing lies in the other list, which takes both the target cue id and its list id to resolve.
  w.session().commands().go();
  EXPECT_TRUE(testing::pump_until([&] { return main[0]->status.load() == CueStatus::PLAYING; }));
}

}  // namespace
}  // namespace tvx::ui
