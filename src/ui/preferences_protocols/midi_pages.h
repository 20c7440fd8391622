// The "MIDI" tab (four output ports for the MIDI cues, four input devices that drive the
// program, kept by stable names) and the "Raccourcis clavier" tab (every action's key
// sequences by family, duplicates shown as they are typed, and the MIDI learn and
// clearing of MIDI shortcuts).
//
// GUI thread only. The learn's listener is called by the main window's MIDI poll,
// which keeps running while the modal window is open.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "shortcuts/action_table.h"
#include "ui/preferences/preferences_page.h"

class QComboBox;
class QKeySequenceEdit;
class QLabel;
class QPushButton;
class QWidget;

namespace tvx {
class HubMidi;
struct DecodedMidiMessage;
}  // namespace tvx

namespace tvx::shortcuts {
class MidiLearnState;
}

namespace tvx::ui {

// Where the MIDI tabs find the ports; empty or null: the MIDI engine's output ports,
// the process's hub and the process's learn state.
struct MidiPagesSources {
  std::function<std::vector<std::string>()> output_ports;
  HubMidi* hub = nullptr;
  shortcuts::MidiLearnState* learn = nullptr;
  std::string platform;  // the stable-name rule; empty: the running platform's
};

// Adds the MIDI and shortcuts tabs.
void register_midi_pages(PreferencesPages& pages, MidiPagesSources sources = {});

class MidiPortsPage final : public PreferencesPage {
 public:
  MidiPortsPage(PreferencesContext& context, MidiPagesSources sources);

  QWidget* widget() override { return widget_; }
  QString title() const override { return QStringLiteral("MIDI"); }
  std::vector<Commit> commits() override;

  void _refresh_midi_ports();
  void _refresh_midi_in_ports();
  // Refills an input combo with the distinct stable names of `in_ports` and selects
  // `choisi` (a stable name, an older full port name, or empty); a chosen device not
  // connected is kept as the last item.
  static void _remplir_peripheriques(QComboBox* combo, const std::vector<std::string>& in_ports,
                                     const std::string& choisi, const std::string& platform = {});

  std::vector<QComboBox*> _midi_out_combos;
  QComboBox* _midi_port_combo = nullptr;
  std::vector<QComboBox*> _midi_in_combos;
  QPushButton* _refresh_out_btn = nullptr;
  QPushButton* _refresh_in_btn = nullptr;

 private:
  std::vector<std::string> output_ports() const;
  std::vector<std::string> input_ports() const;

  PreferencesContext context_;
  MidiPagesSources sources_;
  QWidget* widget_ = nullptr;
};

class ShortcutsPage final : public PreferencesPage {
 public:
  ShortcutsPage(PreferencesContext& context, MidiPagesSources sources);
  ~ShortcutsPage() override;

  QWidget* widget() override { return widget_; }
  QString title() const override;
  std::vector<Commit> commits() override;
  void closing() override { _midi_sc_stop_learn(); }
  bool show_part(const std::string& jump_to) override { return jump_to == "shortcuts"; }

  // The key sequences as Apply would store them.
  shortcuts::UserSequences _sc_valeurs() const;
  void _sc_verifier_doublons();
  void _reset_shortcuts();

  void _midi_sc_learn(const std::string& action, bool checked);
  void _midi_sc_stop_learn();
  bool _midi_sc_ecouter(std::span<const std::uint8_t> data);
  void _midi_sc_done(const std::string& action, const DecodedMidiMessage& decoded);
  void _midi_sc_clear(const std::string& action);

  std::map<std::string, QKeySequenceEdit*> _sc_edits;
  std::map<std::string, QString> _sc_initial;
  std::map<std::string, QLabel*> _midi_sc_lbls;
  std::map<std::string, QPushButton*> _midi_sc_btns;
  std::map<std::string, QPushButton*> _midi_sc_clear_btns;
  QLabel* _sc_doublons_lbl = nullptr;
  QLabel* _midi_sc_status = nullptr;
  QPushButton* _reset_btn = nullptr;
  std::string _midi_sc_action;

 private:
  HubMidi& hub() const;
  shortcuts::MidiLearnState& learn() const;

  PreferencesContext context_;
  MidiPagesSources sources_;
  QWidget* widget_ = nullptr;
  bool listening_ = false;
};

}  // namespace tvx::ui
