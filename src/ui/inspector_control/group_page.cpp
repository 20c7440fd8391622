/*
 * Lists a group cue's children and lets the operator change its mode, add media files, remove the
 * current child or open one. build fills the widgets before connecting them, so the first display
 * writes nothing. Edits go through change, and the list is rebuilt from the cue after an accepted
 * add or remove, which keeps its rows in step with the children.
 */
#include "ui/inspector_control/group_page.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <string>

#include "core/media_extensions.h"
#include "core/models/cue_control.h"
#include "core/models/enum_values.h"
#include "core/project_bundle.h"
#include "i18n/i18n.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector/page_kit.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/prompts.h"
#include "ui/toolkit/shown_names.h"

namespace tvx::ui {
namespace {

// The size is passed because a string_view need not end in a null character.
QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

class GroupPage : public QObject {
 public:
  GroupPage(InspectorPanel& panel, std::shared_ptr<GroupCue> cue) : panel_(panel), cue_(std::move(cue)) {}

  void build(QVBoxLayout* layout);

 private:
  // Through the open show's door: `write` runs once it accepts the edit.
  bool change(const std::function<void()>& write) { return panel_.change(write); }
  void on_mode_changed(int index);
  void refresh_list();
  void do_add();
  void do_remove();
  void on_double_clicked(const QModelIndex& index);

