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
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/models/timeline.h"
#include "core/project.h"
#include "core/subscription.h"
#include "ui/panels/panel_interfaces.h"
#include "ui/timeline/timeline_layout.h"

class QPainter;
class QTimer;

namespace tvx {
class Settings;
class ShowSession;
}

namespace tvx::ui {

class ClipProxy;

class TimelineWidget : public QAbstractScrollArea, public TimelineMetrics {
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

  // ---- what the panel forwards ----
  void set_cumulative(bool cumulative);
  // Recomputes the layout and repaints.
  void refresh();
  // After `cue_id` changed in place: its block laid out again, those after it moved.
  void refresh_cue(const std::string& cue_id);
  // As refresh, unless the panel it is in was hidden: it is refreshed when shown again.
  void refresh_if_shown();
  void refresh_theme();
  // A selection from outside: scrolls the clip into view and emits nothing.
  void select_cue(const std::string& cue_id);

  // Shows another list: drops the selection, keeps the zoom, the ruler and the scroll.
  void set_cuelist(CueListPtr list);
  const std::string& selected_cue_id() const { return _selected_id; }
  const TimelineLayout& timeline_layout() const { return layout_; }

  // ---- layout and scrolling ----
  // With `edited`: only that cue changed, in place.
  void _rebuild(const Cue* edited = nullptr);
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

  // ---- editing: the owner's hooks (none: not given) ----
  // Whether playing from the cursor is allowed now; none: never.
  std::function<bool()> lecture_depuis_permise;
  // Whether this window may edit the show now (a collaboration client without edit
  // rights may not); none: allowed. The bar shows a refusal as the edit lock; with a
  // door (change_cue), the door's own answer says why instead.
  std::function<bool()> edit_allowed;
  // The one way a gesture or a key changes a cue: `rule` (true when it changed the cue)
  // runs on it only once the show's door accepts, which records the change and tells
  // every view; `opens` marks the first change of a gesture or key press (a new undo
  // step). False: refused, the door saying why, or nothing changed. None: the view
  // changes nothing.
  using Rule = std::function<bool(Cue&)>;
  std::function<bool(const CuePtr& cue, const Rule& rule, bool opens)> change_cue;
  // The settings holding the edit lock; the process's until attach().
  Settings* settings = nullptr;
  // Reads a media file's length from its header (0: unknown); may throw.
  std::function<double(const std::string& path)> probe_duration;

  // ---- gestures ----
  struct Hit {
    const Clip* clip = nullptr;
    int block = -1;
    std::string_view mode;  // "move", "trim_start", "trim_end"; empty without a clip
  };
  struct Gesture {
    std::string_view mode;
    CuePtr cue;
    int x0 = 0;
    double start = 0.0;  // the clip's start, duration and the cue's pre-wait at the press
    double duration = 0.0;
    double pre_wait = 0.0;
  };
  bool edition_verrouillee() const;
  // Whether an edit may begin: never under the edit lock (in silence), nor without a
  // door; the door itself is asked at the first change, and says why it refuses.
  bool _edit_may_begin() const;
  // The change through the door (change_cue), once the rule was seen to change the cue.
  bool _change(const CuePtr& cue, const Rule& rule, bool opens);
  Hit _hit(QPoint pos) const;
  void _maj_curseur_survol(QPoint pos);
  void _poursuivre_geste(QPoint pos, Qt::KeyboardModifiers modifiers);
  std::pair<std::vector<double>, double> _accroche(const Block& bloc, std::string_view cue_id,
                                                   Qt::KeyboardModifiers modifiers) const;
  QString _texte_geste(std::string_view mode, const Cue& cue) const;
  std::optional<Gesture> _drag;
  bool _drag_moved = false;
  bool _drag_announced = false;  // the gesture made its first change
  bool _drag_curseur = false;
  QString _drag_info;  // value badge of the gesture in progress
  QPoint _drag_pos;    // pointer of that gesture, viewport

  // ---- play-from cursor ----
  const std::optional<std::pair<int, double>>& curseur() const { return _curseur; }
  void poser_curseur(double bloc, double t);
  void effacer_curseur();
  void _valider_curseur();
  std::optional<std::pair<int, double>> _position_depuis_x(int x) const;
  CuePtr _tete_du_bloc(int bloc) const;
  bool lecture_depuis_curseur_possible() const;
  bool lire_depuis_curseur();
  void _deplacer_curseur(double secondes);
  void _rendre_curseur_visible();
  std::optional<std::pair<int, double>> _curseur;  // (block, seconds after its GO)
  // The head cue of the cursor's block: the cursor follows it when blocks change.
  std::string _cursor_head;

  // ---- keyboard, selection and zoom ----
  void set_zoom(double value);
  void zoom_in();
  void zoom_out();
  void zoom_fit();
  void _selectionner_voisin(int sens);
  void _selectionner_index(int i);
  void _deplacer_selection(double secondes);
  void _maj_description();
  QString _tooltip(const Clip& clip, std::string_view mode) const;

  // ---- playhead ----
  // Where the running show stands, from the cues' runtime fields; none when nothing runs.
  std::optional<std::pair<int, double>> _position_tete() const;
  // Viewport x of the playhead and of the cursor; none when absent or out of view.
  std::optional<int> _x_tete() const;
  // Viewport x of a timeline time (truncated before the shift); none out of view.
  std::optional<int> _x_of_time(int block, double seconds) const;
  std::optional<int> _x_curseur() const;
  // The 100 ms tick: repaints while a playhead exists and once when it goes; never
  // lays out.
  void _tick_tete();
  QTimer* _tick = nullptr;
  bool _tete_visible = false;

  // ---- screen readers ----
  // The stand-in of a cue's clip, made on first request and kept while the cue has a clip.
  ClipProxy* proxy_accessible(const std::string& cue_id);
  // Every clip, block after block, and a clip's index in that order (-1: none); both
  // made once per rebuild.
  const std::vector<const Clip*>& _clips_ordonnes() const { return _clip_order; }
  int clip_index(std::string_view cue_id) const;
  // The cue's first clip and the index of its block; (null, -1) when it has none.
  std::pair<const Clip*, int> clip_of_cue(std::string_view cue_id) const;
  std::size_t proxy_count() const { return _acc_proxies.size(); }

 signals:
  void cue_selected(const QString& cue_id);
  void cue_changed(const QString& cue_id);
  void playhead_requested(const QString& cue_id);
  void lire_depuis_requested(const QString& cue_id, double seconds);
  void curseur_changed();

 protected:
  bool viewportEvent(QEvent* ev) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  // The focus frame follows the keyboard focus.
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The ruler, GO lane and name column stay in place: the whole viewport repaints.
  void scrollContentsBy(int dx, int dy) override;

 private:
  void _index_clips();
  // After that block alone was laid out again.
  void _reindex_block(std::size_t block);
  // Stand-ins of cues without a clip go at each rebuild, so they do not pile up.
  void _prune_proxies();

  TimelineLayout layout_;
  std::vector<const Clip*> _clip_order;
  std::vector<int> _clip_order_blocks;  // block index of each clip of _clip_order
  std::unordered_map<std::string_view, int> _clip_index_by_id;
  // Keyed by cue id; hashed, as a screen reader asks for every clip in turn.
  std::unordered_map<std::string, QPointer<ClipProxy>> _acc_proxies;
  std::string _selected_id;
  Subscription shown_list_hook_;
};


}  // namespace tvx::ui
