/*
 * Turns a cue list into laid-out blocks of clips, then scrolls and paints them. A change of list,
 * mode or cue ends in `_rebuild`, which refreshes the layout and what is derived from it: gutter,
 * scroll ranges, clip index, accessibility proxies and cursor. Painting and the lookups by cue
 * only read that result. The clip index points into the layout's own clips, so the two must be
 * renewed together. While the widget is shown, a timer asks for repaints as long as a playhead
 * exists.
 */
#include "ui/timeline/timeline_widget.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <exception>

#include "core/settings.h"
#include "i18n/i18n.h"
#include "media_info/media_probe.h"
#include "session/show_session.h"
#include "ui/timeline/surface_resolver.h"
#include "ui/timeline/timeline_accessibility.h"
#include "ui/timeline/timeline_paint.h"

namespace tvx::ui {

// A null list becomes an empty one, as `_rebuild` dereferences `cuelist` unchecked.
TimelineWidget::TimelineWidget(CueListPtr list, QWidget* parent)
    : QAbstractScrollArea(parent), cuelist(list ? std::move(list) : std::make_shared<CueList>()) {
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  horizontalScrollBar()->setSingleStep(24);
  verticalScrollBar()->setSingleStep(16);
  // Set before the first `_rebuild`, which calls it. The global settings serve until `attach` puts
  // the session's in their place.
  make_resolver = [] { return resolveur_surfaces(Settings::get()); };
  _tick = new QTimer(this);
  _tick->setInterval(100);
  connect(_tick, &QTimer::timeout, this, &TimelineWidget::_tick_tete);
  timeline_accessibility::installer();
  probe_duration = [](const std::string& path) { return media_info::probe_duration(path); };
  _rebuild();
}

TimelineWidget::~TimelineWidget() = default;

// `settings` is captured by reference and must outlive this view. The resolver is replaced before
// `set_cuelist`, so that the rebuild it may trigger already uses the session's settings.
void TimelineWidget::attach(ShowSession& session) {
  Settings& settings = session.settings();
  this->settings = &settings;
  make_resolver = [&settings] { return resolveur_surfaces(settings); };
  shown_list_hook_ = session.on_cuelist_changed([this](const CueListPtr& list, ShownListChange change) {
    // An equal list from the bus is still the list the operator looks at: the
    // selection stays.
    if (change == ShownListChange::Replaced) {
      cuelist = list;
      refresh_if_shown();
    } else {
      set_cuelist(list);
    }
  });
  set_cuelist(session.cuelist());
}

void TimelineWidget::set_cumulative(bool value) {
  if (value == cumulative) return;
  cumulative = value;
  _rebuild();
  viewport()->update();
}

void TimelineWidget::refresh() {
  _rebuild();
  viewport()->update();
}

// If no cue is found, the null pointer makes `_rebuild` lay out the whole list. The local `cue`
// keeps the object alive meanwhile.
void TimelineWidget::refresh_cue(const std::string& cue_id) {
  const CuePtr cue = cuelist ? cuelist->get_by_id(cue_id) : nullptr;
  _rebuild(cue.get());
  viewport()->update();
}

void TimelineWidget::refresh_theme() { viewport()->update(); }

// Emits no signal, so a selection made from outside is not echoed back. The id is kept even when
// no clip carries it.
void TimelineWidget::select_cue(const std::string& cue_id) {
  if (cue_id == _selected_id) return;
  _selected_id = cue_id;
  _ensure_visible(cue_id);
  viewport()->update();
}

void TimelineWidget::set_cuelist(CueListPtr list) {
  if (list) cuelist = std::move(list);
  _selected_id.clear();
  // A cursor belongs to the list it was set in: another list's block of that index
  // is a part of the show nobody chose.
  effacer_curseur();
  // `deleteLater` leaves the deletion to the event loop, so a call still running on a proxy can
  // finish.
  for (auto& [id, proxy] : _acc_proxies) {
    if (proxy) proxy->deleteLater();
  }
  _acc_proxies.clear();
  refresh_if_shown();
}

// A window that was never shown also counts as hidden for Qt, hence the `isWindow` test: a panel
// without a parent is built at once. After a skipped refresh, layout and index remain those of the
// last rebuild.
void TimelineWidget::refresh_if_shown() {
  // A timeline its panel hides is built when shown again (the window refreshes it
  // then): a large show's table paints sooner.
  if (const QWidget* panel = parentWidget(); panel && !panel->isWindow() && panel->isHidden()) return;
  refresh();
}

// The order matters: the gutter measures the new rows, the scroll ranges subtract the gutter, the
// index points at the new clips, and pruning asks the index which cues still have one.
void TimelineWidget::_rebuild(const Cue* edited) {
  SurfaceResolver resolver;
  if (make_resolver) {
    // Without the settings the times stay right; only visual rows fall back on surface ids.
    try {
      resolver = make_resolver();
    } catch (const std::exception&) {
      resolver = {};
    }
  }
  // Holds the one block whose clips were replaced; empty, as after a full layout, it makes the
  // index be rebuilt whole.
  std::optional<std::size_t> relaid;
  if (edited) {
    relaid = layout_.relay_out(cuelist->cues, *edited, resolver, px_per_sec, cumulative);
  } else {
    layout_.lay_out(cuelist->cues, resolver, px_per_sec, cumulative);
  }
  _calculer_gutter();
  _sync_scrollbars();
  relaid ? _reindex_block(*relaid) : _index_clips();
  _prune_proxies();
  _valider_curseur();
}

QFont TimelineWidget::_police(int taille, bool gras) const {
  QFont f = font();
  f.setPointSize(taille);
  f.setBold(gras);
  return f;
}

void TimelineWidget::_calculer_gutter() {
  const QFontMetrics names(_police(8, true));
  const QFontMetrics labels(_police(7));
  auto name_of = [](std::string_view track) {
    const std::string_view label = track_label(track);
    return i18n::tr(label.empty() ? track : label);
  };
  int widest_name = 0;
  // With no rows yet, the names of all known tracks are measured, so an empty timeline has a
  // gutter too.
  if (layout_._track_y.empty()) {
    for (const std::string_view track : TRACK_ORDER) {
      widest_name = std::max(widest_name, names.horizontalAdvance(name_of(track)));
    }
  } else {
    for (const auto& [track, place] : layout_._track_y) {
      widest_name = std::max(widest_name, names.horizontalAdvance(name_of(track)));
    }
  }
  int widest_label = 0;
  // Measured as the gutter writes them, shared-screen warnings included.
  for (const auto& [row, label] : layout_._row_labels) {
    widest_label = std::max(widest_label, labels.horizontalAdvance(row_label_text(layout_, row.first, row.second)));
  }
  // A row can share screens without having a label, so both maps are walked; a row in both is just
  // measured twice.
  for (const auto& [row, screens] : layout_._shared_screens) {
    widest_label = std::max(widest_label, labels.horizontalAdvance(row_label_text(layout_, row.first, row.second)));
  }
  layout_._gutter = gutter_width(widest_name, widest_label, viewport()->width());
}

// With a viewport 1000 wide and a gutter of 120, 880 pixels show content: 2000 of it scrolls from
// 0 to 1120, 500 does not scroll. The minimum of 1 keeps the page step positive in a tiny widget.
void TimelineWidget::_sync_scrollbars() {
  const int vw = std::max(1, viewport()->width() - layout_._gutter);
  const int vh = std::max(1, viewport()->height() - _top());
  horizontalScrollBar()->setPageStep(vw);
  horizontalScrollBar()->setRange(0, std::max(0, layout_._content.width() - vw));
  verticalScrollBar()->setPageStep(vh);
  verticalScrollBar()->setRange(0, std::max(0, layout_._content.height() - vh));
}

QRect TimelineWidget::_clip_rect(const Clip& clip, int block_index) const {
  return layout_.clip_rect(clip, block_index, px_per_sec);
}

QRect TimelineWidget::_lead_rect(const Clip& clip, int block_index) const {
  return layout_.lead_rect(clip, block_index, px_per_sec);
}

// With a gutter of 120 and a scroll of 300, layout x 500 lands at 320.
QRect TimelineWidget::_to_viewport(const QRect& rect) const {
  return rect.translated(layout_._gutter - horizontalScrollBar()->value(), _top() - verticalScrollBar()->value());
}

// Scrolls horizontally only. With 880 pixels visible from 0, a clip ending at 1000 scrolls to 160,
// which leaves 40 pixels on its right. A clip overhanging both sides is brought to its start, the
// left being tested first.
void TimelineWidget::_ensure_visible(const std::string& cue_id) {
  const auto [block, clip] = find_clip_block(layout_._blocks, cue_id);
  if (!clip) return;
  const QRect r = _clip_rect(*clip, block->index);
  const int vw = viewport()->width() - layout_._gutter;
  QScrollBar* bar = horizontalScrollBar();
  const int v = bar->value();
  // A margin on the side the clip comes in from.
  if (r.left() < v) {
    bar->setValue(std::max(0, r.left() - 40));
  } else if (r.right() > v + vw) {
    bar->setValue(r.right() - vw + 40);
  }
}

void TimelineWidget::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  TimelinePainter(*this, p).paint();
}

