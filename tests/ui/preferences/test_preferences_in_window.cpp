// The preferences inside the real main window: the entry opens them on the tab named,
// and an applied shortcut takes effect at once.
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>

#include "cowork/routing_ops.h"
#include "preferences_fixture.h"
#include "support/event_pump.h"
#include "support/project_window_fixture.h"
#include "ui/shell/main_toolbars.h"
#include "ui/shell/shortcut_binding.h"

namespace tvx::ui {
namespace {

class PreferencesInWindow : public ProjectWindowTest {
 protected:
  MainWindow& open_window() {
    pages.add(PreferencesTab::General, [](PreferencesContext& c) { return std::make_unique<GeneralPage>(c); });
    pages.add(PreferencesTab::Shortcuts, [this](PreferencesContext& c) {
      auto page = std::make_unique<RecordingPage>("Raccourcis clavier", std::vector{ApplyStep::Shortcuts}, log);
      page->on_commit = [&settings = c.settings](const ApplyContext&) { settings.shortcuts.set("go", "F9"); };
      return page;
    });
    factory = [this](QWidget* parent, const SettingsDialogLinks& links) {
      PreferencesServices services(prompts, Settings::get());
      services.links = links;
      services.pages = &pages;
      ++openings;
      run_settings_dialog(std::move(services), parent);
    };
    configure = [this](MainWindowServices& services) { services.panels.settings_dialog = factory; };
    return open();
  }
  // What runs inside the modal dialog once it shows.
  void when_shown(std::function<void(SettingsDialog&)> step) {
    QTimer::singleShot(0, [this, step] {
      ASSERT_TRUE(testing::pump_until([] { return qobject_cast<SettingsDialog*>(QApplication::activeModalWidget()); }));
      auto* d = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget());
      shown = d;
      step(*d);
      d->reject();
    });
  }

  PreferencesPages pages;
  std::vector<std::string> log;
  int openings = 0;
  QPointer<SettingsDialog> shown;
  std::function<void(QWidget*, const SettingsDialogLinks&)> factory;
};

TEST_F(PreferencesInWindow, EntryOpensOnTheNamedTabAndAnAppliedShortcutActsAtOnce) {
  Settings::get().shortcuts.set("go", "Space");
  MainWindow& w = open_window();
  QPushButton* entry = w.toolbars()._prefs_btn;
  ASSERT_TRUE(entry->isEnabled());

  when_shown([](SettingsDialog& d) { EXPECT_EQ(d.tabs()->currentIndex(), 0); });
  entry->click();
  EXPECT_EQ(openings, 1);
  EXPECT_TRUE(shown.isNull());  // deleted when it closed

  QKeySequence bound;
  when_shown([&](SettingsDialog& d) {
    EXPECT_EQ(d.tabs()->tabText(d.tabs()->currentIndex()), "Raccourcis clavier");
    ASSERT_TRUE(d._apply_changes());
    const auto& go = w.shortcut_binding()._shortcuts["go"];
    if (!go.empty()) bound = go.front()->key();
  });
  w._open_settings("shortcuts");
  EXPECT_EQ(bound, QKeySequence(QStringLiteral("F9")));  // while the window was still open
  EXPECT_TRUE(shown.isNull());
  EXPECT_EQ(*Settings::get().shortcuts.find("go"), "F9");  // Cancel after Apply keeps it
  Settings::get().shortcuts.set("go", "Space");
}

TEST_F(PreferencesInWindow, HostRoutingWhileOpenSurvivesCancel) {
  Settings& s = Settings::get();
  const int before = s.osc_server_port;
  const int sent = before == 9100 ? 9101 : 9100;
  pages.add(PreferencesTab::General, [](PreferencesContext& c) { return std::make_unique<GeneralPage>(c); });
  configure = [this](MainWindowServices& services) {
    services.panels.settings_dialog = [this](QWidget* parent, const SettingsDialogLinks& links) {
      PreferencesServices preferences(prompts, Settings::get());
      preferences.links = links;
      preferences.pages = &pages;
      preferences.apply_routing_op = [](Settings& target, const Json& op) {
        return apply_routing_op(target, op).applied;
      };
      run_settings_dialog(std::move(preferences), parent);
    };
  };
  MainWindow& w = open();
  const Json op{{"type", "update_osc_server"}, {"port", sent}};
  when_shown([&](SettingsDialog&) {
    // As the host applies a collaborator's operation, then hands it to the window.
    ASSERT_TRUE(apply_routing_op(Settings::get(), op, RoutingSave::Later).applied);
    w._note_external_routing(op);
  });
  w._open_settings();
  EXPECT_TRUE(shown.isNull());
  EXPECT_EQ(s.osc_server_port, sent) << "Cancel keeps the collaborator's change";
  // Closed: nothing listens any more.
  w._note_external_routing(Json{{"type", "update_osc_server"}, {"port", before}});
  EXPECT_EQ(s.osc_server_port, sent);
  s.osc_server_port = before;
}

}  // namespace
}  // namespace tvx::ui
