// The PJLink status query against a scripted projector on the loopback: its report,
// its failures, the busy button, and an answer that comes after the window closed.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <condition_variable>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "support/event_pump.h"
#include "support/projector_peer.h"
#include "protocol_fixture.h"

namespace tvx::ui {
namespace {

using testing::pump_until;

// Scripted projector: the first six characters of a command, such as "%1POWR", select the reply,
// and a command outside the table is answered with ERR1. The table is constant and built once, so
// calls from several connections can share it.
std::string answer(const std::string& command) {
  static const std::map<std::string, std::string> replies{
      {"%1POWR", "%1POWR=1"},        {"%1NAME", "%1NAME=Salle"},        {"%1INF1", "%1INF1=Maker"},
      {"%1INF2", "%1INF2=Model 9"},  {"%1AVMT", "%1AVMT=31"},           {"%1INPT", "%1INPT=31"},
      {"%1LAMP", "%1LAMP=1250 1 80 0"}, {"%1ERST", "%1ERST=010020"},    {"%1CLSS", "%1CLSS=1"}};
  const auto found = replies.find(command.substr(0, 6));
  return found != replies.end() ? found->second : command.substr(0, 6) + "=ERR1";
}

// Adds to the PJLink fixture a way to point a row at the scripted projector and a record of the
// results shown, in order of arrival.
class PjlinkQuery : public PjlinkPrefs {
 protected:
  // Call it after open() and before query(): it types into the page's table and installs the
  // callback that fills shown. The callback belongs to the page of the current dialog, so a test
  // that opens another one has to aim again.
  void aim(int row, int port, const QString& password = {}) {
    SlotTable& t = pjlink().table();
    qobject_cast<QLineEdit*>(t.cell(row, "dest"))->setText("127.0.0.1");
    qobject_cast<QSpinBox*>(t.cell(row, "port"))->setValue(port);
    qobject_cast<QLineEdit*>(t.cell(row, "pass"))->setText(password);
    pjlink().on_result_shown = [this](int r, const QString& text) { shown.emplace_back(r, text); };
  }
  // The "query" cell is a container widget, so the button is looked up among its children.
  QPushButton* button(int row) { return pjlink().table().cell(row, "query")->findChild<QPushButton*>(); }
  std::vector<std::pair<int, QString>> shown;
};

TEST_F(PjlinkQuery, ReportsTheNineAnswersWithAndWithoutPassword) {
  for (const std::string password : {"", "secret"}) {
    SCOPED_TRACE(password);
    test::ProjectorPeer projector({.password = password, .reply = answer});
    open();
    aim(3, projector.port(), QString::fromStdString(password));
    ASSERT_TRUE(pjlink().query(3));
    // The button is disabled as soon as query() returns, before the event loop has run, and comes
    // back with the result.
    EXPECT_FALSE(button(3)->isEnabled());
    EXPECT_FALSE(pjlink().query(3));  // one query per slot at a time
    ASSERT_TRUE(pump_until([this] { return !shown.empty(); }, 30));
    EXPECT_TRUE(button(3)->isEnabled());
    const QString report = shown[0].second;
    EXPECT_EQ(shown[0].first, 3);
    // Lamps come as pairs of hours and state, so "1250 1 80 0" means 1250 h lit and 80 h off. Each
    // digit of "010020" is one kind of error: the second, 1, is a lamp warning and the fifth, 2, a
    // filter error, while the zeros are left out of the report.
    for (const char* line : {"Nom : Salle", "Fabricant : Maker", "Modèle : Model 9", "Classe PJLink : 1",
                             "Entrée active : 31", "Shutter/mute : Vidéo + audio coupés",
                             "Lampe(s) : 1250h (allumée), 80h (éteinte)",
                             "Erreurs : Lampe : Avertissement, Filtre : Erreur"}) {
      EXPECT_TRUE(report.contains(QString::fromUtf8(line))) << line << "\n" << report.toStdString();
    }
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, report);
    EXPECT_NE(qobject_cast<QLabel*>(pjlink().table().cell(3, "status"))->text(), "-");
    // The next round opens its own dialog and again reads the first result and the first message,
    // so all three are emptied here.
    delete dialog.data();
    shown.clear();
    prompts.messages.clear();
  }
}

TEST_F(PjlinkQuery, FailuresShowTheQueryError) {
  struct Case {
    test::ProjectorPeer::Options options;
    const char* error;
  };
  std::vector<Case> cases;
  cases.push_back({{.silent = true}, "ERREUR: Timeout (projecteur injoignable)"});
  for (Case& c : cases) {
    test::ProjectorPeer projector(c.options);
    open();
    // Half a second keeps the silent projector from slowing the test; the 30 passed to pump_until
    // is just a generous upper limit.
    pjlink().timeout_seconds = 0.5;
    aim(0, projector.port());
    ASSERT_TRUE(pjlink().query(0));
    ASSERT_TRUE(pump_until([this] { return !shown.empty(); }, 30));
    EXPECT_TRUE(shown[0].second.startsWith(QString::fromUtf8("Vidéoprojecteur injoignable :\n") + c.error))
        << shown[0].second.toStdString();
    EXPECT_EQ(qobject_cast<QLabel*>(pjlink().table().cell(0, "status"))->styleSheet(),
              "color:#ff6666; font-size:11px;");
    delete dialog.data();
    shown.clear();
  }
}

// Once the power query has been answered, an error reply to another command no longer fails the
// whole query: its code appears in place of the value, as in "Nom : ERR3". Power 0 is reported as
// "Veille".
TEST_F(PjlinkQuery, ErrRepliesAfterThePowerAnswerAreShownAsReceived) {
  test::ProjectorPeer projector(
      {.reply = [](const std::string& c) { return c.substr(0, 6) + (c.starts_with("%1POWR") ? "=0" : "=ERR3"); }});
  open();
  aim(0, projector.port());
  ASSERT_TRUE(pjlink().query(0));
  ASSERT_TRUE(pump_until([this] { return !shown.empty(); }, 30));
  EXPECT_TRUE(shown[0].second.startsWith("Nom : ERR3\n")) << shown[0].second.toStdString();
  EXPECT_TRUE(shown[0].second.contains("Alimentation : Veille"));
}

// Projectors that hold their first answer until the test lets them go.
struct HeldAnswers {
  // Guards held and released, which the projector's replies and the test use from different
  // threads.
  std::mutex mutex;
  std::condition_variable changed;
  int held = 0;
  bool released = false;
  // Counts the call, then blocks until release(). The wait gives up the mutex, so several replies
  // can be held together. After the release, calls pass straight through but still add to held,
  // which never goes down.
  std::string reply(const std::string& command) {
    std::unique_lock lock(mutex);
    ++held;
    changed.notify_all();
    changed.wait(lock, [this] { return released; });
    return answer(command);
  }
  int holding() {
    std::lock_guard lock(mutex);
    return held;
  }
  void release() {
    std::lock_guard lock(mutex);
    released = true;
    changed.notify_all();
  }
};

TEST_F(PjlinkQuery, AtMostFourProjectorsAreAskedAtOnce) {
  HeldAnswers answers;
  test::ProjectorPeer projector({.reply = [&answers](const std::string& c) { return answers.reply(c); }});
  // Lets the held replies go on every way out, including the early return of a failed ASSERT. It
  // is declared after the projector, so it is destroyed first and the projector does not shut down
  // with replies still blocked.
  struct Release {
    HeldAnswers& answers;
    ~Release() { answers.release(); }
  } release_on_exit{answers};
  open();
  // Longer than the 30 allowed for the wait below, so that a held exchange does not time out and
  // free its worker for a fifth row.
  pjlink().timeout_seconds = 60;
  for (int row = 0; row < 6; ++row) {
    aim(row, projector.port());
    // Rows 4 and 5 are accepted as well: query() returns true for a request that still has to wait
    // for a worker.
    ASSERT_TRUE(pjlink().query(row));
  }
  ASSERT_TRUE(pump_until([&answers] { return answers.holding() == 4; }, 30));
  // Four exchanges hold every worker: the other two have not even connected.
  EXPECT_EQ(projector.connections(), 4);
  answers.release();
  ASSERT_TRUE(pump_until([this] { return shown.size() == 6; }, 60));
  std::set<int> rows;
  for (const auto& [row, text] : shown) rows.insert(row);
  EXPECT_EQ(rows.size(), 6u);  // each answer in its own row
}

// A destination made of spaces counts as empty. The refusal is immediate, with no event loop to
// pump, and the button stays usable because no query was started.
TEST_F(PjlinkQuery, EmptyDestinationIsRefused) {
  open();
  qobject_cast<QLineEdit*>(pjlink().table().cell(0, "dest"))->setText("   ");
  EXPECT_FALSE(pjlink().query(0));
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text, "Aucune destination saisie pour cette ligne.");
  EXPECT_TRUE(button(0)->isEnabled());
}