void TimelineWidget::showEvent(QShowEvent* event) {
  QAbstractScrollArea::showEvent(event);
  _tick->start();
}

void TimelineWidget::hideEvent(QHideEvent* event) {
  QAbstractScrollArea::hideEvent(event);
  _tick->stop();
}

void TimelineWidget::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
}

void TimelineWidget::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

std::optional<std::pair<int, double>> TimelineWidget::_position_tete() const {
  return playhead_position(layout_._blocks);
}

// Empty for a block the layout does not have and for a moment outside the visible strip, so
// nothing is drawn over the gutter. Example: a block at 400, 2.5 s at 40 pixels per second, gutter
// 120 and scroll 300 give 400 + 100 + 120 - 300 = 320.
std::optional<int> TimelineWidget::_x_of_time(int block, double seconds) const {
  if (block < 0 || static_cast<std::size_t>(block) >= layout_._block_x.size()) return std::nullopt;
  const int x = static_cast<int>(layout_._block_x[block] + seconds * px_per_sec) + layout_._gutter -
                horizontalScrollBar()->value();
  if (x < layout_._gutter || x > viewport()->width()) return std::nullopt;
  return x;
}

std::optional<int> TimelineWidget::_x_tete() const {
  const auto playhead = _position_tete();
  return playhead ? _x_of_time(playhead->first, playhead->second) : std::nullopt;
}

