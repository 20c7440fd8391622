/*
 * Builds the main window's central area, a next-cue bar above nested splitters, and connects the
 * panels in it. The outer splitter holds the cue list library, a vertical stack and the inspector;
 * the stack holds the active media, the cue table and the timeline. Panels come from optional
 * factories, so the wiring tests for each before using it. A selection in the table or timeline is
 * passed on to the other panels, while session notifications redraw the next-cue bar. Two free
 * functions compute the stack's sizes for showing or hiding the timeline.
 */
#include "ui/shell/main_window_layout.h"

#include <QLabel>
#include <QMainWindow>
#include <QSplitter>
#include <QVBoxLayout>
#include <QWidget>

#include "core/models/enum_values.h"
#include "i18n/i18n.h"
#include "session/show_session.h"
#include "session/show_edits.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/toolkit/shown_names.h"

namespace tvx::ui {

// Takes the timeline's height from the cue table and leaves the media height alone. With
// timeline_h 220, cuelist_min_h 200 and timeline_min_h 150, {100, 500, 0} gives {100, 280, 220},
// and {100, 380, 0} gives {100, 200, 180}. A table of 340 could spare only 140, so there is no
// result.
std::optional<QList<int>> sizes_showing_timeline(const QList<int>& avant, int timeline_h, int cuelist_min_h,
                                                 int timeline_min_h) {
  if (avant.size() != 3) return std::nullopt;
  const int media_h = avant[0];
  const int cuelist_h = avant[1];
  const int place = std::min(timeline_h, cuelist_h - cuelist_min_h);
  // On a short window shrinking the cue table further would be the worst answer.
  if (place < timeline_min_h) return std::nullopt;
  // The old third size is not read, so the total height is kept when the timeline was at 0 before.
  return QList<int>{media_h, cuelist_h - place, place};
}

// Gives the timeline's whole height back to the cue table: {100, 280, 220} becomes {100, 500, 0}.
// A timeline already at 0 gives no result.
std::optional<QList<int>> sizes_hiding_timeline(const QList<int>& avant) {
  if (avant.size() != 3 || avant[2] <= 0) return std::nullopt;
  return QList<int>{avant[0], avant[1] + avant[2], 0};
}

namespace {

// The place of a panel that is not part of the program yet: kept in the splitter so
// indices stay as the panels expect, hidden so the cue table has the room.
QWidget* absent_panel() {
  auto* place = new QWidget;
  place->hide();
  return place;
}

// Skips an empty hook, since calling an empty std::function throws.
template <class F, class... A>
void call(const F& f, A&&... a) {
  if (f) f(std::forward<A>(a)...);
}

}  // namespace

MainWindowLayout::MainWindowLayout(QMainWindow* window, ShowSession& session, bool timeline_visible,
                                   bool timeline_cumulative, PanelFactories& factories, LayoutHooks hooks)
    : QObject(window), session_(session) {
  auto* central = new QWidget;
  window->setCentralWidget(central);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  // The constructor does not compute this text, so the bar shows the end of the list until
  // update_next_bar first runs.
  _next_bar = new QLabel(i18n::tr("  Next: -- (fin)"));
  _next_bar->setObjectName(QStringLiteral("transport_label"));
  _next_bar->setFixedHeight(26);
  _next_bar->setStyleSheet(QStringLiteral("font-weight:bold; font-size:13px; padding-left:8px;"));
  layout->addWidget(_next_bar);

  _splitter = new QSplitter(Qt::Horizontal);
  _left_splitter = new QSplitter(Qt::Vertical);

  if (factories.cuelist_library) {
    _cuelist_library = factories.cuelist_library(session);
    _cuelist_library->on_cuelist_activated = hooks.cuelist_activated;
    QWidget* w = _cuelist_library->widget();
    w->setMinimumWidth(140);
    w->setMaximumWidth(220);
    _splitter->addWidget(w);
  } else {
    _splitter->addWidget(absent_panel());
  }

  // The order of insertion fixes the indices the size functions read: 0 media, 1 cue table, 2
  // timeline.
  if (factories.active_media) {
    _active_media = factories.active_media(session);
    _active_media->on_stop = hooks.active_media_stop;
    _active_media->on_pause = hooks.active_media_pause;
    _left_splitter->addWidget(_active_media->widget());
  } else {
    _left_splitter->addWidget(absent_panel());
  }

  _cuelist_widget = new CueListWidget(session.cuelist());
  _cuelist_widget->attach(session);
  // The library is built before the table, so the two can be linked only here.
  if (_cuelist_library) {
    _cuelist_library->set_cue_table(_cuelist_widget);
    _cuelist_widget->cuelist_library = _cuelist_library->table_library();
  }
  _left_splitter->addWidget(_cuelist_widget);
  _left_splitter->setCollapsible(0, true);

  // A missing timeline gets no placeholder: the stack then has two sizes, and both size functions
  // return nothing.
  if (factories.timeline) {
    _timeline = factories.timeline(session);
    QWidget* w = _timeline->widget();
    w->setMinimumHeight(150);
    _timeline->set_cumulative(timeline_cumulative);
    w->setVisible(timeline_visible);
    _left_splitter->addWidget(w);
  }
  _splitter->addWidget(_left_splitter);

  if (factories.inspector) {
    _inspector = factories.inspector(session);
    QWidget* w = _inspector->widget();
    w->setMinimumWidth(300);
    _splitter->addWidget(w);
  } else {
    _splitter->addWidget(absent_panel());
  }
  // One width per child, in order: library, stack, inspector. The placeholders keep this match
  // when a panel is absent.
  _splitter->setSizes({160, 700, 500});
  _splitter->setCollapsible(0, true);
  _splitter->setCollapsible(2, true);
  layout->addWidget(_splitter);

  // Wiring between the panels and to the window.
  InspectorPanelInterface* inspector = _inspector.get();
  TimelinePanelInterface* timeline = _timeline.get();
  if (inspector) {
    _cuelist_widget->on_cues_moved_out = [inspector] { inspector->clear(); };
    inspector->on_test_cue = hooks.test_cue;
    inspector->on_stop_test = hooks.stop_test;
  }
  connect(_cuelist_widget, &CueListWidget::cue_selected, this,
          [inspector, timeline, selected = hooks.cue_selected](const QString& id) {
            if (inspector) inspector->load_cue(id.toStdString());
            if (timeline) timeline->select_cue(id.toStdString());
            if (selected) selected(id.toStdString());
          });
  connect(_cuelist_widget, &CueListWidget::playhead_changed, this, [f = hooks.playhead_changed](int) { call(f); });
  if (timeline) {
    timeline->on_lire_depuis = hooks.lire_depuis;
    timeline->on_playhead_requested = hooks.playhead_requested;
    CueListWidget* table = _cuelist_widget;
    timeline->on_cue_selected = [inspector, table](const std::string& id) {
      if (inspector) inspector->load_cue(id);
      table->select_cue_by_id(QString::fromStdString(id));
    };
  }
  // After the panels' own subscriptions: they hold the new list when these run.
  cuelist_hook_ = session.on_cuelist_changed([this](const CueListPtr&, ShownListChange) { update_next_bar(); });
  cue_hook_ = session.edits().on_cue_changed([this](const CueChange&) { update_next_bar(); });
  history_hook_ = session.on_history_restored([this] { update_next_bar(); });
}

MainWindowLayout::~MainWindowLayout() = default;

// Reads the list from the session at each call, so it follows a replaced list. Display number 3
// with the name Intro reads "  Next: [3]  Intro"; a cue without a name shows its kind, and no
// playhead cue shows the end text.
void MainWindowLayout::update_next_bar() {
  QString text;
  if (CuePtr cue = session_.cuelist()->get_playhead_cue()) {
    const QString name = cue->name.empty() ? kind_name(cue->cue_type) : QString::fromStdString(cue->name);
    // Each isolated: a right-to-left override in one never reverses the line.
    text = i18n::tr("  Next:") + QStringLiteral(" [") + i18n::isolated(CueList::display_number(*cue)) +
           QStringLiteral("]  ") + i18n::isolated(name);
  } else {
    text = i18n::tr("  Next: -- (fin)");
  }
  _next_bar->setText(text);
}

}  // namespace tvx::ui
