// The last row of the about box and the help window: "Fermer", centred, accepting the
// window.
#pragma once

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "i18n/i18n.h"

namespace tvx::ui {

inline QPushButton* add_close_row(QDialog& dialog, QVBoxLayout& layout) {
  auto* row = new QHBoxLayout;
  auto* button = new QPushButton(i18n::tr("Fermer"));
  button->setFixedWidth(100);
  QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);
  row->addStretch(1);
  row->addWidget(button);
  row->addStretch(1);
  layout.addLayout(row);
  return button;
}

}  // namespace tvx::ui
