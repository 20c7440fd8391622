// The start window: the program's persistent shell, kept for the whole run. From it the
// operator creates a show, opens one from a file or from the recent list, changes the
// interface language or quits. It draws its own 28-pixel title bar and reports every
// outcome through its two signals.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QFrame>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include "ui/toolkit/prompts.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tvx::ui {

// One clickable row of the recent list: the show's name above its folder. A frame
// rather than a push button, so that it opens on the press itself.
class RecentItem : public QFrame {
  Q_OBJECT

 public:
  RecentItem(const QString& name, const QString& folder, QWidget* parent = nullptr);

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
};

// GUI thread only.
class WelcomeDialog : public QWidget {
  Q_OBJECT

 public:
  struct Language {
    std::string_view code;
    std::string_view name;
  };
  // The language chooser's entries, in order; the names are never translated.
  static constexpr std::array<Language, 8> LANGUAGES{{{"fr", "Français"},
                                                      {"en", "English"},
                                                      {"pt", "Português"},
                                                      {"es", "Español"},
                                                      {"de", "Deutsch"},
                                                      {"it", "Italiano"},
                                                      {"zh", "中文"},
                                                      {"ko", "한국어"}}};
  // Height of the title bar; a press above it drags the window.
  static constexpr int TITLEBAR_HEIGHT = 28;

  using UrlOpener = std::function<void(const QUrl&)>;
  // The exact body the usage signal's next pass would post.
  using UsagePreview = std::function<std::string()>;

  // Builds the whole window, not shown; sets the process's language from the settings.
  // Its icon and logo come from the "assets" folder beside the executable, or from
  // `assets`.
  WelcomeDialog(const std::vector<std::string>& recent_projects, Prompts& prompts, QWidget* parent = nullptr);
  WelcomeDialog(const std::vector<std::string>& recent_projects, Prompts& prompts, const QString& assets,
                QWidget* parent = nullptr);

  QString action() const { return _action; }
  QString path() const { return _path; }

  // Replaces the listed show files (only existing files are kept) and rebuilds the list.
  void refresh_recent(const std::vector<std::string>& recent_projects);
  // Shows the banner announcing `version`; a click opens `url` when it is not empty.
  void show_update_available(const QString& version, const QString& url = {});

  // How the banner opens its address (the desktop's browser by default).
  void set_url_opener(UrlOpener opener);
  // Whether the application is closing down (QCoreApplication::closingDown by default).
  void set_closing_probe(std::function<bool()> probe);
  // Where "Voir le contenu" takes its text (the process's usage signal by default).
  void set_usage_preview(UsagePreview preview);

  // The usage question, shown while the user has not answered it (never blocking).
  QFrame* _usage_question = nullptr;
  QPushButton* _usage_show = nullptr;
  QPushButton* _usage_yes = nullptr;
  QPushButton* _usage_no = nullptr;
  void _on_usage_answer(bool yes);
  void _on_usage_show();

 signals:
  void project_selected(const QString& action, const QString& path);
  void quit_requested();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* _build_titlebar();
  void _toggle_maximize();
  void _setup_windows_dwm();
  void _build_left();
  void _restyle_logo();
  void _build_right();
  void _build_recent_list(QVBoxLayout* layout);
  void _build_usage_question();
  QPushButton* _action_btn(const QString& title, const QString& subtitle, const QString& icon);
  void _on_new();
  void _on_open();
  void _on_recent(const QString& path);
  void _refresh_translations();
  void _on_lang_changed(int idx);
  void _on_quit();

  Prompts& prompts_;
  UrlOpener url_opener_;
  std::function<bool()> closing_probe_;
  UsagePreview usage_preview_;
  QLabel* _usage_text = nullptr;

  QString _action = "new";
  QString _path;
  QString assets_;
  QStringList _recent;
  QLabel* _logo = nullptr;
  QImage logo_;  // the logo at its shown width, as the file has it
  QWidget* _recent_container = nullptr;
  std::optional<QPoint> _drag_pos;
  std::string _lang = "fr";
  QHBoxLayout* _root_layout = nullptr;
  QWidget* _right_widget = nullptr;
  QVBoxLayout* _right_layout = nullptr;
  QComboBox* _lang_combo = nullptr;
  QPushButton* _btn_quit = nullptr;
  QPushButton* _btn_new = nullptr;
  QPushButton* _btn_open = nullptr;
  QLabel* _lbl_rec = nullptr;
  QPushButton* _update_banner = nullptr;
  QString update_version_;
  QString update_url_;
};

// The path's file name without its last extension (leading dots belong to the name)
// and its folder as written; what a recent row shows.
QString recent_name(const QString& path);
QString recent_folder(const QString& path);

}  // namespace tvx::ui
