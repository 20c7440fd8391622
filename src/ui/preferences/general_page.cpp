/*
 * Builds the general preferences tab and moves its values between the shared settings and the
 * widgets, with small helpers that turn stored codes, delays and languages into displayed text.
 * The constructor creates the widgets, fills them from the settings and only then connects
 * signals. From then on the widgets hold the operator's edits, and nothing reaches the settings
 * until the step handed out by commits() runs write(). A reload goes the other way and replaces
 * unsaved edits with the stored values. Both directions work on the one settings object reached
 * through the context.
 */
#include "ui/preferences/general_page.h"

#include <array>
#include <cfenv>
#include <cmath>
#include <string_view>
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/settings.h"
#include "i18n/i18n.h"
#include "shortcuts/action_table.h"
#include "ui/toolkit/drag_spin_box.h"
#include "ui/preferences/settings_dialog.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/themed.h"
#include "usage/loop.h"

namespace tvx::ui {

namespace {

// Pairs a renderer's reason code with the French source text that is translated at display time.
// Codes are compared exactly, so one changed here must also change where the reason is produced.
// The array size is written out: a further entry needs a higher count to compile, and a removed
// one would leave a blank pair at the end.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> REASON_LABELS{{
    {"force_environnement", "forcé par la variable TVX_RENDU_LOGICIEL=1"},
    {"gpu_desactive", "accélération GPU désactivée"},
    {"apercu", "aperçu de l'inspecteur"},
    {"previsualisation", "moniteur de prévisualisation ouvert"},
    {"rotation", "rotation sur la cue"},
    {"cue_texte", "cue Texte"},
    {"surface_illisible", "réglages de surface illisibles"},
    {"effet_video", "effet vidéo actif"},
    {"opengl_indisponible", "OpenGL indisponible, détail dans le journal"},
    {"rasteriseur_logiciel", "OpenGL sur le processeur (sans carte graphique), rendu logiciel plus rapide"},
}};

// Languages for which privacy_address() puts its own code in the address; a language left out of
// this list gets the English page.
constexpr std::array<std::string_view, 8> PRIVACY_LANGUAGES{"fr", "en", "ko", "zh", "es", "de", "it", "pt"};

// Kept as a function because follow_theme_sheet() receives the function itself, not its result; a
// string computed once would hold the colour of the theme in force at that moment.
QString hint_style() {
  return QStringLiteral("color:%1; font-size:11px;").arg(QString::fromUtf8(c("text_dim").data()));
}

// The dialog stays open after Apply: its colours follow a theme just applied.
QLabel* hint(const QString& text, bool wrap = true) {
  auto* label = new QLabel(text);
  follow_theme_sheet(label, hint_style);
  label->setWordWrap(wrap);
  return label;
}

// Appends a titled box to the page and returns its form for the caller to fill. The box belongs to
// the widget that carries the page layout, so nobody deletes it by hand. Pass made only when the
// box itself is needed later, as for the Stop All title.
QFormLayout* group(QVBoxLayout* page, const char* title, QGroupBox** made = nullptr) {
  auto* box = new QGroupBox(i18n::tr(title));
  auto* form = new QFormLayout(box);
  form->setLabelAlignment(Qt::AlignRight);
  page->addWidget(box);
  if (made) *made = box;
  return form;
}

// The spin box limits and rounds what it is given: a stored 12 shows as 10.0 and a stored 0.02 as
// 0.1. Since write() reads the field back, applying the page stores that adjusted value even if
// the operator never touched it.
QDoubleSpinBox* seconds_field(int decimals) {
  auto* spin = new DragDoubleSpinBox;
  spin->setRange(0.1, 10.0);
  spin->setSingleStep(0.1);
  spin->setDecimals(decimals);
  spin->setSuffix(QStringLiteral(" s"));
  return spin;
}

}  // namespace

// Translates at each call, because the table holds only source text. A code that is not in the
// table comes back unchanged, so a new reason still shows something usable before it has a label.
QString _libelle_raison_rendu(const std::string& raison) {
  for (const auto& [key, label] : REASON_LABELS) {
    if (key == raison) return i18n::tr(label);
  }
  return QString::fromStdString(raison);
}

