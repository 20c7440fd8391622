#include "ui/remote_routing/routing_video_tab.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <spdlog/spdlog.h>

#include "cowork/peer_json.h"
#include "i18n/i18n.h"
#include "ui/toolkit/qt_text.h"

namespace tvx::ui {

namespace {

// "Écran 1 (1920x1080)": the screen's name, else "Écran", its index and its size.
QString screen_label(const Json& screen, std::int64_t index) {
  QString name = qs(peer::text(screen, "name").value_or(std::string()));
  if (name.isEmpty()) name = i18n::tr("Écran");
  return QStringLiteral("%1 %2 (%3x%4)")
      .arg(name)
      .arg(index)
      .arg(peer::integer(screen, "w").value_or(0))
      .arg(peer::integer(screen, "h").value_or(0));
}

}  // namespace

RoutingVideoTab::RoutingVideoTab(RoutingTabContext context, QWidget* parent)
    : RoutingTab(std::move(context), parent), outputs_part_(nullptr, [this] { reload_outputs(); }) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 4, 8, 4);
  layout->addWidget(intro_label(i18n::tr(
      "Sorties et surfaces vidéo de la machine hôte. Les modifications sont envoyées à l'hôte et s'appliquent pour "
      "tout le monde.")));
  auto* splitter = new QSplitter(Qt::Horizontal);
  layout->addWidget(splitter, 1);

  _outputs_pane = new QWidget;
  auto* pane = new QVBoxLayout(_outputs_pane);
  pane->setContentsMargins(0, 0, 0, 0);
  pane->addWidget(new QLabel(i18n::tr("Sorties (écrans de l'hôte)")));
  _out_list = new QListWidget;
  pane->addWidget(_out_list, 1);
  auto* buttons = new QHBoxLayout;
  _out_add = new QPushButton(i18n::tr("+ Sortie"));
  _out_del = new QPushButton(i18n::tr("Supprimer"));
  buttons->addWidget(_out_add);
  buttons->addWidget(_out_del);
  pane->addLayout(buttons);
  auto* group = new QGroupBox(i18n::tr("Sortie sélectionnée"));
  auto* editor = new QVBoxLayout(group);
  auto* name_row = new QHBoxLayout;
  name_row->addWidget(new QLabel(i18n::tr("Nom :")));
  _out_name = new QLineEdit;
  name_row->addWidget(_out_name, 1);
  editor->addLayout(name_row);
  auto* screen_row = new QHBoxLayout;
  screen_row->addWidget(new QLabel(i18n::tr("Écran hôte :")));
  _out_screen = new QComboBox;
  screen_row->addWidget(_out_screen, 1);
  editor->addLayout(screen_row);
  pane->addWidget(group);
  splitter->addWidget(_outputs_pane);
  // While a name is typed, the list still shows the host's names of the same rows.
  outputs_part_ = DeferredPart(
      _outputs_pane, [this] { reload_outputs(); },
      [this] { rename_rows(_out_list, mirror()._outputs, QStringLiteral("Sortie")); });

  _load_output(-1);
  connect(_out_list, &QListWidget::currentRowChanged, this, [this](int row) { _load_output(row); });
  connect(_out_add, &QPushButton::clicked, this, [this] { _add_output(); });
  connect(_out_del, &QPushButton::clicked, this, [this] { _del_output(); });
  connect(_out_name, &QLineEdit::editingFinished, this, [this] { _save_output(); });
  connect(_out_screen, &QComboBox::currentIndexChanged, this, [this] { _save_output(); });
}

void RoutingVideoTab::load(const RoutingChanges& changed) { outputs_part_.load(changed.outputs); }

void RoutingVideoTab::set_editable(bool editable) {
  editable_ = editable;
  _out_add->setEnabled(editable);
  _out_del->setEnabled(editable);
  _load_output(_out_list->currentRow());
}

void RoutingVideoTab::reload_outputs() {
  reload_id_list(_out_list, mirror()._outputs, QStringLiteral("Sortie"), [this](int row) { _load_output(row); });
}

void RoutingVideoTab::fill_screens() {
  _out_screen->clear();
  for (const Json& screen : mirror()._screens) {
    const auto index = peer::integer(screen, "index");
    if (!index) continue;  // no index to send back
    _out_screen->addItem(screen_label(screen, *index), QVariant::fromValue<qlonglong>(*index));
  }
}

void RoutingVideoTab::_load_output(int row) {
  const RoutingFillGuard guard(updating_counter());
  fill_screens();
  shown_output_ = row_id(_out_list, row);
  const Json* record = record_with_id(mirror()._outputs, shown_output_);
  if (!record) {
    shown_output_.clear();
    _out_name->clear();
    _out_name->setEnabled(false);
    _out_screen->setEnabled(false);
  } else {
    _out_name->setText(qs(peer::text(*record, "name").value_or(std::string())));
    const qlonglong screen = peer::integer(*record, "screen_index").value_or(0);
    const int entry = _out_screen->findData(QVariant::fromValue(screen));
    _out_screen->setCurrentIndex(entry >= 0 ? entry : (_out_screen->count() > 0 ? 0 : -1));
    _out_name->setEnabled(true);
    _out_name->setReadOnly(!editable_);
    _out_screen->setEnabled(editable_);
  }
  loaded_name_ = _out_name->text();
  loaded_screen_ = _out_screen->currentData();
}

void RoutingVideoTab::_save_output() {
  if (updating() || !editable_ || shown_output_.empty()) return;
  const Json* latest = record_with_id(mirror()._outputs, shown_output_);
  if (!latest) {
    spdlog::info("[cowork] sortie {} retirée par l'hôte : modification non envoyée", shown_output_);
    return;
  }
  Json output = *latest;
  bool changed = false;
  if (_out_name->text() != loaded_name_) {
    const QString name = _out_name->text().trimmed();
    output["name"] = (name.isEmpty() ? i18n::tr("Sortie") : name).toStdString();
    changed = true;
  }
  if (_out_screen->currentData() != loaded_screen_) {
    const QVariant screen = _out_screen->currentData();
    output["screen_index"] = screen.isValid() ? screen.toLongLong() : 0;
    changed = true;
  }
  if (!changed) return;
  loaded_name_ = _out_name->text();
  loaded_screen_ = _out_screen->currentData();
  submit_op(Json{{"type", "update_output"}, {"id", shown_output_}, {"output", std::move(output)}});
}

void RoutingVideoTab::_add_output() {
  if (!editable_) return;
  submit_op(Json{{"type", "add_output"},
                 {"output", Json{{"id", new_uuid4()}, {"name", i18n::tr("Sortie").toStdString()}, {"screen_index", 0}}}});
}

void RoutingVideoTab::_del_output() {
  if (!editable_) return;
  const std::string id = row_id(_out_list, _out_list->currentRow());
  if (id.empty()) return;
  submit_op(Json{{"type", "remove_output"}, {"id", id}});
}

}  // namespace tvx::ui
