#include "ui/inspector_media/trim_rows.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>

#include "core/models/cue_ranges.h"
#include "i18n/i18n.h"

namespace tvx::ui {

TrimControls add_trim_rows(QFormLayout* form, const TrimLoopFields& fields) {
  TrimControls c{};
  c.start = new DragDoubleSpinBox;
  c.start->setRange(0.0, MAX_CUE_SECONDS);
  c.start->setDecimals(3);
  c.start->setSuffix(QStringLiteral(" s"));
  c.start->setValue(fields.start_time);
  form->addRow(i18n::tr("Début:"), c.start);

  c.end = new DragDoubleSpinBox;
  c.end->setRange(-1.0, MAX_CUE_SECONDS);
  c.end->setDecimals(3);
  c.end->setSuffix(QStringLiteral(" s"));
  c.end->setSpecialValueText(QStringLiteral("(fin du fichier)"));
  c.end->setValue(fields.end_time);
  form->addRow(i18n::tr("Fin:"), c.end);

  auto* loop_row = new QHBoxLayout;
  c.loop = new QCheckBox(QStringLiteral("Loop"));
  c.loop->setChecked(fields.loop);
  c.count = new DragSpinBox;
  c.count->setRange(0, 9999);
  c.count->setSpecialValueText(QStringLiteral("Infini"));
  c.count->setSuffix(QStringLiteral(" fois"));
  c.count->setFixedWidth(90);
  c.count->setValue(fields.loop_count);
  loop_row->addWidget(c.loop);
  loop_row->addWidget(c.count);
  loop_row->addStretch();
  form->addRow(QString(), loop_row);
  // Hidden, never shown here: the form may have no widget yet, and a control shown
  // without a parent opens as a window of its own. It shows with its parent.
  if (!fields.loop) c.count->hide();
  return c;
}

}  // namespace tvx::ui
