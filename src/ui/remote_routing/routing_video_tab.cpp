/*
 * Shows the host's video outputs and surfaces and turns edits of them into operations carrying
 * whole records. Selecting a row fills its fields from the mirror and notes what they show; a save
 * starts from the mirror's latest record and changes only the fields that differ from those notes.
 * Warp edits go another way: the boxes and the editor work on `_warp_proxy`, a local copy of the
 * surface, whose warp fields are merged into the latest record when sent. Editor drags are grouped
 * by a timer, while the boxes send at once. Filling runs under the window's guard, so its change
 * signals send nothing.
 */
#include "ui/remote_routing/routing_video_tab.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "core/models/record.h"
#include "cowork/peer_json.h"
#include "cowork/peer_log.h"
#include "cowork/routing_ops.h"
#include "i18n/i18n.h"
#include "ui/surfaces/warp_editor_widget.h"
#include "ui/toolkit/prompts.h"
#include "ui/toolkit/qt_text.h"

namespace tvx::ui {

namespace {

// "Écran 1 (1920x1080)": the screen's name, else "Écran", its index and its size.
QString screen_label(const Json& screen, std::int64_t index) {
  // A missing name and an empty one are treated alike.
  QString name = qs(peer::text(screen, "name").value_or(std::string()));
  if (name.isEmpty()) name = i18n::tr("Écran");
  return QStringLiteral("%1 %2 (%3x%4)")
      .arg(name)
      .arg(index)
      .arg(peer::integer(screen, "w").value_or(0))
      .arg(peer::integer(screen, "h").value_or(0));
}

// A screen or an output the record names but the host does not list now (a projector
// unplugged on the host): shown as such, and kept by every edit of another field.
QString unknown_entry(const QString& what) { return i18n::tr("(inconnu : %1)").arg(what); }

// The fields of the working copy a warp send carries over the latest record.
constexpr std::array<const char*, 5> WARP_KEYS{"warp_enabled", "warp_mode", "warp_cols", "warp_rows", "warp_points"};

// A side of N cells has N + 1 points, both ends included.
constexpr std::size_t MOST_WARP_POINTS = (MAX_WARP_CELLS + 1) * (MAX_WARP_CELLS + 1);

// The copy's grid within the host's bounds and matching its size: what the copy is
// built to be, checked once more before it leaves.
bool sendable_grid(const VideoSurface& copy) {
  // Effective counts of 3 columns and 2 rows need exactly 4 * 3 = 12 points. The bounds are
  // checked on the stored counts, the number of points on the effective ones.
  return copy.warp_cols <= MAX_WARP_CELLS && copy.warp_rows <= MAX_WARP_CELLS &&
         copy.warp_points.size() <= MOST_WARP_POINTS &&
         copy.warp_points.size() == static_cast<std::size_t>(copy._effective_cols() + 1) *
                                        static_cast<std::size_t>(copy._effective_rows() + 1);
}

// Only the WARP_KEYS are overwritten, so the name, output, position and size in `record` stay as
// the caller had them.
void put_warp(Json& record, const VideoSurface& copy) {
  const Json fields = copy.to_dict();
  for (const char* key : WARP_KEYS) record[key] = fields[key];
}

// A position or size as the record holds it, whole; 0 when missing or no number.
int record_coord(const Json& record, const char* key) {
  const double value = peer::number(record, key).value_or(0.0);
  // The clamp comes before the rounding so that the result fits an int: 12.5 gives 13, and 3e12
  // gives 1000000000 instead of an overflowing conversion.
  return static_cast<int>(std::lround(std::clamp(value, -1e9, 1e9)));
}

// Within what the host takes: a value beyond is refused with the bound, never cut.
BoundSpinBox* coord_box(int low, int high) { return new BoundSpinBox(low, high); }

// Whether the user is typing in `field` now (a spin box's own text field counts), or
// has its list open.
bool typed_in(const QWidget* field) {
  // Broader than is_being_edited(): any focused widget inside `field` counts. Asked about
  // `_warp_pane`, a focused check box or the warp editor is enough.
  const QWidget* focus = QApplication::focusWidget();
  if (focus && (focus == field || field->isAncestorOf(focus))) return true;
  const auto* combo = qobject_cast<const QComboBox*>(field);
  return combo && combo->view() && combo->view()->isVisible();
}

// The boxes are stored as plain QSpinBox pointers. A bounded one must go through show_value(),
// since setValue alone would leave a refused text's mark in place.
void show_coord(QSpinBox* box, int value) {
  if (auto* bound = dynamic_cast<BoundSpinBox*>(box)) {
    bound->show_value(value);
  } else {
    box->setValue(value);
  }
}

// A titled list with its "+" and "Supprimer" buttons, over the group that edits the
// selected row; the group's layout, for its rows.
QVBoxLayout* add_list_pane(QWidget* pane, const QString& title, const QString& add_text, const QString& group_title,
                           QListWidget*& list, QPushButton*& add, QPushButton*& remove) {
  auto* layout = new QVBoxLayout(pane);
  layout->setContentsMargins(0, 0, 4, 4);
  layout->addWidget(new QLabel(title));
  // `list`, `add` and `remove` are results: the caller's pointers are set here, and the widgets
  // themselves end up owned by `pane` through its layouts.
  list = new QListWidget;
  layout->addWidget(list, 1);
  auto* buttons = new QHBoxLayout;
  add = routing_button(add_text);
  remove = routing_button(i18n::tr("Supprimer"));
  buttons->addWidget(add);
  buttons->addWidget(remove);
  layout->addLayout(buttons);
  auto* group = new QGroupBox(group_title);
  layout->addWidget(group);
  return new QVBoxLayout(group);
}

void add_row(QVBoxLayout* layout, const QString& label, QWidget* field) {
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(label));
  row->addWidget(field, 1);
  layout->addLayout(row);
}


}  // namespace

