// The status-bar alert of lost and unopened audio outputs: first on a scripted probe
// in a plain window, then inside the main window on a real audio engine whose
// offline device stops and runs again.
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QStatusBar>

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "support/quiet_settings.h"
#include "core/settings.h"
#include "i18n/i18n.h"
#include "support/audio_player_fixture.h"
#include "support/playback_fixture.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"
#include "ui/shell/main_window.h"
#include "ui/shell/output_alerts.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {
namespace {

using testing::pump_until;

// The expected texts hold accents, « » and ⚠, so they are decoded as UTF-8 before they meet a
// QString.
QString u(const char* text) { return QString::fromUtf8(text); }

// With true as fourth field the bar words the alert as "perdue". The reason stays empty, so the
// tooltip adds nothing after the sentence.
OutputAlert lost(std::string output, std::string device) {
  return {std::move(output), std::move(device), 2, true, ""};
}
// With false as fourth field the bar says "ouverture impossible". A reason that is not empty shows
// in the tooltip only, after a dash; the label leaves it out.
OutputAlert unopened(std::string output, std::string device, std::string reason) {
  return {std::move(output), std::move(device), 2, false, std::move(reason)};
}

// A window whose status bar says "Prêt", as the main window's does, and a bar that
// reads `alerts`.
struct Host {
  // "Prêt" is put up before the bar exists, so the bar's first look already has a message to take
  // down when `first` holds an alert.
  explicit Host(std::vector<OutputAlert> first) : alerts(std::move(first)) {
    window.resize(1100, 400);
    window.statusBar()->showMessage(i18n::tr("Prêt"));
    // The probe returns `alerts` as it stands at the moment of the call. A test therefore changes
    // the vector first and calls refresh() afterwards.
    bar = new OutputAlertBar(window.statusBar(), [this] { return alerts; }, &window);
  }
  QStatusBar* status() { return window.statusBar(); }
  QLabel* label() const { return bar->label(); }

  // Declared before the window and so destroyed after it: the probe reads this vector, which must
  // still exist while the window is torn down.
  std::vector<OutputAlert> alerts;
  QMainWindow window;
  OutputAlertBar* bar = nullptr;
};

// There is no refresh() here, so whatever is checked comes from the constructor alone. Two alerts
// share one label, with a single ⚠ and "  ·  " between them, while the tooltip puts them on
// separate lines without the sign.
TEST(OutputAlertBar, NamesEachOutputWithItsDeviceFromItsFirstLook) {
  const struct {
    const char* name;
    std::vector<OutputAlert> alerts;
    const char* text;  // empty: hidden
    const char* tooltip;
  } cases[] = {
      {"every output plays", {}, "", ""},
      {"a named output lost",
       {lost("Sortie LR", "system, JACK")},
       "⚠ Sortie « Sortie LR » (system, JACK) perdue : son coupé jusqu'à son retour",
       "Sortie « Sortie LR » (system, JACK) perdue : son coupé jusqu'à son retour"},
      {"an unnamed output that does not open, with its reason",
       {unopened("", "None", "périphérique introuvable")},
       "⚠ Sortie (None) : ouverture impossible",
       "Sortie (None) : ouverture impossible — périphérique introuvable"},
      {"two outputs",
       {lost("Sortie LR", "system, JACK"), unopened("Retours, Sub", "3", "")},
       "⚠ Sortie « Sortie LR » (system, JACK) perdue : son coupé jusqu'à son retour  ·  "
       "Sortie « Retours, Sub » (3) : ouverture impossible",
       "Sortie « Sortie LR » (system, JACK) perdue : son coupé jusqu'à son retour\n"
       "Sortie « Retours, Sub » (3) : ouverture impossible"},
      {"a name that looks like a placeholder stays as typed",
       {lost("{device}", "hw:1")},
       "⚠ Sortie « {device} » (hw:1) perdue : son coupé jusqu'à son retour",
       "Sortie « {device} » (hw:1) perdue : son coupé jusqu'à son retour"},
  };
  // Taken from the palette instead of a fixed colour value, so the test holds when the palette
  // changes.
  const QString red = QString::fromStdString(lisible(c("red")));
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    Host host(tc.alerts);
    const bool alert = !tc.alerts.empty();
    // isHidden() and not isVisible(): this window is not shown, and a child of an unshown window
    // is not visible even when its label is meant to appear.
    EXPECT_EQ(host.label()->isHidden(), !alert);
    EXPECT_EQ(host.label()->text(), u(tc.text));
    EXPECT_EQ(host.label()->toolTip(), u(tc.tooltip));
    EXPECT_EQ(host.bar->shown(), tc.alerts);
    // "Prêt" would contradict the alert.
    EXPECT_EQ(host.status()->currentMessage(), alert ? QString() : i18n::tr("Prêt"));
    // Colour and accessible name are checked for the empty case too, so both must be set even
    // while the label is hidden.
    EXPECT_TRUE(host.label()->styleSheet().contains(QStringLiteral("color: ") + red));
    EXPECT_FALSE(host.label()->accessibleName().isEmpty());
  }
}

