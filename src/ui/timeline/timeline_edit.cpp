// The timeline's mouse editing and its play-from cursor. Every edit takes the one
// path of the cue table: refused under the edit lock, then each step that would change
// the cue (tried on a copy first) is an editing rule of the core handed to the show's
// door, which runs it only once it accepts and records it; then a rebuild and
// cue_changed.
#include <QMouseEvent>
#include <QScrollBar>

#include <cmath>
#include <exception>

#include "core/models/cue_media.h"
#include "core/models/timeline_editing.h"
#include "core/settings.h"
#include "i18n/i18n.h"
#include "ui/timeline/timeline_widget.h"
#include "ui/toolkit/fmt_time.h"

namespace tvx::ui {

namespace {

constexpr std::string_view MOVE = "move";
constexpr std::string_view TRIM_START = "trim_start";
constexpr std::string_view TRIM_END = "trim_end";
constexpr int START_THRESHOLD_PX = 3;

MediaFileFields* media_fields(Cue& cue) {
  if (cue.cue_type != CueType::AUDIO && cue.cue_type != CueType::VIDEO) return nullptr;
  return dynamic_cast<MediaFileFields*>(&cue);
}

// Thousandths, a value exactly halfway going to the even one.
double to_millisecond(double seconds) { return std::nearbyint(seconds * 1000.0) / 1000.0; }

double clamp_to(double value, double low, double high) { return std::max(low, std::min(value, high)); }

// Whether the rule would change the cue, tried on a copy: a step that changes
// nothing must not open an undo step.
template <class Rule>
bool would_change(const Cue& cue, Rule&& rule) {
  // A fresh object of ours (the file's length kept), so writing to it is sound.
  const CuePtr copy = std::const_pointer_cast<Cue>(cue.snapshot());
  return rule(*copy);
}

// The application's edit lock, from the view's settings; off when they cannot be read.
bool edit_lock_on(const Settings* settings) {
  try {
    return (settings ? *settings : Settings::get()).cuelist_drag_locked;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

bool TimelineWidget::edition_verrouillee() const {
  if (edit_allowed && !edit_allowed()) return true;
  return edit_lock_on(settings);
}

bool TimelineWidget::_edit_may_begin() const {
  // The lock is the operator's own, shown on the bar. The door is asked past the
  // bar's query, which would refuse in silence: a refused edit is said.
  return !edit_lock_on(settings) && change_cue;
}

bool TimelineWidget::_change(const CuePtr& cue, const Rule& rule, bool opens) {
  return change_cue && change_cue(cue, rule, opens);
}

TimelineWidget::Hit TimelineWidget::_hit(QPoint pos) const {
  const auto& blocks = layout_._blocks;
  for (auto b = blocks.rbegin(); b != blocks.rend(); ++b) {
    for (auto c = b->clips.rbegin(); c != b->clips.rend(); ++c) {
      const QRect r = _to_viewport(_clip_rect(*c, b->index));
      if (!r.contains(pos)) continue;
      if (c->instant()) return {&*c, b->index, MOVE};
      if (pos.x() <= r.left() + EDGE && can_trim_start(*c->cue)) return {&*c, b->index, TRIM_START};
      if (pos.x() >= r.right() - EDGE && can_trim_end(*c->cue)) return {&*c, b->index, TRIM_END};
      return {&*c, b->index, MOVE};
    }
  }
  return {};
}

void TimelineWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mousePressEvent(event);
    return;
  }
  const QPoint pos = event->position().toPoint();
  if (pos.y() < _top() && pos.x() >= layout_._gutter) {
    if (const auto place = _position_depuis_x(pos.x())) {
      poser_curseur(place->first, place->second);
      _drag_curseur = true;
    }
    return;
  }
  const Hit hit = _hit(pos);
  if (!hit.clip) {
    _selected_id.clear();
    viewport()->update();
    return;
  }
  // Copied: a listener of the selection, or the door, may lay the view out again.
  const CuePtr cue = hit.clip->cue;
  const std::string_view mode = hit.mode;
  const double start = hit.clip->start;
  const double duration = hit.clip->duration;
  _selected_id = cue->id;
  emit cue_selected(QString::fromStdString(_selected_id));
  _drag.reset();
  // The door is asked once the press becomes a drag: a click that only selects says nothing.
  if (!edit_lock_on(settings)) {
    _drag = Gesture{mode, cue, pos.x(), start, duration, std::max(0.0, cue->pre_wait)};
    MediaFileFields* media = mode == MOVE ? nullptr : media_fields(*cue);
    if (media && !(media->_file_duration.load() > 0.0) && !media->file_path.empty() && probe_duration) {
      // Without the file's length an entry point could pass the file's end: read
      // its header now, that one file; unbounded only when it cannot be read.
      try {
        if (const double seconds = probe_duration(media->file_path); seconds > 0.0) {
          media->_file_duration.store(seconds);
        }
      } catch (const std::exception&) {
      }
    }
  }
  _drag_moved = false;
  _drag_announced = false;
  viewport()->update();
}

void TimelineWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (_drag_curseur) {
    if (const auto place = _position_depuis_x(pos.x())) poser_curseur(place->first, place->second);
    return;
  }
  if (!_drag) {
    _maj_curseur_survol(pos);
    return;
  }
  _poursuivre_geste(pos, event->modifiers());
}

void TimelineWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mouseReleaseEvent(event);
    return;
  }
  _drag_curseur = false;
  _drag.reset();
  _drag_moved = false;
  _drag_announced = false;
  _drag_info.clear();
  viewport()->unsetCursor();
  viewport()->update();
}

void TimelineWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  const Hit hit = _hit(event->position().toPoint());
  if (hit.clip) emit playhead_requested(QString::fromStdString(hit.clip->cue_id()));
}

void TimelineWidget::_maj_curseur_survol(QPoint pos) {
  const Hit hit = _hit(pos);
  if (!hit.clip) {
    viewport()->unsetCursor();
  } else if (edition_verrouillee()) {
    viewport()->setCursor(Qt::ArrowCursor);
  } else {
    viewport()->setCursor(hit.mode == MOVE ? Qt::OpenHandCursor : Qt::SizeHorCursor);
  }
}

std::pair<std::vector<double>, double> TimelineWidget::_accroche(const Block& bloc, std::string_view cue_id,
                                                                  Qt::KeyboardModifiers modifiers) const {
  if (modifiers.testFlag(Qt::AltModifier)) return {{}, 0.0};
  return {points_daccroche(bloc, cue_id), SNAP_PX / px_per_sec};
}

void TimelineWidget::_poursuivre_geste(QPoint pos, Qt::KeyboardModifiers modifiers) {
  // Absolute: each step starts again from the press, so no rounding piles up and a
  // snap target is reached exactly.
  const CuePtr cue = _drag->cue;
  const int delta_px = pos.x() - _drag->x0;
  if (!_drag_moved) {
    if (std::abs(delta_px) < START_THRESHOLD_PX) return;
    if (!_edit_may_begin()) {
      _drag.reset();
      return;
    }
    _drag_moved = true;
  }
  const Gesture& g = *_drag;
  const auto [bloc, frais] = find_clip_block(layout_._blocks, cue->id);
  if (!frais) return;
  const auto [cibles, tol] = _accroche(*bloc, cue->id, modifiers);
  const double delta = delta_px / px_per_sec;
  const double debut = g.start;
  const double now_start = frais->start;
  std::function<bool(Cue&)> rule;
  if (g.mode == MOVE) {
    const double vise = snap(debut + delta, cibles, tol);
    rule = [value = g.pre_wait + (vise - debut)](Cue& c) { return set_pre_wait(c, value); };
  } else if (g.mode == TRIM_START) {
    const double vise = snap(debut + delta, cibles, tol);
    rule = [shift = vise - now_start](Cue& c) { return set_trim_start(c, shift); };
  } else {
    const double vise = snap(debut + g.duration + delta, cibles, tol);
    rule = [seconds = vise - now_start](Cue& c) { return set_duration(c, seconds); };
  }
  bool change = false;
  if (would_change(*cue, rule)) {
    const bool opens = !_drag_announced;
    change = _change(cue, rule, opens);
    // A refusal lays the view out again: nothing of the gesture is kept then.
    if (!change && opens) {
      _drag.reset();
      return;
    }
    _drag_announced = _drag_announced || change;
  }
  if (change) _rebuild(cue.get());
  _drag_info = _texte_geste(g.mode, *cue);
  _drag_pos = pos;
  if (change) emit cue_changed(QString::fromStdString(cue->id));
  viewport()->update();
}

QString TimelineWidget::_texte_geste(std::string_view mode, const Cue& cue) const {
  QString label;
  double value = 0.0;
  if (mode == TRIM_START) {
    label = i18n::tr("Point d'entrée");
    if (const auto* media = dynamic_cast<const MediaFileFields*>(&cue)) value = media->start_time;
  } else if (mode == TRIM_END) {
    label = i18n::tr("Durée");
    if (const Clip* clip = find_clip(layout_._blocks, cue.id)) value = clip->duration;
  } else {
    label = i18n::tr("Pre-wait");
    value = cue.pre_wait;
  }
  const QString text = fmt_time(value);
  return label + QLatin1Char(' ') + (text.isEmpty() ? QStringLiteral("0s") : text);
}