// No value means nothing has been rendered since start. Any renderer other than "gpu" is reported
// as software, followed by its reason: with the reason "rotation" the French text ends in "rendu
// logiciel (rotation sur la cue)".
QString texte_dernier_rendu(const std::optional<RenderChoice>& etat) {
  if (!etat) return i18n::tr("Dernière sortie vidéo : aucune depuis le démarrage");
  if (etat->renderer == "gpu") return i18n::tr("Dernière sortie vidéo : rendu GPU");
  return i18n::tr("Dernière sortie vidéo : rendu logiciel") + QStringLiteral(" (") +
         _libelle_raison_rendu(etat->reason.value_or(std::string())) + QStringLiteral(")");
}

// Converts the stored delay to the whole seconds the field can show. Halves go to the even
// neighbour: 2.5 gives 2 and 3.5 gives 4. The result may still lie outside the field's range,
// which the spin box then enforces: 0.4 becomes 0 here and is shown as 2.
int autosave_shown(double seconds) {
  // NaN and the infinities have no integer value, and converting them would be undefined
  // behaviour, so a fixed delay stands in for them.
  if (!std::isfinite(seconds)) return 15;
  const int previous = std::fegetround();
  // nearbyint() follows the thread's current rounding mode, so the mode is set for this one call
  // and put back afterwards; leaving it changed would alter later floating-point results on the
  // same thread.
  std::fesetround(FE_TONEAREST);
  // The clamp keeps the value within what a 32-bit int can hold, so the cast below stays defined
  // even for a huge stored number.
  const double rounded = std::nearbyint(std::clamp(seconds, -1e9, 1e9));
  std::fesetround(previous);
  return static_cast<int>(rounded);
}

// The match is on the exact code: "de" selects the German page, while "de_DE" or "ja" falls back
// to "en". The chosen code then replaces the {lang} marker in the address.
QString privacy_address(const std::string& language) {
  std::string_view code = "en";
  for (std::string_view known : PRIVACY_LANGUAGES) {
    if (known == language) code = known;
  }
  QString address = QString::fromUtf8(TVX_PRIVACY_PAGE_URL "#statistiques-usage");
  return address.replace(QStringLiteral("{lang}"), QString::fromUtf8(code.data(), static_cast<int>(code.size())));
}

