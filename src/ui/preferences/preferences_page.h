// The pages of the preferences window. Each tab is a page object with three steps:
// load (fill the fields the builder leaves to it), commit (write the waiting fields
// into the settings, at the place of the fixed apply order) and refresh (show what a
// collaborator changed). Pages register by tab; a tab whose page is not built is absent.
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

struct ApplyContext {
  // A collaborator changed the routing while the operator typed in the window, and the
  // pages still show the values from before: write only what the operator changed, so
  // that the collaborator's change survives.
  bool only_local_edits = false;
};

// A waiting field as last filled from the settings: Apply writes it unless a
// collaborator's change is pending unseen and the operator left the field alone.
template <class T>
struct PendingField {
  T shown{};
  bool wanted(const T& now, const ApplyContext& context) const { return !context.only_local_edits || now != shown; }
};

class PreferencesPage {
 public:
  struct Commit {
    ApplyStep step;
    std::function<void(const ApplyContext&)> run;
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
  virtual std::vector<Commit> commits() { return {}; }
  // Shows the routing as the settings hold it now (a collaborator's change).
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