// One host goes through the whole table of steps, and each step starts from the alerts and the
// message the previous one left. Their order is part of the test.
TEST(OutputAlertBar, OutlivesOtherMessagesAndAnnouncesEachReturn) {
  Host host({lost("Sortie LR", "system, JACK"), unopened("Retours", "None", "")});
  // The steps check isVisible(), which is true only once the window itself is shown.
  host.window.show();
  const QString both = u("⚠ Sortie « Sortie LR » (system, JACK) perdue : son coupé jusqu'à son retour  ·  "
                         "Sortie « Retours » (None) : ouverture impossible");
  const QString lr_only = u("⚠ Sortie « Sortie LR » (system, JACK) perdue : son coupé jusqu'à son retour");
  const QString with_device = u("⚠ Sortie « Sortie LR » (system, JACK) perdue : son coupé jusqu'à son retour  ·  "
                                "Sortie « Retours » (hw:2) : ouverture impossible");
  const QString play = QStringLiteral("Lecture depuis 0:01");
  // A temporary message running out is what its timer does: clearMessage.
  const auto expire = [&] { host.status()->clearMessage(); };
  // Builds a step without running it. The new alerts are captured by value, and the host gets them
  // only when the loop calls act(), followed at once by the bar's next look.
  const auto set = [&](std::vector<OutputAlert> alerts) {
    return [&host, alerts] {
      host.alerts = alerts;
      host.bar->refresh();
    };
  };
  // A return is told by output, not by whole alert: "Retours" going from "None" to "hw:2" changes
  // the label but announces nothing, while its absence from the next vector gives "Sortie «
  // Retours » de retour". "Prêt" comes back only after the last alert is gone and its return
  // message has run out.
  const struct {
    const char* what;
    std::function<void()> act;
    QString label;  // empty: hidden
    QString message;
  } steps[] = {
      {"start", [] {}, both, QString()},
      {"another feature's message", [&] { host.status()->showMessage(play, 5000); }, both, play},
      {"it runs out: no \"Prêt\" under an alert", expire, both, QString()},
      {"\"Prêt\" again from elsewhere", [&] { host.status()->showMessage(i18n::tr("Prêt")); }, both, QString()},
      {"a device named once known is no return",
       set({lost("Sortie LR", "system, JACK"), unopened("Retours", "hw:2", "")}), with_device, QString()},
      {"one output opens", set({lost("Sortie LR", "system, JACK")}), lr_only, u("Sortie « Retours » de retour")},
      {"its message runs out under the other alert", expire, lr_only, QString()},
      {"the last one is back", set({}), QString(), u("Sortie « Sortie LR » de retour")},
      {"its message runs out", expire, QString(), i18n::tr("Prêt")},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(host.label()->isVisible(), !step.label.isEmpty());
    // Only the visibility counts for a step without alerts; the text a hidden label still holds is
    // not checked.
    if (!step.label.isEmpty()) {
      EXPECT_EQ(host.label()->text(), step.label);
    }
    // No events are processed between act() and this line, so the bar has to correct the status
    // message within the call itself.
    EXPECT_EQ(host.status()->currentMessage(), step.message);
  }

  // The colour follows the theme at the next look.
  set_theme("day");
  // An output without a name is shown by its device alone, with no empty « » pair.
  host.alerts = {lost("", "system, JACK")};
  host.bar->refresh();
  EXPECT_EQ(host.label()->text(), u("⚠ Sortie (system, JACK) perdue : son coupé jusqu'à son retour"));
  // The red is looked up again after the theme change, so this compares with the "day" colour and
  // not with the one the host started with.
  EXPECT_TRUE(host.label()->styleSheet().contains(QStringLiteral("color: ") +
                                                  QString::fromStdString(lisible(c("red")))));
  // The theme outlives the host, so "dark" is set again for the tests that follow.
  set_theme("dark");
}