GeneralPage::GeneralPage(PreferencesContext& context) : context_(context) {
  scroll_ = new QScrollArea;  // the page brings its own scroll area, with its frame
  // Lets the content follow the width of the scroll area; without it the wrapped hints would not
  // reflow when the dialog is resized.
  scroll_->setWidgetResizable(true);
  auto* content = new QWidget;
  auto* page = new QVBoxLayout(content);
  page->setAlignment(Qt::AlignTop);
  page->setSpacing(16);
  scroll_->setWidget(content);

  QFormLayout* look = group(page, "Apparence");
  _theme_combo = new QComboBox;
  // The item data is what gets stored, while the label is only its translation. fill() looks the
  // theme up by this data and write() reads it back, so the data must stay stable across
  // languages.
  _theme_combo->addItem(i18n::tr("Sombre"), QStringLiteral("dark"));
  _theme_combo->addItem(i18n::tr("Gris"), QStringLiteral("grey"));
  _theme_combo->addItem(i18n::tr("Clair"), QStringLiteral("day"));
  look->addRow(i18n::tr("Thème:"), _theme_combo);
  look->addRow(QString(), hint(i18n::tr("Le thème est appliqué après validation (OK ou Appliquer)."), false));

  QFormLayout* render = group(page, "Rendu vidéo");
  _gpu_render_chk = new QCheckBox(i18n::tr("Accélération GPU (OpenGL)"));
  render->addRow(QString(), _gpu_render_chk);
  render->addRow(QString(), hint(i18n::tr(
                                "Décharge la lecture vidéo sur la carte graphique (recommandé pour plusieurs vidéos "
                                "simultanées et la 4K), géométrie de la surface comprise (warp, keystone, edge "
                                "blending, forme, masque, vidéo sphérique). Une sortie reste en rendu logiciel si la "
                                "cue a une rotation, si c'est une cue Texte, si un effet vidéo est actif, ou si le "
                                "moniteur de prévisualisation est ouvert. L'aperçu de l'inspecteur est toujours en "
                                "rendu logiciel. Prend effet à la prochaine lecture.")));
  // Read once, as the page is built: fill() does not touch this label, so a reload leaves its text
  // as it was.
  _gpu_etat_lbl = hint(texte_dernier_rendu(dernier_rendu()));
  render->addRow(QString(), _gpu_etat_lbl);

  QFormLayout* tremble = group(page, "Protection GO (Tremble Time)");
  _tremble_enabled_chk = new QCheckBox(i18n::tr("Activer le délai minimum entre deux GO"));
  tremble->addRow(QString(), _tremble_enabled_chk);
  _tremble_time_spin = seconds_field(2);
  tremble->addRow(i18n::tr("Délai minimum:"), _tremble_time_spin);
  tremble->addRow(QString(), hint(i18n::tr("Empêche le déclenchement accidentel de deux GO consécutifs trop "
                                           "rapprochés.\nSi GO est déclenché avant la fin du délai, il est ignoré.")));

  // The box is kept because show_keys() rewrites its title, and because it serves as the receiver
  // that ends the connection to settings_changed when it is destroyed.
  QFormLayout* stop = group(page, "Comportement Stop All", &_stop_group);
  _stop_fadeout_chk = new QCheckBox(i18n::tr("Fondu avant arrêt (fade out)"));
  stop->addRow(QString(), _stop_fadeout_chk);
  _stop_fade_spin = seconds_field(1);
  stop->addRow(i18n::tr("Durée du fondu :"), _stop_fade_spin);
  stop->addRow(QString(), hint(i18n::tr("En mode fondu : le volume descend à -∞ dB et l'opacité à 0\nsur la durée "
                                        "configurée, puis tout s'arrête.")));

  QFormLayout* cuelist = group(page, "Cue-list");
  _click_sets_playhead_chk = new QCheckBox(i18n::tr("Un clic sur une cue cale aussi le playhead dessus"));
  cuelist->addRow(QString(), _click_sets_playhead_chk);
  cuelist->addRow(QString(),
                  hint(i18n::tr("Par défaut, cliquer sur une cue ouvre juste son édition dans l'inspecteur - il faut "
                                "Set Head ou un double-clic pour caler le playhead dessus. Active cette option pour "
                                "que le simple clic fasse les deux à la fois.")));

  QFormLayout* autosave = group(page, "Sauvegarde automatique");
  _autosave_chk = new QCheckBox(i18n::tr("Enregistrer automatiquement le projet après une modification"));
  autosave->addRow(QString(), _autosave_chk);
  _autosave_delay_spin = new QSpinBox;
  _autosave_delay_spin->setRange(2, 600);
  _autosave_delay_spin->setSuffix(QStringLiteral(" s"));
  autosave->addRow(i18n::tr("Délai après la dernière modification :"), _autosave_delay_spin);
  autosave->addRow(QString(), hint(i18n::tr("Seul un projet qui a déjà un fichier est enregistré automatiquement ; "
                                            "pendant la lecture d'une cue, l'enregistrement attend la fin de la "
                                            "lecture.")));

  QFormLayout* portable = group(page, "Sauvegarde des réglages");
  auto* row = new QHBoxLayout;
  _export_btn = new QPushButton(i18n::tr("Exporter les réglages..."));
  _import_btn = new QPushButton(i18n::tr("Importer les réglages..."));
  row->addWidget(_export_btn);
  row->addWidget(_import_btn);
  row->addStretch();
  portable->addRow(QString(), row);
  portable->addRow(QString(), hint(i18n::tr("Exporter les réglages indépendants du matériel (thème, langue, patchs "
                                            "OSC, serveurs OSC/MCP, raccourcis clavier...) vers un fichier - pour "
                                            "sauvegarder ou migrer vers une autre machine. N'inclut jamais les "
                                            "écrans, cartes son ou surfaces vidéo propres à cette installation.") +
                                   QStringLiteral(" ") +
                                   i18n::tr("Le fichier ne contient ni mot de passe ni jeton, et seul votre compte "
                                            "peut le lire.")));

  QFormLayout* privacy = group(page, "Confidentialité");
  // Ticked while the signal is sent; ticking is the operator's yes, as on the start window.
  _usage_stats_chk = new QCheckBox(i18n::tr("Envoyer des statistiques d'utilisation anonymes"));
  privacy->addRow(QString(), _usage_stats_chk);
  _usage_consent_lbl = hint(i18n::tr("Cocher cette case donne votre accord à l'envoi ; la décocher le retire."));
  privacy->addRow(QString(), _usage_consent_lbl);
  const auto privacy_text = [] {
    // All three values go into one arg() call, which substitutes them in a single pass. Chained
    // calls would search the address again, and a percent sequence in it such as %20 could be
    // taken for a place marker.
    const QString link = QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:underline;\">%3</a>")
                             .arg(privacy_address(i18n::get_language()), QString::fromUtf8(c("text_pri").data()),
                                  i18n::tr("En savoir plus").toHtmlEscaped());
    // The sentence is escaped before the link is appended, so that special characters in a
    // translation show as text while the link stays markup.
    return i18n::tr("Une fois par jour au plus, sans aucun identifiant : la version, le système, la "
                    "langue, l'état de quelques réglages et les types de cues présents dans vos projets. "
                    "Jamais de nom de projet ni de fichier. Cela nous aide à savoir ce qui sert vraiment.")
               .toHtmlEscaped() +
           QStringLiteral(" ") + link;
  };
  _privacy_lbl = hint(privacy_text());
  // The link's colour is in the text: white on the day theme's light page it would vanish.
  follow_theme(_privacy_lbl, _privacy_lbl, [label = _privacy_lbl, privacy_text] {
    // Runs on a theme change and builds the text again with the current colour and language; the
    // label is set only if the result differs, which spares a needless layout.
    if (const QString text = privacy_text(); label->text() != text) label->setText(text);
  });
  _privacy_lbl->setTextFormat(Qt::RichText);
  _privacy_lbl->setOpenExternalLinks(true);
  privacy->addRow(QString(), _privacy_lbl);

  QFormLayout* diagnostic = group(page, "Diagnostic");
  _debug_mode_chk = new QCheckBox(i18n::tr("Mode diagnostic avancé"));
  diagnostic->addRow(QString(), _debug_mode_chk);
  diagnostic->addRow(QString(),
                     hint(i18n::tr("Enregistre des informations techniques supplémentaires dans les logs (menu ? > "
                                   "Aide > Générer un fichier de diagnostic) en cas de problème réseau ou de "
                                   "coworking. Désactivé par défaut pour ne pas alourdir les logs inutilement - à "
                                   "activer seulement si le support vous le demande, avant de reproduire le "
                                   "problème.")));

  // Must come after every widget exists, since it writes to nearly all of them.
  fill();
  // Connected once the fields hold their values, so that building writes nothing.
  QObject::connect(_stop_fadeout_chk, &QCheckBox::stateChanged, _stop_fade_spin,
                   [spin = _stop_fade_spin](int state) { spin->setEnabled(state != 0); });
  QObject::connect(_autosave_chk, &QCheckBox::stateChanged, _autosave_delay_spin,
                   [spin = _autosave_delay_spin](int state) { spin->setEnabled(state != 0); });
  SettingsDialog& dialog = context_.dialog;
  QObject::connect(_export_btn, &QPushButton::clicked, &dialog, [&dialog] { dialog._export_settings(); });
  QObject::connect(_import_btn, &QPushButton::clicked, &dialog, [&dialog] { dialog._import_settings(); });
  // The shortcut tab writes after this page: its keys are read again once applied.
  QObject::connect(&dialog, &SettingsDialog::settings_changed, _stop_group, [this] { show_keys(); });
}

