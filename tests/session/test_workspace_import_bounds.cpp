// The workspace import command on hostile workspaces written by the import tests'
// generator: a tiny file whose shared objects describe a huge or deep tree, a bookmark
// whose path would grow with the square of its size. Each runs in a child process of
// its own, so that its memory is its own to measure and bound, and a run that would
// never end is stopped by the child's alarm (a hang guard, not a speed target).
#include <QCoreApplication>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/models/cue_media.h"
#include "core/models/cuelist.h"
#include "core/user_file.h"
#include "core/project.h"
#include "core/settings.h"
#include "i18n/i18n.h"
#include "import/bookmark.h"
#include "../import/decoded_builder.h"  // the bookmark blobs of the reader's tests
#include "import/report.h"
#include "session/show_file.h"
#include "session/show_prompts.h"
#include "session/show_session.h"
#include "session/workspace_import.h"
#include "support/child_scenario.h"
#include "support/scripted_show_prompts.h"
#include "support/test_files.h"

namespace tvx {
namespace {

// Bytes of a "VmSize:" or "VmRSS:" line of /proc/self/status.
std::size_t status_bytes(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(field, 0) == 0) return std::stoull(line.substr(field.size())) * 1024;
  }
  return 0;
}

// The child's bounds: an alarm ends a run that does not end, and an address-space limit
// makes a run that would take the machine's memory fail at once instead.
class ChildBounds {
 public:
  explicit ChildBounds(std::size_t headroom_bytes, unsigned alarm_seconds = 120)
      : rss_before_(status_bytes("VmRSS:")), start_(std::chrono::steady_clock::now()) {
    alarm(alarm_seconds);
    const rlimit limit{status_bytes("VmSize:") + headroom_bytes, RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limit);
    // The peak from here on: what the test program did before is not the run's.
    std::ofstream("/proc/self/clear_refs") << "5";
  }
  // Peak resident memory of the run, beyond what the child held before it.
  std::size_t grown() const {
    const std::size_t peak = status_bytes("VmHWM:");
    return peak > rss_before_ ? peak - rss_before_ : 0;
  }
  double seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
  // The figures of the run, on standard output (the child's errors go to the test).
  void tell(const std::string& what) const {
    std::printf("[bounds] %s : %.2f s, +%zu MiB\n", what.c_str(), seconds(), grown() >> 20);
    std::fflush(stdout);
  }

 private:
  std::size_t rss_before_;
  std::chrono::steady_clock::time_point start_;
};

constexpr std::size_t MiB = 1024 * 1024;
// A sanitizer keeps shadow memory beside every byte the run touches: its bounds are
// scaled by what the sanitizer adds.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr std::size_t MEMORY_SCALE = 8;
#else
constexpr std::size_t MEMORY_SCALE = 1;
#endif

void quiet_settings() {
  Settings& s = Settings::get();
  s.autosave_enabled = false;
  s.osc_server_enabled = false;
  s.mcp_server_enabled = false;
  s.recent_projects.clear();
}

std::filesystem::path write_case(const std::filesystem::path& folder, const std::vector<std::string>& args) {
  const std::filesystem::path out = folder / (args.front() + ".qlab5");
  std::string command = "python3 '" + std::string(TVX_IMPORT_CASES_SCRIPT) + "'";
  for (const auto& arg : args) command += " '" + arg + "'";
  command += " '" + out.string() + "'";
  if (std::system(command.c_str()) != 0) ADD_FAILURE() << command;
  return out;
}

