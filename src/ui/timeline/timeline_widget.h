// The time view of the shown cue list: one block per manual GO, each cue a clip
// placed by the time layout of the core, on tracks by kind and rows by destination.
// The view decides nothing about timing; it turns the layout into pixels, scrolls,
// and offers the cue table's interface where the main window uses it. The layout
// half is TimelineLayout; painting and editing are collaborators of their own.
//
// GUI thread only. The view reads cues on the GUI thread; the runtime fields worker
// threads write play no part in the layout.
#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/models/timeline.h"
#include "core/project.h"
#include "core/subscription.h"
#include "session/panel_interfaces.h"
#include "ui/timeline/timeline_layout.h"

class QPainter;

namespace tvx {
class ShowSession;
}

namespace tvx::ui {

class TimelineWidget : public QAbstractScrollArea, public TimelinePanelInterface, public TimelineMetrics {
  Q_OBJECT

 public:
  // Lays the list out at once; asks for no repaint (the first show paints).
  explicit TimelineWidget(CueListPtr cuelist, QWidget* parent = nullptr);
  ~TimelineWidget() override;

  // Follows the session's shown list and reads its machine settings for the surfaces.
  void attach(ShowSession& session);

  CueListPtr cuelist;       // the list shown, never null
  double px_per_sec = 40.0;  // zoom, within MIN_PX_PER_SEC and MAX_PX_PER_SEC
  bool cumulative = true;    // one continuous ruler, or one per block
  // Makes the surface resolver of a rebuild; without one, or when it throws, the
  // layout keys visual cues by surface id and stays right in time.
  std::function<SurfaceResolver()> make_resolver;

  // ---- TimelinePanelInterface ----
  QWidget* widget() override { return this; }
  void set_cumulative(bool cumulative) override;
  // Recomputes the layout and repaints.
  void refresh() override;
  void refresh_theme() override;
  // A selection from outside: scrolls the clip into view and emits nothing.
  void select_cue(const std::string& cue_id) override;

  // Shows another list: drops the selection, keeps the zoom, the ruler and the scroll.
  void set_cuelist(CueListPtr list);
  const std::string& selected_cue_id() const { return _selected_id; }
  const TimelineLayout& timeline_layout() const { return layout_; }

  // ---- layout and scrolling ----
  void _rebuild();
  void _calculer_gutter();
  // The widget's font at a point size: measuring and painting use the same fonts.
  QFont _police(int taille, bool gras = false) const;
  // Viewport y where the track area begins, under the ruler and the GO lane.
  static constexpr int _top() { return RULER_H + GO_LANE_H; }
  void _sync_scrollbars();
  QRect _clip_rect(const Clip& clip, int block_index) const;
  QRect _lead_rect(const Clip& clip, int block_index) const;
  // Content rectangle to viewport coordinates, at the scroll values of the moment.
  QRect _to_viewport(const QRect& rect) const;
  // Scrolls horizontally so that the cue's first clip is in view, 40 px inside.
  void _ensure_visible(const std::string& cue_id);

 signals:
  void cue_selected(const QString& cue_id);
  void cue_changed(const QString& cue_id);
  void playhead_requested(const QString& cue_id);
  void lire_depuis_requested(const QString& cue_id, double seconds);
  void curseur_changed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The ruler, GO lane and name column stay in place: the whole viewport repaints.
  void scrollContentsBy(int dx, int dy) override;

 private:
  // Plain pictures of the layout until the view's painting lands.
  void _paint_clips(QPainter& p);
  void _paint_gutter(QPainter& p);

  TimelineLayout layout_;
  std::string _selected_id;
  Subscription shown_list_hook_;
};

// The timeline panel of the main window, following the session's shown list.
std::unique_ptr<TimelinePanelInterface> make_timeline_panel(ShowSession& session);

}  // namespace tvx::ui
