/*
 * Fills a tree with one top-level row per cue list and nested preview rows for its cues, and turns
 * button presses and drops into requests on the attached session. A command or drop ends in a call
 * on ShowEdits and leaves the rows alone; the session's notices, subscribed to in attach, then
 * rebuild the tree or rewrite one row. A rebuild throws the rows away, so what must survive it
 * lives beside the tree, in _active_id and _expanded_lists. Drops are first resolved to a list,
 * group and index, then planned, then sent on by id.
 */
#include "ui/library/cuelist_library.h"

#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <QUuid>
#include <QVBoxLayout>

#include "core/models/cuelist.h"
#include "i18n/i18n.h"
#include "session/collaboration_role.h"
#include "session/show_edits.h"
#include "session/show_session.h"
#include "ui/cue_table/cue_drop_logic.h"
#include "ui/library/library_moves.h"
#include "ui/toolkit/cue_colours.h"
#include "ui/toolkit/level_gate.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/prompts.h"
#include "ui/toolkit/shown_names.h"
#include "ui/toolkit/themed.h"

namespace tvx::ui {

namespace {

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// An empty result is how the rest of the panel tells a cue row from a list row: cue rows carry
// nothing under Qt::UserRole. A null item gives the same empty answer.
std::string list_id_of(const QTreeWidgetItem* item) {
  return item ? item->data(0, Qt::UserRole).toString().toStdString() : std::string();
}

// Numbers with this prefix are kept out of the row text: "_auto_7" is hidden, "7" is shown.
bool is_auto_number(const std::string& number) { return number.starts_with("_auto_"); }

}  // namespace

// _active_id copies the member main_cuelist_id, not the parameter, which has been moved from by
// then. This relies on main_cuelist_id being declared before _active_id in the class. Until attach
// is called the tree can show the map, but edits() is null and the commands change nothing.
CueListLibraryWidget::CueListLibraryWidget(const CueListMap* cuelists_, std::string main_id, Prompts& prompts,
                                           QWidget* parent)
    : QWidget(parent),
      cuelists(cuelists_),
      main_cuelist_id(std::move(main_id)),
      _active_id(main_cuelist_id),
      prompts_(prompts) {
  // The ok flag separates a cancelled dialog (no value) from one accepted with an empty text (an
  // empty string). The commands stop at both, but at different checks.
  ask_text = [this](const QString& title, const QString& label, const QString& text) -> std::optional<QString> {
    bool ok = false;
    QString value = QInputDialog::getText(this, title, label, QLineEdit::Normal, text, &ok);
    if (!ok) return std::nullopt;
    return value;
  };
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  _title = new QLabel(i18n::tr("Listes de cues"));
  layout->addWidget(_title);

  _list = new LibraryTree(*this);
  _list->setHeaderHidden(true);
  _list->setColumnCount(1);
  layout->addWidget(_list, 1);

  // The line is a child of the viewport, not of the tree, so the rectangles from visualItemRect
  // can be used as its coordinates without conversion.
  _drop_indicator = new QFrame(_list->viewport());
  _drop_indicator->setFixedHeight(2);
  _drop_indicator->hide();

  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(2);
  // Ties each button to its handler and to the operation name that follow_role later asks the role
  // about. The names are string literals, so the pointers kept in _list_buttons stay valid after
  // this local array is gone.
  const struct {
    const char* text;
    void (CueListLibraryWidget::*slot)();
    const char* op_type;
  } commands[] = {
      {"Ajouter", &CueListLibraryWidget::_on_add, "create_cuelist"},
      {"Renommer", &CueListLibraryWidget::_on_rename, "rename_cuelist"},
      {"Supprimer", &CueListLibraryWidget::_on_delete, "delete_cuelist"},
  };
  for (const auto& command : commands) {
    auto* button = new QPushButton(i18n::tr(command.text));
    // The member pointer is captured by value, because the loop variable and the array no longer
    // exist when a click arrives.
    connect(button, &QPushButton::clicked, this, [this, slot = command.slot] { (this->*slot)(); });
    buttons->addWidget(button);
    _list_buttons.push_back({button, command.op_type});
  }
  layout->addLayout(buttons);

  connect(_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) { _on_item_clicked(item); });
  connect(_list, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { _on_item_expanded(item); });
  connect(_list, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) { _on_item_collapsed(item); });
  // Filling the tree first records the theme in _rows_theme, so the restyle that follows finds it
  // current and does not fill the tree a second time.
  refresh();
  restyle();
  // The panel lives as long as its window: a theme chosen meanwhile reaches it.
  follow_theme(this, this, [this] { restyle(); });
}

