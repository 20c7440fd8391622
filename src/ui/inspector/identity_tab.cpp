/*
 * Builds the identity and timing groups, fills them from a cue and writes the operator's edits
 * back. Two records keep filling and editing apart: updating_ is raised during a fill so that the
 * change signals it causes are ignored, and touched_ names the fields the operator changed. An
 * edit marks its field, then save() passes the marked fields through the door and emits
 * cue_changed if the door accepted. The colour has no field of its own: current_color_ holds it,
 * and the swatches are repainted from it.
 */
#include "ui/inspector/identity_tab.h"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/models/cue.h"
#include "core/models/cuelist.h"
#include "i18n/i18n.h"
#include "ui/toolkit/prompts.h"

namespace tvx::ui {

// These strings are also the keys of color_buttons_ and are compared exactly, letter case
// included, with the cue's colour. A preset in upper case would no longer match the lower-case
// name the custom dialog produces.
const CueColourPreset CUE_COLOR_PRESETS[11] = {
    {"", "Aucune"},        {"#f5b8b8", "Rouge"}, {"#f5d0a8", "Orange"}, {"#f0e6a0", "Jaune"},
    {"#b8e8c0", "Vert"},   {"#a8e0e0", "Cyan"},  {"#b0cdf0", "Bleu"},   {"#d0b8f0", "Violet"},
    {"#f0b8e0", "Rose"},   {"#e0c8a8", "Marron"}, {"#d5d5d5", "Gris"},
};

namespace {

constexpr double WAIT_MAX = 3600.0;
constexpr int WAIT_DECIMALS = 2;
// Enough for any wait a show file holds that a person typed.
constexpr int WAIT_DECIMALS_MAX = 6;
constexpr const char* MARKED_BORDER = "2px solid #f5a623";
constexpr const char* PLAIN_BORDER = "1px solid #555555";
constexpr const char* DIALOG_START = "#5a5a5a";

// The fewest decimals, from 2 to 6, that show the wait unchanged to within 1e-9. 1.5 gives 2.
// 0.125 rounds to 0.13 at two decimals, so it gives 3. When 2 to 5 all fail, 6 is returned without
// a test, and a finer wait is then shown rounded.
int decimals_to_show(double seconds) {
  for (int d = WAIT_DECIMALS; d < WAIT_DECIMALS_MAX; ++d) {
    const double scale = std::pow(10.0, d);
    if (std::abs(std::round(seconds * scale) / scale - seconds) < 1e-9) return d;
  }
  return WAIT_DECIMALS_MAX;
}

QFormLayout* form_in(QGroupBox* group) {
  auto* form = new QFormLayout(group);
  form->setLabelAlignment(Qt::AlignRight);
  return form;
}

// Created without a parent; the form takes the control over when addRow places it.
DragDoubleSpinBox* wait_spin() {
  auto* spin = new DragDoubleSpinBox;
  spin->setDecimals(WAIT_DECIMALS);
  spin->setRange(0.0, WAIT_MAX);
  spin->setSuffix(" s");
  return spin;
}

}  // namespace

// The dialog parent is also the QObject parent, so the tab is destroyed with that widget at the
// latest.
IdentityTab::IdentityTab(QVBoxLayout* layout, Prompts& prompts, QWidget* dialog_parent, UpdatingGuard& filling,
                         PageDoor door)
    : QObject(dialog_parent), prompts_(prompts), dialog_parent_(dialog_parent), updating_(filling), door_(std::move(door)) {
  build(layout);
}

void IdentityTab::build(QVBoxLayout* layout) {
  auto* identity = new QGroupBox(i18n::tr("Identité"));
  auto* form = form_in(identity);
  num_edit_ = new QLineEdit;
  num_edit_->setMaximumWidth(80);
  num_edit_->setMaxLength(int(MAX_CUE_NUMBER_CHARS));
  form->addRow(i18n::tr("Numéro:"), num_edit_);
  name_edit_ = new QLineEdit;
  name_edit_->setMaxLength(int(MAX_CUE_NAME_CHARS));
  form->addRow(i18n::tr("Nom:"), name_edit_);
  notes_edit_ = new QPlainTextEdit;
  notes_edit_->setMaximumHeight(60);
  form->addRow(i18n::tr("Notes:"), notes_edit_);
  auto* marks = new QHBoxLayout;
  armed_check_ = new QCheckBox(i18n::tr("Armée"));
  flagged_check_ = new QCheckBox(i18n::tr("Marquée"));
  marks->addWidget(armed_check_);
  marks->addWidget(flagged_check_);
  form->addRow(QString(), marks);

  current_color_.clear();
  color_buttons_.clear();
  auto* colours = new QHBoxLayout;
  colours->setSpacing(3);
  for (const CueColourPreset& preset : CUE_COLOR_PRESETS) {
    const QString colour = QString::fromLatin1(preset.colour);
    auto* swatch = new QPushButton(colour.isEmpty() ? QStringLiteral("✕") : QString());
    swatch->setFixedSize(20, 20);
    swatch->setToolTip(i18n::tr(preset.label));
    swatch->setAccessibleName(swatch->toolTip());  // a swatch shows no word to read out
    // The colour is captured by value, because the click comes long after this loop variable is
    // gone.
    connect(swatch, &QPushButton::clicked, this, [this, colour] { on_color_preset_clicked(colour); });
    color_buttons_[colour] = swatch;
    colours->addWidget(swatch);
  }
  colours->addStretch();
  // The custom colour under the swatches: beside them, its text (long in some languages)
  // would widen the panel past its default width.
  custom_color_btn_ = new QPushButton(i18n::tr("Personnalisée…"));
  connect(custom_color_btn_, &QPushButton::clicked, this, [this] { on_custom_color_clicked(); });
  auto* colour_rows = new QVBoxLayout;
  colour_rows->setSpacing(4);
  colour_rows->addLayout(colours);
  colour_rows->addWidget(custom_color_btn_, 0, Qt::AlignLeft);
  form->addRow(i18n::tr("Couleur:"), colour_rows);
  // Needs both the swatches and the custom button to exist, since it restyles them all.
  update_color_swatches();
  layout->addWidget(identity);

  auto* timing = new QGroupBox(i18n::tr("Timing"));
  auto* timing_form = form_in(timing);
  pre_wait_spin_ = wait_spin();
  timing_form->addRow(QStringLiteral("Pre-wait:"), pre_wait_spin_);
  post_wait_spin_ = wait_spin();
  timing_form->addRow(QStringLiteral("Post-wait:"), post_wait_spin_);
  auto_follow_check_ = new QCheckBox(i18n::tr("Auto-follow (lance la suivante quand celle-ci est terminée)"));
  timing_form->addRow(QString(), auto_follow_check_);
  auto_continue_check_ = new QCheckBox(i18n::tr("Auto-continue (lance la suivante en même temps)"));
  timing_form->addRow(QString(), auto_continue_check_);
  layout->addWidget(timing);
  layout->addStretch(1);

  // A field counts as touched only through the operator: textEdited and the guarded
  // changes, never the fill. Leaving a field untouched saves nothing of it.
  namespace f = identity_field;
  // The number and the name are marked while typing but saved only when editing finishes, so a
  // half-typed number is not stored. textEdited stays silent on setText, which is why these two
  // need no guard here. The signals of the other fields also fire when the program changes them,
  // so they go through edited(), which checks the guard and saves at once.
  connect(num_edit_, &QLineEdit::textEdited, this, [this] { touched_.touch(f::NUMBER); });
  connect(num_edit_, &QLineEdit::editingFinished, this, [this] { save(); });
  connect(name_edit_, &QLineEdit::textEdited, this, [this] { touched_.touch(f::NAME); });
  connect(name_edit_, &QLineEdit::editingFinished, this, [this] { save(); });
  connect(notes_edit_, &QPlainTextEdit::textChanged, this, [this] { edited(f::NOTES); });
  connect(armed_check_, &QCheckBox::toggled, this, [this] { edited(f::ARMED); });
  connect(flagged_check_, &QCheckBox::toggled, this, [this] { edited(f::FLAGGED); });
  connect(auto_follow_check_, &QCheckBox::toggled, this, [this] { edited(f::AUTO_FOLLOW); });
  connect(auto_continue_check_, &QCheckBox::toggled, this, [this] { edited(f::AUTO_CONTINUE); });
  connect(pre_wait_spin_, &QDoubleSpinBox::valueChanged, this, [this] { edited(f::PRE_WAIT); });
  connect(post_wait_spin_, &QDoubleSpinBox::valueChanged, this, [this] { edited(f::POST_WAIT); });
}

// An empty string finds the "no colour" swatch; a colour outside the presets gives null.
QPushButton* IdentityTab::color_button(const QString& colour) const {
  const auto it = color_buttons_.find(colour);
  return it == color_buttons_.end() ? nullptr : it->second;
}

void IdentityTab::show_wait(DragDoubleSpinBox* spin, double seconds) {
  // A wait the file holds beyond the field's range or precision is shown as stored;
  // the next cue shown in the normal range gets the normal field back.
  spin->setDecimals(std::max(WAIT_DECIMALS, decimals_to_show(seconds)));
  // Decimals, then maximum, then value: the spin box rounds its maximum to the current decimals
  // and clamps the value to the maximum. A wait of 4000.125 gets 3 decimals and a maximum of
  // 4000.125, and so appears in full; in the normal field it would be cut to 3600. Each of these
  // setters may emit valueChanged, so callers hold the filling guard.
  spin->setMaximum(std::max(WAIT_MAX, seconds));
  spin->setValue(seconds);
  if (seconds <= WAIT_MAX && decimals_to_show(seconds) <= WAIT_DECIMALS) {
    spin->setDecimals(WAIT_DECIMALS);
    spin->setMaximum(WAIT_MAX);
  }
}

void IdentityTab::load(CuePtr cue) {
  cue_ = std::move(cue);
  // The marks go together with the old cue. A mark kept from it would make the next save write
  // that field into the new cue.
  touched_.reset();
  if (!cue_) {
    clear();
    return;
  }
  const UpdatingGuard::Scope filling(updating_);
  const std::string_view auto_prefix = CueList::AUTO_PREFIX;
  const QString number = QString::fromStdString(cue_->number);
  if (cue_->number.starts_with(auto_prefix)) {
    num_edit_->setText(QString());
    // The automatic number appears only as the placeholder, without its prefix: the prefix
    // followed by 7 reads "7 (auto)". size() counts bytes and mid() counts UTF-16 units, which
    // agree as long as the prefix is ASCII.
    num_edit_->setPlaceholderText(number.mid(int(auto_prefix.size())) + u' ' + i18n::tr("(auto)"));
  } else {
    num_edit_->setText(number);
    num_edit_->setPlaceholderText(QString());
  }
  name_edit_->setText(QString::fromStdString(cue_->name));
  notes_edit_->setPlainText(QString::fromStdString(cue_->notes));
  armed_check_->setChecked(cue_->armed);
  flagged_check_->setChecked(cue_->flagged);
  current_color_ = QString::fromStdString(cue_->color);
  update_color_swatches();
  refresh_timing();
}

void IdentityTab::clear() {
  cue_.reset();
  touched_.reset();
  // From here on the setters' signals are ignored; cue_ is already empty too, so save() would have
  // nothing to write to.
  const UpdatingGuard::Scope filling(updating_);
  num_edit_->clear();
  num_edit_->setPlaceholderText(QString());
  name_edit_->clear();
  notes_edit_->clear();
  armed_check_->setChecked(true);
  flagged_check_->setChecked(false);
  current_color_.clear();
  update_color_swatches();
  show_wait(pre_wait_spin_, 0.0);
  show_wait(post_wait_spin_, 0.0);
  auto_follow_check_->setChecked(false);
  auto_continue_check_->setChecked(false);
}

void IdentityTab::apply_remote(const Cue& cue, const QWidget* focus) {
  if (!cue_) return;
  const UpdatingGuard::Scope filling(updating_);
  // The focus may sit on a child inside a control, hence the ancestor test. A null focus spares
  // nothing.
  const auto spared = [focus](const QWidget* w) { return focus && (w == focus || w->isAncestorOf(focus)); };
  // save() leaves the marks standing, so a field refilled here must lose its own. Otherwise a
  // number that has become automatic, shown as empty text, would be stored as an empty number by
  // the next save. A spared field keeps its mark along with the operator's text.
  const auto shown = [this](std::string_view field) { touched_.forget(field); };
  namespace f = identity_field;
  if (!spared(num_edit_)) {
    const bool automatic = cue.number.starts_with(CueList::AUTO_PREFIX);
    num_edit_->setText(automatic ? QString() : QString::fromStdString(cue.number));
    shown(f::NUMBER);
  }
  if (!spared(name_edit_)) {
    name_edit_->setText(QString::fromStdString(cue.name));
    shown(f::NAME);
  }
  if (!spared(notes_edit_)) {
    notes_edit_->setPlainText(QString::fromStdString(cue.notes));
    shown(f::NOTES);
  }
  const std::pair<QCheckBox*, std::pair<bool, std::string_view>> checks[] = {
      {armed_check_, {cue.armed, f::ARMED}},
      {flagged_check_, {cue.flagged, f::FLAGGED}},
      {auto_follow_check_, {cue.auto_follow, f::AUTO_FOLLOW}},
      {auto_continue_check_, {cue.auto_continue, f::AUTO_CONTINUE}}};
  for (const auto& [box, value] : checks) {
    if (spared(box)) continue;
    box->setChecked(value.first);
    shown(value.second);
  }
  if (!spared(pre_wait_spin_)) {
    show_wait(pre_wait_spin_, cue.pre_wait);
    shown(f::PRE_WAIT);
  }
  if (!spared(post_wait_spin_)) {
    show_wait(post_wait_spin_, cue.post_wait);
    shown(f::POST_WAIT);
  }
  // The swatches take no focus rule; an unchanged colour does not repaint them.
  const QString colour = QString::fromStdString(cue.color);
  if (colour != current_color_) {
    current_color_ = colour;
    update_color_swatches();
  }
}

void IdentityTab::refresh_timing() {
  // Without a cue the fields keep the values clear() gave them.
  if (!cue_) return;
  const UpdatingGuard::Scope filling(updating_);
  show_wait(pre_wait_spin_, cue_->pre_wait);
  show_wait(post_wait_spin_, cue_->post_wait);
  auto_follow_check_->setChecked(cue_->auto_follow);
  auto_continue_check_->setChecked(cue_->auto_continue);
  // The fields show the stored values again.
  for (std::string_view field : {identity_field::PRE_WAIT, identity_field::POST_WAIT,
                                 identity_field::AUTO_FOLLOW, identity_field::AUTO_CONTINUE}) {
    touched_.forget(field);
  }
}

void IdentityTab::edited(std::string_view field) {
  // toggled, valueChanged and textChanged do not tell the operator from the program. Without this
  // test, showing a cue would save it straight back.
  if (updating_) return;
  touched_.touch(field);
  save();
}

void IdentityTab::save() {
  // Nothing typed (a field left as it was): nothing to ask the show, nothing to say.
  if (!cue_ || touched_.empty()) return;
  // editingFinished reaches save() directly, without the check in edited(), so the guard is tested
  // here as well.
  if (updating_) return;
  namespace f = identity_field;
  Cue& cue = *cue_;
  // The function captures locals by reference, so the door has to run it before change() returns.
  // Only marked fields are copied: a wait of 0.1234567 is shown as 0.123457, and renaming the cue
  // leaves the stored wait exact. When the door refuses, no signal is sent and the marks stay, so
  // a later save tries these fields again.
  if (!door_.change([&] {
        if (touched_.touched(f::NUMBER)) cue.number = num_edit_->text().toStdString();
        if (touched_.touched(f::NAME)) cue.name = name_edit_->text().toStdString();
        if (touched_.touched(f::NOTES)) {
          // QPlainTextEdit has no maximum length, unlike the two line edits, so the limit is
          // applied on the way out.
          cue.notes = notes_edit_->toPlainText().left(int(MAX_CUE_NOTES_CHARS)).toStdString();
        }
        if (touched_.touched(f::ARMED)) cue.armed = armed_check_->isChecked();
        if (touched_.touched(f::FLAGGED)) cue.flagged = flagged_check_->isChecked();
        if (touched_.touched(f::COLOR)) cue.color = current_color_.toStdString();
        if (touched_.touched(f::PRE_WAIT)) cue.pre_wait = pre_wait_spin_->value();
        if (touched_.touched(f::POST_WAIT)) cue.post_wait = post_wait_spin_->value();
        if (touched_.touched(f::AUTO_FOLLOW)) cue.auto_follow = auto_follow_check_->isChecked();
        if (touched_.touched(f::AUTO_CONTINUE)) cue.auto_continue = auto_continue_check_->isChecked();
      })) {
    return;
  }
  emit cue_changed(QString::fromStdString(cue.id));
}

void IdentityTab::update_color_swatches() {
  // Setting a sheet restyles the control even when the text is the one it has, and
  // most selections leave every swatch as it was.
  const auto restyle = [](QWidget* w, const QString& sheet) {
    if (w->styleSheet() != sheet) w->setStyleSheet(sheet);
  };
  for (const auto& [colour, swatch] : color_buttons_) {
    const bool marked = colour == current_color_;
    restyle(swatch, QStringLiteral("background-color: %1; border: %2; border-radius: 3px; padding: 0;")
                        .arg(colour.isEmpty() ? QStringLiteral("transparent") : colour,
                             QLatin1String(marked ? MARKED_BORDER : PLAIN_BORDER)));
  }
  // A colour without a swatch is shown by the custom button: "#123456" fills and marks it, while
  // "#f5b8b8" marks its swatch and leaves the button plain. An empty colour marks the "no colour"
  // swatch. The comparison is case-sensitive, so a preset's colour stored in upper case counts as
  // custom.
  const bool custom = !current_color_.isEmpty() && !color_buttons_.contains(current_color_);
  restyle(custom_color_btn_, QStringLiteral("background-color: %1; border: %2;")
                                 .arg(custom ? current_color_ : QStringLiteral("transparent"),
                                      QLatin1String(custom ? MARKED_BORDER : PLAIN_BORDER)));
}

void IdentityTab::on_color_preset_clicked(const QString& colour) {
  if (updating_) return;
  // Set before save(), which takes the colour from current_color_ and not from the button.
  current_color_ = colour;
  update_color_swatches();
  touched_.touch(identity_field::COLOR);
  save();
}

void IdentityTab::on_custom_color_clicked() {
  // Asked before the dialog: a colour the show would refuse is not offered.
  if (updating_ || !door_.may_change()) return;
  // A cue without a colour opens the dialog on DIALOG_START; that grey is stored only if the
  // operator confirms it.
  const QColor initial(current_color_.isEmpty() ? QString::fromLatin1(DIALOG_START) : current_color_);
  const QColor chosen = prompts_.choose_color(dialog_parent_, initial, i18n::tr("Couleur personnalisée"));
  // An invalid colour means no choice was made: colour, swatches and marks stay as they were.
  if (!chosen.isValid()) return;
  // HexRgb drops any transparency, and lower case matches the preset keys, so picking a preset's
  // exact colour here marks its swatch. The save below still asks the door; the check before the
  // dialog does not replace that.
  current_color_ = chosen.name(QColor::HexRgb).toLower();
  update_color_swatches();
  touched_.touch(identity_field::COLOR);
  save();
}

}  // namespace tvx::ui