void GeneralPage::show_keys() {
  // Starts again from the bare translated title instead of extending the one shown, so repeated
  // calls never pile up shortcut texts.
  _stop_group->setTitle(
      shortcuts::with_keys(i18n::tr("Comportement Stop All"), "stop_all", context_.settings.shortcuts));
}

QWidget* GeneralPage::widget() { return scroll_; }

QString GeneralPage::title() const { return i18n::tr("Général"); }

// Shared by the constructor and reload(). It sets the enabled state of both duration fields
// itself: on the first call the check boxes are not connected yet, and later a box whose state
// does not change emits no signal.
void GeneralPage::fill() {
  const Settings& s = context_.settings;
  show_keys();
  const int theme = _theme_combo->findData(QString::fromStdString(s.theme));
  // findData() gives -1 for a theme the list does not offer; the first entry, "dark", is then
  // selected, and the next Apply stores it.
  _theme_combo->setCurrentIndex(theme >= 0 ? theme : 0);
  _gpu_render_chk->setChecked(s.gpu_rendering);
  _tremble_enabled_chk->setChecked(s.tremble_enabled);
  _tremble_time_spin->setValue(s.tremble_time);
  // Only "fade_out" ticks the box. Any other stored mode shows as unticked and is written back as
  // "immediate".
  const bool fade = s.stop_all_mode == "fade_out";
  _stop_fadeout_chk->setChecked(fade);
  _stop_fade_spin->setValue(s.stop_all_fade_time);
  _stop_fade_spin->setEnabled(fade);
  _click_sets_playhead_chk->setChecked(s.click_sets_playhead);
  _autosave_chk->setChecked(s.autosave_enabled);
  _autosave_delay_spin->setValue(autosave_shown(s.autosave_delay_s));
  _autosave_delay_spin->setEnabled(s.autosave_enabled);
  // Shows whether sending is allowed, not the raw usage_stats_enabled flag. write() compares the
  // box with this same function, and the two must stay in step for an untouched box to count as
  // unchanged.
  _usage_stats_chk->setChecked(usage::sending_allowed(s));
  _debug_mode_chk->setChecked(s.debug_mode);
}