void CueListLibraryWidget::restyle() {
  _title->setStyleSheet(QStringLiteral("font-weight:bold; color:%1; padding:2px;").arg(qs(c("text_sec"))));
  _list->setStyleSheet(QStringLiteral("QTreeWidget { background:%1; color:%2; border:1px solid %3; border-radius:4px; }"
                                      "QTreeWidget::item { padding:3px; }"
                                      "QTreeWidget::item:selected { background:%4; color:#000; }")
                           .arg(qs(c("bg_elevated")), qs(c("text_pri")), qs(c("bg_border2")), qs(c("orange"))));
  _drop_indicator->setStyleSheet(QStringLiteral("background:%1;").arg(qs(c("orange"))));
  // The style sheets above recolour the existing widgets, but a cue row's text colour is set on
  // the row itself when it is made. A new theme therefore needs new rows, while a call in the same
  // theme leaves the tree alone.
  if (_rows_theme != current_theme()) refresh();
}

CueListLibraryWidget::~CueListLibraryWidget() = default;

// May be called again with another session: the pointers are replaced and the old subscriptions
// dropped before new ones are made. The callbacks hold the session by reference, so it has to
// outlive them.
void CueListLibraryWidget::attach(ShowSession& session) {
  session_ = &session;
  cuelists = &session.project().cuelists;
  main_cuelist_id = session.project().main_cuelist_id;
  hooks_.clear();
  // The map pointer and the main id are taken again before set_active, because its refresh reads
  // both to fill and star the rows.
  hooks_.push_back(session.on_show_replaced([this, &session](const QString&) {
    cuelists = &session.project().cuelists;
    main_cuelist_id = session.project().main_cuelist_id;
    set_active(main_cuelist_id);
  }));
  // Lists added, renamed or removed, by this panel or anyone else.
  hooks_.push_back(session.on_library_changed([this] { refresh(); }));
  // A switch changes which row is current, so the active id is taken from the session. A
  // replacement keeps the active id and needs new rows alone.
  hooks_.push_back(session.on_cuelist_changed([this, &session](const CueListPtr&, ShownListChange change) {
    if (change == ShownListChange::Switched) set_active(session.shown_cuelist_id());
    if (change == ShownListChange::Replaced) refresh();
    // Another show: its own notice above, the tree built once.
  }));
  // The tree shows the cues of every list: it follows every edit of them. A refused
  // change left the tree as it was.
  hooks_.push_back(session.edits().on_cue_changed([this](const CueChange& change) {
    // An edit that names its cues rewrites their rows one by one. A playhead change shows nowhere
    // in this tree. The remaining kinds may add, remove or reorder rows, so they rebuild it.
    switch (change.kind) {
      case CueChange::Kind::Edited:
        for (const std::string& id : change.cue_ids) refresh_cue(id);
        break;
      case CueChange::Kind::Playhead:
      case CueChange::Kind::Refused:
        break;
      default:
        refresh();
        break;
    }
  }));
  hooks_.push_back(session.on_history_restored([this] { refresh(); }));
  hooks_.push_back(session.role().on_changed([this] { follow_role(); }));
  // The subscriptions report later changes, so the present role and shown list are applied once by
  // hand. set_active also fills the tree from the new map.
  follow_role();
  set_active(session.shown_cuelist_id());
}