  InspectorPanel& panel_;
  std::shared_ptr<GroupCue> cue_;
  QPointer<QComboBox> mode_;
  QPointer<QListWidget> list_;
};

void GroupPage::build(QVBoxLayout* layout) {
  auto* group = new QGroupBox(i18n::tr("Contenu du groupe"));
  // The page is deleted with its group box, which also ends its connections.
  setParent(group);
  auto* inner = new QVBoxLayout(group);

  auto* mode_row = new QHBoxLayout;
  mode_row->addWidget(new QLabel(i18n::tr("Type de groupe :")));
  mode_ = new QComboBox;
  // Each entry carries its enum value, which on_mode_changed reads back, so the order of the
  // entries is free.
  mode_->addItem(i18n::tr("Playlist (séquentiel)"), static_cast<int>(GroupMode::PLAYLIST));
  mode_->addItem(i18n::tr("Simultané (tout en même temps)"), static_cast<int>(GroupMode::SIMULTANEOUS));
  select_by_data(mode_, static_cast<int>(cue_->mode));
  mode_row->addWidget(mode_);
  mode_row->addStretch();
  inner->addLayout(mode_row);

  list_ = new QListWidget;
  list_->setMaximumHeight(200);
  list_->setAlternatingRowColors(true);
  refresh_list();
  inner->addWidget(list_);

  auto* buttons = new QHBoxLayout;
  auto* add = new QPushButton(i18n::tr("＋ Ajouter un fichier"));
  add->setFixedHeight(28);
  auto* remove = new QPushButton(i18n::tr("− Supprimer"));
  remove->setFixedHeight(28);
  buttons->addWidget(add);
  buttons->addWidget(remove);
  buttons->addStretch();
  inner->addLayout(buttons);
  layout->addWidget(group);

  auto* hint = new QLabel(i18n::tr("Double-cliquer sur un enfant dans la cue list pour l'éditer."));
  hint->setStyleSheet(QStringLiteral("color:") + q(c("text_muted")) + QStringLiteral("; font-size:11px;"));
  hint->setWordWrap(true);
  layout->addWidget(hint);

  connect(mode_, &QComboBox::currentIndexChanged, this, &GroupPage::on_mode_changed);
  connect(add, &QPushButton::clicked, this, &GroupPage::do_add);
  connect(remove, &QPushButton::clicked, this, &GroupPage::do_remove);
  connect(list_, &QListWidget::doubleClicked, this, &GroupPage::on_double_clicked);
  panel_.keep_page_widget(group_field::MODE, mode_);
  panel_.keep_page_widget(group_field::LIST, list_);
  panel_.keep_page_widget(group_field::ADD, add);
  panel_.keep_page_widget(group_field::REMOVE, remove);
}

void GroupPage::on_mode_changed(int index) {
  change([&] { cue_->mode = static_cast<GroupMode>(mode_->itemData(index).toInt()); });
}

void GroupPage::refresh_list() {
  list_->clear();
  // Rows follow the order of children, which do_remove relies on to use a row as an index. Passing
  // list_ as parent appends the item, and the stored id tells a double-click which child to open.
  for (const CuePtr& child : cue_->children) {
    auto* item = new QListWidgetItem(group_child_text(*child), list_);
    item->setData(Qt::UserRole, q(child->id));
  }
}

void GroupPage::do_add() {
  // Asked before the dialog: files the show would refuse are not offered.
  if (!panel_.may_change()) return;
  const QStringList paths =
      panel_.prompts().open_files(&panel_, i18n::tr("Ajouter des fichiers"), QString(), group_file_filter());
  // The new cues are collected outside the group, which stays untouched if the edit is refused.
  CueVector children;
  for (const QString& path : paths) {
    const std::string file = path.toStdString();
    const auto kind = media::media_cue_type(file);
    // A file of no media kind is passed over while the rest are still added.
    if (!kind) continue;
    CuePtr child = create_cue(*kind);
    if (std::string* field = file_path_of(*child)) *field = file;
    child->name = media::media_cue_name(file);
    children.push_back(std::move(child));
  }
  // A cancelled dialog, or files of no media kind, change nothing.
  if (children.empty()) return;
  // New children go after the existing ones, in the order the dialog returned them, and one change
  // covers the whole batch.
  if (change([&] { cue_->children.insert(cue_->children.end(), children.begin(), children.end()); })) refresh_list();
}

void GroupPage::do_remove() {
  const int row = list_->currentRow();
  // currentRow is -1 when there is no current item; the upper check keeps erase within children
  // should the list on screen be longer than the group.
  if (row < 0 || row >= static_cast<int>(cue_->children.size())) return;
  if (change([&] { cue_->children.erase(cue_->children.begin() + row); })) refresh_list();
}

void GroupPage::on_double_clicked(const QModelIndex& index) {
  const QListWidgetItem* item = list_->item(index.row());
  if (!item) return;
  // Rebuilds the panel; the list goes later, not under its own signal.
  panel_.load_cue(item->data(Qt::UserRole).toString().toStdString());
}

}  // namespace

QString group_file_filter() {
  // Qt separates the entries of a file filter with two semicolons.
  return i18n::tr("Médias") +
         QStringLiteral(" (*.wav *.aif *.mp3 *.flac *.ogg *.m4a *.mp4 *.mov *.avi *.mkv *.m4v *.png *.jpg *.jpeg *.bmp "
                        "*.gif *.webp);;") +
         all_files_filter();
}

// A child named Intro with the file shows/intro.wav and no icon of its own reads "♪  Intro  -
// intro.wav".
QString group_child_text(const Cue& child) {
  const std::string_view icon = child.icon().empty() ? std::string_view("♪") : child.icon();
  const QString name = child.name.empty() ? kind_name(child.cue_type) : q(child.name);
  QString text = q(icon) + QStringLiteral("  ") + name;
  if (const std::string* path = file_path_of(child); path && !path->empty()) {
    // Both separators are looked for, so a path written with slashes or backslashes is cut after
    // the last one; a bare file name is used whole.
    const std::size_t slash = path->find_last_of("/\\");
    text += QStringLiteral("  - ") + q(slash == std::string::npos ? *path : path->substr(slash + 1));
  }
  return text;
}

void _build_group_ui(InspectorPanel& panel, const CuePtr& cue) {
  auto group = std::dynamic_pointer_cast<GroupCue>(cue);
  if (!group) return;
  // Nothing owns the page until build makes it a child of its group box.
  auto* page = new GroupPage(panel, std::move(group));
  page->build(panel.type_layout());
}

}  // namespace tvx::ui
