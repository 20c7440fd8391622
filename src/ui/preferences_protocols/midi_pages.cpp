/*
 * Builds two preference tabs from the settings in force and hands back, through commits(), the
 * closures that write the edited widgets into those settings. The ports page fills its combos from
 * fresh port listings, and a refresh refills them around the choice currently shown. The shortcuts
 * page compares each key editor with a baseline, so that only edited actions get a new entry. MIDI
 * learn, clearing and the reset skip the commit and change the settings at once. A learn registers
 * a listener on the hub, which has to be removed before the page goes away.
 */
#include "ui/preferences_protocols/midi_pages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/settings.h"
#include "i18n/i18n.h"
#include "midi/midi_engine.h"
#include "midi/midi_input_hub.h"
#include "shortcuts/midi_learn.h"
#include "ui/preferences/settings_dialog.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/qt_text.h"

namespace tvx::ui {

namespace {

// The view is converted with its explicit length, so the palette text needs no terminating zero.
QString colour(std::string_view key) { return QString::fromUtf8(c(key).data(), static_cast<qsizetype>(c(key).size())); }

// A listing that fails (no MIDI library, no server) is an empty list, without a word.
std::vector<std::string> listed(const std::function<std::vector<std::string>()>& lister) {
  // An unset lister gives the same empty list as a failing one, so callers never have to tell the
  // two apart.
  if (!lister) return {};
  try {
    return lister();
  } catch (const std::exception&) {
    return {};
  }
}

// Reads the item's data, not its text: the "(désactivé)" item carries an empty string, which is
// how an unused slot is stored. A combo with no current item gives an empty string too.
std::string data_of(const QComboBox* combo) { return combo->currentData().toString().toStdString(); }

// "(désactivé)", the ports, and a chosen port that is not plugged now, kept selected so
// that Apply stores it back instead of forgetting it.
void fill_outputs(QComboBox* combo, const std::vector<std::string>& ports, const std::string& chosen) {
  // The first item added to an emptied combo becomes current, so an empty `chosen` can return
  // early with "(désactivé)" selected.
  combo->clear();
  combo->addItem(i18n::tr("(désactivé)"), QString());
  for (const std::string& port : ports) combo->addItem(qs(port), qs(port));
  if (chosen.empty()) return;
  int at = combo->findData(qs(chosen));
  if (at < 0) {
    // The suffix is only in the visible text; the data stays the bare port name. With ports A and
    // B and a stored C, findData gives -1, C is appended after "(désactivé)", A and B, and the
    // count of 4 makes its index 3.
    combo->addItem(qs(chosen) + QLatin1Char(' ') + i18n::tr("(périphérique absent)"), qs(chosen));
    at = combo->count() - 1;
  }
  combo->setCurrentIndex(at);
}

// The group is made without a parent: the caller has to add it to a layout, which gives it its
// owner. The form comes back through the reference and belongs to the group.
QGroupBox* form_group(const QString& title, QFormLayout*& form) {
  auto* group = new QGroupBox(title);
  form = new QFormLayout(group);
  form->setLabelAlignment(Qt::AlignRight);
  return group;
}

QString midi_label_style(std::string_view key) {
  return QStringLiteral("color:") + colour(key) + QStringLiteral("; font-size:11px; min-width:80px;");
}

}  // namespace

// Each factory holds its own copy of the sources, but the hub and learn state in them are plain
// pointers, so what they point to must outlive the pages built from them.
void register_midi_pages(PreferencesPages& pages, MidiPagesSources sources) {
  pages.add(PreferencesTab::Midi, [sources](PreferencesContext& context) {
    return std::make_unique<MidiPortsPage>(context, sources);
  });
  pages.add(PreferencesTab::Shortcuts, [sources](PreferencesContext& context) {
    return std::make_unique<ShortcutsPage>(context, sources);
  });
}

// ---- MIDI ports ----

MidiPortsPage::MidiPortsPage(PreferencesContext& context, MidiPagesSources sources)
    : context_(context), sources_(std::move(sources)) {
  // Listed once and shared by all the input combos. From here on the sources are read through the
  // member, since the parameter has been moved from.
  const std::vector<std::string> in_ports = input_ports();
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setAlignment(Qt::AlignTop);
  layout->setSpacing(16);
  const Settings& settings = context_.settings;

  const std::vector<std::string> out_ports = output_ports();
  QFormLayout* out_form = nullptr;
  QGroupBox* out_group = form_group(i18n::tr("Ports MIDI de sortie - pour les cues MIDI (4 max)"), out_form);
  // One combo for each stored slot, in slot order: the commit writes back by index and relies on
  // this match.
  for (std::size_t i = 0; i < settings.midi_output_ports.size(); ++i) {
    auto* combo = new QComboBox;
    fill_outputs(combo, out_ports, settings.midi_output_ports[i]);
    _midi_out_combos.push_back(combo);
    out_form->addRow(i18n::tr("Sortie {n} :").replace(QStringLiteral("{n}"), QString::number(i + 1)), combo);
  }
  // An alias of the first output combo, the one whose value also becomes the default port at
  // Apply. front() needs at least one output slot in the settings.
  _midi_port_combo = _midi_out_combos.front();
  _refresh_out_btn = new QPushButton(i18n::tr("Actualiser les ports de sortie"));
  // The page is the context object of the connection, so the connection ends when the page widget
  // is destroyed.
  QObject::connect(_refresh_out_btn, &QPushButton::clicked, page, [this] { _refresh_midi_ports(); });
  out_form->addRow(QString(), _refresh_out_btn);
  layout->addWidget(out_group);

  QFormLayout* in_form = nullptr;
  QGroupBox* in_group = form_group(i18n::tr("Ports MIDI d'entrée - contrôle du logiciel (4 max)"), in_form);
  for (std::size_t i = 0; i < settings.midi_input_ports.size(); ++i) {
    auto* combo = new QComboBox;
    _remplir_peripheriques(combo, in_ports, settings.midi_input_ports[i], sources_.platform);
    _midi_in_combos.push_back(combo);
    in_form->addRow(i18n::tr("Entrée") + QStringLiteral(" %1 :").arg(i + 1), combo);
  }
  _refresh_in_btn = new QPushButton(i18n::tr("Actualiser les ports d'entrée"));
  QObject::connect(_refresh_in_btn, &QPushButton::clicked, page, [this] { _refresh_midi_in_ports(); });
  in_form->addRow(QString(), _refresh_in_btn);
  auto* note = new QLabel(
      i18n::tr("Seuls les périphériques choisis ici pilotent le logiciel (raccourcis MIDI, console de mixage). Si "
               "aucun n'est choisi, tous les périphériques branchés sont écoutés. Un périphérique rebranché, même sur "
               "une autre prise, est repris automatiquement."));
  note->setWordWrap(true);
  note->setStyleSheet(QStringLiteral("color:") + colour("text_dim") + QStringLiteral("; font-size:11px;"));
  in_form->addRow(QString(), note);
  layout->addWidget(in_group);
  // The scroll area, not the inner page, is what widget() returns.
  widget_ = SettingsDialog::_scrollable(page);
}

// Asks again at each call, which is what lets the refresh button find ports plugged in since the
// page was built.
std::vector<std::string> MidiPortsPage::output_ports() const {
  return listed(sources_.output_ports ? sources_.output_ports : [] { return MidiEngine::get_output_ports(); });
}

// Inputs are listed by the hub's own lister, so replacing the hub in the sources replaces the
// input list with it.
std::vector<std::string> MidiPortsPage::input_ports() const {
  HubMidi& hub = sources_.hub ? *sources_.hub : HUB();
  return listed(hub.lister);
}

void MidiPortsPage::_remplir_peripheriques(QComboBox* combo, const std::vector<std::string>& in_ports,
                                           const std::string& choisi, const std::string& platform) {
  combo->clear();
  combo->addItem(i18n::tr("(désactivé)"), QString());
  for (const std::string& port : in_ports) {
    const QString name = qs(nom_peripherique(port, platform));
    // Two ports that reduce to the same stable name give one item, the first one found.
    if (combo->findData(name) < 0) combo->addItem(name, name);
  }
  if (choisi.empty()) return;
  // A stored stable name first: one ending in digits ("Launchkey 49") is found as it is;
  // an older full port name is found by its stable name.
  int at = combo->findData(qs(choisi));
  // When an older full name matches here, the selected item's data is the stable name, so the next
  // Apply replaces the old form in the settings.
  if (at < 0) at = combo->findData(qs(nom_peripherique(choisi, platform)));
  if (at < 0) {
    // The data is the stored string exactly as it was, not its reduced form, so Apply leaves the
    // setting of an unplugged device unchanged.
    combo->addItem(qs(choisi) + QLatin1Char(' ') + i18n::tr("(périphérique absent)"), qs(choisi));
    at = combo->count() - 1;
  }
  combo->setCurrentIndex(at);
}

void MidiPortsPage::_refresh_midi_ports() {
  const std::vector<std::string> ports = output_ports();
  for (QComboBox* combo : _midi_out_combos) {
    // Read before the refill, which clears the combo. An absent port keeps its bare name as data,
    // so repeated refreshes do not pile up suffixes, and once plugged in again it is matched as an
    // ordinary item.
    const std::string kept = data_of(combo);  // the operator's choice, applied or not
    // Clearing and refilling would otherwise emit index changes for selections nobody made.
    const QSignalBlocker blocker(combo);
    fill_outputs(combo, ports, kept);
  }
}

void MidiPortsPage::_refresh_midi_in_ports() {
  const std::vector<std::string> ports = input_ports();
  for (QComboBox* combo : _midi_in_combos) {
    const std::string kept = data_of(combo);
    const QSignalBlocker blocker(combo);
    _remplir_peripheriques(combo, ports, kept, sources_.platform);
  }
}

std::vector<PreferencesPage::Commit> MidiPortsPage::commits() {
  // The closure reads the combos when it runs, not when commits() is called, so it stores what is
  // selected at that moment.
  return {{ApplyStep::MidiPorts, [this] {
             Settings& settings = context_.settings;
             for (std::size_t i = 0; i < _midi_out_combos.size(); ++i)
               settings.midi_output_ports[i] = data_of(_midi_out_combos[i]);
             // Comes after the loop because it mirrors the first output slot just written.
             settings.midi_default_port = settings.midi_output_ports.front();
             for (std::size_t i = 0; i < _midi_in_combos.size(); ++i)
               settings.midi_input_ports[i] = data_of(_midi_in_combos[i]);
           }}};
}

// ---- Shortcuts and MIDI learn ----

ShortcutsPage::ShortcutsPage(PreferencesContext& context, MidiPagesSources sources)
    : context_(context), sources_(std::move(sources)) {
  // Every control is made inside its final parent, the page already in its scroll
  // area: a styled control moved afterwards has its sheet parsed and applied again,
  // once for each level it moves with.
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setAlignment(Qt::AlignTop);
  layout->setSpacing(16);
  widget_ = SettingsDialog::_scrollable(page);
  auto* info = new QLabel(
      i18n::tr("Les raccourcis marchent dans toutes les fenêtres, sauf celle-ci. Une touche tapée dans un champ de "
               "saisie reste au champ. Cliquer 'MIDI Learn' puis envoyer un message CC ou Note depuis votre "
               "contrôleur."),
      page);
  info->setWordWrap(true);
  info->setStyleSheet(QStringLiteral("color:") + colour("text_dim") + QStringLiteral("; font-size:11px;"));
  layout->addWidget(info);

  const Settings& settings = context_.settings;
  // The checked state has its own red look because a checked button is the mark of the action now
  // being learned.
  const QString learn_style = QStringLiteral("QPushButton { background:rgba(255,255,255,8); color:") +
                              colour("text_muted") +
                              QStringLiteral("; border:1px solid rgba(255,255,255,15); border-radius:4px; "
                                             "font-size:11px; }QPushButton:checked { background:rgba(255,80,80,60); "
                                             "color:#ff8888; border:1px solid #ff4444; }");
  const QString clear_style = QStringLiteral("color:") + colour("text_muted") +
                              QStringLiteral("; border:none; background:transparent; font-size:12px; padding:0;");
  const QString dim_style = midi_label_style("text_dim");
  const QString clear_tip = i18n::tr("Effacer l'assignation MIDI");
  const QString keyboard = i18n::tr("Clavier");

  // Walks the whole action table once per family, so rows keep the table's order within each
  // group. An action whose family is not listed gets no row, which is why the other methods look
  // widgets up with find() and skip the missing ones.
  for (const std::string& family : shortcuts::FAMILLES()) {
    auto* group = new QGroupBox(i18n::tr(family), page);
    auto* grid = new QGridLayout(group);
    grid->setColumnStretch(0, 1);
    grid->setHorizontalSpacing(8);
    int row = 0;
    for (const shortcuts::Action& action : shortcuts::ACTIONS()) {
      if (action.famille != family) continue;
      const QString name = action.nom();
      grid->addWidget(new QLabel(name, group), row, 0);

      auto* edit = new QKeySequenceEdit(group);
      edit->setClearButtonEnabled(true);
      edit->setMaximumWidth(180);
      edit->setAccessibleName(name + QStringLiteral(" : ") + keyboard);
      // The editor's inner line edit is named as well, since it is a widget of its own for
      // assistive tools.
      if (auto* line = edit->findChild<QLineEdit*>()) line->setAccessibleName(edit->accessibleName());
      const std::vector<QString> seqs = shortcuts::sequences(action, settings.shortcuts);
      const QString first = seqs.empty() ? QString() : seqs.front();
      // The editor shows only the first binding; with two or more, the tooltip is built from the
      // whole list.
      edit->setKeySequence(QKeySequence(first));
      if (seqs.size() >= 2) edit->setToolTip(shortcuts::texte(seqs));
      // The baseline against which _sc_valeurs() decides whether the operator changed this editor.
      _sc_initial[action.id] = first;
      _sc_edits[action.id] = edit;
      // Connected after the initial sequence is set: the duplicate check writes to a label that is
      // created only after these loops, so a signal during the fill would reach a null pointer.
      QObject::connect(edit, &QKeySequenceEdit::keySequenceChanged, page, [this] { _sc_verifier_doublons(); });
      grid->addWidget(edit, row, 1);

      auto* label = new QLabel(qs(shortcuts::texte_midi(settings.midi_shortcuts.find(action.id))), group);
      label->setStyleSheet(dim_style);
      _midi_sc_lbls[action.id] = label;
      grid->addWidget(label, row, 2);

      auto* learn_btn = new QPushButton(QStringLiteral("MIDI Learn"), group);
      learn_btn->setCheckable(true);
      learn_btn->setFixedWidth(90);
      learn_btn->setAccessibleName(name + QStringLiteral(" : MIDI Learn"));
      learn_btn->setStyleSheet(learn_style);
      const std::string id = action.id;
      // clicked comes from the operator only, not from setChecked(), and carries the state after
      // the click: true starts a learn, false cancels it.
      QObject::connect(learn_btn, &QPushButton::clicked, page, [this, id](bool checked) { _midi_sc_learn(id, checked); });
      _midi_sc_btns[id] = learn_btn;
      grid->addWidget(learn_btn, row, 3);

      auto* clear_btn = new QPushButton(QStringLiteral("\u2715"), group);
      clear_btn->setFixedSize(26, 24);
      clear_btn->setToolTip(clear_tip);
      clear_btn->setAccessibleName(name + QStringLiteral(" : ") + clear_tip);
      clear_btn->setStyleSheet(clear_style);
      QObject::connect(clear_btn, &QPushButton::clicked, page, [this, id] { _midi_sc_clear(id); });
      _midi_sc_clear_btns[id] = clear_btn;
      grid->addWidget(clear_btn, row, 4);
      ++row;
    }
    layout->addWidget(group);
  }

  _sc_doublons_lbl = new QLabel(page);
  _sc_doublons_lbl->setWordWrap(true);
  _sc_doublons_lbl->setStyleSheet(QStringLiteral("color:") + colour("red") + QStringLiteral("; font-size:11px;"));
  layout->addWidget(_sc_doublons_lbl);
  _midi_sc_status = new QLabel(page);
  _midi_sc_status->setStyleSheet(QStringLiteral("color:") + colour("orange") + QStringLiteral("; font-size:11px;"));
  layout->addWidget(_midi_sc_status);
  _reset_btn = new QPushButton(i18n::tr("Réinitialiser les défauts"), page);
  QObject::connect(_reset_btn, &QPushButton::clicked, page, [this] { _reset_shortcuts(); });
  layout->addWidget(_reset_btn, 0, Qt::AlignLeft);

  // The stored sequences may already clash, so the check runs once without waiting for an edit,
  // now that its label exists.
  _sc_verifier_doublons();
}

// The hub's listener captures this page, so it must be gone before the page is. Stopping again
// after closing() does not remove it twice, as listening_ is already false.
ShortcutsPage::~ShortcutsPage() { _midi_sc_stop_learn(); }

QString ShortcutsPage::title() const { return i18n::tr("Raccourcis clavier"); }

HubMidi& ShortcutsPage::hub() const { return sources_.hub ? *sources_.hub : HUB(); }

shortcuts::MidiLearnState& ShortcutsPage::learn() const {
  return sources_.learn ? *sources_.learn : shortcuts::MIDI_LEARN();
}

// Covers the key sequences only: MIDI assignments are already in the settings when they are
// learned or cleared.
std::vector<PreferencesPage::Commit> ShortcutsPage::commits() {
  return {{ApplyStep::Shortcuts, [this] {
             // Must run before the baselines are renewed: _sc_valeurs() compares against them, and
             // with new baselines every edit would look unchanged and be dropped.
             context_.settings.shortcuts = _sc_valeurs();
             // Stored now: an editor put back later to the key it showed first stores it.
             for (const auto& [id, edit] : _sc_edits) {
               _sc_initial[id] = edit->keySequence().toString(QKeySequence::PortableText);
             }
           }}};
}

shortcuts::UserSequences ShortcutsPage::_sc_valeurs() const {
  // Starts from a copy of the stored entries, so an action without an editor keeps its own.
  shortcuts::UserSequences values = context_.settings.shortcuts;
  for (const shortcuts::Action& action : shortcuts::ACTIONS()) {
    const auto edit = _sc_edits.find(action.id);
    if (edit == _sc_edits.end()) continue;
    const QString text = edit->second->keySequence().toString(QKeySequence::PortableText);
    // An editor left at its baseline keeps the stored entry, or its absence: the
    // second binding of a standard key is not lost.
    if (text == _sc_initial.at(action.id)) continue;
    // With a baseline of F5, typing F6 sets F6, while typing F5 again leaves the stored entry
    // alone. An editor emptied from F5 also differs, so an empty string is set for it.
    values.set(action.id, text.toStdString());
  }
  return values;
}

void ShortcutsPage::_sc_verifier_doublons() {
  // Checks the values Apply would store rather than the editors alone, so a clash with an
  // untouched action shows too.
  const auto found = shortcuts::doublons(_sc_valeurs());
  if (found.empty()) {
    _sc_doublons_lbl->clear();
    return;
  }
  QStringList lines{i18n::tr("Raccourci utilisé deux fois, aucune des deux actions ne partira :")};
  for (const auto& [seq, ids] : found) {
    QStringList names;
    // at() throws for an unknown id, so every id reported here has to be in the action table.
    for (const std::string& id : ids) names << shortcuts::PAR_ID().at(id)->nom();
    lines << shortcuts::texte({seq}) + QStringLiteral(" : ") + names.join(QStringLiteral(", "));
  }
  _sc_doublons_lbl->setText(lines.join(QLatin1Char('\n')));
}

// Changes the settings directly, without waiting for Apply, and leaves the MIDI assignments as
// they are.
void ShortcutsPage::_reset_shortcuts() {
  for (const shortcuts::Action& action : shortcuts::ACTIONS()) {
    const auto edit = _sc_edits.find(action.id);
    if (edit == _sc_edits.end()) continue;
    const std::vector<QString> defaults = shortcuts::sequences_par_defaut(action);
    const QString first = defaults.empty() ? QString() : defaults.front();
    {
      // Without the blocker each editor would run the duplicate check on a half-reset table; one
      // check after the loop is enough.
      const QSignalBlocker blocker(edit->second);
      edit->second->setKeySequence(QKeySequence(first));
    }
    // The default is stored as the absence of an entry. If F6 replaced a default of F5, the editor
    // returns to F5, the entry goes and the baseline becomes F5, so a later Apply sees no change
    // and writes nothing back.
    context_.settings.shortcuts.erase(action.id);
    _sc_initial[action.id] = first;
  }
  _sc_verifier_doublons();
}

void ShortcutsPage::_midi_sc_learn(const std::string& action, bool checked) {
  if (!checked) {
    _midi_sc_status->clear();
    _midi_sc_stop_learn();
    learn().end();  // turning a toggle off always starts a grace second
    return;
  }
  learn().begin();
  // Only one action learns at a time, so starting one releases the other buttons, leaving the
  // shared learn state running.
  for (auto& [id, btn] : _midi_sc_btns) {
    if (id == action) continue;
    const QSignalBlocker blocker(btn);
    btn->setChecked(false);
  }
  const auto known = shortcuts::PAR_ID().find(action);
  const QString name = known == shortcuts::PAR_ID().end() ? qs(action) : known->second->nom();
  _midi_sc_status->setText(QStringLiteral("⏳ ") + i18n::tr("Envoyer un message depuis le contrôleur MIDI pour :") +
                           QLatin1Char(' ') + name);
  // Set before the listener is registered, because _midi_sc_ecouter() refuses messages while no
  // action is named.
  _midi_sc_action = action;
  // The same id is used to remove the listener later. The device name is ignored, so whichever
  // device the hub passes on can make the assignment.
  hub().ajouter_ecouteur(ListenerId{this, 0},
                         [this](std::span<const std::uint8_t> data, const std::string&) { return _midi_sc_ecouter(data); });
  listening_ = true;
  // Only a warning: the listener stays registered and the button stays checked, so the learn goes
  // on.
  if (hub().peripheriques_ouverts().empty()) {
    _midi_sc_status->setText(QStringLiteral("⚠ ") + i18n::tr("Aucun périphérique MIDI d'entrée n'est ouvert.") +
                             QLatin1Char(' ') +
                             i18n::tr("Vérifier le branchement et les périphériques choisis dans l'onglet MIDI."));
  }
}

// The two parts have separate guards, since the learn state and the hub registration can end
// apart. Calling it with nothing under way does nothing.
void ShortcutsPage::_midi_sc_stop_learn() {
  if (learn().learning()) learn().end();
  if (listening_) {
    hub().retirer_ecouteur(ListenerId{this, 0});
    listening_ = false;
  }
}

bool ShortcutsPage::_midi_sc_ecouter(std::span<const std::uint8_t> data) {
  const std::optional<DecodedMidiMessage> decoded = decode_msg(data);
  // Only a CC or note with a positive value counts, so the release of a button or a fader at zero
  // is passed over. For example, CC 7 at value 64 is taken and the same CC at 0 is not. The result
  // is true only for the message that made the assignment.
  if (!decoded || (decoded->type != "cc" && decoded->type != "note") || decoded->value <= 0) return false;
  if (_midi_sc_action.empty()) return false;
  const std::string action = _midi_sc_action;
  // Only channel, type and number are kept; the value merely triggers the assignment.
  context_.settings.midi_shortcuts.set(
      action, Json{{"channel", decoded->channel}, {"type", decoded->type}, {"number", decoded->number}});
  // The first accepted message ends the learn, so the rest of a fader movement cannot assign
  // again.
  _midi_sc_stop_learn();
  _midi_sc_done(action, *decoded);
  return true;
}

void ShortcutsPage::_midi_sc_done(const std::string& action, const DecodedMidiMessage& decoded) {
  if (const auto btn = _midi_sc_btns.find(action); btn != _midi_sc_btns.end()) {
    const QSignalBlocker blocker(btn->second);
    btn->second->setChecked(false);
  }
  // Rebuilds the record just stored so that the label gets its text from the same function as when
  // the page was built. The bright colour sets it apart from assignments that were there at
  // opening, which are dim.
  const Json record{{"channel", decoded.channel}, {"type", decoded.type}, {"number", decoded.number}};
  const QString text = qs(shortcuts::texte_midi(&record));
  if (const auto label = _midi_sc_lbls.find(action); label != _midi_sc_lbls.end()) {
    label->second->setText(text);
    label->second->setStyleSheet(midi_label_style("violet_bright"));
  }
  _midi_sc_status->setText(QStringLiteral("✓ ") + i18n::tr("Assigné :") + QLatin1Char(' ') + text);
}

// Takes effect in the settings at once. It does not stop a learn under way, so a message arriving
// afterwards can still assign the same action again.
void ShortcutsPage::_midi_sc_clear(const std::string& action) {
  context_.settings.midi_shortcuts.erase(action);
  if (const auto label = _midi_sc_lbls.find(action); label != _midi_sc_lbls.end()) {
    label->second->setText(QStringLiteral("-"));
    label->second->setStyleSheet(midi_label_style("text_dim"));
  }
}

}  // namespace tvx::ui