void GeneralPage::reload() { fill(); }

// Stores every field whether edited or not, including durations whose field is disabled, so a fade
// time survives while the fade is switched off.
void GeneralPage::write() {
  Settings& s = context_.settings;
  const QString theme = _theme_combo->currentData().toString();
  s.theme = theme.isEmpty() ? std::string("dark") : theme.toStdString();
  s.gpu_rendering = _gpu_render_chk->isChecked();
  s.tremble_enabled = _tremble_enabled_chk->isChecked();
  s.tremble_time = _tremble_time_spin->value();
  s.stop_all_mode = _stop_fadeout_chk->isChecked() ? "fade_out" : "immediate";
  s.stop_all_fade_time = _stop_fade_spin->value();
  s.click_sets_playhead = _click_sets_playhead_chk->isChecked();
  s.autosave_enabled = _autosave_chk->isChecked();
  s.autosave_delay_s = static_cast<double>(_autosave_delay_spin->value());
  s.debug_mode = _debug_mode_chk->isChecked();
  // Taken before set_sending() can change the flag. The purge below needs the change from on to
  // off; applying the page again with sending already off purges nothing.
  const bool was_enabled = s.usage_stats_enabled;
  // Untouched, the box leaves the answer as it is (a question not answered stays open).
  if (_usage_stats_chk->isChecked() != usage::sending_allowed(s)) usage::set_sending(s, _usage_stats_chk->isChecked());
  // Switched off: what was noted goes now, not at the usage thread's next pass.
  if (was_enabled && !s.usage_stats_enabled) usage::purge_now();
}

std::vector<PreferencesPage::Commit> GeneralPage::commits() {
  // The step captures the page and reads the widgets when it runs, not when this list is made, so
  // the page must still exist by then.
  return {{ApplyStep::General, [this] { write(); }}};
}

}  // namespace tvx::ui
