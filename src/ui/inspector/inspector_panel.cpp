#include "ui/inspector/inspector_panel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <spdlog/spdlog.h>

#include "core/models/cue_media.h"
#include "core/models/enum_values.h"
#include "core/models/json_values.h"
#include "core/project_bundle.h"
#include "i18n/i18n.h"
#include "session/collaboration_role.h"
#include "session/show_session.h"
#include "session/show_edits.h"
#include "session/undo_history.h"
#include "ui/inspector/identity_tab.h"
#include "ui/inspector/surface_choice.h"
#include "ui/toolkit/level_gate.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/qt_text.h"

namespace tvx::ui {
namespace {

std::map<CueType, InspectorPanel::PageBuilder>& pages() {
  static std::map<CueType, InspectorPanel::PageBuilder> table;
  return table;
}

// The page fields of the audio page's waveform view and the video page's. The views
// live in a module above this one: the panel reaches them by their invokable methods.
constexpr const char* WAVEFORM_FIELDS[] = {"_waveform", "_video_waveform"};

QScrollArea* scroll_holding(QWidget* inner, QVBoxLayout* layout) {
  layout->setAlignment(Qt::AlignTop);
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setWidget(inner);
  return scroll;
}

}  // namespace

void InspectorPanel::register_page(CueType kind, PageBuilder builder) { pages()[kind] = std::move(builder); }

bool InspectorPanel::has_page(CueType kind) { return pages().count(kind) != 0; }

InspectorPanel::InspectorPanel(ShowSession& session, Prompts& prompts, QWidget* parent)
    : QWidget(parent), _session(session), _prompts(prompts) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(6);

  auto* header_row = new QHBoxLayout;
  header_row->setContentsMargins(0, 0, 0, 0);
  header_row->setSpacing(4);
  layout->addLayout(header_row);
  _header = new QLabel(i18n::tr("Aucune cue sélectionnée"));
  // A fixed orange, the same in every theme.
  _header->setStyleSheet("font-size: 14px; font-weight: bold; color: #f5a623;");
  header_row->addWidget(_header, 1);
  _test_btn = new QPushButton(QStringLiteral("▶ ") + i18n::tr("Tester"));
  _test_btn->setToolTip(i18n::tr("Lancer cette cue pour l'essayer (ne déplace pas le playhead)"));
  _test_btn->setFixedHeight(24);
  _test_btn->setEnabled(false);
  header_row->addWidget(_test_btn);
  _test_stop_btn = new QPushButton(QStringLiteral("■"));
  _test_stop_btn->setToolTip(i18n::tr("Arrêter le test"));
  _test_stop_btn->setFixedSize(28, 24);
  _test_stop_btn->setStyleSheet("QPushButton { padding: 0; font-size: 11px; }");
  _test_stop_btn->setEnabled(false);
  header_row->addWidget(_test_stop_btn);
  connect(_test_btn, &QPushButton::clicked, this, &InspectorPanel::_on_test);
  connect(_test_stop_btn, &QPushButton::clicked, this, &InspectorPanel::_on_stop_test);

  _tabs = new QTabWidget;
  layout->addWidget(_tabs, 1);
  _basics_inner = new QWidget;
  _basics_layout = new QVBoxLayout(_basics_inner);
  _tabs->addTab(scroll_holding(_basics_inner, _basics_layout), i18n::tr("Identité"));
  _type_inner = new QWidget;
  _type_layout = new QVBoxLayout(_type_inner);
  _tabs->addTab(scroll_holding(_type_inner, _type_layout), i18n::tr("Réglages"));