TEST(OutputAlertBar, SpeaksTheCurrentLanguage) {
  // Set before the host is built, so that the bar's first look is already in English.
  i18n::set_language("en");
  Host host({lost("Sortie LR", "system, JACK"), unopened("", "None", "")});
  // Dropping "Sortie LR" while the unnamed output stays gives both texts at once: an alert in the
  // label and a return in the status line.
  host.alerts = {unopened("", "None", "")};
  host.bar->refresh();
  // Both texts are copied out before the language goes back to French, so the checks below run
  // with the language already restored.
  const QString text = host.label()->text();
  const QString back = host.status()->currentMessage();
  i18n::set_language("fr");
  EXPECT_EQ(text, u("⚠ Output (None): cannot open"));
  EXPECT_EQ(back, u("Output \"Sortie LR\" is back"));
}

// The main window on a real audio engine over the offline device: the device stops
// calling, the bar names the output; the device runs the reopened stream, the bar goes.
class MainWindowOutputAlert : public ::testing::Test {
 protected:
  // Static because the initialiser of `offline` calls it while the fixture is still being built.
  // The name is set before the engine receives the settings.
  static std::shared_ptr<SettingsValues> named_output() {
    auto settings = testing::make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}});
    settings->audio_outputs[0]->name = "Sortie LR";
    return settings;
  }
  void SetUp() override { quiet_window_settings(); }
  void TearDown() override {
    // The window is null when an ASSERT ended the test before it was opened.
    if (window) delete window.data();
    // Objects waiting on deleteLater() go now, while the engine, the prompts and the show they may
    // refer to are still alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Members are destroyed in reverse order: the show goes first, then the prompts it was built on,
  // and the engine last.
  testing::OfflineEngine offline{named_output()};
  test::ScriptedPrompts prompts;
  testing::TempFolder assets{"tvx-assets"};
  QPointer<MainWindow> window;
  std::unique_ptr<OpenShow> open_show;  // the show the window draws, kept past it
};

TEST_F(MainWindowOutputAlert, ALostOutputIsNamedUntilItsDeviceRunsItAgain) {
  offline.warm_up();
  auto first = offline.backend->open_streams();
  // The settings hold one output, so one stream is expected. The test stops here otherwise, since
  // first[0] is used next.
  ASSERT_EQ(first.size(), 1u);
  std::vector<float> out;
  ASSERT_TRUE(first[0]->pump(out));

  open_show = std::make_unique<OpenShow>(prompts, Settings::get());
  MainWindowServices services{open_show->prompts(), Settings::get()};
  // Must be set before open(), so that the window runs on the fixture's engine and the test can
  // drive that engine's device through offline.backend.
  open_show->session_services.make_engines = [this] {
    EngineSet set;
    set.audio = offline.engine;
    return set;
  };
  services.assets = assets.path();
  // The folder is copied from `services` here because the next statement moves `services` away.
  open_show->session_services.assets = services.assets;
  window = open_show->open(std::move(services));
  QLabel* label = window->output_alerts().label();
  EXPECT_TRUE(label->isHidden());
  EXPECT_EQ(window->statusBar()->currentMessage(), i18n::tr("Prêt"));

  // The device stops calling for longer than the engine allows.
  offline.backend->advance(1.0);
  const QString lost_text =
      u("⚠ Sortie « Sortie LR » (Sortie hors ligne, hors ligne) perdue : son coupé jusqu'à son retour");
  // Nothing here calls refresh(): the window has to notice the silent device by itself while
  // events are pumped. A timeout prints the text the label had.
  ASSERT_TRUE(pump_until([&] { return !label->isHidden() && label->text() == lost_text; }))
      << label->text().toStdString();
  EXPECT_EQ(window->statusBar()->currentMessage(), QString());

  // The engine reopened it at once; it is back once its device runs the new stream.
  std::shared_ptr<OfflineAudioBackend::Stream> reopened;
  // The reopened stream is told from the lost one by pointer. `first` still holds the old stream,
  // so a new one cannot take its address and pass for it.
  ASSERT_TRUE(pump_until([&] {
    for (auto& s : offline.backend->open_streams())
      if (s != first[0]) reopened = s;
    return reopened != nullptr;
  }));
  EXPECT_FALSE(label->isHidden());  // opened is not yet running
  // One run of the new stream is enough for the engine to count the output as back; the label then
  // goes at a later look of the window, hence the pumping.
  ASSERT_TRUE(reopened->pump(out));
  ASSERT_TRUE(pump_until([&] { return label->isHidden(); }));
  EXPECT_EQ(window->statusBar()->currentMessage(), u("Sortie « Sortie LR » de retour"));
}

}  // namespace
}  // namespace tvx::ui
