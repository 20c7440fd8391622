// The left column of the "Vidéo" tab's subtabs: a list of records above a row of small
// buttons, with the separator line that parts it from the record's editor.
#pragma once

#include <QString>

#include <functional>
#include <vector>

class QHBoxLayout;
class QListWidget;
class QObject;
class QPushButton;

namespace tvx::ui {

struct ListButton {
  QString text;         // a symbol, shown as written
  const char* tooltip;  // a catalogue key
  std::function<void()> action;
};

struct ListColumn {
  QListWidget* list = nullptr;
  std::vector<QPushButton*> buttons;  // in the order given
};

// Adds the column and the separator to `row`; the buttons' clicks reach `receiver`'s
// thread and go with it.
ListColumn add_list_column(QHBoxLayout* row, QObject* receiver, const std::vector<ListButton>& buttons);

}  // namespace tvx::ui
