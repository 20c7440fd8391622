// What the open preferences say when a collaborator changed a field the operator had
// changed too and not applied: the operator's value stays in the field, which is
// marked (an orange dot at its corner, its tooltip naming the collaborator's value),
// and one line at the foot of the window names every such field with the
// collaborator's value. Apply stores the operator's values and clears the marks;
// Cancel takes the collaborator's.
//
// GUI thread only.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

class QLabel;

namespace tvx::ui {

class PeerChangeNotes {
 public:
  // `line` is the window's foot line, hidden while nothing is to be said.
  explicit PeerChangeNotes(QLabel* line);

  // `field` keeps the operator's value; `what` names it, `value` is the collaborator's.
  void say(QWidget* field, const QString& what, const QString& value);
  // Said no more for `field` (its value is the settings' again), or for the part of it
  // named `what`.
  void drop(QWidget* field);
  void drop(QWidget* field, const QString& what);
  void clear();

  std::size_t count() const;
  static bool marked(const QWidget* field);

 private:
  struct Note {
    QPointer<QWidget> field;
    QString what;
    QString value;
  };
  void show_line();

  QLabel* line_;
  std::vector<Note> notes_;
};

}  // namespace tvx::ui