std::optional<int> TimelineWidget::_x_curseur() const {
  return _curseur ? _x_of_time(_curseur->first, _curseur->second) : std::nullopt;
}

void TimelineWidget::_tick_tete() {
  const bool now = _position_tete().has_value();
  // The tick after the playhead vanishes still repaints, to erase its last line; the following
  // ones stop here.
  if (!now && !_tete_visible) return;
  _tete_visible = now;
  viewport()->update();
}

void TimelineWidget::_reindex_block(std::size_t block) {
  // The same clips of the same cues in the same places: the ids and positions hold,
  // only the clips of that block are new objects.
  const int b = static_cast<int>(block);
  // The binary search relies on `_clip_order_blocks` ascending, as `_index_clips` fills it. For
  // blocks 0,0,1,1,1,2 and block 1, it starts at 2 and replaces entries 2 to 4; a fourth clip
  // would meet the 2 and cause a full index.
  const auto first = std::lower_bound(_clip_order_blocks.begin(), _clip_order_blocks.end(), b);
  std::size_t at = static_cast<std::size_t>(first - _clip_order_blocks.begin());
  for (const Clip& clip : layout_._blocks[block].clips) {
    if (at >= _clip_order.size() || _clip_order_blocks[at] != b) return _index_clips();
    _clip_order[at++] = &clip;
  }
}

// The stored pointers hold until the layout next replaces its clips.
void TimelineWidget::_index_clips() {
  _clip_order.clear();
  _clip_order_blocks.clear();
  _clip_index_by_id.clear();
  for (std::size_t b = 0; b < layout_._blocks.size(); ++b) {
    for (const Clip& clip : layout_._blocks[b].clips) {
      // `try_emplace` keeps the first position when a cue has several clips, so lookups by cue
      // find its earliest clip in layout order.
      _clip_index_by_id.try_emplace(clip.cue_id(), static_cast<int>(_clip_order.size()));
      _clip_order.push_back(&clip);
      _clip_order_blocks.push_back(static_cast<int>(b));
    }
  }
}

int TimelineWidget::clip_index(std::string_view cue_id) const {
  const auto it = _clip_index_by_id.find(cue_id);
  return it == _clip_index_by_id.end() ? -1 : it->second;
}

std::pair<const Clip*, int> TimelineWidget::clip_of_cue(std::string_view cue_id) const {
  const int i = clip_index(cue_id);
  if (i < 0) return {nullptr, -1};
  return {_clip_order[i], _clip_order_blocks[i]};
}

// Also removes entries whose proxy Qt has already deleted, which the QPointer shows as null.
void TimelineWidget::_prune_proxies() {
  for (auto it = _acc_proxies.begin(); it != _acc_proxies.end();) {
    if (it->second && clip_index(it->first) >= 0) {
      ++it;
      continue;
    }
    if (it->second) it->second->deleteLater();
    it = _acc_proxies.erase(it);
  }
}

// Returns the same proxy for a cue while it lives, and creates another once it is gone. An entry
// for a cue without a clip lasts until the next rebuild.
ClipProxy* TimelineWidget::proxy_accessible(const std::string& cue_id) {
  QPointer<ClipProxy>& proxy = _acc_proxies[cue_id];
  if (!proxy) proxy = new ClipProxy(this, cue_id);
  return proxy.data();
}

// The clips' places do not depend on the widget's size, so no layout is needed.
void TimelineWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  _sync_scrollbars();
}

// The viewport's pixels are not shifted: the gutter stays in place while the clips move, so the
// frame is painted anew.
void TimelineWidget::scrollContentsBy(int, int) { viewport()->update(); }

}  // namespace tvx::ui
