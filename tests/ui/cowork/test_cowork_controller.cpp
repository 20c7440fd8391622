// The window's shared sessions with real parts in one process: the controller's real
// session server on the loopback, real clients joining it over wss, the open show's
// real bus and settings, and a scripted authorisation question.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/settings.h"
#include "cowork/client_link.h"
#include "cowork/known_hosts.h"
#include "cowork/pairing.h"
#include "cowork/result_slot.h"
#include "platform/secret_store_linux.h"
#include "session/show_session.h"
#include "support/cowork_services.h"
#include "support/cowork_settings.h"
#include "support/log_capture.h"
#include "support/net_peers.h"
#include "support/scripted_prompts.h"
#include "support/scripted_show_prompts.h"
#include "i18n/i18n.h"
#include "ui/cowork/cowork_controller.h"
#include "ui/cowork/cowork_host_side.h"
#include "ui/cowork/cowork_peers_dialog.h"
#include "ui/cowork/cowork_session_dialog.h"
#include "ui/cowork/message_box_prompt.h"
#include "support/bare_cowork_window.h"

// Outside tvx::ui: the fixture takes the name of the class it tests.
namespace tvx::cowork_session_tests {
namespace {

using namespace std::chrono_literals;
using namespace tvx::ui;

// The window as the controller sees it, recording what it was told.
class RecordingWindow final : public CoworkWindowInterface {
 public:
  QWidget* widget() override { return &w; }
  void set_client_restrictions(bool active) override { restricted = active; }
  void set_session_title(const QString& title) override { this->title = title; }
  QAbstractButton* add_transport_button(const QString&, const QString&, std::function<void()>) override {
    ++buttons;
    return nullptr;
  }
  void remove_transport_button(QAbstractButton*) override { --buttons; }
  InspectorPanelInterface* inspector() override { return nullptr; }
  SideWindowInterface* mixer_console() override { return nullptr; }

  QWidget w;
  bool restricted = false;
  QString title;
  int buttons = 0;
};

// A machine that joins: its own settings (its tokens) and one link at a time.
class Machine : public QObject {
 public:
  // `installation`: this machine's identifier; empty: the one its own settings make.
  explicit Machine(QString machine, std::string installation = {})
      : machine_(std::move(machine)), installation_(std::move(installation)) {
    settings_ = std::make_unique<Settings>(SettingsPaths::for_data_dir(folder_.path().toStdString()), secrets_);
    settings_->load();
    known_ = std::make_unique<KnownHosts>(*settings_);
  }
  ~Machine() override { leave(); }

  void join(int port, const QString& code) {
    leave();
    level.clear();
    denied.clear();
    disconnects = 0;
    CoworkClientConfig config;
    config.host = QStringLiteral("127.0.0.1");
    config.port = static_cast<quint16>(port);
    config.name = QStringLiteral("Régie son");
    config.machine = machine_;
    config.installation = installation_;
    config.session_code = code.toStdString();
    config.timings.retry_s = 0.2;
    config.timings.retry_step_ms = 20;
    client_ = std::make_unique<CoworkClient>(config, known_.get());
    connect(client_.get(), &CoworkClient::level_changed, this, [this](const QString& l) { level = l; });
    connect(client_.get(), &CoworkClient::denied, this, [this](const QString& reason, const QString&) { denied = reason; });
    connect(client_.get(), &CoworkClient::disconnected, this, [this](const QString&) { ++disconnects; });
    client_->start();
  }
  void leave() {
    if (client_) client_->stop();
    client_.reset();
  }
  bool holds_token() const { return !known_->tokens().empty(); }
  CoworkClient* link() const { return client_.get(); }

  QString level;
  QString denied;
  int disconnects = 0;

