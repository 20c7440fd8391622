// The "Surfaces" subtab of the preferences' "Vidéo" tab: the projection surfaces of the
// settings as a list, with buttons to add, delete and duplicate one, beside the editor
// of the selected surface. List changes act on the live settings at once (Cancel
// restores them); the editor's waiting fields reach their record when another surface
// is selected, a surface is added or duplicated, and when the preferences are applied.
//
// GUI thread only.
#pragma once

#include <memory>

#include "ui/preferences/taken_values.h"

class QListWidget;
class QObject;
class QPushButton;
class QWidget;

namespace tvx {
class Screens;
class Settings;
}  // namespace tvx

namespace tvx::ui {

class PeerChangeNotes;
class Prompts;
struct PreferencesContext;
class SurfaceEditor;

class SurfacesSubtab {
 public:
  SurfacesSubtab(PreferencesContext& context, std::shared_ptr<const Screens> screens);
  ~SurfacesSubtab();
  SurfacesSubtab(const SurfacesSubtab&) = delete;
  SurfacesSubtab& operator=(const SurfacesSubtab&) = delete;

  // The page, built once; the video tab takes it over as a subtab.
  QWidget* _build_surfaces_subtab();
  // The list again from the settings, the first surface selected; what the editor held
  // and did not save is dropped.
  void _reload_surface_list();
  // Hands the editor from the surface it showed to the one of `row` (-1: none).
  void _on_surface_selected(int row);
  // Writes the editor into the selected surface and its row's text.
  void _commit_current_surface();
  void _add_surface();
  void _del_surface();
  void _dup_surface();
  // Escape stopped every test pattern: the editor's button shows it.
  void test_patterns_stopped();
  // A collaborator's change: the list follows the settings and the shown surface stays
  // shown; its fields the operator left alone show the record, the others keep the
  // operator's values (a live one written back into the record), said through `notes`
  // when the collaborator changed them too.
  void follow_settings(PeerChangeNotes* notes);

  QListWidget* _surface_list = nullptr;
  SurfaceEditor* _surface_editor = nullptr;  // owned by the page
  QPushButton* _surf_add_btn = nullptr;
  QPushButton* _surf_del_btn = nullptr;
  QPushButton* _surf_dup_btn = nullptr;

 private:
  Settings& settings_;
  Prompts& prompts_;
  std::shared_ptr<const Screens> screens_;
  // The context of every connection to the page's widgets: they go with this object.
  std::unique_ptr<QObject> receiver_;
  // What the editor's fields took from the surface they show.
  TakenValues taken_;
  void take_editor();
};

}  // namespace tvx::ui
