// The preferences window: one window over the machine settings, its pages in twelve
// tabs of fixed order. Some edits reach the live settings at once (list editors, test
// patterns, MIDI learn); the others wait in the fields until Apply or OK writes them
// in a fixed order, saves the file, takes a new snapshot and tells the rest of the
// program. Every other close restores the last snapshot.
//
// Not modal: the show, its keys and a collaborator's question go on while it is open.
// The program's shortcuts stay out of it, so that a key typed here stays here.
//
// GUI thread only. The window is deleted when it closes; whatever it starts reports
// through objects it owns.
#pragma once

#include <QDialog>
#include <QRect>
#include <QSize>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/models/json_fwd.h"
#include "core/settings.h"
#include "ui/panels/panel_interfaces.h"
#include "ui/preferences/peer_change_notes.h"
#include "ui/preferences/preferences_page.h"
#include "ui/toolkit/frameless_dialog.h"

class QLabel;
class QScrollArea;
class QTabWidget;
class QDialogButtonBox;

namespace tvx::ui {

class Prompts;
class TestPatternRegistry;

// What the window uses from outside.
struct PreferencesServices {
  PreferencesServices(Prompts& prompts_, Settings& settings_) : prompts(prompts_), settings(settings_) {}

  Prompts& prompts;
  Settings& settings;
  SettingsDialogLinks links;
  // Null: no test pattern can run.
  TestPatternRegistry* test_patterns = nullptr;
  // Applies a collaborator's routing operation to a settings object; empty while
  // collaboration is not part of the program.
  std::function<bool(Settings&, const Json&)> apply_routing_op;
  // The available screen area; empty: the parent's screen, else the primary one.
  std::function<std::optional<QRect>()> screen;
  // Null: the program's pages.
  const PreferencesPages* pages = nullptr;
};

// The opening size: the stored one when both values are above 0, else 1040 x 780,
// bounded to the screen less 40 pixels, the minimum winning.
QSize opening_size(const std::array<int, 2>& stored, const std::optional<QRect>& area, QSize minimum);

// The "Activer le serveur" box of a server: ticked while it runs, and also when the
// settings enable it and its start failed (with the reason), so that an Apply made for
// something else does not switch it off.
struct ServerBox {
  bool ticked = false;
  std::string reason;
};
ServerBox server_box(bool enabled_in_settings, const ServerStatus& status);

class SettingsDialog final : public FramelessDialog {
  Q_OBJECT

 public:
  static constexpr QSize _TAILLE_DEFAUT{1040, 780};
  static constexpr QSize MINIMUM{700, 560};

  explicit SettingsDialog(PreferencesServices services, QWidget* parent = nullptr);
  ~SettingsDialog() override;

  Settings& settings() const { return services_.settings; }
  Prompts& prompts() const { return services_.prompts; }
  const SettingsDialogLinks& links() const { return services_.links; }
  QTabWidget* tabs() const { return _tabs; }
  QDialogButtonBox* buttons() const { return buttons_; }
  const Settings* snapshot() const { return _instantane.get(); }
  // The page of that tab; null when not built.
  PreferencesPage* page(PreferencesTab tab) const;
  // The server boxes as the loading step found them.
  const ServerBox& osc_server_box() const { return osc_box_; }
  const ServerBox& mcp_server_box() const { return mcp_box_; }

  // Shows the tab the opener names ("osc", "mcp", "shortcuts"); others: the first.
  void open_to(const std::string& jump_to);

  // Writes every page, saves, renews the snapshot, publishes and tells the window;
  // false (with a message) when the settings file could not be written.
  bool _apply_changes();
  void _save_and_accept();
  void _export_settings();
  void _import_settings();

  // A collaborator's routing operation that the host applied to the live settings:
  // applied to the snapshot too, then shown in every field the operator left alone.
  void noter_routing_externe(const Json& op);
  void refresh_from_settings();

  // A field that keeps the operator's value over a collaborator's: said beside it and
  // at the foot of the window until Apply.
  PeerChangeNotes& peer_changes() { return *peer_changes_; }
  QLabel* peer_change_line() const { return peer_line_; }

  // A frameless scroll area following its page's size.
  static QScrollArea* _scrollable(QWidget* page);

  void done(int result) override;

 signals:
  void settings_changed();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct BuiltPage {
    PreferencesTab tab;
    std::unique_ptr<PreferencesPage> page;
  };

  void _load_current_values();
  void _restaurer_taille();
  void _annuler_modifications();
  void reload_pages();

  PreferencesServices services_;
  QTabWidget* _tabs = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
  std::vector<BuiltPage> pages_;
  std::unique_ptr<Settings> _instantane;
  ServerBox osc_box_;
  ServerBox mcp_box_;
  QLabel* peer_line_ = nullptr;
  std::unique_ptr<PeerChangeNotes> peer_changes_;
  // The host's routing operations while open; released with the window.
  Subscription external_routing_;
};

// Shows the preferences over `parent`, not modal, and deletes them when they close;
// while they are open, asking again brings the open window forward on the tab asked
// for. Returns the window.
QWidget* run_settings_dialog(PreferencesServices services, QWidget* parent);

}  // namespace tvx::ui
