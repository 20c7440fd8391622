#include "ui/timeline/timeline_widget.h"

#include <QColor>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <exception>

#include "core/settings.h"
#include "i18n/i18n.h"
#include "session/show_session.h"
#include "ui/timeline/surface_resolver.h"
#include "ui/toolkit/cue_colours.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {

namespace {

QColor palette_colour(std::string_view key) { return QColor(QString::fromUtf8(c(key).data(), c(key).size())); }

QColor kind_colour(const Cue& cue) {
  const CueTypeData* data = find_cue_type(to_value(cue.cue_type));
  return data ? QColor(QString::fromUtf8(data->colour.data(), data->colour.size())) : palette_colour("text_sec");
}

}  // namespace

TimelineWidget::TimelineWidget(CueListPtr list, QWidget* parent)
    : QAbstractScrollArea(parent), cuelist(list ? std::move(list) : std::make_shared<CueList>()) {
  setMouseTracking(true);
  viewport()->setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  horizontalScrollBar()->setSingleStep(24);
  verticalScrollBar()->setSingleStep(16);
  make_resolver = [] { return resolveur_surfaces(Settings::get()); };
  connect(this, &TimelineWidget::cue_selected, this, [this](const QString& id) {
    if (on_cue_selected) on_cue_selected(id.toStdString());
  });
  connect(this, &TimelineWidget::cue_changed, this, [this](const QString& id) {
    if (on_cue_changed) on_cue_changed(id.toStdString());
  });
  connect(this, &TimelineWidget::lire_depuis_requested, this, [this](const QString& id, double seconds) {
    if (on_lire_depuis) on_lire_depuis(id.toStdString(), seconds);
  });
  _rebuild();
}

TimelineWidget::~TimelineWidget() = default;

void TimelineWidget::attach(ShowSession& session) {
  Settings& settings = session.settings();
  make_resolver = [&settings] { return resolveur_surfaces(settings); };
  shown_list_hook_ = session.on_cuelist_changed([this](const CueListPtr& list, ShownListChange change) {
    // An equal list from the bus is still the list the operator looks at: the
    // selection stays.
    if (change == ShownListChange::Replaced) {
      cuelist = list;
      refresh();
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

void TimelineWidget::refresh_theme() { viewport()->update(); }

void TimelineWidget::select_cue(const std::string& cue_id) {
  if (cue_id == _selected_id) return;
  _selected_id = cue_id;
  _ensure_visible(cue_id);
  viewport()->update();
}

void TimelineWidget::set_cuelist(CueListPtr list) {
  if (list) cuelist = std::move(list);
  _selected_id.clear();
  refresh();
}

void TimelineWidget::_rebuild() {
  SurfaceResolver resolver;
  if (make_resolver) {
    // Without the settings the times stay right; only visual rows fall back on surface ids.
    try {
      resolver = make_resolver();
    } catch (const std::exception&) {
      resolver = {};
    }
  }
  layout_.lay_out(cuelist->cues, resolver, px_per_sec, cumulative);
  _calculer_gutter();
  _sync_scrollbars();
  // The editing half revalidates its play-from cursor here.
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
  for (const auto& [row, label] : layout_._row_labels) {
    if (!label.empty()) widest_label = std::max(widest_label, labels.horizontalAdvance(QString::fromStdString(label)));
  }
  layout_._gutter = gutter_width(widest_name, widest_label, viewport()->width());
}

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

QRect TimelineWidget::_to_viewport(const QRect& rect) const {
  return rect.translated(layout_._gutter - horizontalScrollBar()->value(), _top() - verticalScrollBar()->value());
}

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
  p.fillRect(viewport()->rect(), palette_colour("bg_base"));
  _paint_clips(p);
  _paint_gutter(p);
}

void TimelineWidget::_paint_clips(QPainter& p) {
  p.save();
  p.setClipRect(QRect(layout_._gutter, _top(), viewport()->width(), viewport()->height()));
  const QRect visible = viewport()->rect();
  for (std::size_t b = 0; b < layout_._blocks.size(); ++b) {
    for (const Clip& clip : layout_._blocks[b].clips) {
      const QRect r = _to_viewport(_clip_rect(clip, static_cast<int>(b)));
      if (r.intersects(visible)) p.fillRect(r, kind_colour(*clip.cue));
    }
  }
  p.restore();
}

void TimelineWidget::_paint_gutter(QPainter& p) {
  const QRect column(0, _top(), layout_._gutter, viewport()->height());
  p.fillRect(column, palette_colour("bg_surface"));
  p.setPen(palette_colour("text_pri"));
  p.setFont(_police(8, true));
  for (const auto& [track, place] : layout_._track_y) {
    const int y = _top() + place.y - verticalScrollBar()->value();
    const std::string_view label = track_label(track);
    p.drawText(QRect(GUTTER_PADDING, y, layout_._gutter - GUTTER_PADDING, ROW_H), Qt::AlignVCenter | Qt::AlignLeft,
               i18n::tr(label.empty() ? track : label));
  }
}

void TimelineWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  _sync_scrollbars();
}

void TimelineWidget::scrollContentsBy(int, int) { viewport()->update(); }

std::unique_ptr<TimelinePanelInterface> make_timeline_panel(ShowSession& session) {
  auto view = std::make_unique<TimelineWidget>(session.cuelist());
  view->attach(session);
  return view;
}

}  // namespace tvx::ui