// Without a session the buttons stay as they were made. With one, each button is gated by what the
// role answers for its operation name.
void CueListLibraryWidget::follow_role() {
  if (!session_) return;
  for (const auto& [button, op_type] : _list_buttons) gate_control(button, session_->role().unavailable(op_type));
}

ShowEdits* CueListLibraryWidget::edits() const { return session_ ? &session_->edits() : nullptr; }

// Rebuilds the whole tree from the map. QTreeWidgetItem pointers obtained earlier are dangling
// after clear(), so none may be kept across a call. Expansion is restored for list rows from
// _expanded_lists; with no map the tree is left empty.
void CueListLibraryWidget::refresh() {
  _rows_theme = current_theme();
  _list->clear();
  if (!cuelists) return;
  for (const auto& [id, list] : *cuelists) {
    // A list without a name is shown by its id, so its row is never blank.
    QString label = list->name.empty() ? qs(id) : qs(list->name);
    if (id == main_cuelist_id) label += QStringLiteral("  \u2605");
    auto* row = new QTreeWidgetItem(QStringList{label});
    row->setData(0, Qt::UserRole, qs(id));
    // The row joins the tree before setExpanded and setCurrentItem are called, since an item
    // outside a tree has no view to expand or select it in.
    _list->addTopLevelItem(row);
    for (const CuePtr& cue : list->cues) _add_cue_preview_item(row, *cue);
    // Expanding here makes the tree signal itemExpanded, which inserts an id the set already
    // holds, so the set does not change during the loop.
    if (_expanded_lists.contains(id)) row->setExpanded(true);
    // Making a row current in code does not raise itemClicked, so a rebuild never emits
    // cuelist_activated.
    if (id == _active_id) _list->setCurrentItem(row);
  }
}

// Marks a list as the shown one without emitting cuelist_activated, so following the session does
// not echo back to it. The id is not checked: one that matches no list leaves the tree without a
// current row.
void CueListLibraryWidget::set_active(const std::string& cuelist_id) {
  _active_id = cuelist_id;
  refresh();
}

// Builds symbol, two spaces, optional number, then name. A cue numbered "12" and named "Rain"
// reads as its symbol, "12" and "Rain"; numbered "_auto_3" it reads as its symbol and "Rain". A
// type missing from the type table falls back to the cue's own icon, and an empty name to the name
// of its type.
QString CueListLibraryWidget::_cue_preview_text(const Cue& cue) {
  const std::string_view kind = to_value(cue.cue_type);
  const CueTypeData* entry = find_cue_type(kind);
  const QString symbol = entry ? qs(entry->short_tag) : qs(cue.icon());
  const QString name = i18n::isolated(cue.name.empty() ? kind_name(cue.cue_type) : qs(cue.name));
  const QString number =
      !cue.number.empty() && !is_auto_number(cue.number) ? i18n::isolated(cue.number) + QLatin1Char(' ') : QString();
  return symbol + QStringLiteral("  ") + number + name;
}

// Rewrites one row when its shape still fits the cue. A group whose row has two children while the
// cue now has three does not fit, and neither does a cue without a row; both lead to a full
// rebuild. A cue without children must have a row with none.
void CueListLibraryWidget::refresh_cue(const std::string& cue_id) {
  const CuePtr cue = find_cue(cue_id);
  QTreeWidgetItem* row = cue ? _find_item_for_cue(cue_id) : nullptr;
  if (!row || row->childCount() != (children_of(*cue) ? static_cast<int>(children_of(*cue)->size()) : 0)) {
    refresh();  // a cue the tree does not show as it is: the tree is built again
    return;
  }
  row->setText(0, _cue_preview_text(*cue));
}