QString q(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

bool has_message(const ResultatImport& res, std::string_view key) {
  for (const LigneRapport& line : res.rapport) {
    for (const Message& m : line.messages) {
      if (m.key == key) return true;
    }
  }
  return false;
}

struct CapCase {
  const char* what;
  std::vector<std::string> args;  // for the generator
  std::size_t cues;               // made in the new list
  int levels;                     // of the new list's tree
  std::string_view line;          // the report's template for what was left out
  std::size_t in_show = 0;        // cues the show holds before the import
};

// The import of one hostile workspace into a new show, then its save and its reading
// back, within the child's bounds.
void cap_run(const CapCase& row, testing::Checks& checks) {
  quiet_settings();
  testing::TempFolder folder{"tvx-import-caps"};
  const std::filesystem::path workspace = write_case(folder.path(), row.args);
  test::ScriptedShowPrompts prompts;
  ShowSession session(SessionServices(prompts, Settings::get()));
  for (std::size_t i = 0; i < row.in_show; ++i) session.cuelist()->cues.push_back(create_cue(CueType::WAIT));
  const std::size_t lists_before = session.project().cuelists.size();

  // Room for the threads and the read-back below as well: the limit only stops a run
  // that would take the machine's memory; the bound checked is the resident one.
  const ChildBounds bounds(4096 * MiB);
  const auto res = session.file().import_conduite(q(workspace), QString(), {});
  bounds.tell(row.what);
  // What a show at its cap costs (its cues, the list's record, the report), whatever
  // the tree the file describes.
  checks.expect(bounds.grown() < 512 * MiB * MEMORY_SCALE, "more than 512 MiB for " + std::string(row.what));
  if (!checks.expect(res != nullptr, "no conversion")) return;
  checks.expect(prompts.questions.empty(), "a question or a failure was shown");
  checks.expect(has_message(*res, row.line), "no line says what was left out");
  checks.expect(session.project().cuelists.size() == lists_before + 1, "the list was not made");
  if (session.project().cuelists.size() == lists_before + 1) {
    const CueListPtr& made = (session.project().cuelists.begin() + static_cast<std::ptrdiff_t>(lists_before))->second;
    checks.expect(cue_tree_size(made->cues) == row.cues,
                  "cues made: " + std::to_string(cue_tree_size(made->cues)) + ", not " + std::to_string(row.cues));
    checks.expect(cue_tree_height(made->cues) == row.levels,
                  "levels: " + std::to_string(cue_tree_height(made->cues)) + ", not " + std::to_string(row.levels));
  }

  // The show saves, with the operator's work, and reads back whole.
  const std::filesystem::path saved = folder.path() / "show.tvx";
  checks.expect(session.file().enregistrer_projet(q(saved), false) && session.file().finish_writes(),
                "the show would not save");
  try {
    const Project again = Project::load(saved);
    std::size_t cues = 0;
    for (const auto& [id, list] : again.cuelists) cues += cue_tree_size(list->cues);
    checks.expect(cues == row.in_show + row.cues, "the saved show reads back with " + std::to_string(cues) + " cues");
  } catch (const std::exception& e) {
    checks.expect(false, std::string("the saved show does not read back: ") + e.what());
  }
}

[[noreturn]] void cap_scenario(const CapCase& row) {
  testing::Checks checks;
  cap_run(row, checks);  // returns first: the child's exit would leave its folder behind
  checks.finish();
}

TEST(WorkspaceImport, SharedAndDeepGraphsStopAtTheShowsCaps) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::vector<CapCase> rows = {
      // 2^17 - 1 cues from a 1.8 KB file, 2^21 - 1 from 2.1 KB, 2^41 - 1 from 4.1 KB.
      {"16 doublings", {"doubling", "16"}, MAX_SHOW_CUES, 17, MSG_SHOW_CUE_CAP},
      {"20 doublings", {"doubling", "20"}, MAX_SHOW_CUES, 21, MSG_SHOW_CUE_CAP},
      {"40 doublings", {"doubling", "40"}, MAX_SHOW_CUES, 41, MSG_SHOW_CUE_CAP},
      // The group of the 64th level comes without the 36 levels under it.
      {"100 levels", {"deep", "100"}, MAX_CUE_DEPTH, MAX_CUE_DEPTH, MSG_GROUP_DEPTH_CAP},
      // The operator's own cues count: the import takes what room is left.
      {"16 doublings into a show of 49,990 cues", {"doubling", "16"}, 10, 10, MSG_SHOW_CUE_CAP, 49'990},
  };
  for (const CapCase& row : rows) {
    EXPECT_EXIT(cap_scenario(row), ::testing::ExitedWithCode(0), "") << row.what;
  }
}

// The import command with hooks of the test's own: the conversion's work runs as given,
// then `failure` is thrown in its place, as a conversion that failed would.
std::shared_ptr<const ResultatImport> import_failing(test::ScriptedShowPrompts& prompts, const QString& path,
                                                     std::exception_ptr failure, std::vector<bool>& busy,
                                                     int& lists_made) {
  WorkspaceImportHooks hooks;
  hooks.prompts = &prompts;
  hooks.busy = [&busy](bool on) { busy.push_back(on); };
  hooks.create_list = [&lists_made](const std::string&, const std::string&, const CueVector&) {
    ++lists_made;
    return true;
  };
  int runs = 0;
  hooks.run_off_gui = [&runs, failure](const std::function<void()>& work) {
    work();
    if (++runs == 2) std::rethrow_exception(failure);  // the first run reads, the second converts
  };
  return import_workspace(hooks, path, QString());
}

void huge_bookmark_run(testing::Checks& checks) {
  quiet_settings();
  testing::TempFolder folder{"tvx-import-bookmark"};
  // One component of 512 KiB named 131,072 times: 1 MiB of blob, 64 GiB of path.
  const std::filesystem::path workspace = write_case(folder.path(), {"bookmark", "524288", "131072"});
  test::ScriptedShowPrompts prompts;
  ShowSession session(SessionServices(prompts, Settings::get()));
  const std::size_t lists_before = session.project().cuelists.size();

  // Room for the threads and the read-back below as well: the limit only stops a run
  // that would take the machine's memory; the bound checked is the resident one.
  const ChildBounds bounds(4096 * MiB);
  const auto res = session.file().import_conduite(q(workspace), QString(), {});
  bounds.tell("bookmark of 1 MiB");
  checks.expect(bounds.grown() < 256 * MiB * MEMORY_SCALE, "more than 256 MiB for the bookmark");
  if (!checks.expect(res != nullptr, "no conversion")) return;
  checks.expect(session.project().cuelists.size() == lists_before + 1, "the list was not made");
  // No path: the cue is made, its medium reported missing.
  if (checks.expect(res->listes.size() == 1 && res->listes[0].second.size() == 1, "not one cue")) {
    const auto& audio = static_cast<const AudioCue&>(*res->listes[0].second[0]);
    checks.expect(audio.file_path.empty(), "a path of " + std::to_string(audio.file_path.size()) + " bytes");
  }
  checks.expect(has_message(*res, MSG_MEDIA_INTROUVABLE), "the missing medium is not reported");
}

[[noreturn]] void huge_bookmark_scenario() {
  testing::Checks checks;
  huge_bookmark_run(checks);  // returns first, as cap_scenario's run
  checks.finish();
}

TEST(Bookmark, HugePathsAreBoundedAndReported) {
  using testing::bookmark_blob;
  // Within the bounds, a long path comes whole; past them, none.
  const std::vector<std::string> long_parts(100, std::string(100, 'p'));
  EXPECT_EQ(chemin_signet(bookmark_blob(long_parts)).size(), 100u * 101u);
  EXPECT_EQ(chemin_signet(bookmark_blob(std::vector<std::string>(MAX_BOOKMARK_PATH_COMPONENTS + 1, "a"))), "");
  EXPECT_EQ(chemin_signet(bookmark_blob({std::string(MAX_BOOKMARK_PATH_BYTES, 'b')})), "");
  EXPECT_EQ(chemin_signet(bookmark_blob({std::string(MAX_BOOKMARK_PATH_BYTES - 1, 'b')})).size(),
            MAX_BOOKMARK_PATH_BYTES);

  // A blob whose offsets all name one huge component, through the command.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(huge_bookmark_scenario(), ::testing::ExitedWithCode(0), "");

  // Whatever the conversion throws reaches the operator as a message, and nothing is made.
  quiet_settings();
  testing::TempFolder folder{"tvx-import-failure"};
  const QString workspace = q(write_case(folder.path(), {"deep", "3"}));
  for (const auto& [failure, reason] :
       std::vector<std::pair<std::exception_ptr, QString>>{
           {std::make_exception_ptr(std::bad_alloc()), i18n::tr("mémoire insuffisante")},
           {std::make_exception_ptr(std::runtime_error("valeur inattendue")), QStringLiteral("valeur inattendue")},
           {std::make_exception_ptr(42), i18n::tr("Erreur inconnue.")}}) {
    test::ScriptedShowPrompts prompts;
    std::vector<bool> busy;
    int lists_made = 0;
    std::shared_ptr<const ResultatImport> res;
    EXPECT_NO_THROW(res = import_failing(prompts, workspace, failure, busy, lists_made)) << reason.toStdString();
    EXPECT_EQ(res, nullptr);
    EXPECT_EQ(lists_made, 0);
    ASSERT_EQ(prompts.questions.size(), 1u) << reason.toStdString();
    EXPECT_EQ(prompts.questions[0].icon, ShowQuestion::Icon::Warning);
    EXPECT_TRUE(prompts.questions[0].plain_text);
    EXPECT_EQ(prompts.questions[0].text, i18n::tr("La conduite n'a pas pu être convertie.") + "\n\n" + reason);
    EXPECT_EQ(busy, (std::vector<bool>{true, false, true, false}));
  }
}

struct WeightCase {
  const char* what;
  std::vector<std::string> args;  // for the generator
  std::size_t in_show = 0;        // audio cues of the show's own, with long notes, before the import
};

// The import of a workspace whose tree weighs more than a show file may, then the save
// and its reading back, within the child's bounds.
void weight_run(const WeightCase& row, testing::Checks& checks) {
  quiet_settings();
  testing::TempFolder folder{"tvx-import-weight"};
  const std::filesystem::path workspace = write_case(folder.path(), row.args);
  test::ScriptedShowPrompts prompts;
  ShowSession session(SessionServices(prompts, Settings::get()));
  for (std::size_t i = 0; i < row.in_show; ++i) {
    CuePtr own = create_cue(CueType::AUDIO);
    own->notes = std::string(MAX_CUE_NOTES_CHARS, 'o');
    session.cuelist()->cues.push_back(own);
  }
  // Room for a show at the file's cap, written and read back: the bound checked is the
  // resident one.
  const ChildBounds bounds(8192 * MiB, 240);
  const auto res = session.file().import_conduite(q(workspace), QString(), {});
  bounds.tell(std::string(row.what) + ", import");
  if (!checks.expect(res != nullptr, "no conversion")) return;
  checks.expect(prompts.questions.empty(), "a question or a failure was shown");
  checks.expect(has_message(*res, MSG_SHOW_SIZE_CAP), "no line says the show's size was reached");
  std::size_t made = 0;
  for (const auto& [name, cues] : res->listes) made += cue_tree_size(cues);

  const std::filesystem::path saved = folder.path() / "show.tvx";
  checks.expect(session.file().enregistrer_projet(q(saved), false) && session.file().finish_writes(),
                "the show would not save");
  checks.expect(prompts.messages.empty(), "saving said something went wrong");
  bounds.tell(std::string(row.what) + ", saved");
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(saved, error);
  checks.expect(!error && bytes <= MAX_SHOW_FILE_BYTES, "the file passes its cap");
  // The room was used: the show stops close to its cap, not far below it.
  checks.expect(!error && bytes > MAX_SHOW_FILE_BYTES / 10 * 9, "the import stopped far below the cap");
  std::printf("[bounds] %s : %zu cues made, file of %ju bytes (cap %zu)\n", row.what, made, bytes,
              MAX_SHOW_FILE_BYTES);
  std::fflush(stdout);
  try {
    const Project again = Project::load(saved);
    std::size_t cues = 0;
    for (const auto& [id, list] : again.cuelists) cues += cue_tree_size(list->cues);
    checks.expect(cues == row.in_show + made, "the saved show reads back with " + std::to_string(cues) + " cues");
  } catch (const std::exception& e) {
    checks.expect(false, std::string("the saved show does not read back: ") + e.what());
  }
}

[[noreturn]] void weight_scenario(const WeightCase& row) {
  testing::Checks checks;
  weight_run(row, checks);  // returns first, as cap_run does
  checks.finish();
}

TEST(WorkspaceImport, NeverMakesAShowThatCannotBeSaved) {
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
  // A show at the file's cap, written and read back, takes a gigabyte; a sanitizer's
  // shadow makes it five. Nothing here is a thread's: the plain build says it all.
  GTEST_SKIP() << "a show of 330 MB under a sanitizer's shadow memory";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::vector<WeightCase> rows = {
      // 6.9 KB: groups doubling 63 times, a sound at the bottom, cues up to the 64th level.
      {"63 doublings with media leaves", {"doubling-media", "63"}},
      // The show's own weight counts: 6,000 cues of long notes, about 100 MB.
      {"63 doublings into a show of 100 MB", {"doubling-media", "63"}, 6'000},
  };
  for (const WeightCase& row : rows) {
    EXPECT_EXIT(weight_scenario(row), ::testing::ExitedWithCode(0), "") << row.what;
  }
}

// Numbers given to unnumbered cues stay within the cue model's bound and never meet
// another number; a cue for which none fits stays unnumbered, with a line. Saved and
// opened again, every number is as it was made.
TEST(WorkspaceImport, DerivedNumbersStayWithinTheCapAndUnique) {
  quiet_settings();
  testing::TempFolder folder{"tvx-import-numbers"};
  const std::filesystem::path workspace = write_case(folder.path(), {"numbers"});
  test::ScriptedShowPrompts prompts;
  ShowSession session(SessionServices(prompts, Settings::get()));
  const auto res = session.file().import_conduite(q(workspace), QString(), {});
  ASSERT_TRUE(res);
  ASSERT_EQ(res->listes.size(), 1u);
  const std::string l64(64, 'L');
  const std::string m62(62, 'M');
  std::vector<std::string> expected = {l64, "", "", m62};
  for (int k = 1; k <= 9; ++k) expected.push_back(m62 + "." + std::to_string(k));
  expected.insert(expected.end(), {"", "", "5", "5.2", "5.1", "5.1.1"});
  std::vector<std::string> made;
  for (const CuePtr& cue : res->listes[0].second) {
    made.push_back(cue->number.starts_with(CueList::AUTO_PREFIX) ? std::string() : cue->number);
  }
  EXPECT_EQ(made, expected);
  // The four left unnumbered say why, each naming the number they would have followed.
  std::vector<std::string> untold;
  for (const LigneRapport& line : res->rapport) {
    for (const Message& m : line.messages) {
      if (m.key == MSG_NUMBER_NOT_DERIVED) untold.push_back(line.nom + " " + line.detail().substr(0, 30));
    }
  }
  EXPECT_EQ(untold.size(), 4u) << ::testing::PrintToString(untold);

  const std::filesystem::path saved = folder.path() / "numbers.tvx";
  ASSERT_TRUE(session.file().enregistrer_projet(q(saved), false) && session.file().finish_writes());
  const Project again = Project::load(saved);
  EXPECT_EQ(again.cuts_on_reading, 0u) << "nothing was cut on reading it back";
  const CueListPtr& list = (again.cuelists.begin() + 1)->second;
  std::vector<std::string> reopened;
  std::set<std::string> taken;
  for (const CuePtr& cue : list->cues) {
    if (cue->number.empty() || cue->number.starts_with(CueList::AUTO_PREFIX)) {
      reopened.emplace_back();
      continue;
    }
    EXPECT_LE(utf8_chars(cue->number), MAX_CUE_NUMBER_CHARS) << cue->number;
    EXPECT_TRUE(taken.insert(cue->number).second) << "two cues numbered " << cue->number;
    reopened.push_back(cue->number);
  }
  EXPECT_EQ(reopened, expected);
}

// A list name cut to its bound says so on a line of its own; the workbook's name gives
// way first, so two lists of a long-named workbook keep names of their own.
TEST(WorkspaceImport, ListNamesCutAreToldAndStayApart) {
  quiet_settings();
  testing::TempFolder folder{"tvx-import-list-names"};
  const std::filesystem::path workspace = write_case(folder.path(), {"twolists", "1000"});
  test::ScriptedShowPrompts prompts;
  ShowSession session(SessionServices(prompts, Settings::get()));
  const auto res = session.file().import_conduite(q(workspace), QString(), {});
  ASSERT_TRUE(res);
  ASSERT_EQ(res->listes.size(), 2u);
  const std::string& a = res->listes[0].first;
  const std::string& b = res->listes[1].first;
  EXPECT_NE(a, b);
  EXPECT_EQ(utf8_chars(a), MAX_LIST_NAME_CHARS);
  EXPECT_TRUE(a.ends_with(" : A")) << a.substr(a.size() - 10);
  EXPECT_TRUE(b.ends_with(" : B"));
  std::size_t told = 0;
  for (const LigneRapport& line : res->rapport) {
    if (line.messages.size() == 1 && line.messages[0].key == MSG_LIST_NAME_CUT) {
      ++told;
      EXPECT_EQ(line.statut, PARTIELLE);
    }
  }
  EXPECT_EQ(told, 2u);
}

}  // namespace
}  // namespace tvx
