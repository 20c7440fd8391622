// The user's consent on the real start window, over the process's settings and state
// file in the test's data folder: the question, the exact body "Voir le contenu" shows,
// and a loopback HTTPS peer that hears nothing before "Oui" and nothing after "Non".
// Then the general tab's box: it shows whether the signal goes, and ticking it is a yes.
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "core/settings.h"
#include "i18n/i18n.h"
#include "support/http_peer.h"
#include "support/scripted_prompts.h"
#include "ui/preferences/general_page.h"
#include "ui/preferences/settings_dialog.h"
#include "ui/shell/welcome_dialog.h"
#include "usage/loop.h"
#include "usage/payload.h"
#include "usage/state_file.h"

namespace tvx::usage {
namespace {

struct ConsentWorld {
  test::ScriptedPrompts prompts;
  SSL_CTX* tls = test::server_context(test::test_certs().server_cert, test::test_certs().server_key);
  std::unique_ptr<test::HttpPeer> peer =
      std::make_unique<test::HttpPeer>([](const test::HttpRequest&) { return test::http_answer(204, "No Content", ""); }, tls);
  SenderConfig config{endpoint_url("https://localhost:" + std::to_string(peer->port())), test::test_certs().ca};

  ConsentWorld() {
    std::filesystem::remove(fichier_etat());
    Settings& settings = Settings::get();
    settings.language = "fr";
    settings.usage_stats_enabled = true;
    settings.usage_stats_consent.clear();
    (void)settings.save();
  }
  ~ConsentWorld() {
    peer.reset();
    SSL_CTX_free(tls);
    Settings::get().usage_stats_consent.clear();
    (void)Settings::get().save();
  }
  std::unique_ptr<ui::WelcomeDialog> window() {
    auto dialog = std::make_unique<ui::WelcomeDialog>(std::vector<std::string>{}, prompts);
    dialog->show();
    return dialog;
  }
  // One pass of the sending thread, as the program makes it, to the loopback peer.
  PassOutcome pass() {
    return _un_tour(process_context(), [this](const std::string& body, std::stop_token stop) {
      return envoyer(body, config, std::move(stop));
    });
  }
};

TEST(UsageConsent, NothingLeavesBeforeYesAndNeverAfterNo) {
  ConsentWorld world;
  noter_famille("audio");

  // Not asked yet: the question is there, and a pass sends and writes nothing.
  auto first = world.window();
  ASSERT_TRUE(first->_usage_question->isVisible());
  EXPECT_EQ(world.pass().kind, PassOutcome::Kind::not_asked);
  EXPECT_TRUE(world.peer->requests().empty());
  EXPECT_FALSE(std::filesystem::exists(fichier_etat()));

  // "Voir le contenu": the very body the core builds for the next pass.
  first->_usage_show->click();
  ASSERT_EQ(world.prompts.messages.size(), 1u);
  const LocalDate today = local_clock()();
  UsageState etat = charger_etat(fichier_etat(), today);
  tourner_mois(etat, month_text(today));
  const std::string core_body = signal_body(construire_signal(etat, today, *Settings::get().published(),
                                                              *built_in_defaults(), read_platform_facts()));
  EXPECT_EQ(world.prompts.messages[0].text.toStdString(), core_body);
  EXPECT_TRUE(first->_usage_question->isVisible()) << "looking is not answering";

  // "Non": the question goes, the noted families go at once, and no pass ever sends.
  first->_usage_no->click();
  EXPECT_FALSE(first->_usage_question->isVisible());
  EXPECT_EQ(Settings::get().usage_stats_consent, "non");
  EXPECT_EQ(Settings::get().published()->usage_stats_consent, "non");
  EXPECT_TRUE(process_families().pairs().empty());
  for (int i = 0; i < 2; ++i) EXPECT_EQ(world.pass().kind, PassOutcome::Kind::off);
  EXPECT_TRUE(world.peer->requests().empty());
  // Answered: a later start window does not ask again.
  EXPECT_FALSE(world.window()->_usage_question->isVisible());

  // Asked afresh (the answer cleared), "Oui": the next pass posts the body shown.
  Settings::get().usage_stats_consent.clear();
  (void)Settings::get().save();
  auto again = world.window();
  ASSERT_TRUE(again->_usage_question->isVisible());
  again->_usage_show->click();
  ASSERT_EQ(world.prompts.messages.size(), 2u);
  again->_usage_yes->click();
  EXPECT_EQ(Settings::get().published()->usage_stats_consent, "oui");
  EXPECT_TRUE(world.peer->requests().empty()) << "an answer sends nothing by itself";
  const PassOutcome sent = world.pass();
  EXPECT_EQ(sent.kind, PassOutcome::Kind::sent);
  EXPECT_TRUE(sent.send.accepted);
  const auto requests = world.peer->requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].body, world.prompts.messages[1].text.toStdString());
  EXPECT_EQ(charger_etat(fichier_etat(), today).jour_confirme, day_text(today));
}