// Adds the cue's row and recurses into its children, so nested groups become nested rows. addChild
// hands the row to its parent, which deletes it when the tree is cleared. A type missing from the
// type table keeps the text colour of the style sheet.
void CueListLibraryWidget::_add_cue_preview_item(QTreeWidgetItem* parent_item, const Cue& cue) {
  const std::string_view kind = to_value(cue.cue_type);
  const CueTypeData* entry = find_cue_type(kind);
  auto* row = new QTreeWidgetItem(QStringList{_cue_preview_text(cue)});
  if (entry) row->setForeground(0, QColor(qs(texte_lisible(entry->colour))));
  row->setData(0, CUE_ID_ROLE, qs(cue.id));
  parent_item->addChild(row);
  if (const CueVector* children = children_of(cue)) {
    for (const CuePtr& child : *children) _add_cue_preview_item(row, *child);
  }
}

// Looks at top-level rows alone, as these are the ones that carry a list id.
QTreeWidgetItem* CueListLibraryWidget::_header_item(const std::string& cuelist_id) const {
  for (int i = 0; i < _list->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = _list->topLevelItem(i);
    if (list_id_of(row) == cuelist_id) return row;
  }
  return nullptr;
}

// Searches depth first, a row before its children, and returns the first match or null. The
// visitor is a std::function because it has to call itself by name.
QTreeWidgetItem* CueListLibraryWidget::_find_item_for_cue(const std::string& cue_id) const {
  const QString wanted = qs(cue_id);
  const std::function<QTreeWidgetItem*(QTreeWidgetItem*)> visit = [&](QTreeWidgetItem* row) -> QTreeWidgetItem* {
    if (row->data(0, CUE_ID_ROLE).toString() == wanted) return row;
    for (int i = 0; i < row->childCount(); ++i) {
      if (QTreeWidgetItem* found = visit(row->child(i))) return found;
    }
    return nullptr;
  };
  for (int i = 0; i < _list->topLevelItemCount(); ++i) {
    if (QTreeWidgetItem* found = visit(_list->topLevelItem(i))) return found;
  }
  return nullptr;
}

CuePtr CueListLibraryWidget::find_cue(const std::string& cue_id) const {
  return cuelists ? find_cue_in(*cuelists, cue_id) : nullptr;
}

// A click on a cue row, or on the list already active, does nothing. The id is stored before the
// signal goes out, so a second click on the same row is silent. No refresh is needed, since the
// click has already made the row current.
void CueListLibraryWidget::_on_item_clicked(QTreeWidgetItem* item) {
  const std::string id = list_id_of(item);
  if (id.empty() || id == _active_id) return;
  _active_id = id;
  emit cuelist_activated(qs(id));
}

// Opening a group row is ignored, as its list id is empty; the set holds list ids and nothing
// else.
void CueListLibraryWidget::_on_item_expanded(QTreeWidgetItem* item) {
  if (const std::string id = list_id_of(item); !id.empty()) _expanded_lists.insert(id);
}

void CueListLibraryWidget::_on_item_collapsed(QTreeWidgetItem* item) {
  if (const std::string id = list_id_of(item); !id.empty()) _expanded_lists.erase(id);
}

std::string CueListLibraryWidget::current_list_id() const { return list_id_of(_list->currentItem()); }

// ---- list commands ----

void CueListLibraryWidget::_on_add() {
  const auto text = ask_text(i18n::tr("Nouvelle cue list"), i18n::tr("Nom:"), QString());
  if (!text) return;
  // Spaces are trimmed before the cut, so leading blanks do not use up the allowed length. A text
  // of blanks becomes empty and creates nothing.
  const std::string name = text->trimmed().left(int(MAX_LIST_NAME_CHARS)).toStdString();
  ShowEdits* door = edits();
  if (name.empty() || !door) return;
  // The tree shows the new list when the show tells of it.
  door->create_list(QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString(), name);
}

