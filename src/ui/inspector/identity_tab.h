// The "Identité" tab: the fields every cue has (number, name, notes, the marks, the
// colour, the waits, the automatic continuations). Built once with the panel and refilled
// for each cue shown. An edit writes only the fields the operator touched since the
// fill, so an automatic number, a wait finer or longer than the fields offer and a
// collaborator's change to another field all stay as stored. Every edit goes through
// the page's door (the open show asks first, the tab writes second); each one the
// door took emits one cue_changed.
//
// GUI thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <QObject>
#include <QString>

#include "core/models/cue.h"
#include "ui/toolkit/drag_spin_box.h"
#include "ui/inspector/page_kit.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace tvx::ui {

class Prompts;

struct CueColourPreset {
  const char* colour;  // "#rrggbb" in lower case, empty for no colour
  const char* label;   // catalogue key of the tooltip
};
// The swatches, in the order shown.
extern const CueColourPreset CUE_COLOR_PRESETS[11];

// The field names the touched record and the registry use.
namespace identity_field {
inline constexpr std::string_view NUMBER = "number";
inline constexpr std::string_view NAME = "name";
inline constexpr std::string_view NOTES = "notes";
inline constexpr std::string_view ARMED = "armed";
inline constexpr std::string_view FLAGGED = "flagged";
inline constexpr std::string_view COLOR = "color";
inline constexpr std::string_view PRE_WAIT = "pre_wait";
inline constexpr std::string_view POST_WAIT = "post_wait";
inline constexpr std::string_view AUTO_FOLLOW = "auto_follow";
inline constexpr std::string_view AUTO_CONTINUE = "auto_continue";
}  // namespace identity_field

class IdentityTab final : public QObject {
  Q_OBJECT

 public:
  // Builds the two groups into `layout` (the tab's scrolling page); `prompts` asks for a
  // custom colour and outlives the tab. `filling` (the panel's, which outlives the tab)
  // is raised while the tab fills its fields; `door` is the one way its edits go.
  IdentityTab(QVBoxLayout* layout, Prompts& prompts, QWidget* dialog_parent, UpdatingGuard& filling, PageDoor door);

  // Fills every field from `cue` (an automatic number shows as an empty field); writes
  // nothing and emits nothing.
  void load(CuePtr cue);
  // No cue: the fields as a new cue has them.
  void clear();
  // Fills the two waits and the two automatic continuations from the shown cue again.
  void refresh_timing();
  // A collaborator's values of the shown cue, sparing the field that holds `focus`;
  // writes nothing back. The colour swatches repaint only for a changed colour.
  void apply_remote(const Cue& cue, const QWidget* focus);

  const CuePtr& cue() const { return cue_; }
  const QString& current_color() const { return current_color_; }

  QLineEdit* num_edit() const { return num_edit_; }
  QLineEdit* name_edit() const { return name_edit_; }
  QPlainTextEdit* notes_edit() const { return notes_edit_; }
  QCheckBox* armed_check() const { return armed_check_; }
  QCheckBox* flagged_check() const { return flagged_check_; }
  QCheckBox* auto_follow_check() const { return auto_follow_check_; }
  QCheckBox* auto_continue_check() const { return auto_continue_check_; }
  DragDoubleSpinBox* pre_wait_spin() const { return pre_wait_spin_; }
  DragDoubleSpinBox* post_wait_spin() const { return post_wait_spin_; }
  QPushButton* color_button(const QString& colour) const;
  QPushButton* custom_color_button() const { return custom_color_btn_; }

 signals:
  // An edit of the shown cue went through the door.
  void cue_changed(const QString& cue_id);

 private:
  void build(QVBoxLayout* layout);
  void edited(std::string_view field);
  void save();
  void update_color_swatches();
  void on_color_preset_clicked(const QString& colour);
  void on_custom_color_clicked();
  void show_wait(DragDoubleSpinBox* spin, double seconds);

  Prompts& prompts_;
  QWidget* dialog_parent_;
  CuePtr cue_;
  UpdatingGuard& updating_;
  PageDoor door_;
  TouchedFields touched_;
  QString current_color_;

  QLineEdit* num_edit_ = nullptr;
  QLineEdit* name_edit_ = nullptr;
  QPlainTextEdit* notes_edit_ = nullptr;
  QCheckBox* armed_check_ = nullptr;
  QCheckBox* flagged_check_ = nullptr;
  std::map<QString, QPushButton*> color_buttons_;
  QPushButton* custom_color_btn_ = nullptr;
  DragDoubleSpinBox* pre_wait_spin_ = nullptr;
  DragDoubleSpinBox* post_wait_spin_ = nullptr;
  QCheckBox* auto_follow_check_ = nullptr;
  QCheckBox* auto_continue_check_ = nullptr;
};

}  // namespace tvx::ui
