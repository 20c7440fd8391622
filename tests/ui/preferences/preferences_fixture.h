// The preferences window offscreen over a settings object of the test's own, in a
// temporary data folder, with scripted prompts and pages that record what they do.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>

#include <deque>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings.h"
#include "platform/secret_store_linux.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"
#include "ui/preferences/general_page.h"
#include "ui/preferences/settings_dialog.h"
#include "ui/surfaces/test_pattern_registry.h"

namespace tvx::ui {

// A page that logs its steps as "<title>:<step>" and holds one text field.
struct RecordingPage final : PreferencesPage {
  RecordingPage(QString title_, std::vector<ApplyStep> steps_, std::vector<std::string>& log_)
      : name(std::move(title_)), steps(std::move(steps_)), log(log_) {}
  QString name;
  std::vector<ApplyStep> steps;
  // Refers to the fixture's one log, so the steps of several pages and the dialog's
  // settings_changed entry stand in the order they happened.
  std::vector<std::string>& log;
  QLineEdit* field = new QLineEdit;
  std::function<void()> on_commit;
  std::function<void()> on_refresh;
  int stopped = 0;

  QWidget* widget() override { return field; }
  QString title() const override { return name; }
  std::vector<Commit> commits() override {
    std::vector<Commit> out;
    for (ApplyStep step : steps) {
      // The step is captured by value and the page by pointer, so a commit may run after the loop
      // has ended but not after the page is gone. The entry is logged before on_commit runs, so
      // whatever the hook logs comes after it.
      out.push_back({step, [this, step] {
                       log.push_back(name.toStdString() + ":" + std::to_string(static_cast<int>(step)));
                       if (on_commit) on_commit();
                     }});
    }
    return out;
  }
  void refresh() override {
    log.push_back(name.toStdString() + ":refresh");
    if (on_refresh) on_refresh();
  }
  void test_patterns_stopped() override { ++stopped; }
};

// Stands in for the running patterns: a test sets running, and stop_all reports whether there were
// some and zeroes it, so a second call in a row returns false.
struct FakeTestPatterns final : TestPatternRegistry {
  int running = 0;
  std::vector<std::string> surfaces_kept, outputs_kept;
  int repaints = 0;
  bool stop_all() override {
    const bool any = running > 0;
    running = 0;
    return any;
  }
  void close_missing(const std::vector<std::string>& surfaces, const std::vector<std::string>& outputs) override {
    surfaces_kept = surfaces;
    outputs_kept = outputs;
  }
  void repaint(const SettingsValues&) override { ++repaints; }
};

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override { pages.add(PreferencesTab::General, [](PreferencesContext& c) {
                            return std::make_unique<GeneralPage>(c);
                          }); }
  // The QPointer turns null when a test has deleted the dialog itself, which prevents a second
  // delete. Deferred deletes are flushed here, while the log, prompts and pages that widgets may
  // still refer to exist.
  void TearDown() override {
    if (dialog) delete dialog.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The returned slot stays null until the factory runs, and a later dialog overwrites it with its
  // own page. It can be handed out by reference because a deque's push_back leaves references to
  // its elements valid, which a vector's would not. The slot doesn't own the page.
  RecordingPage*& add_page(PreferencesTab tab, const QString& title, std::vector<ApplyStep> steps) {
    recorded.push_back(nullptr);
    const std::size_t at = recorded.size() - 1;
    pages.add(tab, [this, at, title, steps](PreferencesContext&) {
      auto page = std::make_unique<RecordingPage>(title, steps, log);
      recorded[at] = page.get();
      return page;
    });
    return recorded[at];
  }

  // Links and the routing operation are copied here, so a test sets them before opening; screen is
  // read at each call and may change later. Opening again replaces the pointer without deleting
  // the former dialog, so delete that one first.
  SettingsDialog& open(Settings& s) {
    PreferencesServices services(prompts, s);
    services.pages = &pages;
    services.test_patterns = &patterns;
    services.links = links;
    services.apply_routing_op = apply_routing_op;
    services.screen = [this] { return screen; };
    dialog = new SettingsDialog(std::move(services));
    QObject::connect(dialog.data(), &SettingsDialog::settings_changed, [this] {
      log.push_back("settings_changed");
    });
    return *dialog;
  }
  SettingsDialog& open() { return open(settings); }
  GeneralPage& general() const { return static_cast<GeneralPage&>(*dialog->page(PreferencesTab::General)); }

  // Declaration order matters: settings is built from the folder and the secret store, and the
  // folder, declared first, is destroyed last.
  testing::TempFolder dir{"tvx-prefs"};
  std::shared_ptr<SecretStore> secrets = platform::make_secret_store(dir.path(), {.use_keyring = false});
  Settings settings{SettingsPaths::for_data_dir(dir.path()), secrets};
  test::ScriptedPrompts prompts;
  PreferencesPages pages;
  FakeTestPatterns patterns;
  SettingsDialogLinks links;
  std::function<bool(Settings&, const Json&)> apply_routing_op;
  std::optional<QRect> screen = QRect(0, 0, 1920, 1040);
  std::vector<std::string> log;
  std::deque<RecordingPage*> recorded;
  QPointer<SettingsDialog> dialog;
};

}  // namespace tvx::ui