  _edit_hook = _session.edits().on_cue_changed([this](const CueChange& change) { on_show_edit(change); });
  _history_hook = _session.on_history_restored([this] { reload_or_clear(); });
  _list_hook = _session.on_cuelist_changed([this](const CueListPtr&, ShownListChange change) {
    // An equal list from the bus keeps the cue when it still has it; another list is another show.
    if (change == ShownListChange::Replaced) {
      reload_or_clear();
    } else {
      clear();
    }
  });
  _library_hook = _session.on_library_changed([this] { reload_or_clear(); });
  _role_hook = _session.role().on_changed([this] { follow_role(); });
  connect(this, &InspectorPanel::test_cue_requested, this, [this](const QString& id) {
    if (on_test_cue) on_test_cue(id.toStdString());
  });
  connect(this, &InspectorPanel::stop_test_requested, this, [this](const QString& id) {
    if (on_stop_test) on_stop_test(id.toStdString());
  });

  _identity = new IdentityTab(_basics_layout, prompts, this, _updating, door());
  clear();
  // The first pages with a mixer take these sections, made and styled while the window
  // waits (one per turn of the event loop): the first selection then costs what the
  // next ones do.
  QTimer::singleShot(0, this, [this] { make_spare_mixer(false); });
  QTimer::singleShot(0, this, [this] { make_spare_mixer(true); });
}

void InspectorPanel::make_spare_mixer(bool is_fade) {
  QPointer<MixerSection>& spare = _spare_mixers[is_fade ? 1 : 0];
  if (spare) return;
  auto* mixer = new MixerSection(std::nullopt, {}, {}, is_fade, std::nullopt, {}, _type_inner);
  mixer->hide();
  mixer->ensurePolished();
  spare = mixer;
}

InspectorPanel::~InspectorPanel() = default;

void InspectorPanel::set_cowork_routing(const Json* routing) {
  _cowork_routing = routing ? std::make_unique<Json>(*routing) : nullptr;
  if (!_current_cue) return;
  const char* list = nullptr;
  std::string surface_id;
  if (const auto* video = dynamic_cast<const VideoCue*>(_current_cue.get());
      video && _current_cue->cue_type == CueType::VIDEO) {
    list = "_video_surface";
    surface_id = video->surface_id;
  } else if (const auto* image = dynamic_cast<const ImageCue*>(_current_cue.get())) {
    list = "_img_surface";
    surface_id = image->surface_id;
  } else if (const auto* input = dynamic_cast<const InVideoCue*>(_current_cue.get())) {
    list = "_inv_surface";
    surface_id = input->surface_id;
  } else if (_current_cue->cue_type == CueType::OSC) {
    load_cue(_current_cue->id);
    return;
  }
  // The stream, text and device pages keep their lists until the next load.
  auto* combo = list ? qobject_cast<QComboBox*>(page_widget(list)) : nullptr;
  if (!combo) return;
  try {
    const UpdatingGuard::Scope filling(_updating);
    populate_surface_combo(combo, surface_id, _cowork_routing.get());
  } catch (const std::exception& error) {
    spdlog::warn("[Inspector] liste des surfaces non remplie : {}", error.what());
  }
}

const CueListPtr& InspectorPanel::cuelist() const { return _session.cuelist(); }

QWidget* InspectorPanel::page_widget(const std::string& field) const {
  const auto it = _page_widgets.find(field);
  return it == _page_widgets.end() ? nullptr : it->second.data();
}

void InspectorPanel::cowork_waveform_arrived(const QString& path) {
  // The audio page's view, then the video page's; each reloads only if it shows `path`.
  for (const char* field : WAVEFORM_FIELDS) {
    QWidget* view = page_widget(field);
    if (view && view->metaObject()->indexOfMethod("reload_path(QString)") >= 0) {
      QMetaObject::invokeMethod(view, "reload_path", Qt::DirectConnection, Q_ARG(QString, path));
    }
  }
}

void InspectorPanel::detach_waveforms() {
  // Torn down, a view lives on until the event loop deletes it, its play cursor still
  // following the cue: it lets go of the cue first. A view already destroyed reads as
  // absent.
  for (const char* field : WAVEFORM_FIELDS) {
    QWidget* view = page_widget(field);
    if (view && view->metaObject()->indexOfMethod("detach_cue()") >= 0) {
      QMetaObject::invokeMethod(view, "detach_cue", Qt::DirectConnection);
    }
  }
}

