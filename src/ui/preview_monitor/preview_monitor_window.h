// The preview monitor: a floating tool window above the others in which the operator
// watches what one output screen or one multiscreen surface shows. Its bar offers the
// source (the configured outputs, then the multiscreen surfaces), a refresh of that
// list and the rehearsal switch; below, a black canvas shows the composed picture and
// a status line says what is shown. About twenty times a second, while the window is
// shown and not minimised, the composer lays the layers of the source's cue windows
// onto the canvas.
//
// The rehearsal switch ("Aperçu seul", off at first) alone sends new cues off the
// screens, into the monitor only: watching an output never hides anything from the
// stage. Its state, the visibility and the source reach the engines through the link.
//
// Threads: GUI thread only; the engines read the link.
#pragma once

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/preview_monitor/preview_composer.h"
#include "ui/toolkit/frameless_dialog.h"

class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace tvx {
class Screens;
}

namespace tvx::ui {

class PreviewMonitorLink;

// A source entry of the menu: its label and its source (none: no source).
struct PreviewSourceEntry {
  QString label;
  std::optional<PreviewSource> source;
};

// The menu's entries: no source, the outputs (their name, or "Écran n", with the size
// of their screen when it exists), then the multiscreen surfaces that have further
// outputs. The settings and screens are read under one guard: an error ends the list
// where it happened, logged.
std::vector<PreviewSourceEntry> preview_source_entries(const SettingsValues& settings, const Screens& screens);

class PreviewMonitorWindow : public FramelessWidget {
  Q_OBJECT

 public:
  static constexpr int TICK_MS = 50;
  static constexpr const char* REHEARSAL_COLOUR = "#e5484d";

  PreviewMonitorWindow(PreviewComposer composer, std::shared_ptr<PreviewMonitorLink> link,
                       PreviewComposer::SettingsRead settings, std::shared_ptr<const Screens> screens,
                       QWidget* parent = nullptr, std::optional<PreviewSource> initial_source = std::nullopt);
  ~PreviewMonitorWindow() override;

  // Rebuilds the menu from the settings and the screens, then selects again the source
  // selected before (by kind and id), or no source when it is no longer listed.
  void refresh_sources();
  // Selects `data`, shows `label` on the source button, tells source_changed, then
  // composes at once.
  void _select_source(const std::optional<PreviewSource>& data, const QString& label);
  // A black canvas of the display's size, at least 320 x 180.
  void _show_black();
  // One composition step (nothing without a source).
  void _tick();
  std::vector<OutputWindowPtr> _find_windows(const std::string& kind, const std::string& value) const;
  // From the video players, through the link: a composition at once.
  void notify_player_started() { _tick(); }
  void notify_player_stopped() { _tick(); }
  // The rehearsal switch: new cues open off the screens, seen only here.
  void set_rehearsal(bool on);
  bool rehearsal() const;

  const std::optional<PreviewSource>& current_source() const { return _current_source; }
  const std::vector<PreviewSourceEntry>& entries() const { return _entries; }
  // Composition steps run so far (tests and benchmarks).
  int tick_count() const { return ticks_; }
  bool is_closed() const { return closed_; }

  std::optional<PreviewSource> _current_source;
  QMenu* _source_menu = nullptr;
  int _last_media_count = 0;
  QTimer* _tick_timer = nullptr;
  QPushButton* _source_btn = nullptr;
  QPushButton* _btn_refresh = nullptr;
  QPushButton* _rehearsal_btn = nullptr;
  QLabel* _display = nullptr;
  QLabel* _info = nullptr;

 signals:
  void closed();
  void source_changed(const std::optional<PreviewSource>& source);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void _build_ui();
  void _apply_style();
  // The timer runs exactly while the window is shown, not minimised and not closed.
  void follow_visibility();
  void set_info(const QString& text);
  void restyle_info(bool warning);
  QString source_label() const;

  PreviewComposer composer_;
  std::shared_ptr<PreviewMonitorLink> link_;
  PreviewComposer::SettingsRead settings_;
  std::shared_ptr<const Screens> screens_;
  std::vector<PreviewSourceEntry> _entries;
  bool closed_ = false;
  int ticks_ = 0;
  // Told once for each chosen source.
  bool missing_logged_ = false;
  bool zero_logged_ = false;
  bool info_warning_ = false;
};

}  // namespace tvx::ui