void CueListLibraryWidget::_on_rename() {
  const std::string id = current_list_id();
  if (id.empty() || !cuelists) return;
  const CueListPtr* list = cuelists->find(id);
  if (!list) return;
  // The dialog runs its own event loop, and the lists may change while it is open. The code after
  // it goes by id and does not read the list pointer again.
  const auto text = ask_text(i18n::tr("Renommer"), i18n::tr("Nom:"), qs((*list)->name));
  if (!text) return;
  const std::string name = text->trimmed().left(int(MAX_LIST_NAME_CHARS)).toStdString();
  if (ShowEdits* door = edits(); door && !name.empty()) door->rename_list(id, name);
}

void CueListLibraryWidget::_on_delete() {
  const std::string id = current_list_id();
  if (id.empty() || !cuelists) return;
  // The main list is turned away before the question is put, so the user is not asked to confirm
  // something that cannot happen.
  if (id == main_cuelist_id) {
    prompts_.message(this, PromptIcon::Warning, i18n::tr("Suppression impossible"),
                     i18n::tr("La cue list principale ne peut pas être supprimée."));
    return;
  }
  const CueListPtr* list = cuelists->find(id);
  const QString label = list ? qs((*list)->name) : qs(id);
  Question question;
  question.title = i18n::tr("Supprimer la cue list");
  // The name is put in after translation, so the text looked up stays the same whatever the list
  // is called.
  question.text = i18n::tr("Supprimer définitivement « {name} » ?").replace(QStringLiteral("{name}"), label);
  question.buttons = {{i18n::tr("Oui"), QMessageBox::YesRole}, {i18n::tr("Non"), QMessageBox::NoRole}};
  // Index 1 is the "Non" button, so confirming by reflex deletes nothing.
  question.default_button = 1;
  question.icon = PromptIcon::Question;
  // Answers are button indexes: 0 is "Oui", and anything else leaves the list in place.
  if (prompts_.ask(this, question) != 0) return;
  // A shown list that goes is replaced by the main list: the show does it, and the
  // tree marks it when the show tells of it.
  if (ShowEdits* door = edits()) door->delete_list(id);
}

// ---- moves ----

LibraryDropTarget CueListLibraryWidget::resolve_drop_target(QTreeWidgetItem* item, int local_y) const {
  // The item must not be null. On a list row the target is the list itself with no index, so the
  // drop asks for no particular position.
  if (const std::string id = list_id_of(item); !id.empty()) return {id, nullptr, std::nullopt};
  QTreeWidgetItem* top = item;
  while (top->parent()) top = top->parent();
  const std::string list_id = list_id_of(top);
  const std::string cue_id = item->data(0, CUE_ID_ROLE).toString().toStdString();
  const CueListPtr* list = cuelists ? cuelists->find(list_id) : nullptr;
  // A cue that can no longer be found in its list falls back to the list as a whole, again without
  // an index.
  if (cue_id.empty() || !list) return {list_id, nullptr, std::nullopt};
  const auto owner = find_owner((*list)->cues, cue_id);
  if (!owner) return {list_id, nullptr, std::nullopt};
  // Both local_y and this rectangle are in viewport coordinates, so they can be compared directly.
  const QRect rect = _list->visualItemRect(item);
  return drop_target_on_cue(list_id, *owner, local_y, rect.top(), rect.height());
}

void CueListLibraryWidget::move_cue_internal(const std::string& cue_id, const std::string& target_cuelist_id,
                                             const CuePtr& target_group, std::optional<int> insert_idx) {
  if (!cuelists) return;
  const CueListPtr* found = cuelists->find(target_cuelist_id);
  // An unknown list id gives a null destination, which plan_library_move refuses, so it needs no
  // check here.
  const CueListPtr destination = found ? *found : nullptr;
  const auto plan = plan_library_move(*cuelists, cue_id, destination, target_group, insert_idx);
  if (!plan) return;
  move_through_door(cue_id, plan->source_id, target_cuelist_id, target_group, plan->placement);
}