// ---- play-from cursor ----

void TimelineWidget::poser_curseur(double bloc, double t) {
  const auto& blocks = layout_._blocks;
  if (blocks.empty()) return;
  const double whole = std::trunc(bloc);
  const int last = static_cast<int>(blocks.size()) - 1;
  const int index = whole <= 0.0 ? 0 : (whole >= last ? last : static_cast<int>(whole));
  const double seconds = to_millisecond(clamp_to(t, 0.0, blocks[index].duration));
  const std::pair<int, double> value{index, seconds};
  if (_curseur == value) return;
  _curseur = value;
  const CuePtr head = blocks[index].first_cue();
  _cursor_head = head ? head->id : std::string();
  emit curseur_changed();
  viewport()->update();
}

void TimelineWidget::effacer_curseur() {
  if (!_curseur) return;
  _curseur.reset();
  _cursor_head.clear();
  emit curseur_changed();
  viewport()->update();
}

void TimelineWidget::_valider_curseur() {
  if (!_curseur) return;
  const auto& blocks = layout_._blocks;
  int index = _curseur->first;
  if (!_cursor_head.empty()) {
    // The cursor belongs to the moment after its head cue's GO, not to a bare index:
    // after blocks merge, split or move it goes where that cue now heads a block.
    index = -1;
    for (const Block& block : blocks) {
      if (const CuePtr head = block.first_cue(); head && head->id == _cursor_head) {
        index = block.index;
        break;
      }
    }
  }
  if (index < 0 || static_cast<std::size_t>(index) >= blocks.size()) {
    _curseur.reset();
    _cursor_head.clear();
    emit curseur_changed();
    return;
  }
  const std::pair<int, double> value{index, to_millisecond(clamp_to(_curseur->second, 0.0, blocks[index].duration))};
  if (value == *_curseur) return;
  _curseur = value;
  emit curseur_changed();
}

std::optional<std::pair<int, double>> TimelineWidget::_position_depuis_x(int x) const {
  const auto& starts = layout_._block_x;
  if (layout_._blocks.empty() || starts.empty()) return std::nullopt;
  const double cx = x - layout_._gutter + horizontalScrollBar()->value();
  int index = 0;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    if (starts[i] <= cx) index = static_cast<int>(i);
  }
  return std::pair{index, (cx - starts[index]) / px_per_sec};
}

CuePtr TimelineWidget::_tete_du_bloc(int bloc) const {
  if (bloc < 0 || static_cast<std::size_t>(bloc) >= layout_._blocks.size()) return nullptr;
  CuePtr head = layout_._blocks[bloc].first_cue();
  if (!head || cuelist->get_index(head->id) < 0) return nullptr;
  return head;
}

bool TimelineWidget::lecture_depuis_curseur_possible() const {
  if (!_curseur) return false;
  if (!lecture_depuis_permise || !lecture_depuis_permise()) return false;
  return _tete_du_bloc(_curseur->first) != nullptr;
}

bool TimelineWidget::lire_depuis_curseur() {
  if (!lecture_depuis_curseur_possible()) return false;
  const CuePtr head = _tete_du_bloc(_curseur->first);
  emit lire_depuis_requested(QString::fromStdString(head->id), _curseur->second);
  return true;
}

void TimelineWidget::_deplacer_curseur(double secondes) {
  std::pair<int, double> base{0, 0.0};
  if (_curseur) {
    base = *_curseur;
  } else if (const auto [block, clip] = find_clip_block(layout_._blocks, _selected_id); clip) {
    base = {block->index, clip->start};
  }
  poser_curseur(base.first, base.second + secondes);
  _rendre_curseur_visible();
}

void TimelineWidget::_rendre_curseur_visible() {
  if (!_curseur) return;
  const int x = static_cast<int>(layout_._block_x[_curseur->first] + _curseur->second * px_per_sec);
  const int vw = viewport()->width() - layout_._gutter;
  QScrollBar* bar = horizontalScrollBar();
  const int v = bar->value();
  if (x < v) {
    bar->setValue(std::max(0, x - 40));
  } else if (x > v + vw) {
    bar->setValue(x - vw + 40);
  }
}

}  // namespace tvx::ui
