// The real main window offscreen with the help area's real windows, each shown
// without its modal loop (no test waits on one), the preferences' openings recorded
// through the window's settings seam, and the URLs Qt's desktop services would open
// caught by a handler.
#pragma once

#include <QApplication>
#include <QDesktopServices>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/settings.h"
#include "ui/panels/panel_interfaces.h"
#include "support/quiet_settings.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"
#include "ui/help/help_windows.h"
#include "ui/shell/help_commands.h"
#include "ui/shell/main_window.h"
#include "ui/shell/open_show.h"

namespace tvx::ui {

// What QDesktopServices::openUrl was asked, by scheme, instead of a browser or a file
// manager.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  UrlCatcher() {
    for (const char* scheme : {"file", "http", "https"}) QDesktopServices::setUrlHandler(scheme, this, "open");
  }
  ~UrlCatcher() override {
    for (const char* scheme : {"file", "http", "https"}) QDesktopServices::unsetUrlHandler(scheme);
  }
  std::vector<QUrl> urls;

 public slots:
  void open(const QUrl& url) { urls.push_back(url); }
};

// An environment variable set for one test, then put back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// One window the help factory built, as the window ran it.
struct OpenedHelpWindow {
  HelpWindowKind kind;
  QPointer<QWidget> widget;
  // The help windows built before it that were still shown when it ran.
  int others_shown = 0;
};

class HelpWindowTest : public ::testing::Test {
 protected:
  // The real window, shown rather than run modally.
  class ShownHelpWindow final : public HelpWindowInterface {
   public:
    ShownHelpWindow(std::unique_ptr<HelpWindowInterface> real, HelpWindowKind kind, HelpWindowTest& test)
        : real_(std::move(real)), kind_(kind), test_(test) {}
    QWidget* widget() override { return real_->widget(); }
    void run() override {
      OpenedHelpWindow opened{kind_, widget(), 0};
      for (const OpenedHelpWindow& before : test_.opened) opened.others_shown += before.widget && before.widget->isVisible();
      test_.opened.push_back(opened);
      widget()->show();
    }

   private:
    std::unique_ptr<HelpWindowInterface> real_;
    HelpWindowKind kind_;
    HelpWindowTest& test_;
  };

  void SetUp() override { quiet_window_settings(); }
  void TearDown() override {
    if (window) delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  MainWindow& open(SupportContact support = {}, std::filesystem::path assets_folder = {}) {
    open_show = std::make_unique<OpenShow>(prompts, Settings::get());
    MainWindowServices services{open_show->prompts(), Settings::get()};
    services.close_midi_inputs = [] {};
    services.assets = assets_folder.empty() ? assets.path() : assets_folder;
    services.support = std::move(support);
    services.open_url = open_url;
    services.panels.help = [this](HelpWindowKind kind, ShowSession& session, const HelpWindowLinks& links) {
      return std::unique_ptr<HelpWindowInterface>(
          std::make_unique<ShownHelpWindow>(make_help_window(kind, session, links), kind, *this));
    };
    services.panels.settings_dialog = [this](QWidget* parent, const SettingsDialogLinks& links) -> QWidget* {
      settings_opened.push_back(links.jump_to);
      settings_parents.push_back(parent);
      return nullptr;
    };
    open_show->session_services.assets = services.assets;
    window = open_show->open(std::move(services));
    return *window;
  }

  // The dialog of that kind the window built last, as its class.
  template <class Dialog>
  Dialog* latest(HelpWindowKind kind) const {
    HelpWindowInterface* built = window->help().latest(kind);
    return built ? dynamic_cast<Dialog*>(built->widget()) : nullptr;
  }

  std::vector<HelpWindowKind> kinds_opened() const {
    std::vector<HelpWindowKind> kinds;
    for (const OpenedHelpWindow& o : opened) kinds.push_back(o.kind);
    return kinds;
  }

  test::ScriptedPrompts prompts;
  // What hands a folder or a page to the desktop; empty: Qt's desktop services.
  std::function<bool(const QUrl&)> open_url;
  testing::TempFolder assets{"tvx-help-assets"};
  QPointer<MainWindow> window;
  std::unique_ptr<OpenShow> open_show;
  std::vector<OpenedHelpWindow> opened;
  std::vector<std::string> settings_opened;
  std::vector<QWidget*> settings_parents;
};

}  // namespace tvx::ui
