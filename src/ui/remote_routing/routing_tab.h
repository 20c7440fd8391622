// One tab of the remote routing window, behind the interface through which the window
// reloads it. A tab shows the window's mirror of the host's routing and turns the
// user's edits into routing operations; it never writes the mirror. A part of a tab
// that the user is typing in is not reloaded: the part stays dirty and is reloaded
// when the window asks again after the focus has left it.
//
// GUI thread only.
#pragma once

#include <QSpinBox>
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/models/json_values.h"
#include "ui/remote_routing/routing_mirror.h"
#include "ui/remote_routing/routing_timer.h"

namespace tvx::ui {

class Prompts;

// The filling guard: while the window's counter is above 0, no handler sends anything,
// so the change signals a reload sets off are not taken for the user's edits. The
// counter comes back to its value however the filling ends.
class RoutingFillGuard {
 public:
  explicit RoutingFillGuard(int& counter) : counter_(counter) { ++counter_; }
  ~RoutingFillGuard() { --counter_; }
  RoutingFillGuard(const RoutingFillGuard&) = delete;
  RoutingFillGuard& operator=(const RoutingFillGuard&) = delete;

 private:
  int& counter_;
};

// What the window shares with its tabs.
struct RoutingTabContext {
  const RoutingMirror& mirror;  // the latest state received, the source of every edit
  int& updating;                // the filling guard's counter
  std::function<void(const Json& op)> submit_op;
  std::function<void(const Json& cmd)> submit_test_pattern;
  Prompts& prompts;            // the questions asked before a removal
  RoutingTimerFactory timers;  // never empty
  // Says in the window why a typed value went nowhere; empty: nowhere.
  std::function<void(const QString& why)> say_refused = {};
};

// The invalid mark of a field: a red frame and a tooltip saying why; empty `why`
// removes it. The dynamic property "tvx_invalid" tells which.
void mark_invalid(QWidget* field, const QString& why);
bool marked_invalid(const QWidget* field);

// A number box bounded as the host bounds the value: a number typed beyond the bound
// is never cut to fit (20000 in a box of at most 16384 is not 2000), it stays as typed
// when the edit ends, marked invalid with the bound, the value unchanged and nothing
// sent. Arrows step within the bound.
class BoundSpinBox : public QSpinBox {
 public:
  BoundSpinBox(int minimum, int maximum, QWidget* parent = nullptr);

  QValidator::State validate(QString& text, int& pos) const override;
  void stepBy(int steps) override;
  // The value shown again, the mark removed.
  void show_value(int value);
  // The words of a refusal: "from minimum to maximum", nothing sent.
  virtual QString refusal() const;
  // Each refusal, with its words.
  std::function<void(const QString& why)> on_refused;

 protected:
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Whether any text may stand while typed (judged when the edit ends), not only a
  // number beyond the bound.
  bool free_text_ = false;

 private:
  // Runs the base's end of edit, then puts back and marks a refused text.
  template <typename Base>
  void end_edit(Base base);
};

class RoutingTab : public QWidget {
 public:
  explicit RoutingTab(RoutingTabContext context, QWidget* parent = nullptr)
      : QWidget(parent), context_(std::move(context)) {}

  // Reloads the parts that `changed` names, and the parts left dirty by an earlier
  // call, except those the user is editing now, which stay dirty. Runs with the
  // guard raised by the window.
  virtual void load(const RoutingChanges& changed) = 0;
  // Whether a part waits to be reloaded.
  virtual bool dirty() const = 0;
  // Whether a gesture of this tab may be under way (the warp editor's).
  virtual bool in_gesture() const { return false; }
  // The host refused an operation of type `op_type` (empty when unknown); the window
  // reloads every part next. A tab drops what it shows in the host's stead.
  virtual void host_refused(const QString& op_type) { (void)op_type; }
  // Below the edit level the tab only shows the host's routing.
  virtual void set_editable(bool editable) = 0;

 protected:
  const RoutingMirror& mirror() const { return context_.mirror; }
  bool updating() const { return context_.updating > 0; }
  int& updating_counter() { return context_.updating; }
  void submit_op(const Json& op) const { context_.submit_op(op); }
  void submit_test_pattern(const Json& cmd) const { context_.submit_test_pattern(cmd); }
  Prompts& prompts() const { return context_.prompts; }
  void say_refused(const QString& why) const {
    if (context_.say_refused) context_.say_refused(why);
  }
  std::unique_ptr<RoutingTimer> make_timer(int interval_ms, std::function<void()> timeout) const {
    return context_.timers(interval_ms, std::move(timeout));
  }

 private:
  RoutingTabContext context_;
};

// Whether the user is editing inside `part`: the keyboard focus is in one of its text
// fields or spin boxes, or one of its drop-down lists is open. Lists, tables, buttons
// and check boxes with the focus do not count: reloading them loses nothing typed.
bool is_being_edited(const QWidget* part);

// A part of a tab that reloads as one: marks itself dirty when asked to reload while
// edited, and reloads once the edit is over. Meanwhile `while_edited`, when given, may
// show what it can without touching the field being edited.
class DeferredPart {
 public:
  DeferredPart(const QWidget* root, std::function<void()> reload, std::function<void()> while_edited = {})
      : DeferredPart(std::vector<const QWidget*>{root}, std::move(reload), std::move(while_edited)) {}
  // A part spread over several panes, edited when any of them is.
  DeferredPart(std::vector<const QWidget*> roots, std::function<void()> reload,
               std::function<void()> while_edited = {})
      : roots_(std::move(roots)), reload_(std::move(reload)), while_edited_(std::move(while_edited)) {}

  void load(bool changed) {
    dirty_ = dirty_ || changed;
    if (!dirty_) return;
    if (std::any_of(roots_.begin(), roots_.end(), [](const QWidget* root) { return is_being_edited(root); })) {
      if (changed && while_edited_) while_edited_();
      return;
    }
    dirty_ = false;
    reload_();
  }
  bool dirty() const { return dirty_; }

 private:
  std::vector<const QWidget*> roots_;
  std::function<void()> reload_;
  std::function<void()> while_edited_;
  bool dirty_ = false;
};

// Brings a list of records edited by id up to `records` in place: rows are renamed,
// added or removed at the end, each row keeping its record's id (Qt::UserRole). The
// row that was current stays current by position, else row 0, else none; `loader` is
// then called with that row (-1 for none), exactly once.
void reload_id_list(QListWidget* list, const Json& records, const QString& fallback,
                    const std::function<void(int row)>& loader);

// Tighter fields for the widgets a table's cells hold, made after this call: the
// program's padding would hide a port's first digit in its column.
void compact_cells(QWidget* table);

// A tab's word-wrapped introduction, in the secondary text colour.
QLabel* intro_label(const QString& text);

// Renames each row of `list` after the record of its id in `records`; touches nothing
// else (no row added, removed or made current).
void rename_rows(QListWidget* list, const Json& records, const QString& fallback);

// The id of the record a list row shows; empty for no row.
std::string row_id(const QListWidget* list, int row);

// A tab's push button: Enter in a field never presses it.
QPushButton* routing_button(const QString& text);

// Asks before a record of the host is removed for everyone, "Annuler" by default; true
// when confirmed.
bool confirm_removal(Prompts& prompts, QWidget* parent, const QString& title, const QString& text);

}  // namespace tvx::ui
