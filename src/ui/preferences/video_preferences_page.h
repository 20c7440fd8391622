// The "Vidéo" tab of the preferences and its "Routing" subtab: the named video outputs,
// each on a physical screen, with a test pattern started and stopped from the editor.
// Renames, additions and deletions change the live settings at once (Cancel restores
// them); the screen choice waits for the next write of the editor. Test-pattern windows
// belong to the process's registry, not to the window: they outlive it. The tab's other
// subtabs, "Surfaces" (the projection surfaces) and "Entrées" (the live inputs), are
// pages of their own.
//
// GUI thread only.
#pragma once

#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/preferences/preferences_page.h"
#include "ui/preferences/taken_values.h"

class QComboBox;
class QObject;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace tvx {
class Screens;
struct VideoOutput;
}  // namespace tvx

namespace tvx::ui {

class SurfacesSubtab;

struct ScreenInfo {
  QString name;
  QRect geometry;
};

struct VideoPreferencesPageServices {
  // The connected screens in Qt's order; empty: the application's.
  std::function<std::vector<ScreenInfo>()> list_screens;
  // Where the test patterns open; null: the application's screens.
  std::shared_ptr<const Screens> screens;
  // The page of the "Entrées" subtab (the live video inputs), built with the tab;
  // empty: no such subtab.
  PreferencesPageBuilder inputs;
};

// The application's screens with their names; throws when they cannot be read.
std::vector<ScreenInfo> application_screens();
// "Écran i: name  (WxH)", the name "Écran i" when the system gives none.
QString screen_item_text(int index, const ScreenInfo& screen);

class VideoPreferencesPage final : public PreferencesPage {
 public:
  VideoPreferencesPage(PreferencesContext& context, VideoPreferencesPageServices services = {});
  ~VideoPreferencesPage() override;

  QWidget* widget() override;
  QString title() const override;
  std::vector<Commit> commits() override;
  void load() override;
  void reload() override;
  void refresh() override;
  void test_patterns_stopped() override;
  void closing() override;
  bool show_part(const std::string& jump_to) override;

  void _reload_output_list();
  void _on_output_selected(int row);
  void _select_screen_in_combo(int screen_index);
  void _on_output_name_changed(const QString& text);
  void _commit_current_output();
  void _commit_output(const std::shared_ptr<VideoOutput>& out);
  void _add_output();
  void _del_output();
  void _on_routing_mire_toggled(bool checked);
  void _on_routing_mire_closed(const std::string& out_id);

  QTabWidget* _subtabs = nullptr;
  QListWidget* _output_list = nullptr;
  QWidget* _output_editor_widget = nullptr;
  QLineEdit* _out_name_edit = nullptr;
  QComboBox* _out_screen_combo = nullptr;
  QComboBox* _out_mire_combo = nullptr;
  QPushButton* _out_mire_btn = nullptr;
  QPushButton* _add_btn = nullptr;
  QPushButton* _del_btn = nullptr;
  std::shared_ptr<VideoOutput> _editing_output;

  SurfacesSubtab& surfaces() { return *surfaces_; }

 private:
  QWidget* _build_routing_subtab();
  void _populate_screens_combo(QComboBox* combo);
  // The record that the selected row shows, found by its id; null for none.
  std::shared_ptr<VideoOutput> selected_output() const;
  int row_of(const std::string& id) const;
  void show_button(bool running);
  // A screen entry for that index, added as not connected when the machine lacks it.
  void offer_screen(int screen_index);
  void take_output_editor();
  // A collaborator's change: the outputs' rows follow the settings, the output shown
  // stays shown, its fields the operator left alone follow it.
  void follow_outputs();

  PreferencesContext context_;
  VideoPreferencesPageServices services_;
  // The context of every connection to this page: they go with it.
  std::unique_ptr<QObject> receiver_;
  QWidget* page_ = nullptr;
  std::unique_ptr<SurfacesSubtab> surfaces_;  // its widget is a subtab of this page
  std::unique_ptr<PreferencesPage> inputs_;  // its widget is a subtab of this page
  TakenValues taken_;  // what the output editor's fields took
};

// Adds the "Vidéo" tab to the preferences and gives the output windows the registries
// that Escape clears.
void register_surfaces_pages(VideoPreferencesPageServices services = {});

}  // namespace tvx::ui
