// The timeline from the keyboard (selection, pre-wait shift, cursor, zoom), the
// wheel zoom, fit-to-width and the clip tooltips.
#include <QHelpEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

#include "core/models/timeline_editing.h"
#include "i18n/i18n.h"
#include "ui/timeline/timeline_accessibility.h"
#include "ui/timeline/timeline_widget.h"

namespace tvx::ui {

namespace {

constexpr double ZOOM_STEP = 1.4;
constexpr double WHEEL_IN = 1.25;
// The inverse of WHEEL_IN (1.25 x 0.8 = 1), so one notch in and one out return to the same zoom
// unless a bound cut one of them.
constexpr double WHEEL_OUT = 0.8;
constexpr double CURSOR_STEP = 1.0;
constexpr double CURSOR_STEP_FINE = 0.1;
constexpr int FIT_MIN_PX = 80;
constexpr int FIT_MARGIN_PX = 16;
constexpr int FIT_PASSES = 6;

}  // namespace

void TimelineWidget::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const Qt::KeyboardModifiers mods = event->modifiers();
  const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right;
  // Only read when `arrow` is true; the other keys get 1.0 here without using it.
  const double sens = key == Qt::Key_Left ? -1.0 : 1.0;
  // Alt is tested before Shift, so Alt+Shift+arrow is a fine cursor step and never shifts the
  // selected cue.
  if (arrow && mods.testFlag(Qt::AltModifier)) {
    _deplacer_curseur(sens * (mods.testFlag(Qt::ShiftModifier) ? CURSOR_STEP_FINE : CURSOR_STEP));
  } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && _curseur) {
    // Without a cursor, Return fails the test above and ends in the base class like an unhandled
    // key.
    lire_depuis_curseur();
  } else if (arrow && mods.testFlag(Qt::ShiftModifier)) {
    _deplacer_selection(sens * (mods.testFlag(Qt::ControlModifier) ? PAS_CLAVIER_FIN : PAS_CLAVIER));
  } else if (arrow) {
    _selectionner_voisin(static_cast<int>(sens));
  } else if (key == Qt::Key_Home) {
    _selectionner_index(0);
  } else if (key == Qt::Key_End) {
    _selectionner_index(-1);
  } else if (key == Qt::Key_Plus || key == Qt::Key_Equal) {
    zoom_in();
  } else if (key == Qt::Key_Minus) {
    zoom_out();
  } else if (key == Qt::Key_0) {
    zoom_fit();
  } else {
    // Returns before accept(), leaving the base class to decide what becomes of the event.
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  event->accept();
}

void TimelineWidget::_selectionner_voisin(int sens) {
  const auto& order = _clips_ordonnes();
  if (order.empty()) return;
  const int n = static_cast<int>(order.size());
  const int current = clip_index(_selected_id);
  // Without a current clip, Right enters at the first and Left at the last. With one, the ends
  // hold: in a list of 5, Right from index 4 stays at 4, and the selection is announced and
  // emitted again.
  const int next = current >= 0 ? std::clamp(current + sens, 0, n - 1) : (sens > 0 ? 0 : n - 1);
  _selected_id = order[next]->cue_id();
  _ensure_visible(_selected_id);
  _maj_description();
  timeline_accessibility::annoncer_selection(*this);
  emit cue_selected(QString::fromStdString(_selected_id));
  viewport()->update();
}

void TimelineWidget::_selectionner_index(int i) {
  const auto& order = _clips_ordonnes();
  const int n = static_cast<int>(order.size());
  if (n == 0) return;
  // Negative indices count from the end. With 5 clips, -1 becomes 4, while -9 is first limited to
  // -5 and becomes 0.
  int index = std::max(-n, std::min(i, n - 1));
  if (index < 0) index += n;
  // Home or End on the clip already selected stays silent: no announcement, no signal.
  if (order[index]->cue_id() == _selected_id) return;
  _selected_id = order[index]->cue_id();
  _ensure_visible(_selected_id);
  _maj_description();
  timeline_accessibility::annoncer_selection(*this);
  emit cue_selected(QString::fromStdString(_selected_id));
  viewport()->update();
}

void TimelineWidget::_deplacer_selection(double secondes) {
  if (_selected_id.empty()) return;
  const CuePtr cue = cuelist->get_by_id(_selected_id);
  if (!cue || !_edit_may_begin()) return;
  // A key that changes nothing asks nothing and opens no undo step.
  const CuePtr trial = std::const_pointer_cast<Cue>(cue->snapshot());
  if (!shift_pre_wait(*trial, secondes)) return;
  // The shift is applied again to the real cue; the trial copy only answered whether it would
  // change anything. A refusal leaves before the rebuild and the signal.
  if (!_change(cue, [secondes](Cue& c) { return shift_pre_wait(c, secondes); }, true)) return;
  _rebuild(cue.get());
  _maj_description();
  viewport()->update();
  // Emitted last, so that listeners find the view already rebuilt around the changed cue.
  emit cue_changed(QString::fromStdString(cue->id));
}

