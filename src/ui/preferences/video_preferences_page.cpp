/*
 * Builds the video tab from an outputs page, a surfaces page and an optional inputs page, and
 * keeps the output editor in step with the settings. _editing_output is the record whose values
 * the editor's fields hold: selecting a row commits it before loading the next one, while a reload
 * or a deletion clears it first so that old fields are not written back. A typed name reaches its
 * record at once, a chosen screen only at a commit. refresh() merges outside changes with unsaved
 * edits, whereas reload() drops them. Test pattern windows sit in a registry keyed by output id,
 * which is how a rebuilt page finds one still running.
 */
#include "ui/preferences/video_preferences_page.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "core/settings.h"
#include "i18n/i18n.h"
#include "ui/preferences/live_inputs_page.h"
#include "ui/preferences/settings_dialog.h"
#include "ui/preferences/list_column.h"
#include "ui/preferences/peer_change_notes.h"
#include "ui/surfaces/surface_editor.h"
#include "ui/preferences/surfaces_subtab.h"
#include "ui/surfaces/test_pattern_registry.h"
#include "ui/surfaces/test_pattern_window.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/shown_names.h"
#include "video/render/test_pattern_hook.h"

namespace tvx::ui {
namespace {

constexpr int ID_ROLE = Qt::UserRole;
// A role of its own, because the data given to QComboBox::addItem() already occupies Qt::UserRole,
// where the screen index is kept.
constexpr int ABSENT_ROLE = Qt::UserRole + 1;

// `rest` continues the same style string, so it has to start with its own semicolon, as in ";
// font-size: 11px;".
QString colour_style(std::string_view key, const char* rest) {
  return QStringLiteral("color: ") + qs(std::string(c(key))) + QString::fromLatin1(rest);
}

}  // namespace

// The position in this vector is the number an output stores as its screen_index, so the order
// must stay the one Qt gives.
std::vector<ScreenInfo> application_screens() {
  std::vector<ScreenInfo> out;
  for (QScreen* screen : QGuiApplication::screens()) out.push_back({screen->name(), screen->geometry()});
  return out;
}

// Index 1, name "HDMI-1" and 1920 by 1080 give "Écran 1: HDMI-1  (1920x1080)"; a screen without a
// name repeats "Écran 1" in its place.
QString screen_item_text(int index, const ScreenInfo& screen) {
  const QString name = screen.name.isEmpty() ? QStringLiteral("Écran %1").arg(index) : screen.name;
  return QStringLiteral("Écran %1: %2  (%3x%4)")
      .arg(index)
      .arg(name)
      .arg(screen.geometry.width())
      .arg(screen.geometry.height());
}

VideoPreferencesPage::VideoPreferencesPage(PreferencesContext& context, VideoPreferencesPageServices services)
    : context_(context), services_(std::move(services)), receiver_(std::make_unique<QObject>()) {
  if (!services_.list_screens) services_.list_screens = application_screens;
  page_ = new QWidget;
  auto* layout = new QVBoxLayout(page_);
  layout->setContentsMargins(0, 4, 0, 0);
  _subtabs = new QTabWidget;
  layout->addWidget(_subtabs);
  _subtabs->addTab(_build_routing_subtab(), QStringLiteral("Routing"));
  surfaces_ = std::make_unique<SurfacesSubtab>(context_, services_.screens);
  QWidget* surfaces_page = surfaces_->_build_surfaces_subtab();
  _subtabs->addTab(surfaces_page, i18n::tr("Surfaces"));
  if (services_.inputs) {
    inputs_ = services_.inputs(context_);
    // The factory may return null; the page then has no inputs tab, and each later use of inputs_
    // tests for that.
    if (inputs_) _subtabs->addTab(inputs_->widget(), i18n::tr("Entrées"));
  }
  // Outputs added or renamed on "Routing" appear in the surface's output choice.
  QObject::connect(_subtabs, &QTabWidget::currentChanged, receiver_.get(), [this, surfaces_page](int index) {
    if (_subtabs->widget(index) == surfaces_page) surfaces_->_surface_editor->refresh_outputs();
  });
  // The lists are filled last because selecting their first row writes into editor widgets that
  // the build steps above create.
  _reload_output_list();
  surfaces_->_reload_surface_list();
}

// The windows it started stay registered; their closing, and the widgets' last signals
// while the window takes them down, no longer reach this page.
VideoPreferencesPage::~VideoPreferencesPage() = default;

QWidget* VideoPreferencesPage::widget() { return page_; }

QString VideoPreferencesPage::title() const { return i18n::tr("Vidéo"); }

std::vector<PreferencesPage::Commit> VideoPreferencesPage::commits() {
  // The closures capture this page and read its widgets when they run, not now, so they must run
  // while the page is alive.
  std::vector<Commit> all{{ApplyStep::VideoOutput, [this] { _commit_current_output(); }},
                          {ApplyStep::Surface, [this] { surfaces_->_commit_current_surface(); }}};
  if (inputs_) {
    for (Commit& commit : inputs_->commits()) all.push_back(std::move(commit));
  }
  return all;
}

// Outputs and surfaces were already filled by the constructor; only the inputs page has a separate
// load step.
void VideoPreferencesPage::load() {
  if (inputs_) inputs_->load();
}

void VideoPreferencesPage::reload() {
  _reload_output_list();
  surfaces_->_reload_surface_list();
  if (inputs_) inputs_->reload();
}

void VideoPreferencesPage::refresh() {
  follow_outputs();
  surfaces_->follow_settings(&context_.dialog.peer_changes());
  if (inputs_) inputs_->refresh();
}

namespace {

// Built on the id rather than the name, which the operator can edit: id "a1" and field "screen"
// give "output/a1/screen".
QString output_key(const VideoOutput& out, const char* field) {
  return QStringLiteral("output/") + qs(out.id) + QLatin1Char('/') + QLatin1String(field);
}

}  // namespace

// Call this only when the fields match the record, just after filling or committing them: what
// they show becomes the baseline that later tells an operator's edit from an untouched field.
void VideoPreferencesPage::take_output_editor() {
  if (!_editing_output) return;
  taken_.take(output_key(*_editing_output, "name"), _out_name_edit->text());
  taken_.take(output_key(*_editing_output, "screen"), _out_screen_combo->currentData());
}

void VideoPreferencesPage::follow_outputs() {
  const std::shared_ptr<VideoOutput> shown = _editing_output;
  const auto& outputs = context_.settings.video_outputs;
  // The search compares pointers, so a record replaced by a new object counts as gone even if its
  // id is the same. There is then no shown record to merge with, and the list starts again from
  // its first row.
  if (!shown || std::find(outputs.begin(), outputs.end(), shown) == outputs.end()) {
    _reload_output_list();
    return;
  }
  // Clearing and reselecting would otherwise emit currentRowChanged, and _on_output_selected()
  // would commit the editor's fields over the incoming values before they are merged.
  _output_list->blockSignals(true);
  _output_list->clear();
  for (const auto& out : outputs) {
    auto* item = new QListWidgetItem(qs(out->name));
    item->setData(ID_ROLE, qs(out->id));
    _output_list->addItem(item);
  }
  _output_list->setCurrentRow(row_of(shown->id));
  _output_list->blockSignals(false);

  PeerChangeNotes& notes = context_.dialog.peer_changes();
  const QString where = i18n::tr("Sortie") + QStringLiteral(" « ") + qs(shown->name) + QStringLiteral(" »");
  if (!follow_field(taken_, output_key(*shown, "name"), _out_name_edit, qs(shown->name), &notes,
                    field_path({where, i18n::tr("Nom:")}))) {
    // The name acts at once: the operator's stays the record's.
    _on_output_name_changed(_out_name_edit->text());
  }
  // The stored screen must be in the list before follow_field() runs, or set_field_value() could
  // not find it and would keep the old choice. Earlier entries for absent screens are left in
  // place here, as the operator may have one selected.
  offer_screen(shown->screen_index);
  follow_field(taken_, output_key(*shown, "screen"), _out_screen_combo, shown->screen_index, &notes,
               field_path({where, i18n::tr("Écran physique:")}));
}

void VideoPreferencesPage::closing() {
  if (inputs_) inputs_->closing();
}

bool VideoPreferencesPage::show_part(const std::string& jump_to) { return inputs_ && inputs_->show_part(jump_to); }

QWidget* VideoPreferencesPage::_build_routing_subtab() {
  auto* page = new QWidget;
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(4, 4, 4, 4);

  const ListColumn column = add_list_column(row, receiver_.get(),
                                            {{QStringLiteral("+"), "Ajouter", [this] { _add_output(); }},
                                             {QStringLiteral("-"), "Supprimer", [this] { _del_output(); }}});
  _output_list = column.list;
  // The buttons come back in the order of the list passed above, so reordering those entries means
  // changing these indexes too.
  _add_btn = column.buttons[0];
  _del_btn = column.buttons[1];
  QObject::connect(_output_list, &QListWidget::currentRowChanged, receiver_.get(),
                   [this](int r) { _on_output_selected(r); });

  _output_editor_widget = new QWidget;
  // Stays disabled until _on_output_selected() finds a record for the fields to edit.
  _output_editor_widget->setEnabled(false);
  auto* form = new QFormLayout(_output_editor_widget);
  form->setLabelAlignment(Qt::AlignRight);
  _out_name_edit = new QLineEdit;
  _out_name_edit->setPlaceholderText(i18n::tr("Nom de la sortie"));
  QObject::connect(_out_name_edit, &QLineEdit::textChanged, receiver_.get(),
                   [this](const QString& text) { _on_output_name_changed(text); });
  form->addRow(i18n::tr("Nom:"), _out_name_edit);
  _out_screen_combo = new QComboBox;
  _populate_screens_combo(_out_screen_combo);
  form->addRow(i18n::tr("Écran physique:"), _out_screen_combo);
  auto* hint =
      new QLabel(i18n::tr("Nommez chaque sortie physique.\nLes surfaces y feront référence par ce nom."));
  hint->setStyleSheet(colour_style("text_dim", "; font-size: 11px;"));
  hint->setWordWrap(true);
  form->addRow(QString(), hint);
  auto* separator = new QFrame;
  separator->setFrameShape(QFrame::HLine);
  separator->setStyleSheet(QStringLiteral("color: #444;"));
  form->addRow(separator);
  auto* pattern_row = new QHBoxLayout;
  _out_mire_combo = new QComboBox;
  fill_pattern_combo(_out_mire_combo, context_.settings.mire_pattern);
  _out_mire_btn = new QPushButton(i18n::tr("Lancer la mire"));
  _out_mire_btn->setCheckable(true);
  QObject::connect(_out_mire_btn, &QPushButton::toggled, receiver_.get(),
                   [this](bool on) { _on_routing_mire_toggled(on); });
  pattern_row->addWidget(_out_mire_combo, 1);
  pattern_row->addWidget(_out_mire_btn);
  form->addRow(i18n::tr("Mire:"), pattern_row);
  row->addWidget(SettingsDialog::_scrollable(_output_editor_widget), 1);
  return page;
}

void VideoPreferencesPage::_populate_screens_combo(QComboBox* combo) {
  combo->clear();
  // If listing the screens throws, entries added so far are discarded and a single screen 0 is
  // offered, so the form can still be built.
  try {
    const std::vector<ScreenInfo> screens = services_.list_screens();
    for (std::size_t i = 0; i < screens.size(); ++i) {
      combo->addItem(screen_item_text(static_cast<int>(i), screens[i]), static_cast<int>(i));
    }
  } catch (...) {
    combo->clear();
    combo->addItem(i18n::tr("Écran 0"), 0);
  }
}

// Goes through the row's id and not its position, as rows and settings can be out of step. Null
// means no current row, or a row whose record has left the settings.
std::shared_ptr<VideoOutput> VideoPreferencesPage::selected_output() const {
  const QListWidgetItem* item = _output_list->currentItem();
  if (!item) return nullptr;
  const std::string id = item->data(ID_ROLE).toString().toStdString();
  for (const auto& out : context_.settings.video_outputs) {
    if (out->id == id) return out;
  }
  return nullptr;
}

int VideoPreferencesPage::row_of(const std::string& id) const {
  for (int r = 0; r < _output_list->count(); ++r) {
    if (_output_list->item(r)->data(ID_ROLE).toString().toStdString() == id) return r;
  }
  return -1;
}

void VideoPreferencesPage::_reload_output_list() {
  // Cleared before any row is selected, because _on_output_selected() commits this record and
  // would write the old field values over the settings being reloaded.
  _editing_output = nullptr;
  _output_list->blockSignals(true);
  _output_list->clear();
  for (const auto& out : context_.settings.video_outputs) {
    auto* item = new QListWidgetItem(record_name(out->name));
    item->setData(ID_ROLE, qs(out->id));
    _output_list->addItem(item);
  }
  _output_list->blockSignals(false);
  if (_output_list->count() > 0) {
    _output_list->setCurrentRow(0);
    _on_output_selected(0);  // the row may have been current already
  } else {
    _on_output_selected(-1);
  }
}

// setChecked() emits toggled, which is wired to _on_routing_mire_toggled(); without the block,
// merely showing the state would start or stop a pattern window.
void VideoPreferencesPage::show_button(bool running) {
  _out_mire_btn->blockSignals(true);
  _out_mire_btn->setChecked(running);
  _out_mire_btn->setText(running ? i18n::tr("Arrêter la mire") : i18n::tr("Lancer la mire"));
  _out_mire_btn->blockSignals(false);
}

void VideoPreferencesPage::_on_output_selected(int row) {
  // The list's current row has already moved, but the fields still hold the previous output's
  // values. They must go to _editing_output, since selected_output() would name the new record.
  _commit_output(_editing_output);
  const std::shared_ptr<VideoOutput> out = row >= 0 ? selected_output() : nullptr;
  if (!out) {
    _editing_output = nullptr;
    _output_editor_widget->setEnabled(false);
    return;
  }
  _output_editor_widget->setEnabled(true);
  _editing_output = out;
  // Blocked because textChanged would treat this filling as typing and write the name back into
  // the selected record.
  _out_name_edit->blockSignals(true);
  _out_name_edit->setText(record_name(out->name));
  _out_name_edit->blockSignals(false);
  _select_screen_in_combo(out->screen_index);
  take_output_editor();
  // The registry is asked, not the button, because a window may be running for this output while
  // the button still shows the state of the previous one.
  QWidget* running = _active_routing_mires().get(out->id);
  show_button(running != nullptr);
  if (running) choisir_motif(_out_mire_combo, motif_de_mire(running));
}

void VideoPreferencesPage::_select_screen_in_combo(int screen_index) {
  // Leftover entries of the previously shown output go first. The loop runs downwards because
  // removeItem() shifts the entries after the removed one, which an upward loop would skip.
  for (int i = _out_screen_combo->count() - 1; i >= 0; --i) {
    if (_out_screen_combo->itemData(i, ABSENT_ROLE).toString() == QStringLiteral("absent")) {
      _out_screen_combo->removeItem(i);
    }
  }
  offer_screen(screen_index);
  _out_screen_combo->setCurrentIndex(_out_screen_combo->findData(screen_index));
}

void VideoPreferencesPage::offer_screen(int screen_index) {
  // Without this test, a connected screen or one already offered would be listed twice. With
  // screens 0 and 1 listed, index 2 adds an entry and index 1 adds none.
  if (_out_screen_combo->findData(screen_index) >= 0) return;
  // An unplugged screen stays what it is: falling back to a connected one would send
  // the output to the control screen when the projector comes back.
  _out_screen_combo->addItem(
      i18n::tr("Écran {n} (non connecté)").replace(QStringLiteral("{n}"), QString::number(screen_index)),
      screen_index);
  _out_screen_combo->setItemData(_out_screen_combo->count() - 1, QStringLiteral("absent"), ABSENT_ROLE);
}

void VideoPreferencesPage::_on_output_name_changed(const QString& text) {
  // By the id the row shows: after a refresh skipped while typing here, the row's
  // position may name another record.
  const std::shared_ptr<VideoOutput> out = selected_output();
  if (!out) return;
  // An emptied field stores "Sortie", so the record keeps a name while the field itself stays
  // empty for further typing.
  out->name = text.isEmpty() ? std::string("Sortie") : stored_record_name(text, out->name);
  const int row = row_of(out->id);
  if (row >= 0) _output_list->item(row)->setText(record_name(out->name));
}

void VideoPreferencesPage::_commit_current_output() { _commit_output(selected_output()); }

void VideoPreferencesPage::_commit_output(const std::shared_ptr<VideoOutput>& out) {
  if (!out) return;
  const auto& outputs = context_.settings.video_outputs;
  // A record already removed from the settings can still be held by a pointer such as
  // _editing_output; writing to it would have no effect on the settings.
  if (std::find(outputs.begin(), outputs.end(), out) == outputs.end()) return;
  const QString name = _out_name_edit->text();
  out->name = name.isEmpty() ? std::string("Sortie") : stored_record_name(name, out->name);
  const QVariant screen = _out_screen_combo->currentData();
  // An empty screen list has no current data; the record then keeps its screen_index instead of
  // falling to 0.
  if (screen.isValid()) out->screen_index = screen.toInt();
  // What was just written is no longer a pending edit, so a later outside change may replace it.
  // Only done for the record the fields belong to.
  if (out == _editing_output) take_output_editor();
}

void VideoPreferencesPage::_add_output() {
  // Saves the selected output's fields before the selection moves to the new row.
  _commit_current_output();
  auto out = std::make_shared<VideoOutput>();
  // The number is the count plus one: with two outputs the new one is "Sortie 3". After deletions
  // a name can occur twice, which is harmless to lookups because they use the id.
  out->name = "Sortie " + std::to_string(context_.settings.video_outputs.size() + 1);
  context_.settings.video_outputs.push_back(out);
  auto* item = new QListWidgetItem(qs(out->name));
  item->setData(ID_ROLE, qs(out->id));
  _output_list->addItem(item);
  // Emits currentRowChanged, and that handler loads the new record into the editor.
  _output_list->setCurrentRow(_output_list->count() - 1);
}

void VideoPreferencesPage::_del_output() {
  const int row = _output_list->currentRow();
  if (row < 0) return;
  const std::shared_ptr<VideoOutput> out = selected_output();
  // Must precede takeItem(), which can change the current row and so run _on_output_selected()
  // with a commit of the output being deleted. The record itself was looked up above, while its
  // row was still current.
  _editing_output = nullptr;
  if (out) {
    auto& outputs = context_.settings.video_outputs;
    outputs.erase(std::remove(outputs.begin(), outputs.end(), out), outputs.end());
  }
  // takeItem() hands the item over to the caller, so it has to be deleted here.
  delete _output_list->takeItem(row);
  // The row that moves up is selected, or the new last one: deleting row 2 of three gives min(2,
  // 1) = 1. Deleting the only row gives -1, and the editor is disabled.
  const int new_row = std::min(row, _output_list->count() - 1);
  if (new_row >= 0) {
    _output_list->setCurrentRow(new_row);
  } else {
    _output_editor_widget->setEnabled(false);
  }
}

void VideoPreferencesPage::_on_routing_mire_toggled(bool checked) {
  try {
    _commit_current_output();
  } catch (...) {
    // The pattern starts on the screen the record holds.
  }
  const std::shared_ptr<VideoOutput> out = selected_output();
  if (!out) {
    show_button(false);
    return;
  }
  const std::string out_id = out->id;
  PatternWindowRegistry& registry = _active_routing_mires();
  if (QWidget* old = registry.take(out_id)) {
    // Cut before close(), so that replacing a window does not run the handlers meant for one the
    // operator closed, which would reset the button.
    QObject::disconnect(old, SIGNAL(closed()), nullptr, nullptr);
    old->close();
  }
  if (!checked) {
    show_button(false);
    return;
  }
  QString pattern = _out_mire_combo->currentData().toString();
  if (pattern.isEmpty()) pattern = QStringLiteral("dark");
  // Remembered in the settings, from which the pattern list takes its initial choice when the page
  // is built again.
  context_.settings.mire_pattern = pattern.toStdString();
  auto* window = new TestPatternWindow(out->screen_index, pattern.toStdString(), nullptr, services_.screens);
  // The entry goes with its window even when this page is gone.
  QObject::connect(window, &TestPatternWindow::closed, window, [window, out_id] {
    PatternWindowRegistry& r = _active_routing_mires();
    // Only this window's own entry is removed; one registered later under the same output id
    // stays.
    if (r.get(out_id) == window) (void)r.take(out_id);
  });
  // Bound to receiver_, so this connection ends with the page, while the one above lasts as long
  // as the window.
  QObject::connect(window, &TestPatternWindow::closed, receiver_.get(),
                   [this, out_id] { _on_routing_mire_closed(out_id); });
  registry.add(out_id, window);
  show_button(true);
}

void VideoPreferencesPage::_on_routing_mire_closed(const std::string& out_id) {
  (void)_active_routing_mires().take(out_id);
  const std::shared_ptr<VideoOutput> out = selected_output();
  // The button speaks for the selected output only, so another output's window closing leaves it
  // as it is.
  if (out && out->id == out_id) show_button(false);
}

void VideoPreferencesPage::test_patterns_stopped() {
  show_button(false);
  surfaces_->test_patterns_stopped();
}

void register_surfaces_pages(VideoPreferencesPageServices services) {
  // Without a factory from the caller, the standard inputs page is used, so every page registered
  // here has a factory to call.
  if (!services.inputs) {
    services.inputs = [](PreferencesContext& context) {
      return std::make_unique<VideoInputsPage>(context, system_input_listers(), live_av_offset(context), true);
    };
  }
  // `services` is captured by value because the registered factory is called after this function
  // has returned, and each page receives its own copy.
  preferences_pages().add(PreferencesTab::Video, [services](PreferencesContext& context) {
    return std::make_unique<VideoPreferencesPage>(context, services);
  });
  set_test_patterns_hook(app_test_patterns());
}

}  // namespace tvx::ui
