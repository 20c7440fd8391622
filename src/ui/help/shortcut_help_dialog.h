// The shortcut help: every action of the action table with the keys and the MIDI
// control it answers to now, family by family, then the fixed keys of the cue table
// and of the timeline; a table with column headers, which a screen reader reads row by
// row. Its buttons lead to the preferences' shortcut tab, the OSC command list and
// the help window, each after this dialog has closed.
//
// GUI thread only. Built complete in its constructor from the settings of that moment.
#pragma once

#include <QString>

#include <vector>

#include "ui/panels/panel_interfaces.h"
#include "ui/toolkit/frameless_dialog.h"

class QPushButton;
class QTableWidget;

namespace tvx {
struct SettingsValues;
}

namespace tvx::ui {

// One row of the table. A title row (a family, a fixed section) leaves the other two
// texts empty.
struct ShortcutRow {
  QString texte;
  QString clavier;
  QString midi_txt;
  bool titre = false;
  friend bool operator==(const ShortcutRow&, const ShortcutRow&) = default;
};

// The rows in table order. What the settings hold never throws: a sequence Qt cannot
// read is left out (none left: "-"), an assignment that names no control it could
// match shows "-", an action id the table lacks shows nowhere.
std::vector<ShortcutRow> shortcut_rows(const SettingsValues& settings);

class RaccourcisDialog final : public FramelessDialog {
  Q_OBJECT

 public:
  static constexpr int WIDTH = 620;
  static constexpr int HEIGHT = 640;

  // A button whose link is empty is disabled.
  RaccourcisDialog(const SettingsValues& settings, const HelpWindowLinks& links);

  QTableWidget* table = nullptr;
  QPushButton* edit_button = nullptr;  // "Modifier les raccourcis..."
  QPushButton* osc_button = nullptr;   // "Commandes OSC..."
  QPushButton* support_button = nullptr;  // "Diagnostic et support..."
  QPushButton* close_button = nullptr;
};

}  // namespace tvx::ui