void InspectorPanel::cowork_thumbnail_arrived(const QString& path) {
  if (!_current_cue) return;
  const std::string* media = file_path_of(*_current_cue);
  if (!media || qs(*media) != path) return;
  const auto it = _page_thumbnails.find("_video_thumb");
  // The thumbnail finds the picture in the shared cache and takes its width.
  if (it != _page_thumbnails.end() && it->second) it->second(path);
}

std::optional<std::string> InspectorPanel::current_cue_id() const {
  if (!_current_cue) return std::nullopt;
  return _current_cue->id;
}

void InspectorPanel::reload_or_clear() {
  if (!_current_cue) return;
  const CueListPtr& list = cuelist();
  // The shown cue may be another object now (an undone delete): the page edits that one.
  if (list && list->get_by_id(_current_cue->id)) {
    load_cue(_current_cue->id);
  } else {
    clear();
  }
}

void InspectorPanel::on_show_edit(const CueChange& change) {
  if (!_current_cue) return;
  const std::string id = _current_cue->id;
  switch (change.kind) {
    case CueChange::Kind::Removed:
    case CueChange::Kind::Moved: {
      // A removed group takes its children: the shown cue is gone when the list lost it.
      const CueListPtr& list = cuelist();
      if (!list || !list->get_by_id(id)) clear();
      return;
    }
    case CueChange::Kind::Edited:
      if (!change.names(id)) return;
      if (_own_edit) {
        refresh_timing(id);  // the edited field keeps what the operator typed
      } else {
        apply_remote_values(*_current_cue);
      }
      return;
    case CueChange::Kind::Refused:
      // A widget still shows what was typed: the cue's values again, once the widget
      // that is emitting has returned.
      if (change.names(id)) QTimer::singleShot(0, this, [this] { reload_or_clear(); });
      return;
    case CueChange::Kind::Added:
    case CueChange::Kind::Playhead:
      return;
  }
}

bool InspectorPanel::change(const std::function<void()>& write) {
  if (!_current_cue || _updating || refused_already()) return false;
  // Held: a page's own handler may load another cue while the door tells the views.
  const CuePtr cue = _current_cue;
  const bool outer = _own_edit;
  _own_edit = true;
  // The door hands the cue of the shown list; the page writes the very object it shows.
  const bool done = _session.edits().change_cue(cue->id, [&](Cue& edited) {
    if (&edited == cue.get()) write();
  });
  _own_edit = outer;
  if (!done) {
    // Refused: the door said why and the views heard it; this panel shows the cue
    // again (on_show_edit), which ends the gesture.
    _refusal_said = _session.edits().refusal().has_value();
    return false;
  }
  emit cue_changed(qs(cue->id));
  return true;
}

bool InspectorPanel::may_change() {
  if (!_current_cue || _updating || refused_already()) return false;
  if (_session.edits().accepts(EditOrigin::ThisWindow, "update_cue", {_current_cue->id})) return true;
  _refusal_said = true;
  return false;
}

PageDoor InspectorPanel::door() {
  return {[this](const std::function<void()>& write) { return change(write); }, [this] { return may_change(); }};
}

void InspectorPanel::_on_test() {
  if (_current_cue) emit test_cue_requested(qs(_current_cue->id));
}

void InspectorPanel::_on_stop_test() {
  if (_current_cue) emit stop_test_requested(qs(_current_cue->id));
}

void InspectorPanel::load_cue(const std::string& cue_id) {
  const CueListPtr& list = cuelist();
  CuePtr cue = list ? list->get_by_id(cue_id) : nullptr;
  if (!cue) {
    clear();
    return;
  }
  // The pages report an edit after making it: the history's starting point comes first.
  _session.undo().settle();
  _current_cue = cue;
  _refusal_said = false;
  const UpdatingGuard::Scope filling(_updating);
  _header->setText(qs(std::string(cue->icon())) + QStringLiteral("  ") +
                   i18n::tr("Cue {type}").replace(QStringLiteral("{type}"), kind_name(cue->cue_type)));
  follow_role();
  _identity->load(cue);
  detach_waveforms();
  set_mixer_aside();
  _clear_layout(_type_layout);
  _page_widgets.clear();
  _page_thumbnails.clear();
  _build_type_ui(cue);
}