// The general tab's box over the process's settings, as the answer on the start window
// left them; Apply writes it, and a pass of the sending thread says what it does.
TEST(UsageConsentBox, ShowsWhatIsSentAndTicksGiveConsent) {
  enum class Answer { none, yes, no };
  for (const Answer answer : {Answer::none, Answer::yes, Answer::no}) {
    SCOPED_TRACE(static_cast<int>(answer));
    ConsentWorld world;
    auto start = world.window();
    if (answer == Answer::yes) start->_usage_yes->click();
    if (answer == Answer::no) start->_usage_no->click();

    ui::PreferencesPages pages;
    pages.add(ui::PreferencesTab::General,
              [](ui::PreferencesContext& context) { return std::make_unique<ui::GeneralPage>(context); });
    ui::PreferencesServices services(world.prompts, Settings::get());
    services.pages = &pages;
    ui::SettingsDialog dialog(std::move(services));
    auto& general = static_cast<ui::GeneralPage&>(*dialog.page(ui::PreferencesTab::General));
    dialog.show();
    QCheckBox& box = *general._usage_stats_chk;
    EXPECT_EQ(box.isChecked(), answer == Answer::yes) << "ticked only while the signal goes";
    EXPECT_TRUE(general._usage_consent_lbl->isVisible());
    EXPECT_EQ(general._usage_consent_lbl->text(),
              "Cocher cette case donne votre accord à l'envoi ; la décocher le retire.");

    // Applied untouched: the answer stays what it was (an open question stays open).
    ASSERT_TRUE(dialog._apply_changes());
    const std::string before = answer == Answer::yes ? "oui" : answer == Answer::no ? "non" : "";
    EXPECT_EQ(Settings::get().published()->usage_stats_consent, before);
    EXPECT_EQ(world.pass().kind, answer == Answer::yes ? PassOutcome::Kind::sent
                                 : answer == Answer::no ? PassOutcome::Kind::off
                                                        : PassOutcome::Kind::not_asked);

    // Ticked where no yes was given: the yes is recorded and the signal goes.
    if (answer != Answer::yes) {
      EXPECT_TRUE(world.peer->requests().empty());
      box.setChecked(true);
      ASSERT_TRUE(dialog._apply_changes());
      EXPECT_EQ(Settings::get().published()->usage_stats_consent, "oui");
      EXPECT_TRUE(Settings::get().published()->usage_stats_enabled);
      EXPECT_EQ(world.pass().kind, PassOutcome::Kind::sent);
      EXPECT_FALSE(world.window()->_usage_question->isVisible()) << "answered by the tick";
    }
    EXPECT_EQ(world.peer->requests().size(), 1u);

    // Unticked: the yes is withdrawn, what was noted goes, and nothing more leaves.
    noter_famille("video");
    box.setChecked(false);
    ASSERT_TRUE(dialog._apply_changes());
    EXPECT_EQ(Settings::get().published()->usage_stats_consent, "non");
    EXPECT_FALSE(Settings::get().published()->usage_stats_enabled);
    EXPECT_TRUE(process_families().pairs().empty());
    std::filesystem::remove(fichier_etat());  // a signal would be due again
    EXPECT_EQ(world.pass().kind, PassOutcome::Kind::off);
    EXPECT_EQ(world.peer->requests().size(), 1u);
    general.reload();
    EXPECT_FALSE(box.isChecked());
  }
}

}  // namespace
}  // namespace tvx::usage
