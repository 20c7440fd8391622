// What every inspector page shares: the door its handlers change their cue through,
// the guard raised while a page fills its widgets, combo boxes chosen by the value
// they carry, the automatic name, handlers that keep their cue alive and die with the
// page, and the record of the fields the operator touched, so that a save writes only
// those and leaves every other stored value exactly as it is.
//
// GUI thread only.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QVariant>

#include "core/models/cue.h"

class QComboBox;
class QLineEdit;

namespace tvx::ui {

// Raised while a page fills its widgets from the cue: the signals that fill causes are
// not edits, and the page's door writes nothing meanwhile. Scopes nest; the flag falls
// back to what it was.
class UpdatingGuard {
 public:
  class Scope {
   public:
    explicit Scope(UpdatingGuard& guard) : guard_(guard), before_(guard.active_) { guard.active_ = true; }
    ~Scope() { guard_.active_ = before_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    UpdatingGuard& guard_;
    bool before_;
  };

  bool active() const { return active_; }
  explicit operator bool() const { return active(); }

 private:
  bool active_ = false;
};

// The one way a page's handlers change their cue: the open show's door, as the panel
// opens it. A handler has no other: nothing it writes elsewhere is recorded.
struct PageDoor {
  // Runs `write` (which writes the page's cue) only once the show accepts an edit of
  // the shown cue, and never while the page fills its widgets; the show then records
  // it and tells every view. False: nothing was written (refused: said once per
  // gesture, and the cue shown again).
  std::function<bool(const std::function<void()>& write)> change;
  // Asks the same without writing, before a dialog: a value the show would refuse is
  // not offered.
  std::function<bool()> may_change;
};

// Lets a choice whose entries come from the show (cue and list names, device products)
// take the width its row gives, instead of widening the page to its longest entry; its
// list still opens as wide as its entries (Qt widens the popup). Returns `box`.
QComboBox* fit_to_row(QComboBox* box);

// Selects the item carrying `value`; false, with the selection unchanged, when none does.
bool select_by_data(QComboBox* box, const QVariant& value);

// Selects the item carrying `value`. A stored value the list does not offer is shown as
// one extra item carrying that value (labelled `label`, or the value's text when empty)
// so that showing the cue never changes it; a previous extra item goes first.
void select_keeping_value(QComboBox* box, const QVariant& value, const QString& label = {});

// The role marking the extra item select_keeping_value added.
inline constexpr int KEPT_VALUE_ROLE = Qt::UserRole + 64;

// Names the cue as a page does when its content tells the name (a file chosen, say):
// writes it into the cue and shows it in `name_field` with the field's signals blocked,
// so that a later edit of another field does not write the old name back.
void set_automatic_name(Cue& cue, const std::string& name, QLineEdit* name_field);

// The fields the operator changed since the page was filled, by the cue field's name.
class TouchedFields {
 public:
  void touch(std::string_view field) { fields_.emplace(field); }
  void forget(std::string_view field) {
    if (const auto it = fields_.find(field); it != fields_.end()) fields_.erase(it);
  }
  bool touched(std::string_view field) const { return fields_.find(field) != fields_.end(); }
  bool empty() const { return fields_.empty(); }
  void reset() { fields_.clear(); }

 private:
  std::set<std::string, std::less<>> fields_;
};

// Connects `signal` of `sender` to `handler(cue, args...)` with `page` as context: the
// handler shares the cue's ownership, so a cue removed from its list meanwhile is still
// there for it, and the connection goes with the page.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection connect_for_cue(Sender* sender, Signal signal, QObject* page,
                                        std::shared_ptr<Cue> cue, Handler handler) {
  return QObject::connect(sender, signal, page,
                          [cue = std::move(cue), handler = std::move(handler)](auto&&... args) {
                            handler(*cue, std::forward<decltype(args)>(args)...);
                          });
}

}  // namespace tvx::ui