// The two parts start with a null root and an empty reload because their panes do not exist yet;
// the real ones are assigned below, once the panes are built.
RoutingVideoTab::RoutingVideoTab(RoutingTabContext context, QWidget* parent)
    : RoutingTab(std::move(context), parent),
      outputs_part_(nullptr, [] {}),
      surfaces_part_(nullptr, [] {}) {
  _warp_send_timer = make_timer(WARP_SEND_INTERVAL_MS, [this] { _send_warp_update(); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 4, 8, 4);
  layout->addWidget(intro_label(i18n::tr(
      "Sorties et surfaces vidéo de la machine hôte. Les modifications sont envoyées à l'hôte et s'appliquent pour "
      "tout le monde.")));
  auto* splitter = new QSplitter(Qt::Horizontal);
  layout->addWidget(splitter, 1);
  auto* left = new QSplitter(Qt::Vertical);
  splitter->addWidget(left);

  // ---- outputs ----
  _outputs_pane = new QWidget;
  QVBoxLayout* editor = add_list_pane(_outputs_pane, i18n::tr("Sorties (écrans de l'hôte)"), i18n::tr("+ Sortie"),
                                      i18n::tr("Sortie sélectionnée"), _out_list, _out_add, _out_del);
  _out_name = new QLineEdit;
  add_row(editor, i18n::tr("Nom :"), _out_name);
  _out_screen = new QComboBox;
  add_row(editor, i18n::tr("Écran hôte :"), _out_screen);
  left->addWidget(_outputs_pane);

  // ---- surfaces ----
  _surfaces_pane = new QWidget;
  QVBoxLayout* surface_editor =
      add_list_pane(_surfaces_pane, i18n::tr("Surfaces de projection"), i18n::tr("+ Surface"),
                    i18n::tr("Surface sélectionnée"), _surf_list, _surf_add, _surf_del);
  _surf_name = new QLineEdit;
  add_row(surface_editor, i18n::tr("Nom :"), _surf_name);
  _surf_output = new QComboBox;
  add_row(surface_editor, i18n::tr("Sortie :"), _surf_output);
  auto* spins_row = new QHBoxLayout;
  // The first of each pair is both the record's key and, by its position, the index used in
  // `loaded_spins_`. The offsets must come first, as the loop takes the entries from index 2 on
  // for sizes.
  const std::array<std::pair<const char*, const char*>, 4> spins{
      {{"pos_x", "X"}, {"pos_y", "Y"}, {"surf_w", "L"}, {"surf_h", "H"}}};
  for (std::size_t k = 0; k < spins.size(); ++k) {
    const bool size = k >= 2;
    // Within what the host takes: a value beyond could only be refused.
    QSpinBox* box = size ? coord_box(1, MAX_SURFACE_SIDE) : coord_box(-MAX_SURFACE_OFFSET, MAX_SURFACE_OFFSET);
    // Until a surface is shown, a new surface's size rather than the boxes' least.
    if (size) box->setValue(k == 2 ? VideoSurface{}.surf_w : VideoSurface{}.surf_h);
    _surf_spins[k] = SurfaceSpin{spins[k].first, box};
    spins_row->addWidget(new QLabel(QString::fromLatin1(spins[k].second)));
    spins_row->addWidget(box, 1);
  }
  surface_editor->addLayout(spins_row);
  left->addWidget(_surfaces_pane);

  // ---- warp and test pattern ----
  _warp_pane = new QWidget;
  auto* warp = new QVBoxLayout(_warp_pane);
  warp->setContentsMargins(4, 0, 0, 0);
  warp->addWidget(new QLabel(i18n::tr("Warp de la surface sélectionnée")));
  auto* warp_row = new QHBoxLayout;
  _warp_enabled = new QCheckBox(i18n::tr("Activer"));
  warp_row->addWidget(_warp_enabled);
  _warp_mode = new QComboBox;
  // The item's data is what goes into the record and what a loaded mode is looked up by; the text
  // is only for display and is translated.
  _warp_mode->addItem(i18n::tr("Linéaire"), QStringLiteral("linear"));
  _warp_mode->addItem(i18n::tr("Bézier"), QStringLiteral("bezier"));
  warp_row->addWidget(_warp_mode);
  warp_row->addSpacing(8);
  warp_row->addWidget(new QLabel(i18n::tr("Cols:")));
  // Typed counts go when the edit ends too: "12" passing through 1 would resample
  // the grid down to one cell and lose its shape.
  _warp_cols = coord_box(0, MAX_WARP_CELLS);
  // The special text replaces the number at the box's minimum, here 0.
  _warp_cols->setSpecialValueText(i18n::tr("0 (4 coins)"));
  warp_row->addWidget(_warp_cols);
  warp_row->addWidget(new QLabel(i18n::tr("Lignes:")));
  _warp_rows = coord_box(0, MAX_WARP_CELLS);
  _warp_rows->setSpecialValueText(i18n::tr("0 (4 coins)"));
  warp_row->addWidget(_warp_rows);
  warp_row->addStretch(1);
  warp->addLayout(warp_row);
  _warp_editor = new WarpEditorWidget;
  warp->addWidget(_warp_editor, 1);
  warp->addWidget(make_warp_help_label());
  auto* mire = new QGroupBox(i18n::tr("Mire (aide au réglage à distance)"));
  auto* pattern_row = new QHBoxLayout(mire);
  _mire_combo = new QComboBox;
  _mire_combo->addItem(i18n::tr("Grille blanche / fond noir"), QStringLiteral("dark"));
  _mire_combo->addItem(i18n::tr("Grille noire / fond blanc"), QStringLiteral("light"));
  _mire_combo->addItem(i18n::tr("Arc-en-ciel"), QStringLiteral("rainbow"));
  pattern_row->addWidget(_mire_combo, 1);
  _test_pattern_start = routing_button(i18n::tr("Lancer la mire"));
  _test_pattern_stop = routing_button(i18n::tr("Arrêter la mire"));
  pattern_row->addWidget(_test_pattern_start);
  pattern_row->addWidget(_test_pattern_stop);
  warp->addWidget(mire);
  splitter->addWidget(_warp_pane);
  splitter->setStretchFactor(0, 2);
  splitter->setStretchFactor(1, 3);

  // While a field is typed in, the rest of its pane still follows the host.
  outputs_part_ = DeferredPart(
      _outputs_pane, [this] { reload_outputs(); }, [this] { follow_output_but_typed(); });
  // Both panes make one part, since they show the same surface: typing a column count also holds
  // back a full reload of the surface list and its fields.
  surfaces_part_ = DeferredPart(
      std::vector<const QWidget*>{_surfaces_pane, _warp_pane}, [this] { reload_surfaces(); },
      [this] { follow_surface_but_typed(); });
  for (QSpinBox* box : {_surf_spins[0].box, _surf_spins[1].box, _surf_spins[2].box, _surf_spins[3].box, _warp_cols,
                        _warp_rows}) {
    // The cast is valid because all six boxes come from coord_box(). A box made any other way must
    // not join this list.
    static_cast<BoundSpinBox*>(box)->on_refused = [this](const QString& why) { say_refused(why); };
  }

  // Loading no row puts both editors in their empty, disabled state and sets the first comparison
  // values, before any handler is connected.
  _load_output(-1);
  _load_surface(-1);
  connect(_out_list, &QListWidget::currentRowChanged, this, [this](int row) { _load_output(row); });
  connect(_out_add, &QPushButton::clicked, this, [this] { _add_output(); });
  connect(_out_del, &QPushButton::clicked, this, [this] { _del_output(); });
  connect(_out_name, &QLineEdit::editingFinished, this, [this] { _save_output(); });
  connect(_out_screen, &QComboBox::currentIndexChanged, this, [this] { _save_output(); });

  connect(_surf_list, &QListWidget::currentRowChanged, this, [this](int row) { _load_surface(row); });
  connect(_surf_add, &QPushButton::clicked, this, [this] { _add_surface(); });
  connect(_surf_del, &QPushButton::clicked, this, [this] { _del_surface(); });
  connect(_surf_name, &QLineEdit::editingFinished, this, [this] { _save_surface(); });
  connect(_surf_output, &QComboBox::currentIndexChanged, this, [this] { _save_surface(); });
  for (const SurfaceSpin& spin : _surf_spins) {
    // Keyboard tracking is off in these boxes, so a typed number gets here once, when its edit
    // ends, and an arrow step at once.
    connect(spin.box, &QSpinBox::valueChanged, this, [this] { _save_surface(); });
  }
  connect(_warp_enabled, &QCheckBox::toggled, this, [this] { _on_warp_field_changed(); });
  connect(_warp_mode, &QComboBox::currentIndexChanged, this, [this] { _on_warp_field_changed(); });
  connect(_warp_cols, &QSpinBox::valueChanged, this, [this] { _on_warp_grid_changed(); });
  connect(_warp_rows, &QSpinBox::valueChanged, this, [this] { _on_warp_grid_changed(); });
  connect(_warp_editor, &WarpEditorWidget::warp_changed, this, [this] { _on_warp_editor_changed(); });
  connect(_test_pattern_start, &QPushButton::clicked, this, [this] { _start_mire(); });
  connect(_test_pattern_stop, &QPushButton::clicked, this, [this] { _stop_mire(); });
}

// The timeout calls back into this tab, so the timer is stopped before the members it uses are
// destroyed. Drags still waiting for it are not sent.
RoutingVideoTab::~RoutingVideoTab() { _warp_send_timer->stop(); }

void RoutingVideoTab::load(const RoutingChanges& changed) {
  outputs_part_.load(changed.outputs);
  surfaces_part_.load(changed.surfaces);
}

// A pending send or the focus in the editor both count, because replacing the working copy then
// would take the points away from under the user's drag.
bool RoutingVideoTab::in_gesture() const { return _warp_send_timer->active() || _warp_editor->hasFocus(); }

void RoutingVideoTab::set_editable(bool editable) {
  // The flag is set before the two loads below, which read it to enable the fields or make them
  // read-only. They also refill the fields from the mirror.
  editable_ = editable;
  _out_add->setEnabled(editable);
  _out_del->setEnabled(editable);
  _surf_add->setEnabled(editable);
  _surf_del->setEnabled(editable);
  _load_output(_out_list->currentRow());
  _load_surface(_surf_list->currentRow());
}

// ---- outputs --------------------------------------------------------------------------

void RoutingVideoTab::reload_outputs() {
  reload_id_list(_out_list, mirror()._outputs, QStringLiteral("Sortie"), [this](int row) { _load_output(row); });
}

void RoutingVideoTab::fill_screens(qlonglong shown) {
  // Clearing and refilling a combo box emits currentIndexChanged, so callers hold the filling
  // guard. They also select the entry themselves, as the first one added becomes current on its
  // own.
  _out_screen->clear();
  for (const Json& screen : mirror()._screens) {
    const auto index = peer::integer(screen, "index");
    if (!index) continue;  // no index to send back
    _out_screen->addItem(screen_label(screen, *index), QVariant::fromValue<qlonglong>(*index));
  }
  // After this, findData(shown) finds an entry in every case, so the caller's selection never
  // falls to -1. Screen numbers are stored and searched as qlonglong on both sides.
  if (_out_screen->findData(QVariant::fromValue(shown)) < 0) {
    _out_screen->addItem(unknown_entry(QString::number(shown)), QVariant::fromValue(shown));
  }
}

void RoutingVideoTab::_load_output(int row) {
  const RoutingFillGuard guard(updating_counter());
  // The fields are bound to an id, not to a row number, so a later save still finds its record if
  // the host has reordered the list.
  shown_output_ = row_id(_out_list, row);
  const Json* record = record_with_id(mirror()._outputs, shown_output_);
  if (!record) {
    _out_screen->clear();
    // With no id bound, _save_output() returns at once.
    shown_output_.clear();
    _out_name->clear();
    _out_name->setEnabled(false);
    _out_screen->setEnabled(false);
  } else {
    _out_name->setText(qs(peer::text(*record, "name").value_or(std::string())));
    const qlonglong screen = peer::integer(*record, "screen_index").value_or(0);
    fill_screens(screen);
    _out_screen->setCurrentIndex(_out_screen->findData(QVariant::fromValue(screen)));
    _out_name->setEnabled(true);
    _out_name->setReadOnly(!editable_);
    _out_screen->setEnabled(editable_);
  }
  // These are the values a save compares with. They are read back from the widgets, not from the
  // record, so a difference can only come from a later change in the widgets.
  loaded_name_ = _out_name->text();
  loaded_screen_ = _out_screen->currentData();
}

// Runs when a new state arrives while a field of the pane is in use. A field being typed in keeps
// both its text and its comparison value, so the typing still counts as a change when it ends; the
// others take the host's new value for both.
void RoutingVideoTab::follow_output_but_typed() {
  rename_rows(_out_list, mirror()._outputs, QStringLiteral("Sortie"));
  const Json* record = record_with_id(mirror()._outputs, shown_output_);
  if (!record) return;  // gone: the whole pane once the typing is over
  const RoutingFillGuard guard(updating_counter());
  if (!typed_in(_out_name)) {
    _out_name->setText(qs(peer::text(*record, "name").value_or(std::string())));
    loaded_name_ = _out_name->text();
  }
  if (!typed_in(_out_screen)) {
    const qlonglong screen = peer::integer(*record, "screen_index").value_or(0);
    fill_screens(screen);
    _out_screen->setCurrentIndex(_out_screen->findData(QVariant::fromValue(screen)));
    loaded_screen_ = _out_screen->currentData();
  }
}

void RoutingVideoTab::_save_output() {
  // Three reasons to stay silent: the tab is filling its own fields, the user may only look, or no
  // output is bound.
  if (updating() || !editable_ || shown_output_.empty()) return;
  const Json* latest = record_with_id(mirror()._outputs, shown_output_);
  if (!latest) {
    spdlog::info("[cowork] sortie {} retirée par l'hôte : modification non envoyée", log_text(shown_output_));
    return;
  }
  // Starting from the latest record keeps fields this tab does not show, and whatever the host
  // changed since the row was loaded.
  Json output = *latest;
  bool changed = false;
  if (_out_name->text() != loaded_name_) {
    // A name of blanks only is sent as the default name: "   " becomes "Sortie", or its
    // translation.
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
  // The comparison values move on before the send. Enter followed by a loss of focus ends the same
  // edit twice, and the second time must find nothing changed.
  loaded_name_ = _out_name->text();
  loaded_screen_ = _out_screen->currentData();
  submit_op(Json{{"type", "update_output"}, {"id", shown_output_}, {"output", std::move(output)}});
}

void RoutingVideoTab::_add_output() {
  if (!editable_) return;
  // The list is left alone here: a new row appears when it is reloaded from a mirror that holds
  // the output.
  submit_op(Json{{"type", "add_output"},
                 {"output", Json{{"id", new_uuid4()}, {"name", i18n::tr("Sortie").toStdString()}, {"screen_index", 0}}}});
}

void RoutingVideoTab::_del_output() {
  if (!editable_) return;
  // The id is a copy taken before the question, and `record` is not used after it, so the removal
  // names the output the user was asked about, whatever the list shows by then.
  const std::string id = row_id(_out_list, _out_list->currentRow());
  const Json* record = record_with_id(mirror()._outputs, id);
  if (!record) return;
  QString text = i18n::tr("Supprimer la sortie « %1 » de la machine hôte ?")
                     .arg(qs(peer::text(*record, "name").value_or(std::string())));
  // Surfaces refer to their output by id. Those that point to this one are named in the question
  // so that the user sees what the removal touches.
  QStringList placed;
  for (const Json& surface : mirror()._surfaces) {
    if (peer::text(surface, "output_id").value_or(std::string()) == id) {
      placed << qs(peer::text(surface, "name").value_or(std::string()));
    }
  }
  if (!placed.isEmpty()) {
    text += QStringLiteral("\n\n") +
            i18n::tr("Surfaces placées sur cette sortie : %1").arg(placed.join(QStringLiteral(", ")));
  }
  if (!confirm_removal(prompts(), this, i18n::tr("Supprimer la sortie"), text)) return;
  submit_op(Json{{"type", "remove_output"}, {"id", id}});
}

// ---- surfaces -------------------------------------------------------------------------

void RoutingVideoTab::reload_surfaces() {
  reload_id_list(_surf_list, mirror()._surfaces, QStringLiteral("Surface"), [this](int row) { _load_surface(row); });
}

void RoutingVideoTab::fill_surface_outputs(const std::string& shown) {
  // As with the screens, refilling emits change signals and needs the guard held by the caller.
  _surf_output->clear();
  _surf_output->addItem(i18n::tr("(aucune)"), QString());
  for (const Json& output : mirror()._outputs) {
    // Names may repeat, so each entry carries the output's id, which is what a save writes to the
    // record.
    _surf_output->addItem(qs(peer::text(output, "name").value_or("Sortie")), qs(id_of(output)));
  }
  if (_surf_output->findData(qs(shown)) < 0) _surf_output->addItem(unknown_entry(qs(shown)), qs(shown));
}

std::string RoutingVideoTab::selected_surface() const {
  // A row can outlive its record while a reload is deferred, so the id is checked against the
  // mirror before it is returned.
  const std::string id = row_id(_surf_list, _surf_list->currentRow());
  return record_with_id(mirror()._surfaces, id) ? id : std::string();
}

void RoutingVideoTab::enable_surface_editor(bool on) {
  _surf_name->setEnabled(on);
  // Below the edit level the name stays enabled but read-only, so its text can still be selected
  // and copied.
  _surf_name->setReadOnly(!editable_);
  const bool edit = on && editable_;
  _surf_output->setEnabled(edit);
  for (const SurfaceSpin& spin : _surf_spins) spin.box->setEnabled(edit);
  _warp_enabled->setEnabled(edit);
  _warp_mode->setEnabled(edit);
  _warp_cols->setEnabled(edit);
  _warp_rows->setEnabled(edit);
  _warp_editor->setEnabled(edit);
  // The test pattern depends only on a surface being shown, not on `editable_`.
  _test_pattern_start->setEnabled(on);
  _test_pattern_stop->setEnabled(on);
}

void RoutingVideoTab::load_warp_pane() {
  // `_warp_proxy` must not be null, and the caller must hold the guard. Without it, setChecked
  // would run _on_warp_field_changed(), which would write the mode of the previous surface, still
  // in the combo box, into this copy and send it.
  const VideoSurface& copy = *_warp_proxy;
  _warp_enabled->setChecked(copy.warp_enabled);
  const int mode = _warp_mode->findData(qs(copy.warp_mode));
  if (mode >= 0) _warp_mode->setCurrentIndex(mode);
  _warp_cols->setValue(copy.warp_cols);
  _warp_rows->setValue(copy.warp_rows);
  // The editor is given the same object, not a copy: its drags change `_warp_proxy` directly, and
  // later sends read the points from there.
  _warp_editor->set_surface(_warp_proxy);
}

// Binds the editor to one surface: flushes the old copy's pending drags, builds a new copy from
// the mirror's record, fills the fields, then notes what they show. The flush has to come first,
// while `_warp_proxy` still holds the surface that was dragged.
void RoutingVideoTab::_load_surface(int row) {
  const RoutingFillGuard guard(updating_counter());
  // The last interval's drags belong to the copy being replaced: they leave first.
  if (_warp_send_timer->active()) {
    _warp_send_timer->stop();
    if (_warp_dirty) _send_warp_update();
    // _send_warp_update() starts the timer again if a change arrived during the send, so it is
    // stopped a second time; otherwise it would fire for the new copy.
    _warp_send_timer->stop();
  }
  _warp_dirty = false;

  shown_surface_ = row_id(_surf_list, row);
  const Json* record = record_with_id(mirror()._surfaces, shown_surface_);
  _warp_proxy.reset();
  if (record) {
    try {
      // from_dict throws on a record it cannot read. The row then behaves as if it had no record:
      // fields emptied, editor disabled, id unbound, so no edit here can overwrite that record.
      _warp_proxy = std::make_shared<VideoSurface>(VideoSurface::from_dict(*record));
    } catch (const ReadError& e) {
      spdlog::warn("[cowork] surface {} de l'hôte illisible, non modifiable ici : {}", log_text(shown_surface_),
                   log_text(e.what(), 160));
      record = nullptr;
    }
  }
  if (!record) {
    shown_surface_.clear();
    fill_surface_outputs(std::string());
    _surf_name->clear();
    _warp_editor->clear_surface();
    _warp_editor->update();
    enable_surface_editor(false);
  } else {
    _surf_name->setText(qs(peer::text(*record, "name").value_or(std::string())));
    const std::string output = peer::text(*record, "output_id").value_or(std::string());
    fill_surface_outputs(output);
    _surf_output->setCurrentIndex(_surf_output->findData(qs(output)));
    // Positions and sizes come from the raw record; only the warp pane is filled from the copy.
    for (const SurfaceSpin& spin : _surf_spins) show_coord(spin.box, record_coord(*record, spin.key));
    load_warp_pane();
    enable_surface_editor(true);
  }
  loaded_surface_name_ = _surf_name->text();
  loaded_surface_output_ = _surf_output->currentData();
  // The box's value is noted, not the record's, because a box clamps to its range. A record with a
  // width of 0 shows as 1 and 1 is noted, so saving another field sees no change and leaves the 0
  // untouched.
  for (std::size_t k = 0; k < _surf_spins.size(); ++k) loaded_spins_[k] = _surf_spins[k].box->value();
}

// The counterpart of follow_output_but_typed(), with each coordinate box judged on its own: a
// width being typed stays while the height beside it takes the host's new value.
void RoutingVideoTab::follow_surface_but_typed() {
  rename_rows(_surf_list, mirror()._surfaces, QStringLiteral("Surface"));
  const Json* record = record_with_id(mirror()._surfaces, shown_surface_);
  if (!record) return;  // gone: the whole pane once the typing is over
  const RoutingFillGuard guard(updating_counter());
  if (!typed_in(_surf_name)) {
    _surf_name->setText(qs(peer::text(*record, "name").value_or(std::string())));
    loaded_surface_name_ = _surf_name->text();
  }
  if (!typed_in(_surf_output)) {
    const std::string output = peer::text(*record, "output_id").value_or(std::string());
    fill_surface_outputs(output);
    _surf_output->setCurrentIndex(_surf_output->findData(qs(output)));
    loaded_surface_output_ = _surf_output->currentData();
  }
  for (std::size_t k = 0; k < _surf_spins.size(); ++k) {
    if (typed_in(_surf_spins[k].box)) continue;
    show_coord(_surf_spins[k].box, record_coord(*record, _surf_spins[k].key));
    loaded_spins_[k] = _surf_spins[k].box->value();
  }
  // The warp pane follows as a whole, unless it is the one typed in.
  if (typed_in(_warp_pane) || in_gesture()) return;
  try {
    _warp_proxy = std::make_shared<VideoSurface>(VideoSurface::from_dict(*record));
  } catch (const ReadError& e) {
    spdlog::warn("[cowork] surface {} de l'hôte illisible : {}", log_text(shown_surface_), log_text(e.what(), 160));
    // On an unreadable record the former copy and the pane stay as they are.
    return;
  }
  load_warp_pane();
}

void RoutingVideoTab::_save_surface() {
  if (updating() || !editable_ || shown_surface_.empty()) return;
  const Json* latest = record_with_id(mirror()._surfaces, shown_surface_);
  if (!latest) {
    spdlog::info("[cowork] surface {} retirée par l'hôte : modification non envoyée", shown_surface_);
    return;
  }
  // The whole record is sent, so it has to start from the latest one: if another collaborator
  // moved the surface while its name was being typed, the new position leaves along with the new
  // name.
  Json surface = *latest;
  bool changed = false;
  if (_surf_name->text() != loaded_surface_name_) {
    const QString name = _surf_name->text().trimmed();
    surface["name"] = (name.isEmpty() ? i18n::tr("Surface") : name).toStdString();
    changed = true;
  }
  if (_surf_output->currentData() != loaded_surface_output_) {
    surface["output_id"] = _surf_output->currentData().toString().toStdString();
    changed = true;
  }
  for (std::size_t k = 0; k < _surf_spins.size(); ++k) {
    // A coordinate equal to its noted value is not written, so the record keeps the host's own
    // number.
    if (_surf_spins[k].box->value() == loaded_spins_[k]) continue;
    surface[_surf_spins[k].key] = _surf_spins[k].box->value();
    changed = true;
  }
  if (!changed) return;
  // The grid goes as the copy holds it: a damaged one never goes back as it came, and
  // drags not sent yet are not undone.
  if (_warp_proxy && _warp_proxy->id == shown_surface_ && sendable_grid(*_warp_proxy)) put_warp(surface, *_warp_proxy);
  // All comparison values are renewed together before the send, so a second signal for the same
  // edit sends nothing.
  loaded_surface_name_ = _surf_name->text();
  loaded_surface_output_ = _surf_output->currentData();
  for (std::size_t k = 0; k < _surf_spins.size(); ++k) loaded_spins_[k] = _surf_spins[k].box->value();
  submit_op(Json{{"type", "update_surface"}, {"id", shown_surface_}, {"surface", std::move(surface)}});
}

void RoutingVideoTab::_add_surface() {
  if (!editable_) return;
  submit_op(Json{{"type", "add_surface"},
                 {"surface", Json{{"id", new_uuid4()},
                                  {"name", i18n::tr("Surface").toStdString()},
                                  {"output_id", ""},
                                  {"pos_x", 0},
                                  {"pos_y", 0},
                                  {"surf_w", 1920},
                                  {"surf_h", 1080}}}});
}

void RoutingVideoTab::_del_surface() {
  if (!editable_) return;
  // Same order as in _del_output(): the id is copied before the question, and only the copy is
  // used after it.
  const std::string id = row_id(_surf_list, _surf_list->currentRow());
  const Json* record = record_with_id(mirror()._surfaces, id);
  if (!record) return;
  const QString text = i18n::tr("Supprimer la surface « %1 » de la machine hôte ?")
                           .arg(qs(peer::text(*record, "name").value_or(std::string())));
  if (!confirm_removal(prompts(), this, i18n::tr("Supprimer la surface"), text)) return;
  submit_op(Json{{"type", "remove_surface"}, {"id", id}});
}

// ---- warp -----------------------------------------------------------------------------

void RoutingVideoTab::_on_warp_field_changed() {
  if (updating() || !_warp_proxy || !editable_) return;
  // Both fields are written whichever one changed. Drags still waiting for the timer leave with
  // this send too, since they are already in the same copy.
  _warp_proxy->warp_enabled = _warp_enabled->isChecked();
  const QVariant mode = _warp_mode->currentData();
  _warp_proxy->warp_mode = mode.isValid() ? mode.toString().toStdString() : std::string("linear");
  _warp_editor->update();
  _send_warp_update();
}

void RoutingVideoTab::_on_warp_grid_changed() {
  if (updating() || !_warp_proxy || !editable_) return;
  const int cols = _warp_cols->value();
  const int rows = _warp_rows->value();
  // Nothing is resampled or sent when the counts already match the copy.
  if (cols == _warp_proxy->warp_cols && rows == _warp_proxy->warp_rows) return;
  _warp_proxy->resample_warp(cols, rows);
  // The copy has just been given a new grid, so it is handed to the editor again before the send.
  _warp_editor->set_surface(_warp_proxy);
  _send_warp_update();
}

// The drag is already in the shared copy, so there is only a send to schedule. Ten changes within
// one interval make one operation, carrying the last position of the points.
void RoutingVideoTab::_on_warp_editor_changed() {
  if (!_warp_proxy) return;
  _warp_dirty = true;
  // A throttle: the deadline is not pushed back, so the host follows the drag.
  if (!_warp_send_timer->active()) _warp_send_timer->start();
}

void RoutingVideoTab::_send_warp_update() {
  // Cleared before the send, not after: a change that arrives during submit_op() sets it again,
  // and the last line of this method then schedules another send.
  _warp_dirty = false;
  if (_warp_proxy && editable_) {
    // Looked up by the copy's own id, not by the selected row, so a drag always goes to the
    // surface it was made on.
    const Json* latest = record_with_id(mirror()._surfaces, _warp_proxy->id);
    if (!latest) {
      spdlog::info("[cowork] surface {} retirée par l'hôte : warp non envoyé", _warp_proxy->id);
    } else if (!sendable_grid(*_warp_proxy)) {
      spdlog::warn("[cowork] grille de warp de la surface {} hors limites : non envoyée", _warp_proxy->id);
    } else {
      // Merged into the latest record: a name or size changed meanwhile, here or by
      // another collaborator, is not undone by the warp.
      Json surface = *latest;
      put_warp(surface, *_warp_proxy);
      submit_op(Json{{"type", "update_surface"}, {"id", _warp_proxy->id}, {"surface", std::move(surface)}});
    }
  }
  // Nothing in this method sets the flag, so it is true here only when a change came in during the
  // send.
  if (_warp_dirty) _warp_send_timer->start();
}

void RoutingVideoTab::_start_mire() {
  // Neither the guard nor `editable_` is checked: a pattern is a command of its own and changes no
  // routing record.
  const std::string id = selected_surface();
  if (id.empty()) return;
  const QVariant pattern = _mire_combo->currentData();
  submit_test_pattern(Json{{"type", "start_mire"},
                           {"surface_id", id},
                           {"pattern", pattern.isValid() ? pattern.toString().toStdString() : std::string("dark")}});
}

void RoutingVideoTab::_stop_mire() {
  // Stopping names a surface as well, so with none selected no command is sent.
  const std::string id = selected_surface();
  if (id.empty()) return;
  submit_test_pattern(Json{{"type", "stop_mire"}, {"surface_id", id}});
}

}  // namespace tvx::ui
