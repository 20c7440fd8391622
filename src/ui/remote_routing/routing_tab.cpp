#include "ui/remote_routing/routing_tab.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

#include "cowork/peer_json.h"
#include "i18n/i18n.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/prompts.h"
#include "ui/toolkit/qt_text.h"

namespace tvx::ui {

namespace {

QString row_text(const Json& record, const QString& fallback) {
  const std::optional<std::string> name = peer::text(record, "name");
  return name ? qs(*name) : fallback;
}

}  // namespace

bool is_being_edited(const QWidget* part) {
  if (!part) return false;
  const QWidget* focus = QApplication::focusWidget();
  if (focus && (focus == part || part->isAncestorOf(focus))) {
    // A spin box's own text field counts as the spin box.
    if (qobject_cast<const QLineEdit*>(focus) || qobject_cast<const QAbstractSpinBox*>(focus) ||
        qobject_cast<const QTextEdit*>(focus) || qobject_cast<const QPlainTextEdit*>(focus)) {
      return true;
    }
  }
  const auto combos = part->findChildren<QComboBox*>();
  return std::any_of(combos.begin(), combos.end(),
                     [](const QComboBox* combo) { return combo->view() && combo->view()->isVisible(); });
}

void reload_id_list(QListWidget* list, const Json& records, const QString& fallback,
                    const std::function<void(int row)>& loader) {
  const int previous = list->currentRow();
  const int count = records.is_array() ? static_cast<int>(records.size()) : 0;
  {
    // The loader runs once, below, with the row finally chosen.
    const QSignalBlocker blocker(list);
    while (list->count() > count) delete list->takeItem(list->count() - 1);
    for (int row = 0; row < count; ++row) {
      const Json& record = records[static_cast<std::size_t>(row)];
      const QString text = row_text(record, fallback);
      const QString id = qs(id_of(record));
      if (row < list->count()) {
        QListWidgetItem* item = list->item(row);
        if (item->text() != text) item->setText(text);
        item->setData(Qt::UserRole, id);
      } else {
        auto* item = new QListWidgetItem(text);
        item->setData(Qt::UserRole, id);
        list->addItem(item);
      }
    }
    const int current = previous >= 0 && previous < count ? previous : (count > 0 ? 0 : -1);
    list->setCurrentRow(current);
  }
  loader(list->currentRow());
}

void rename_rows(QListWidget* list, const Json& records, const QString& fallback) {
  for (int row = 0; row < list->count(); ++row) {
    const Json* record = record_with_id(records, row_id(list, row));
    if (!record) continue;
    const QString text = row_text(*record, fallback);
    if (list->item(row)->text() != text) list->item(row)->setText(text);
  }
}

void compact_cells(QWidget* table) {
  // A rule of the program's style sheet: a sheet of the table's own would be parsed
  // again for each of its cells' widgets.
  table->setProperty("tvx_compact_cells", true);
}

QLabel* intro_label(const QString& text) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  const std::string_view colour = c("text_sec");
  label->setStyleSheet(QStringLiteral("color:%1; font-size:12px;")
                           .arg(QString::fromUtf8(colour.data(), static_cast<qsizetype>(colour.size()))));
  return label;
}

std::string row_id(const QListWidget* list, int row) {
  const QListWidgetItem* item = row >= 0 ? list->item(row) : nullptr;
  return item ? item->data(Qt::UserRole).toString().toStdString() : std::string();
}

QPushButton* routing_button(const QString& text) {
  auto* button = new QPushButton(text);
  button->setAutoDefault(false);
  return button;
}

bool confirm_removal(Prompts& prompts, QWidget* parent, const QString& title, const QString& text) {
  const Question question{title,
                          text,
                          {{i18n::tr("Supprimer"), QMessageBox::DestructiveRole},
                           {i18n::tr("Annuler"), QMessageBox::RejectRole}},
                          1,
                          PromptIcon::Warning};
  return prompts.ask(parent, question) == 0;
}

}  // namespace tvx::ui