 private:
  QString machine_;
  std::string installation_;
  QTemporaryDir folder_;
  std::shared_ptr<SecretStore> secrets_ = platform::make_secret_store(folder_.path().toStdString(), {.use_keyring = false});
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<KnownHosts> known_;
  std::unique_ptr<CoworkClient> client_;
};

class CoworkController : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings& s = Settings::get();
    testing::reset_cowork_settings(s);
    session = std::make_unique<ShowSession>(SessionServices(show_prompts, s));
    status_hook = session->on_status([this](const QString& text, int) { statuses.push_back(text); });
    make_controller(120'000);
  }
  void TearDown() override {
    controller.reset();
    session.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // `sweep_ms`: how soon a question nobody waits for closes itself.
  void make_controller(int authorisation_timeout_ms, int sweep_ms = 1000,
                       std::shared_ptr<AuthorisationPrompt> question = {}) {
    controller.reset();
    CoworkControllerServices services = testing::quiet_cowork_services(question ? question : prompt);
    services.server_timings.authorisation_timeout_ms = authorisation_timeout_ms;
    services.question_sweep_ms = sweep_ms;
    controller = std::make_unique<ui::CoworkController>(*session, window, std::move(services));
  }
  void host() {
    port = test::free_port();
    ASSERT_TRUE(controller->start_cowork_host(port, QStringLiteral("Salle"), QStringLiteral("127.0.0.1")));
    ASSERT_TRUE(QTest::qWaitFor([this] { return controller->server()->running(); }, 10'000));
    code = controller->session_code();
    ASSERT_EQ(code.size(), 14);
  }
  // The "tok:" entries of the remembered levels.
  std::map<std::string, std::string> grants() const {
    std::map<std::string, std::string> out;
    for (const auto& [key, level] : Settings::get().cowork_perms) out.emplace(key, level);
    return out;
  }
  bool wait(const std::function<bool()>& done) { return QTest::qWaitFor(done, 15'000); }
  std::size_t open_prompts() const { return prompt->open_count(); }

  test::ScriptedShowPrompts show_prompts;
  std::unique_ptr<ShowSession> session;
  Subscription status_hook;
  std::vector<QString> statuses;
  RecordingWindow window;
  std::shared_ptr<test::ScriptedAuthorisationPrompt> prompt = std::make_shared<test::ScriptedAuthorisationPrompt>();
  std::unique_ptr<ui::CoworkController> controller;
  int port = 0;
  QString code;
};

TEST_F(CoworkController, GrantsFollowTheTokenThroughDemotionAndRevocation) {
  host();
  Machine laptop(QStringLiteral("laptop"));

  // First pairing, granted "control": admitted, and remembered for the token it got.
  laptop.join(port, code);
  ASSERT_TRUE(wait([&] { return prompt->requests.size() == 1; }));
  EXPECT_EQ(prompt->requests[0].request.machine, QStringLiteral("laptop"));
  prompt->answer(0, QStringLiteral("control"));
  ASSERT_TRUE(wait([&] { return laptop.level == QLatin1String("control") && laptop.holds_token(); }));
  auto kept = grants();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept.begin()->first.rfind("tok:", 0), 0u);
  EXPECT_EQ(kept.begin()->second, "control");
  ASSERT_TRUE(wait([&] { return controller->authorisation().peers().size() == 1; }));

  // Back with its token: no question, the same level.
  laptop.join(port, QString());
  ASSERT_TRUE(wait([&] { return laptop.level == QLatin1String("control"); }));
  EXPECT_EQ(prompt->requests.size(), 1u);

  // A machine string is no grant: another machine claiming "laptop" with the code is asked.
  Machine impostor(QStringLiteral("laptop"));
  impostor.join(port, code);
  ASSERT_TRUE(wait([&] { return prompt->requests.size() == 2; }));
  prompt->answer(1, QString());
  ASSERT_TRUE(wait([&] { return !impostor.denied.isEmpty(); }));
  EXPECT_EQ(grants().size(), 1u) << "a refusal is never kept";

  // Demoted in the peers panel: the change is kept, and the next connection gets it.
  const QString key = QString::fromStdString(kept.begin()->first);
  controller->authorisation().change_level(key, QStringLiteral("view"));
  ASSERT_TRUE(wait([&] { return laptop.level == QLatin1String("view"); }));
  ASSERT_TRUE(wait([&] { return grants().begin()->second == "view"; }));
  // The link just left may still be listed, at its new level: the new link is the one to wait for.
  ASSERT_FALSE(controller->authorisation().peers().empty());
  const std::uint64_t last_link = controller->authorisation().peers().rbegin()->first;
  laptop.join(port, QString());
  // A link starts at "view": the host's peers tell the level it was admitted at.
  ASSERT_TRUE(wait([&] {
    const auto& peers = controller->authorisation().peers();
    return !peers.empty() && peers.rbegin()->first > last_link && peers.rbegin()->second.level == QLatin1String("view");
  }));
  EXPECT_EQ(prompt->requests.size(), 2u);

  // Revoked: out at once, the grant forgotten, and the token no longer opens the door.
  const int before = laptop.disconnects;
  controller->authorisation().revoke(key);
  ASSERT_TRUE(wait([&] { return laptop.disconnects > before; }));
  EXPECT_TRUE(grants().empty());
  ASSERT_TRUE(wait([&] { return laptop.denied == QLatin1String("pairing") && !laptop.holds_token(); }));
  // The next join with the code is a first pairing again: the operator is asked.
  laptop.join(port, code);
  ASSERT_TRUE(wait([&] { return prompt->requests.size() == 3; }));
  prompt->answer(2, QStringLiteral("edit"));
  ASSERT_TRUE(wait([&] { return laptop.level == QLatin1String("edit"); }));
}

// Every machine paired with this host is listed, connected or not, with its last
// contact and its level, and can be demoted or revoked at any time: while the session
// runs, and after it stopped. Two machines that declare one name are two rows.
TEST_F(CoworkController, PairedMachinesAreListedWithTheirLastContactAndRevocableOffline) {
  host();
  Machine laptop(QStringLiteral("laptop"));
  Machine clone(QStringLiteral("laptop"));
  for (Machine* m : {&laptop, &clone}) {
    const std::size_t asked = prompt->requests.size();
    m->join(port, code);
    ASSERT_TRUE(wait([&] { return prompt->requests.size() == asked + 1; }));
    EXPECT_EQ(prompt->requests.back().request.address, QStringLiteral("127.0.0.1"));
    prompt->answer(asked, QStringLiteral("control"));
    ASSERT_TRUE(wait([&] { return m->level == QLatin1String("control") && m->holds_token(); }));
  }
  ASSERT_EQ(grants().size(), 2u);
  controller->_show_cowork_peers();
  CoworkPeersDialog* dialog = controller->peers_dialog();
  ASSERT_NE(dialog, nullptr);
  const auto rows = [&] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return dialog->rows();
  };
  ASSERT_TRUE(wait([&] { return rows().size() == 2; }));
  for (const auto& row : rows()) {
    EXPECT_NE(row.connection, 0u);
    EXPECT_EQ(row.detail->text(), i18n::tr("Connectée") + QStringLiteral(" · 127.0.0.1"));
  }

  // The laptop leaves: still listed, with its last contact, and demoted while away.
  laptop.leave();
  ASSERT_TRUE(wait([&] {
    const auto shown = rows();
    return shown.size() == 2 && std::count_if(shown.begin(), shown.end(), [](const auto& r) { return r.connection == 0; }) == 1;
  }));
  const auto away = [&] {
    for (const auto& row : rows()) {
      if (row.connection == 0) return row;
    }
    return CoworkPeersDialog::Row{};
  };
  EXPECT_TRUE(away().detail->text().startsWith(QStringLiteral("Hors ligne, dernier contact le ")))
      << away().detail->text().toStdString();
  const QString laptop_key = away().key;
  away().level->setCurrentIndex(away().level->findData(QStringLiteral("view")));
  EXPECT_EQ(grants()[laptop_key.toStdString()], "view");
  laptop.join(port, QString());
  // A link starts at "view": the host's peers tell the level it was admitted at.
  ASSERT_TRUE(wait([&] {
    const auto& peers = controller->authorisation().peers();
    return std::any_of(peers.begin(), peers.end(), [&](const auto& entry) {
      return entry.second.grant_key == laptop_key && entry.second.level == QLatin1String("view");
    });
  })) << "the level chosen while away was not kept";
  EXPECT_EQ(prompt->requests.size(), 2u);
  laptop.leave();
  ASSERT_TRUE(wait([&] { return !away().key.isEmpty(); }));

  // Revoked while away, once confirmed: gone from the list and from the grants; its
  // token opens nothing.
  show_prompts.answers = {0, 0};
  QTest::mouseClick(away().revoke, Qt::LeftButton);
  EXPECT_EQ(show_prompts.questions.size(), 1u) << "revoked without asking";
  ASSERT_TRUE(wait([&] { return rows().size() == 1; }));
  EXPECT_EQ(grants().count(laptop_key.toStdString()), 0u);
  laptop.join(port, QString());
  ASSERT_TRUE(wait([&] { return laptop.denied == QLatin1String("pairing") && !laptop.holds_token(); }));
  EXPECT_EQ(clone.level, QStringLiteral("control")) << "the clone of the name was revoked too";
  EXPECT_EQ(clone.disconnects, 0);

  // After the session: the dialog still lists the clone, which may still be revoked.
  clone.leave();
  controller->stop_cowork();
  ASSERT_TRUE(wait([&] { return rows().size() == 1 && rows()[0].connection == 0; }));
  QTest::mouseClick(rows()[0].revoke, Qt::LeftButton);
  ASSERT_TRUE(wait([&] { return rows().empty(); }));
  EXPECT_TRUE(grants().empty());
  host();
  clone.join(port, QString());
  ASSERT_TRUE(wait([&] { return clone.denied == QLatin1String("pairing") && !clone.holds_token(); }));
}

// The request of a link whose hello was judged just before its token was revoked
// reaches the window after the revocation: the operator is not asked about it, and the
// machine's next pairing gets a question of its own.
TEST_F(CoworkController, ARequestUnderWayWhenItsTokenIsRevokedAsksNothing) {
  CoworkAuthorisation& auth = controller->authorisation();
  const QString key = QString::fromStdString(cowork_grant_key(std::string(64, 'a')));
  QObject network;
  const auto armed = [&network](QString& got) {
    auto slot = std::make_shared<CoworkResultSlot>();
    slot->arm(&network, [&got](Json value) {
      got = QString::fromStdString(value.is_string() ? value.get<std::string>() : std::string("refus"));
    });
    return slot;
  };
  QString stale_answer, fresh_answer;
  const CoworkResultSlotPtr stale = armed(stale_answer);
  const CoworkResultSlotPtr fresh = armed(fresh_answer);

  auth.on_connected(QStringLiteral("Régie son"), QStringLiteral("laptop"), QStringLiteral("view"), 1, key, true);
  ASSERT_EQ(grants().size(), 1u);
  auth.revoke(key);
  EXPECT_TRUE(grants().empty());
  auth.on_authorize(QStringLiteral("Régie son"), QStringLiteral("laptop"), stale, key);
  EXPECT_TRUE(prompt->requests.empty());
  EXPECT_EQ(auth.open_questions(), 0u);

  auth.on_authorize(QStringLiteral("Régie son"), QStringLiteral("laptop"), fresh, QString());
  ASSERT_EQ(prompt->requests.size(), 1u);
  ASSERT_TRUE(prompt->answer(0, QStringLiteral("edit")));
  ASSERT_TRUE(wait([&] { return !fresh_answer.isEmpty(); }));
  EXPECT_EQ(fresh_answer, QStringLiteral("edit"));
  EXPECT_EQ(stale->state(), CoworkResultSlot::State::Pending) << "left for the server to withdraw";
  EXPECT_TRUE(stale_answer.isEmpty());
}

TEST_F(CoworkController, QuestionsAreOnePerMachineAndLateOrClosedAnswersAreNeitherUsedNorKept) {
  make_controller(300, 60'000);  // the late question is left open, to be answered
  host();

  // Attempts of one machine (one installation) while its question is open: one question.
  const std::string installation = make_installation_id();
  std::vector<std::unique_ptr<Machine>> attempts;
  for (int i = 0; i < 20; ++i) {
    attempts.push_back(std::make_unique<Machine>(QStringLiteral("régie"), installation));
    attempts.back()->join(port, code);
  }
  ASSERT_TRUE(wait([&] { return !prompt->requests.empty(); }));
  QTest::qWait(200);
  EXPECT_EQ(prompt->requests.size(), 1u);

  // The server gave up after its limit: the answer after it is not used, nor kept.
  ASSERT_TRUE(wait([&] {
    return std::any_of(attempts.begin(), attempts.end(), [](const auto& m) { return !m->denied.isEmpty(); });
  }));
  for (const auto& m : attempts) m->leave();
  QTest::qWait(500);  // past the limit of any attempt still waiting
  prompt->answer(0, QStringLiteral("edit"));
  QTest::qWait(200);
  EXPECT_TRUE(grants().empty());
  for (const auto& m : attempts) EXPECT_TRUE(m->level.isEmpty());
  EXPECT_TRUE(std::any_of(statuses.begin(), statuses.end(), [](const QString& s) { return s.contains("trop tard"); }));
  attempts.clear();

  // Stopped while a question is open: the question closes, and its answer does nothing.
  make_controller(120'000);
  host();
  Machine late(QStringLiteral("late"));
  late.join(port, code);
  ASSERT_TRUE(wait([&] { return open_prompts() == 1; }));
  const std::size_t asked = prompt->requests.size();
  controller->stop_cowork();
  EXPECT_EQ(open_prompts(), 0u);
  prompt->answer(asked - 1, QStringLiteral("edit"));
  EXPECT_TRUE(grants().empty());
  // Whatever the stop left for the event loop runs without the server.
  QTest::qWait(100);
  EXPECT_EQ(statuses.back(), QStringLiteral("Session coworking fermée"));
  EXPECT_TRUE(window.title.isEmpty()) << "the show's own title again";
}

// The program's own question box while the session dialog is open, where the operator
// reads the code aloud: the dialog holds nothing up, the box takes the answer, and a
// question its machine no longer waits for goes away by itself.
QMessageBox* open_question_box(const QMessageBox* other = nullptr) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(top);
    if (box && box != other && box->isVisible()) return box;
  }
  return nullptr;
}

TEST_F(CoworkController, TheQuestionIsAnswerableWithTheSessionDialogOpen) {
  make_controller(1500, 100, std::make_shared<MessageBoxAuthorisationPrompt>());
  host();
  window.w.show();
  controller->show_session_dialog();
  QPointer<CoworkSessionDialog> dialog = controller->session_dialog();
  ASSERT_TRUE(dialog && dialog->isVisible());
  EXPECT_FALSE(dialog->isModal());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(dialog->_code_label->text(), code);
  controller->show_session_dialog();
  EXPECT_EQ(controller->session_dialog(), dialog.data()) << "opened again, the same dialog comes forward";

  Machine first(QStringLiteral("régie-1"));
  first.join(port, code);
  QPointer<QMessageBox> box;
  ASSERT_TRUE(wait([&] { return (box = open_question_box()) != nullptr; }));
  EXPECT_FALSE(box->isModal());
  QPushButton* view = nullptr;
  for (QAbstractButton* button : box->buttons()) {
    if (button->text() == i18n::tr("Lecture seule")) view = qobject_cast<QPushButton*>(button);
  }
  ASSERT_NE(view, nullptr);
  QTest::mouseClick(view, Qt::LeftButton);
  ASSERT_TRUE(wait([&] {
    const auto& peers = controller->authorisation().peers();
    return peers.size() == 1 && peers.begin()->second.level == QStringLiteral("view");
  }));
  EXPECT_TRUE(dialog && dialog->isVisible()) << "the session dialog stays open for the next code";

  // Nobody answers: the host stops waiting, the machine goes, and its box closes.
  Machine second(QStringLiteral("régie-2"));
  second.join(port, code);
  QPointer<QMessageBox> unanswered;
  ASSERT_TRUE(wait([&] { return (unanswered = open_question_box(box)) != nullptr; }));
  ASSERT_TRUE(wait([&] { return !second.denied.isEmpty(); }));
  second.leave();
  EXPECT_TRUE(wait([&] { return !unanswered || !unanswered->isVisible(); })) << "the ended question stayed open";
  EXPECT_EQ(controller->authorisation().open_questions(), 0u);

  controller->stop_cowork();
  dialog->close();
  EXPECT_TRUE(wait([&] { return dialog.isNull(); })) << "a closed session dialog is not kept";
}

// An edit collaborator sending thousands of records the show refuses: the host's log
// says the first of each kind and counts the others, never one line (or two) each.
TEST_F(CoworkController, APeersRefusedRecordsAreCountedInTheLog) {
  host();
  Machine laptop(QStringLiteral("laptop"));
  laptop.join(port, code);
  ASSERT_TRUE(wait([&] { return prompt->requests.size() == 1; }));
  prompt->answer(0, QStringLiteral("edit"));
  ASSERT_TRUE(wait([&] { return laptop.level == QLatin1String("edit"); }));
  LogCapture log;
  constexpr long FLOOD = 5000;
  const auto began = std::chrono::steady_clock::now();
  for (long i = 0; i < FLOOD; ++i) {
    // The link holds a bounded number of unanswered edits: the host's answers free room.
    const Json op{{"type", "update_cue"}, {"cue_id", "none"}, {"data", {{"name", "x"}}}};
    while (!laptop.link()->send_op(op)) QTest::qWait(1);
    laptop.link()->send_routing_op(Json{{"type", "update_surface"}, {"id", "none"}, {"surface", {{"width", 10}}}});
    if (i % 500 == 0) QCoreApplication::processEvents();
  }
  const std::string records = "requête de « Régie son » refusée";
  const std::string routing = "opération de routing de « Régie son » refusée";
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const std::string text = log.text();
        return counted_in(text, records, "opération(s) refusée(s)") == FLOOD &&
               counted_in(text, routing, "opération(s) de routing refusée(s)") == FLOOD;
      },
      60'000))
      << log.text().substr(0, 4000);
  const std::string text = log.text();
  // Two kinds, a line each and a count each per period, however slow the machine.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  const long periods = 2 + static_cast<long>(seconds * 1000.0 / CoworkHostSide::REFUSAL_LOG_PERIOD_MS);
  EXPECT_LE(std::count(text.begin(), text.end(), '\n'), 10 + 4 * periods) << text.substr(0, 4000);
  EXPECT_EQ(text.find("[OpBus]"), std::string::npos) << "a peer's record logged once more by the bus";
  laptop.leave();
}

// The session dialog over the window's real collaboration: a host whose port is taken
// by another program, in the interface's language, then hosted on another port.
struct LanguageScope {
  explicit LanguageScope(std::string_view code) : before(i18n::get_language()) { i18n::set_language(code); }
  ~LanguageScope() { i18n::set_language(before); }
  std::string before;
};

void click_button(QPushButton* button) {
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(CoworkSessionDialog, AHostThatCannotListenSaysSo) {
  const LanguageScope english("en");
  Settings& settings = Settings::get();
  tvx::testing::reset_cowork_settings(settings);
  test::ScriptedShowPrompts prompts;
  ShowSession session(SessionServices(prompts, settings));
  std::vector<QString> statuses;
  const Subscription status_hook = session.on_status([&](const QString& text, int) { statuses.push_back(text); });
  tvx::testing::BareCoworkWindow window;
  ui::CoworkController controller(session, window, tvx::testing::quiet_cowork_services());

  // Another program holds the port.
  const int taken_fd = test::bound_socket(SOCK_STREAM);
  ASSERT_EQ(::listen(taken_fd, 1), 0);
  const int taken = test::port_of(taken_fd);

  auto dialog = std::make_unique<CoworkSessionDialog>(controller);
  dialog->show();
  ASSERT_NE(dialog->_host_port_spin, nullptr) << "the hosting section offers its port";
  EXPECT_EQ(dialog->_host_port_spin->value(), COWORK_PORT);
  dialog->_host_port_spin->setValue(taken);
  dialog->_address_combo->setCurrentIndex(dialog->_address_combo->findData(QStringLiteral("127.0.0.1")));
  click_button(dialog->_host_button);

  const QString wanted = QString::number(taken);
  const QString failure_head = i18n::tr("Impossible d'héberger la session sur le port {port} : {raison}")
                                   .replace(QStringLiteral("{port}"), wanted)
                                   .replace(QStringLiteral("{raison}"), QString());
  ASSERT_NE(failure_head, i18n::tr("Impossible d'héberger la session sur le port {port} : {raison}", "fr")
                              .replace(QStringLiteral("{port}"), wanted)
                              .replace(QStringLiteral("{raison}"), QString()))
      << "the failure has its translation";
  const auto says_failure = [&](const CoworkSessionDialog& d) {
    return d._host_state_label && d._host_state_label->text().startsWith(failure_head) &&
           d._host_state_label->text().size() > failure_head.size();
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return says_failure(*dialog); }, 10'000))
      << dialog->_host_state_label->text().toStdString();
  const auto shows_no_code = [](const CoworkSessionDialog& d) {
    return !d._code_label->isVisibleTo(&d) && d._code_label->text().isEmpty() && !d._renew_button->isVisibleTo(&d);
  };
  EXPECT_TRUE(shows_no_code(*dialog));
  EXPECT_TRUE(controller.session_code().isEmpty());
  EXPECT_EQ(controller.host_listening().wanted_port, taken);
  EXPECT_EQ(controller.host_listening().port, 0);
  const QString stopped = i18n::tr("Serveur coworking arrêté : {raison}").replace(QStringLiteral("{raison}"), QString());
  EXPECT_NE(stopped, QStringLiteral("Serveur coworking arrêté : "));
  EXPECT_TRUE(std::any_of(statuses.begin(), statuses.end(), [&](const QString& s) { return s.startsWith(stopped); }));

  // Opened again, the dialog says the same.
  dialog.reset();
  dialog = std::make_unique<CoworkSessionDialog>(controller);
  dialog->show();
  EXPECT_TRUE(says_failure(*dialog));
  EXPECT_TRUE(shows_no_code(*dialog));
  ASSERT_TRUE(dialog->_retry_row->isVisibleTo(dialog.get()));
  EXPECT_EQ(dialog->_retry_port_spin->value(), taken);

  // Another port: hosted, and the port it listens on is shown.
  const int free = test::free_port();
  dialog->_retry_port_spin->setValue(free);
  click_button(dialog->_retry_button);
  const QString listening = i18n::tr("En écoute sur le port {port}").replace(QStringLiteral("{port}"), QString::number(free));
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->_listen_label->text() == listening; }, 10'000))
      << dialog->_listen_label->text().toStdString();
  EXPECT_TRUE(dialog->_code_label->isVisibleTo(dialog.get()));
  EXPECT_EQ(dialog->_code_label->text(), controller.session_code());
  EXPECT_EQ(controller.session_code().size(), 14);
  EXPECT_FALSE(dialog->_retry_row->isVisibleTo(dialog.get()));
  EXPECT_EQ(dialog->_host_state_label->text(), i18n::tr("Session hébergée : donnez ce code aux collaborateurs."));

  dialog.reset();
  controller.stop_cowork();
  ::close(taken_fd);
}

// What the session dialogs, the title and the window's editing say through a session's
// ends, with a real host and a real client window on the loopback: refused, the
// question left unanswered, the host closing the session; the host's address and port
// kept for the next start; Return never renews the code; two machines of one name told
// apart in "Collaborateurs".
TEST(CoworkSessionDialog, StatesFollowTheSession) {
  Settings& settings = Settings::get();
  tvx::testing::reset_cowork_settings(settings);
  test::ScriptedShowPrompts host_prompts, client_prompts;
  ShowSession host_session(SessionServices(host_prompts, settings));
  ShowSession client_session(SessionServices(client_prompts, settings));
  tvx::testing::BareCoworkWindow host_window;
  RecordingWindow client_window;
  auto question = std::make_shared<test::ScriptedAuthorisationPrompt>();
  CoworkControllerServices host_services = tvx::testing::quiet_cowork_services(question);
  host_services.server_timings.authorisation_timeout_ms = 3000;
  ui::CoworkController host(host_session, host_window, std::move(host_services));
  ui::CoworkController client(client_session, client_window, tvx::testing::quiet_cowork_services());
  const auto wait = [](const std::function<bool()>& done) { return QTest::qWaitFor(done, 15'000); };
  const int port = test::free_port();

  {
    SCOPED_TRACE("hosted from the dialog, then Return in the running view");
    auto dialog = std::make_unique<CoworkSessionDialog>(host);
    dialog->show();
    dialog->_name_edit->setText(QStringLiteral("Salle B"));
    dialog->_address_combo->setCurrentIndex(dialog->_address_combo->findData(QStringLiteral("127.0.0.1")));
    dialog->_host_port_spin->setValue(port);
    click_button(dialog->_host_button);
    ASSERT_TRUE(wait([&] { return host.server() && host.server()->running(); }));
    ASSERT_TRUE(dialog->active_view());
    const QString code = host.session_code();
    for (QWidget* focused : {static_cast<QWidget*>(dialog->_renew_button), static_cast<QWidget*>(dialog.get())}) {
      focused->setFocus();
      QTest::keyClick(focused, Qt::Key_Return);
      QTest::keyClick(focused, Qt::Key_Enter);
    }
    EXPECT_EQ(host.session_code(), code) << "Return made a new code";
    EXPECT_TRUE(dialog->isVisible());
    click_button(dialog->_stop_button);
    EXPECT_FALSE(host.cowork_active());
  }
  {
    SCOPED_TRACE("opened again after the session closed");
    CoworkSessionDialog dialog(host);
    dialog.show();
    EXPECT_EQ(dialog._address_combo->currentData().toString(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(dialog._host_port_spin->value(), port);
    EXPECT_EQ(dialog._name_edit->text(), QStringLiteral("Salle B"));
    click_button(dialog._host_button);
    ASSERT_TRUE(wait([&] { return host.host_listening().port == port; })) << "listening elsewhere";
  }
  const QString code = host.session_code();
  const QString title_before = client_window.title;

  // The client's dialog opened on the running link, as the operator leaves it.
  const auto join = [&](std::unique_ptr<CoworkSessionDialog>& dialog) {
    client.start_cowork_client(QStringLiteral("127.0.0.1"), port, code);
    EXPECT_TRUE(client_window.restricted);
    EXPECT_FALSE(client_window.title.isEmpty());
    dialog = std::make_unique<CoworkSessionDialog>(client);
    dialog->show();
    ASSERT_NE(dialog->_joined_label, nullptr);
  };
  const auto ended = [&](const CoworkSessionDialog& dialog, const QString& why) {
    EXPECT_FALSE(client.cowork_active());
    EXPECT_EQ(client.session_end(), why);
    EXPECT_EQ(dialog._joined_label->text(), why);
    EXPECT_FALSE(dialog._fingerprint_label->isVisibleTo(&dialog)) << "the fingerprint of a link that is gone";
    EXPECT_EQ(client_window.title, title_before) << "the title still says it is a client";
    EXPECT_FALSE(client_window.restricted) << "editing stays off";
  };
  std::unique_ptr<CoworkSessionDialog> dialog;
  {
    SCOPED_TRACE("refused");
    join(dialog);
    ASSERT_TRUE(wait([&] { return question->requests.size() == 1; }));
    question->answer(0, QString());
    ASSERT_TRUE(wait([&] { return !client.cowork_active(); }));
    ended(*dialog,
          i18n::tr("L'hôte a refusé cette machine. Rouvrez la session pour demander de nouveau l'accès."));
  }
  {
    SCOPED_TRACE("the question left unanswered");
    join(dialog);
    ASSERT_TRUE(wait([&] { return question->requests.size() == 2; }));
    ASSERT_TRUE(wait([&] { return !client.cowork_active(); }));
    ended(*dialog, i18n::tr("L'hôte n'a pas répondu à temps. Rouvrez la session pour demander de nouveau l'accès."));
    // The host's question goes with the wait: the next join asks anew.
    ASSERT_TRUE(wait([&] { return question->open_count() == 0; }));
  }
  {
    SCOPED_TRACE("the host closes the session");
    join(dialog);
    ASSERT_TRUE(wait([&] { return question->requests.size() == 3; }));
    question->answer(2, QStringLiteral("edit"));
    ASSERT_TRUE(wait([&] { return !client.joined_host_fingerprint().isEmpty() && client.client()->level() == QLatin1String("edit"); }));
    host.stop_cowork();
    ASSERT_TRUE(wait([&] { return !client.cowork_active(); })) << "the client was not told";
    ended(*dialog, i18n::tr("L'hôte a fermé la session."));
    // Closing the dialog then is only closing it.
    click_button(dialog->_stop_button);
    EXPECT_FALSE(dialog->isVisible());
  }
  {
    SCOPED_TRACE("two machines of one name");
    ASSERT_TRUE(host.start_cowork_host(port, QStringLiteral("Salle B"), QStringLiteral("127.0.0.1")));
    ASSERT_TRUE(wait([&] { return host.server()->running(); }));
    Machine first(QStringLiteral("vm")), second(QStringLiteral("vm"));
    std::size_t asked = question->requests.size();
    for (Machine* machine : {&first, &second}) {
      machine->join(port, host.session_code());
      ASSERT_TRUE(wait([&] { return question->requests.size() == asked + 1; }));
      question->answer(asked++, QStringLiteral("control"));
      ASSERT_TRUE(wait([&] { return machine->level == QLatin1String("control"); }));
    }
    host._show_cowork_peers();
    QStringList shown;
    ASSERT_TRUE(wait([&] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      shown.clear();
      for (const auto& row : host.peers_dialog()->rows()) {
        if (row.connection != 0) shown << row.name->text();
      }
      return shown.size() == 2;
    }));
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Régie son"))) << shown[0].toStdString();
    EXPECT_NE(shown[0], shown[1]) << "two machines of one name look the same";
    first.leave();
    second.leave();
    host.stop_cowork();
  }
}

}  // namespace
}  // namespace tvx::cowork_session_tests