TEST_F(PjlinkPrefs, LateResultAfterCloseIsDropped) {
  test::ProjectorPeer projector({.silent = true});
  open();
  pjlink().timeout_seconds = 0.5;
  SlotTable& t = pjlink().table();
  qobject_cast<QLineEdit*>(t.cell(0, "dest"))->setText("127.0.0.1");
  qobject_cast<QSpinBox*>(t.cell(0, "port"))->setValue(projector.port());
  int shown = 0;
  pjlink().on_result_shown = [&shown](int, const QString&) { ++shown; };
  ASSERT_TRUE(pjlink().query(0));
  // The query is still waiting on the silent projector when the window closes.
  dialog->reject();
  // First the worker has to finish, then the events it may have posted are delivered. Without both
  // steps a count of zero would merely show that the result had not arrived yet.
  ASSERT_TRUE(pjlink_queries_finished(30000));
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(prompts.messages.empty());
}

// Missing fields fall back to "-" or "?", while empty lamp and error lists drop their lines
// altogether. Errors that were answered and are all "OK" give "aucune", which keeps "no fault"
// apart from "not answered".
TEST(PjlinkReport, ListsOnlyWhatWasAnswered) {
  Json result = {{"ok", true}, {"power", "Allumé"}, {"lamps", Json::array()}, {"errors", Json::object()}};
  const QString report = pjlink_status_text(result);
  EXPECT_TRUE(report.contains("Nom : -"));
  EXPECT_TRUE(report.contains("Classe PJLink : ?"));
  EXPECT_FALSE(report.contains("Lampe(s)"));
  EXPECT_FALSE(report.contains("Erreurs"));
  result["errors"] = {{"Ventilateur", "OK"}, {"Lampe", "OK"}};
  EXPECT_TRUE(pjlink_status_text(result).contains("Erreurs : aucune"));
}

}  // namespace
}  // namespace tvx::ui