void InspectorPanel::set_mixer_aside() {
  for (int i = 0; i < _type_layout->count(); ++i) {
    auto* mixer = qobject_cast<MixerSection*>(_type_layout->itemAt(i)->widget());
    if (!mixer) continue;
    delete _type_layout->takeAt(i);
    // Its handlers hold the old cue: dropped, so nothing of it reaches the next page.
    mixer->release();
    mixer->hide();
    QPointer<MixerSection>& spare = _spare_mixers[mixer->fade_mode() ? 1 : 0];
    if (spare) spare->deleteLater();
    spare = mixer;
    return;
  }
}

MixerSection* InspectorPanel::mixer_section(std::optional<double> master_db, const OrderedMap<double>& faders,
                                            std::function<void()> on_change, bool is_fade,
                                            std::optional<std::array<bool, MIXER_LINKS>> links,
                                            std::function<void(int pair, bool checked)> on_link_toggle) {
  // The spare of the same mode first: its look is the likelier match.
  QPointer<MixerSection>& same = _spare_mixers[is_fade ? 1 : 0];
  QPointer<MixerSection>& other = _spare_mixers[is_fade ? 0 : 1];
  QPointer<MixerSection>& spare = same ? same : other;
  if (MixerSection* mixer = spare.data()) {
    spare.clear();
    mixer->load(master_db, faders, std::move(on_change), is_fade, links, std::move(on_link_toggle));
    mixer->show();
    return mixer;
  }
  // Made inside the page: a section moved there afterwards would be restyled whole.
  return new MixerSection(master_db, faders, std::move(on_change), is_fade, links, std::move(on_link_toggle),
                          _type_inner);
}

void InspectorPanel::follow_role() {
  const CollaborationRole& role = _session.role();
  // Read-only while the level refuses edits: the fields stay shown, greyed, and say why.
  gate_control(_tabs, role.unavailable("update_cue"));
  gate_control(_test_btn, role.unavailable("go_cue"));
  gate_control(_test_stop_btn, role.unavailable("stop_cue"));
  if (!_current_cue) {
    _test_btn->setEnabled(false);
    _test_stop_btn->setEnabled(false);
  }
}

void InspectorPanel::refresh_timing(const std::string& cue_id) {
  if (!_current_cue || _current_cue->id != cue_id) return;
  const UpdatingGuard::Scope filling(_updating);
  _identity->refresh_timing();
}

void InspectorPanel::clear() {
  _current_cue.reset();
  _refusal_said = false;
  _header->setText(i18n::tr("Aucune cue sélectionnée"));
  follow_role();
  const UpdatingGuard::Scope filling(_updating);
  _identity->clear();
  set_mixer_aside();
  _clear_layout(_type_layout);
  _page_widgets.clear();
  _page_thumbnails.clear();
}

void InspectorPanel::_clear_layout(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->deleteLater();
    } else if (QLayout* nested = item->layout()) {
      _clear_layout(nested);
    }
    delete item;
  }
}

void InspectorPanel::_build_type_ui(const CuePtr& cue) {
  const auto it = pages().find(cue->cue_type);
  if (it != pages().end()) {
    it->second(*this, cue);
  } else {
    auto* label = new QLabel(i18n::tr("Pas de réglages supplémentaires."));
    label->setStyleSheet(QStringLiteral("color: ") + qs(std::string(c("text_muted"))) + QStringLiteral(";"));
    _type_layout->addWidget(label);
  }
  _type_layout->addStretch(0);
}

std::unique_ptr<InspectorPanelInterface> make_inspector_panel(ShowSession& session, Prompts& prompts) {
  return std::make_unique<InspectorPanel>(session, prompts);
}

}  // namespace tvx::ui
