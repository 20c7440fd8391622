/*
 * Builds one column of widgets, a list stretched over a row of small buttons, adds it with a
 * vertical line to the caller's row, and returns plain pointers to the list and the buttons.
 */
#include "ui/preferences/list_column.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

#include "i18n/i18n.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/themed.h"

namespace tvx::ui {

ListColumn add_list_column(QHBoxLayout* row, QObject* receiver, const std::vector<ListButton>& buttons) {
  ListColumn column;
  // The widgets are made without a parent: the layouts hand them to the widget `row` is installed
  // on, which then owns them, so the returned pointers last no longer than that widget.
  auto* left = new QWidget;
  left->setMaximumWidth(200);
  auto* left_layout = new QVBoxLayout(left);
  left_layout->setContentsMargins(0, 0, 0, 0);
  column.list = new QListWidget;
  left_layout->addWidget(column.list, 1);
  auto* button_row = new QHBoxLayout;
  for (const ListButton& spec : buttons) {
    auto* b = new QPushButton(spec.text);
    b->setFixedWidth(36);
    b->setToolTip(i18n::tr(spec.tooltip));
    QObject::connect(b, &QPushButton::clicked, receiver, spec.action);
    button_row->addWidget(b);
    column.buttons.push_back(b);
  }
  button_row->addStretch();
  left_layout->addLayout(button_row);
  row->addWidget(left);

  auto* line = new QFrame;
  line->setFrameShape(QFrame::VLine);
  follow_theme_sheet(line, [] { return QStringLiteral("color: ") + QString::fromUtf8(c("bg_border2").data()) + ';'; });
  row->addWidget(line);
  return column;
}

}  // namespace tvx::ui
