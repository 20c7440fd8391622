// A main window offscreen with real core objects, a fake audio engine that records
// what it is asked, recording stand-ins for the library and inspector panels, and
// scripted prompts: the fixture of the project-command tests.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/quiet_settings.h"
#include "core/settings.h"
#include "support/playback_fixture.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"
#include "ui/shell/main_window.h"
#include "ui/panels/panel_interfaces.h"
#include "session/show_session.h"
#include "session/show_edits.h"

namespace tvx::ui {

// The panels follow the open show as a real one does: by subscription.
struct RecordingLibrary final : CueListLibraryPanelInterface {
  // `cuelists` points into the session's project, so the show-replaced callback takes the address
  // again before set_active(), in case the project is now another object. The callbacks capture
  // this panel and the session by reference, so both must live as long as a callback can run.
  explicit RecordingLibrary(ShowSession& session)
      : cuelists(&session.project().cuelists),
        hook(session.on_show_replaced([this, &session](const QString&) {
          cuelists = &session.project().cuelists;
          set_active(session.project().main_cuelist_id);
        })),
        list_hook(session.on_cuelist_changed([this, &session](const CueListPtr&, ShownListChange change) {
          if (change == ShownListChange::Switched) set_active(session.shown_cuelist_id());
          if (change == ShownListChange::Replaced) refresh();
        })),
        library_hook(session.on_library_changed([this] { refresh(); })) {}
  QWidget w;
  const CueListMap* cuelists = nullptr;
  std::string active;
  // Counts refresh() and set_active() together, so a switched list and a replaced one each add
  // one.
  int refreshes = 0;
  Subscription hook;
  Subscription list_hook;
  Subscription library_hook;
  QWidget* widget() override { return &w; }
  void refresh() override { ++refreshes; }
  void set_active(const std::string& id) override {
    active = id;
    ++refreshes;
  }
};

struct RecordingInspector final : InspectorPanelInterface {
  explicit RecordingInspector(ShowSession& session)
      : cuelist(session.cuelist()),
        hook(session.on_cuelist_changed([this](const CueListPtr& list, ShownListChange change) {
          cuelist = list;
          // An equal list keeps the cue when it still has it; another list clears.
          if (change == ShownListChange::Replaced && shown) {
            // A reload is recorded like any other load: with cue "a" loaded once, replacing the
            // list leaves `loads` as "a", "a", and `shown` is empty if the new list lacks it.
            load_cue(*shown);
          } else {
            clear();
          }
        })),
        library_hook(session.on_library_changed([this] { forget_if_gone(); })),
        edit_hook(session.edits().on_cue_changed([this](const CueChange&) { forget_if_gone(); })) {}
  QWidget w;
  CueListPtr cuelist;
  Subscription hook;
  Subscription library_hook;
  Subscription edit_hook;
  void forget_if_gone() {
    if (shown && !(cuelist && cuelist->get_by_id(*shown))) shown.reset();
  }
  std::optional<std::string> shown;
  std::vector<std::string> loads;
  QWidget* widget() override { return &w; }
  void load_cue(const std::string& id) override {
    loads.push_back(id);
    // `id` may refer to the string inside `shown` (the Replaced case above), so the new value is
    // built as a temporary before `shown` is overwritten. An unknown id stays in `loads` but shows
    // nothing.
    shown = cuelist && cuelist->get_by_id(id) ? std::optional<std::string>(id) : std::nullopt;
  }
  void clear() override { shown.reset(); }
  void refresh_timing(const std::string&) override {}
  std::optional<std::string> current_cue_id() const override { return shown; }
};

class ProjectWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // open() hands the same Settings::get() object to the window, so these values must be in place
    // before it and are set again for each test.
    Settings& s = quiet_window_settings();
    s.autosave_delay_s = 15.0;
    s.video_surfaces.clear();
  }
  void TearDown() override {
    // The QPointer is null if the test already destroyed the window, which avoids a second delete.
    // The window goes here, while open_show is still alive, because members are destroyed only
    // after TearDown().
    if (window) delete window.data();
    // No event loop runs at this point, so objects queued with deleteLater() would otherwise
    // outlive the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  MainWindow& open() {
    open_show = std::make_unique<OpenShow>(prompts, Settings::get());
    MainWindowServices services{open_show->prompts(), Settings::get()};
    open_show->session_services.make_engines = [this] {
      EngineSet set;
      audios.push_back(std::make_shared<testing::FakeAudio>(clock));
      set.audio = audios.back();
      return set;
    };
    services.assets = assets.path();
    open_show->session_services.assets = services.assets;
    services.panels.cuelist_library = [this](ShowSession& session) {
      auto panel = std::make_unique<RecordingLibrary>(session);
      // Ownership passes to the caller with the return, so this raw pointer is good only as long
      // as the panel lives.
      library = panel.get();
      return panel;
    };
    services.panels.inspector = [this](ShowSession& session) {
      auto panel = std::make_unique<RecordingInspector>(session);
      inspector = panel.get();
      return panel;
    };
    // Runs after the defaults so that it can override them; a test that replaces a panel factory
    // here gets no `library` or `inspector` pointer from this call.
    if (configure) configure(services);
    window = open_show->open(std::move(services));
    return *window;
  }

  static QString q(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

  // Last changes to the services before the window is made.
  std::function<void(MainWindowServices&)> configure;
  test::ScriptedPrompts prompts;
  testing::TempFolder assets{"tvx-assets"};
  testing::TempFolder dir{"tvx-project"};
  testing::TestClock clock;
  std::vector<std::shared_ptr<testing::FakeAudio>> audios;
  RecordingLibrary* library = nullptr;
  RecordingInspector* inspector = nullptr;
  QPointer<MainWindow> window;
  std::unique_ptr<OpenShow> open_show;  // the show the window draws, kept past it
};

}  // namespace tvx::ui
