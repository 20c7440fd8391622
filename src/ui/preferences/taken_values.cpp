/*
 * Settles, field by field, whether a value from the settings may replace what a form field shows.
 * follow_field() reads the widget, lets TakenValues::merge() compare the shown, stored and last
 * taken values, then writes the widget or updates the note according to the outcome. merge() also
 * moves the remembered value, so its answer depends on the calls before it.
 */
#include "ui/preferences/taken_values.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include "i18n/i18n.h"
#include "ui/preferences/peer_change_notes.h"

namespace tvx::ui {

namespace {

// The collaborator's value as the window says it.
QString said(const QWidget* field, const QVariant& value) {
  if (qobject_cast<const QCheckBox*>(field)) return value.toBool() ? i18n::tr("Oui") : i18n::tr("Non");
  if (const auto* combo = qobject_cast<const QComboBox*>(field)) {
    const int at = combo->findData(value);
    return at >= 0 ? combo->itemText(at) : value.toString();
  }
  // A line edit that hides its text must not have its value spelled out in a note, so only a fixed
  // wording is given.
  if (const auto* edit = qobject_cast<const QLineEdit*>(field); edit && edit->echoMode() != QLineEdit::Normal) {
    return i18n::tr("Défini, masqué");
  }
  return value.toString();
}

}  // namespace

QString field_name(const QString& label) {
  // Trimming after each colon also handles a space before it: "Nom :" becomes "Nom " and then
  // "Nom".
  QString name = label.trimmed();
  while (name.endsWith(QLatin1Char(':'))) name = name.chopped(1).trimmed();
  return name;
}

QString field_path(std::initializer_list<QString> parts) {
  QStringList names;
  for (const QString& part : parts) names << field_name(part);
  return names.join(QStringLiteral(" › "));
}

QVariant field_value(const QWidget* field) {
  if (const auto* edit = qobject_cast<const QLineEdit*>(field)) return edit->text();
  if (const auto* spin = qobject_cast<const QSpinBox*>(field)) return spin->value();
  if (const auto* spin = qobject_cast<const QDoubleSpinBox*>(field)) return spin->value();
  if (const auto* box = qobject_cast<const QCheckBox*>(field)) return box->isChecked();
  // A list with no current entry gives an invalid QVariant here, which callers can tell from a
  // real choice.
  if (const auto* combo = qobject_cast<const QComboBox*>(field)) return combo->currentData();
  return {};
}

bool set_field_value(QWidget* field, const QVariant& value) {
  if (!field) return false;
  const QSignalBlocker blocker(field);
  if (auto* edit = qobject_cast<QLineEdit*>(field)) {
    edit->setText(value.toString());
  } else if (auto* spin = qobject_cast<QSpinBox*>(field)) {
    spin->setValue(value.toInt());
  } else if (auto* spin = qobject_cast<QDoubleSpinBox*>(field)) {
    spin->setValue(value.toDouble());
  } else if (auto* box = qobject_cast<QCheckBox*>(field)) {
    box->setChecked(value.toBool());
  } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
    const int at = combo->findData(value);
    // Checked before the index is set, because setCurrentIndex(-1) would clear the present choice.
    if (at < 0) return false;
    combo->setCurrentIndex(at);
  } else {
    return false;
  }
  return true;
}

bool follow_field(TakenValues& taken, const QString& key, QWidget* field, const QVariant& stored,
                  PeerChangeNotes* notes, const QString& what) {
  if (!field) return false;
  const QVariant shown = field_value(field);
  switch (taken.merge(key, shown, stored)) {
    case TakenValues::Merge::Follow:
      // Skipped when equal, since setText() would move the cursor and drop the selection even for
      // the same text.
      if (shown != stored) set_field_value(field, stored);
      if (notes) notes->drop(field);
      return true;
    case TakenValues::Merge::Keep:
      // Both sides now agree, so an earlier note about this field no longer applies.
      if (notes && shown == stored) notes->drop(field);
      return false;
    case TakenValues::Merge::KeepAndSay:
      if (notes) notes->say(field, what, said(field, stored));
      return false;
  }
  return false;
}

bool TakenValues::edited(const QString& key, const QVariant& shown) const {
  const auto it = taken_.find(key);
  return it != taken_.end() && it->second != shown;
}

TakenValues::Merge TakenValues::merge(const QString& key, const QVariant& shown, const QVariant& stored) {
  const auto it = taken_.find(key);
  // Left alone: the field follows the settings.
  if (it == taken_.end() || it->second == shown) {
    taken_[key] = stored;
    return Merge::Follow;
  }
  // The settings hold the operator's value (a field that acts at once, or the
  // collaborator chose the same): it stays the operator's edit, with nothing to say.
  if (shown == stored) return Merge::Keep;
  // With 1920 taken, 1280 shown and 3840 stored, both sides moved: KeepAndSay, and 3840 becomes
  // the taken value. The same call again finds 3840 on both sides and gives Keep, so one change is
  // announced once.
  const bool both = it->second != stored;
  // Measured from now on against the collaborator's value: the field stays edited.
  it->second = stored;
  return both ? Merge::KeepAndSay : Merge::Keep;
}

}  // namespace tvx::ui
