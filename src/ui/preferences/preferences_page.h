// The pages of the preferences window. Each tab is a page object with three steps:
// load (fill the fields the builder leaves to it), commit (write the waiting fields
// into the settings, at the place of the fixed apply order) and refresh (show what a
// collaborator changed, keeping what the operator typed). Pages register by tab; a tab
// whose page is not built is absent.
//
// GUI thread only.
#pragma once

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace tvx {
class Settings;
}

namespace tvx::ui {

class Prompts;
class SettingsDialog;

// The twelve tabs, in their fixed order.
enum class PreferencesTab { General, Audio, Video, Osc, MidiTcp, PJLink, Visca, Onvif, Mqtt, Midi, Shortcuts, Mcp };

// Where a page's waiting fields are written by Apply: the general tab first, then the
// list editors, the input rows, the protocol tables, the server and MIDI fields, the
// shortcuts. Steps of one value run in registration order.
enum class ApplyStep {
  General = 1,
  AudioOutput = 12,
  VideoOutput = 13,
  Surface = 14,
  VideoInputs = 15,
  AudioInputs = 16,
  OscPatches = 17,
  MidiTcpPatches = 18,
  PJLinkTargets = 19,
  ViscaTargets = 20,
  OnvifTargets = 21,
  MqttBrokers = 22,
  OscFields = 23,
  MidiPorts = 30,
  McpFields = 33,
  Shortcuts = 37,
};

class PreferencesPage {
 public:
  struct Commit {
    ApplyStep step;
    std::function<void()> run;
  };

  virtual ~PreferencesPage() = default;
  // The tab's widget; the window's tabs take it over.
  virtual QWidget* widget() = 0;
  virtual QString title() const = 0;
  // Once, after every page is built.
  virtual void load() {}
  // Every field again from the settings (after an import), values typed and not
  // applied included.
  virtual void reload() {}
  // Each commit writes its waiting fields and takes what it wrote as their new start,
  // so that a value put back afterwards to the one shown first is written again.
  virtual std::vector<Commit> commits() { return {}; }
  // Shows the routing as the settings hold it now (a collaborator's change): a field
  // the operator changed and has not applied keeps the operator's value, and says so
  // through the window when the collaborator changed it too.
  virtual void refresh() {}
  // Escape stopped every test pattern: the page's buttons show it.
  virtual void test_patterns_stopped() {}
  // The window closes, by any way.
  virtual void closing() {}
  // Shows the part named by the opener ("osc", "mcp", "shortcuts"); false: not here.
  virtual bool show_part(const std::string& /*jump_to*/) { return false; }
};

// What a page is built with; it may keep a copy.
struct PreferencesContext {
  Settings& settings;
  Prompts& prompts;
  SettingsDialog& dialog;
};

using PreferencesPageBuilder = std::function<std::unique_ptr<PreferencesPage>(PreferencesContext&)>;

// The builders of the pages, by tab.
class PreferencesPages {
 public:
  void add(PreferencesTab tab, PreferencesPageBuilder builder) { builders_[tab] = std::move(builder); }
  const std::map<PreferencesTab, PreferencesPageBuilder>& builders() const { return builders_; }

 private:
  std::map<PreferencesTab, PreferencesPageBuilder> builders_;
};

// The program's pages; each module adds its own at start.
PreferencesPages& preferences_pages();
// Adds the pages of this module (the general, audio and video tabs).
void register_preferences_pages();

}  // namespace tvx::ui
