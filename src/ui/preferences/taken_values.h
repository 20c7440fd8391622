// What the open preferences' fields last took from the settings, so that a
// collaborator's change shown in the window moves only the fields the operator left
// alone: a field whose shown value differs from what it took is the operator's, and
// stays until Apply writes it or Cancel drops it. Each key names one field for as long
// as the window lives ("surface/<id>/surf_w", "pjlink/3/dest"), so that a rebuilt
// widget keeps its field's memory.
//
// GUI thread only.
#pragma once

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <map>

class QWidget;

namespace tvx::ui {

class PeerChangeNotes;

class TakenValues {
 public:
  enum class Merge {
    Follow,      // left alone: the field shows the settings' value from now on
    Keep,        // the operator's edit stays; the collaborator left this field alone, or
                 // the settings hold the operator's value already
    KeepAndSay,  // both changed it: the operator's edit stays, and the window says so
  };

  // `key` now shows `shown`, taken from the settings (filled, applied).
  void take(const QString& key, const QVariant& shown) { taken_[key] = shown; }
  // Whether the operator changed `key` since it last took a value; a key never taken
  // is not.
  bool edited(const QString& key, const QVariant& shown) const;
  // The settings now hold `stored` (as the field would show it) where the field shows
  // `shown`. Takes what the next change is measured against.
  Merge merge(const QString& key, const QVariant& shown, const QVariant& stored);
  void forget(const QString& key) { taken_.erase(key); }
  bool has(const QString& key) const { return taken_.count(key) != 0; }

 private:
  std::map<QString, QVariant> taken_;
};

// A field's name in the window's words: its label without the colon ("Canaux:" gives
// "Canaux"), and a path of such names ("Surface « Cyclo » › Largeur").
QString field_name(const QString& label);
QString field_path(std::initializer_list<QString> parts);

// What a form field shows, as TakenValues compares it: a line edit's text, a spin
// box's value, a check box's state, a list's chosen data. Null for another widget.
QVariant field_value(const QWidget* field);
// Shows `value` in the field, its signals blocked. A list without that data keeps its
// choice; false then.
bool set_field_value(QWidget* field, const QVariant& value);

// One field after a collaborator's change: shows `stored` unless the operator changed
// it; when both did, says so through `notes` (when given) as `what`. Returns whether
// the field follows the settings.
bool follow_field(TakenValues& taken, const QString& key, QWidget* field, const QVariant& stored,
                  PeerChangeNotes* notes, const QString& what);

}  // namespace tvx::ui