void TimelineWidget::_maj_description() {
  const QString text = _selected_id.empty() ? QString() : timeline_accessibility::decrire_clip(*this, _selected_id);
  setAccessibleDescription(text.isEmpty() ? i18n::tr("Aucune cue sélectionnée") : text);
}

void TimelineWidget::set_zoom(double value) {
  const double zoom = std::max(MIN_PX_PER_SEC, std::min(MAX_PX_PER_SEC, value));
  // At a zoom bound, a further step ends here without a rebuild. zoom_fit relies on px_per_sec
  // staying put in that case to leave its loop.
  if (std::abs(zoom - px_per_sec) < 1e-9) return;
  px_per_sec = zoom;
  _rebuild();
  viewport()->update();
}

void TimelineWidget::zoom_in() { set_zoom(px_per_sec * ZOOM_STEP); }

void TimelineWidget::zoom_out() { set_zoom(px_per_sec / ZOOM_STEP); }

void TimelineWidget::zoom_fit() {
  const double total = total_duration(layout_._blocks);
  // An empty list, or one of instants only, has no duration to divide by; the zoom stays as it is.
  if (!(total > 0.0)) return;
  // A viewport of 1000 with a gutter of 100 leaves 884 px, so a show of 442 s starts at 2 px per
  // second. The floor of 80 keeps the quotient positive in a tiny window.
  int dispo = std::max(FIT_MIN_PX, viewport()->width() - layout_._gutter - FIT_MARGIN_PX);
  // The gaps after the blocks of the per-block ruler do not scale with the zoom.
  if (!cumulative) dispo = std::max(FIT_MIN_PX, dispo - static_cast<int>(layout_._blocks.size()) * BLOCK_GAP);
  set_zoom(dispo / total);
  // Floor widths and the right margin are pixels too: narrow until it fits.
  for (int pass = 0; pass < FIT_PASSES; ++pass) {
    // Measured afresh at each pass, because set_zoom rebuilds the view.
    const int vis = viewport()->width() - layout_._gutter;
    if (layout_._content.width() <= vis) return;
    const double avant = px_per_sec;
    // Content of 1000 px in 900 visible multiplies the zoom by 0.9. The fixed pixels do not shrink
    // with it, which is why one pass may not be enough.
    set_zoom(px_per_sec * vis / std::max(1, layout_._content.width()));
    // No narrowing happened, as at MIN_PX_PER_SEC: further passes would repeat the same result.
    if (px_per_sec >= avant) return;
  }
}

void TimelineWidget::wheelEvent(QWheelEvent* event) {
  if (!event->modifiers().testFlag(Qt::ControlModifier)) {
    QAbstractScrollArea::wheelEvent(event);
    return;
  }
  // A pointer over the name column counts as the left edge of the tracks.
  const int offset = std::max(0, event->position().toPoint().x() - layout_._gutter);
  QScrollBar* bar = horizontalScrollBar();
  // The time under the pointer must be taken at the old zoom, before set_zoom. With the bar at
  // 200, offset 100 and 10 px per second it is 30 s; at 12.5 px per second the bar goes to 375 -
  // 100 = 275.
  const double t_anchor = (bar->value() + offset) / px_per_sec;
  set_zoom(px_per_sec * (event->angleDelta().y() > 0 ? WHEEL_IN : WHEEL_OUT));
  // Set after the zoom: a scroll bar limits its value to its current range, which the rebuild has
  // to update first.
  bar->setValue(static_cast<int>(std::trunc(t_anchor * px_per_sec - offset)));
  event->accept();
}

QString TimelineWidget::_tooltip(const Clip& clip, std::string_view mode) const {
  QStringList lines = timeline_accessibility::parties_clip(*this, clip.cue_id());
  // The lock is tested before the mode, since no drag hint applies while editing is locked.
  if (edition_verrouillee()) {
    lines << i18n::tr("🔒 Verrouillé : déverrouiller pour modifier");
  } else if (mode == "trim_start") {
    lines << i18n::tr("Tirer : rogne l'entrée sans déplacer la sortie");
  } else if (mode == "trim_end") {
    lines << i18n::tr("Tirer : change la durée");
  } else {
    lines << i18n::tr("Glisser : décale le pre-wait de cette cue");
  }
  return lines.join(QLatin1Char('\n'));
}

bool TimelineWidget::viewportEvent(QEvent* ev) {
  // Tooltips arrive at the viewport, where the clips are.
  if (ev->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(ev);
    const Hit hit = _hit(help->pos());
    if (hit.clip) {
      QToolTip::showText(help->globalPos(), _tooltip(*hit.clip, hit.mode), this);
    } else {
      QToolTip::hideText();
    }
    // Handled in both cases, so the base class never sees a tooltip event.
    return true;
  }
  return QAbstractScrollArea::viewportEvent(ev);
}

}  // namespace tvx::ui