void CueListLibraryWidget::move_cue_to_widget(const std::string& cue_id, int insert_idx, const CuePtr& target_group) {
  if (!cuelist_widget || !cuelists) return;
  const CueListPtr destination = cuelist_widget->cuelist;
  // The table's list is recognised by its address in the map. A list that is not in the map yields
  // an empty id, and the move is dropped.
  const std::string destination_id = cuelist_id_for(*cuelists, destination.get());
  if (destination_id.empty()) return;
  const auto plan = plan_library_move(*cuelists, cue_id, destination, target_group, insert_idx);
  if (!plan) return;
  // Planned first: a move the plan refuses never reaches the door, and leaves no undo step.
  move_through_door(cue_id, plan->source_id, destination_id, target_group, plan->placement);
}

void CueListLibraryWidget::move_through_door(const std::string& cue_id, const std::string& source_id,
                                             const std::string& cuelist_id, const CuePtr& target_group,
                                             std::optional<int> placement) {
  ShowEdits* door = edits();
  if (!door) return;
  // No group id means the top level of the destination list.
  const std::optional<std::string> group_id =
      target_group ? std::optional<std::string>(target_group->id) : std::nullopt;
  // The tree, the table and the playhead follow the show's notices.
  door->move_cues(source_id, {CueMove{cue_id, placement}}, cuelist_id, group_id);
}

// ---- the insertion line ----

void CueListLibraryWidget::show_drop_indicator(const std::string& cuelist_id, std::optional<int> insert_idx,
                                               const CuePtr& target_group) {
  // A target without an index has no point between rows to mark, so the line is taken away.
  if (!insert_idx) return hide_drop_indicator();
  // The row whose children the index counts: the group's row, or the list's header row when there
  // is no group.
  QTreeWidgetItem* parent_row = target_group ? _find_item_for_cue(target_group->id) : _header_item(cuelist_id);
  if (!parent_row) return hide_drop_indicator();
  QRect rect;
  int y = 0;
  if (parent_row->isExpanded() && parent_row->childCount() > 0) {
    const int count = parent_row->childCount();
    // The index may equal the child count, meaning after the last one. With three children, index
    // 1 puts the line on top of child 1, while index 3 is clamped to child 2 and the line goes to
    // its bottom edge.
    rect = _list->visualItemRect(parent_row->child(std::clamp(*insert_idx, 0, count - 1)));
    y = *insert_idx < count ? rect.top() : rect.top() + rect.height();
  } else if (target_group) {
    // A closed or empty group has no visible child to measure, so the line goes just under the
    // group's own row. A closed or empty list shows none.
    rect = _list->visualItemRect(parent_row);
    y = rect.top() + rect.height();
  } else {
    return hide_drop_indicator();
  }
  // The line is 2 px high, so starting one pixel higher centres it on the row boundary.
  _drop_indicator->setGeometry(rect.left(), y - 1, _list->viewport()->width(), 2);
  _drop_indicator->show();
  _drop_indicator->raise();
}

void CueListLibraryWidget::hide_drop_indicator() { _drop_indicator->hide(); }

// ---- what the cue table asks ----

CueListPtr CueListLibraryWidget::find_cuelist(const std::string& cuelist_id) const {
  const CueListPtr* list = cuelists ? cuelists->find(cuelist_id) : nullptr;
  return list ? *list : nullptr;
}

std::optional<LibraryDropTarget> CueListLibraryWidget::drop_target_at(const QPoint& global_pos) const {
  const QPoint local = _list->viewport()->mapFromGlobal(global_pos);
  // A point outside the viewport, or on the blank area below the rows, is no target.
  if (!_list->viewport()->rect().contains(local)) return std::nullopt;
  QTreeWidgetItem* item = _list->itemAt(local);
  if (!item) return std::nullopt;
  return resolve_drop_target(item, local.y());
}

void CueListLibraryWidget::show_drop_indicator(const LibraryDropTarget& target) {
  show_drop_indicator(target.cuelist_id, target.index, target.group);
}

}  // namespace tvx::ui
