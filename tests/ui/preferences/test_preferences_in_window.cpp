// The preferences inside the real main window: the entry opens them, not modal, on the
// tab named (asked again, the open window comes forward), and an applied shortcut
// takes effect at once.
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>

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
      page->on_commit = [&settings = c.settings] { settings.shortcuts.set("go", "F9"); };
      return page;
    });
    factory = [this](QWidget* parent, const SettingsDialogLinks& links) {
      PreferencesServices services(prompts, Settings::get());
      services.links = links;
      services.pages = &pages;
      ++openings;
      return run_settings_dialog(std::move(services), parent);
    };
    configure = [this](MainWindowServices& services) { services.panels.settings_dialog = factory; };
    return open();
  }
  // The preferences the window shows now.
  static SettingsDialog* opened(const MainWindow& w) { return qobject_cast<SettingsDialog*>(w.settings_window()); }
  // Closed as a Cancel, and gone.
  static void cancel(SettingsDialog* d) {
    QPointer<SettingsDialog> kept = d;
    d->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(kept.isNull()) << "deleted when it closed";
  }

  PreferencesPages pages;
  std::vector<std::string> log;
  int openings = 0;
  std::function<QWidget*(QWidget*, const SettingsDialogLinks&)> factory;
};

TEST_F(PreferencesInWindow, EntryOpensOnTheNamedTabAndAnAppliedShortcutActsAtOnce) {
  Settings::get().shortcuts.set("go", "Space");
  MainWindow& w = open_window();
  QPushButton* entry = w.toolbars()._prefs_btn;
  ASSERT_TRUE(entry->isEnabled());

  entry->click();
  EXPECT_EQ(openings, 1);
  SettingsDialog* d = opened(w);
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the show goes on while they are open";
  EXPECT_EQ(d->tabs()->currentIndex(), 0);
  // Asked again while open: the same window, on the tab asked for.
  w._open_settings("shortcuts");
  EXPECT_EQ(opened(w), d);
  EXPECT_EQ(d->findChildren<SettingsDialog*>().size(), 0u);
  EXPECT_EQ(d->tabs()->tabText(d->tabs()->currentIndex()), "Raccourcis clavier");
  cancel(d);
  EXPECT_EQ(opened(w), nullptr);

  w._open_settings("shortcuts");
  d = opened(w);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->tabs()->tabText(d->tabs()->currentIndex()), "Raccourcis clavier");
  ASSERT_TRUE(d->_apply_changes());
  const auto& go = w.shortcut_binding()._shortcuts["go"];
  ASSERT_FALSE(go.empty());
  EXPECT_EQ(go.front()->key(), QKeySequence(QStringLiteral("F9")));  // while the window is still open
  cancel(d);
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
      return run_settings_dialog(std::move(preferences), parent);
    };
  };
  MainWindow& w = open();
  const Json op{{"type", "update_osc_server"}, {"port", sent}};
  w._open_settings();
  SettingsDialog* d = opened(w);
  ASSERT_NE(d, nullptr);
  // As the host applies a collaborator's operation, then hands it to the window.
  ASSERT_TRUE(apply_routing_op(Settings::get(), op, RoutingSave::Later).applied);
  w._note_external_routing(op);
  cancel(d);
  EXPECT_EQ(s.osc_server_port, sent) << "Cancel keeps the collaborator's change";
  // Closed: nothing listens any more.
  w._note_external_routing(Json{{"type", "update_osc_server"}, {"port", before}});
  EXPECT_EQ(s.osc_server_port, sent);
  s.osc_server_port = before;
}

}  // namespace
}  // namespace tvx::ui
