// The main window's own title bar (the window has no system frame): window buttons,
// the "Fichier" and "?" menus, the logo or name in the centre and, at the right, the
// part of the window title that follows the product name.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace tvx::ui {

// What the bar's buttons and entries run. An empty handler leaves its entry disabled:
// the command belongs to a part of the program that is not there yet.
struct TitleBarHandlers {
  std::function<void()> close, minimize, toggle_maximize;
  // By "Fichier" entry id ("new_project", "open_project", "save_project", ...).
  std::map<std::string, std::function<void()>> file;
  // The "?" entries in menu order.
  std::function<void()> shortcuts_help, osc_help, help, logs, about;
};

// GUI thread only.
class MainTitleBar : public QWidget {
  Q_OBJECT

 public:
  // `menu_owner` is the window: the menus and their actions are its children.
  MainTitleBar(QWidget* menu_owner, TitleBarHandlers handlers, const std::filesystem::path& assets);

  // Screenshot mode: TVX_STORE_SCREENSHOT_MODE is exactly "1".
  static bool screenshot_mode();

  // Keeps the labels in step with the window title.
  void mirror_title(const QString& title);

  std::vector<std::pair<std::string, QAction*>> _menu_actions;  // in menu order
  QAction* _act_save = nullptr;
  QAction* _act_saveas = nullptr;
  QAction* _act_bundle = nullptr;
  QLabel* _titlebar_label = nullptr;
  bool _titlebar_has_logo = false;
  QLabel* _titlebar_right_label = nullptr;
  QMenu* fichier_menu = nullptr;
  QMenu* help_menu = nullptr;
  QPushButton* file_button = nullptr;
  QPushButton* help_button = nullptr;

  QAction* menu_action(const std::string& id) const;

 private:
  QPushButton* _menu_btn(const QString& label);
  QWidget* circle_buttons();
  QWidget* square_buttons();
  // The colours taken from the active palette, applied again at each theme change.
  void restyle();

  struct SquareButton {
    QPushButton* button;
    const char* background;  // palette key, or a fixed "#" colour
    const char* hover;
  };

  TitleBarHandlers handlers_;
  QImage logo_;  // scaled, as drawn; null without a readable logo file
  std::vector<SquareButton> square_buttons_;
};

}  // namespace tvx::ui
