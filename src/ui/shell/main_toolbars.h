// The main window's two toolbars: transport (GO, stops, pauses, playhead navigation
// and the switches of the side panels and windows) and cue kinds (one button per kind
// that adds a cue, and the drag lock).
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/cue.h"

class QLabel;
class QMainWindow;
class QPushButton;
class QToolBar;

namespace tvx::ui {

// A press's handler for each button; an empty one leaves its button disabled.
struct ToolbarHandlers {
  std::function<void()> go, stop_all, pause_selected, toggle_pause_all, prev_cue, next_cue, set_head;
  std::function<void()> toggle_inspector, open_settings, toggle_console, toggle_preview, toggle_timeline;
  std::function<void(CueType)> add_cue;
  std::function<void(bool)> drag_lock_toggled;
};

// One row of the toolbar's own table of cue kinds.
struct CueIcon {
  CueType kind;
  const char* sym;
  const char* lbl;
  const char* fg_dark;
  const char* bg_dark;
  const char* hover_dark;
  const char* bg_day;
  const char* fg_day;
};
extern const std::vector<CueIcon> cue_icons;

QString _console_btn_style(bool active);
QString _preview_btn_style(bool active);
QString _timeline_btn_style(bool active);

// Sizes that keep both toolbars inside the window's default width (1280) in every
// language, the pause buttons' longer "resume" texts included: 22 kind buttons, the
// label and the lock need narrow buttons and tight spacing; 48 still holds the widest
// label ("TCP/UDP") at the buttons' 11 px monospace.
inline constexpr int KIND_BUTTON_WIDTH = 48;
inline constexpr int KIND_BUTTON_HEIGHT = 42;
inline constexpr int TRANSPORT_SPACING = 3;
inline constexpr int CUES_SPACING = 2;

// A paused cue's button is green; turned off by a collaboration level, a dim green.
inline constexpr const char* _PAUSED_STYLE =
    "QPushButton { background-color: #2a7a2a; color: #fff;font-size: 13px; font-weight: bold;border-radius: 6px; "
    "padding: 8px 16px; }QPushButton:disabled { background-color: #1c3a1c; color: #8a9a8a; }";
inline constexpr const char* _NORMAL_STYLE = "font-size: 13px;";

// GUI thread only; the widgets belong to the window.
class MainToolbars : public QObject {
  Q_OBJECT

 public:
  MainToolbars(QMainWindow* window, ToolbarHandlers handlers, bool timeline_visible, bool drag_locked,
               const std::string& theme);

  // Colours of the kind buttons for a theme ("day" or any other: the dark set).
  void _refresh_cue_btn_styles(const std::string& theme);
  // Texts and styles of the two pause buttons.
  void update_pause_buttons(bool selected_paused, bool some_paused);
  // The transport and kind buttons that make records a collaboration level may refuse:
  // each off, its tooltip saying why, while `unavailable` gives a reason for its type.
  // A button without a handler stays off.
  void follow_level(const std::function<std::optional<QString>(std::string_view op_type)>& unavailable);
  // Checked state and style of a switch button.
  static void set_switch(QPushButton* button, bool on, QString (*style)(bool));

  struct KindButton {
    QPushButton* button;
    const CueIcon* icon;
  };

  QToolBar* _transport_toolbar = nullptr;
  QPushButton* _go_btn = nullptr;
  QPushButton* _stop_btn = nullptr;
  QPushButton* _pause_btn = nullptr;
  QPushButton* _pause_all_btn = nullptr;
  QPushButton* _inspector_btn = nullptr;
  QPushButton* _prefs_btn = nullptr;
  QString _prefs_btn_style_normal;
  QPushButton* _console_btn = nullptr;
  QPushButton* _preview_btn = nullptr;
  QPushButton* _timeline_btn = nullptr;
  std::vector<KindButton> _cue_btns;
  QPushButton* _lock_btn = nullptr;
  // The playhead's buttons: previous, next, set head.
  std::vector<QPushButton*> _head_btns;

 private:
  QPushButton* button(const QString& text, const QString& tip, const char* object_name, const QString& style,
                      const std::function<void()>& handler);
  // The colours taken from the active palette, applied again at each theme change.
  void restyle();

  // A button disabled for want of a handler: its own style, and the sheet last applied.
  struct Greyed {
    QPushButton* button;
    QString style;
    QString applied;
  };

  ToolbarHandlers handlers_;
  std::vector<Greyed> greyed_;
  QLabel* cue_label_ = nullptr;
};

}  // namespace tvx::ui
