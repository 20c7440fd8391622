// The main window's central area: the next-cue bar above three columns (cue-list
// library; active media, cue table and timeline; inspector), and the wiring of the
// panels to each other. A panel whose subsystem is not built leaves its place empty.
// The panels follow the open show themselves, every edit and the shown list included;
// the layout keeps the next-cue line.
#pragma once

#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/project.h"
#include "core/subscription.h"
#include "ui/panels/panel_interfaces.h"

class QLabel;
class QMainWindow;
class QSplitter;

namespace tvx {
class ShowSession;
}  // namespace tvx

namespace tvx::ui {

class CueListWidget;

// What the panels report to the window; their edits go to the open show itself.
struct LayoutHooks {
  std::function<void()> playhead_changed;                  // the table moved the playhead
  std::function<void(const std::string&, double)> lire_depuis;
  std::function<void(const std::string&)> playhead_requested;
  std::function<void(const std::string&)> test_cue, stop_test;
  // The operator selected a cue in the table.
  std::function<void(const std::string&)> cue_selected;
  std::function<void(const std::string&)> active_media_stop, active_media_pause;
  std::function<void(const std::string&)> cuelist_activated;
};

// Sizes of the centre column (active media, cue table, timeline) once the timeline is
// shown: its room is taken from the cue table alone; none when there is no good answer.
std::optional<QList<int>> sizes_showing_timeline(const QList<int>& avant, int timeline_h = 220,
                                                 int cuelist_min_h = 200, int timeline_min_h = 150);
// Sizes once it is hidden: its height goes back to the cue table.
std::optional<QList<int>> sizes_hiding_timeline(const QList<int>& avant);

// GUI thread only; every widget belongs to the window's central widget.
class MainWindowLayout : public QObject {
  Q_OBJECT

 public:
  MainWindowLayout(QMainWindow* window, ShowSession& session, bool timeline_visible, bool timeline_cumulative,
                   PanelFactories& factories, LayoutHooks hooks);
  ~MainWindowLayout() override;

  QLabel* _next_bar = nullptr;
  QSplitter* _splitter = nullptr;
  QSplitter* _left_splitter = nullptr;
  CueListWidget* _cuelist_widget = nullptr;
  std::unique_ptr<CueListLibraryPanelInterface> _cuelist_library;
  std::unique_ptr<ActiveMediaPanelInterface> _active_media;
  std::unique_ptr<TimelinePanelInterface> _timeline;
  std::unique_ptr<InspectorPanelInterface> _inspector;

  // The next-cue line: the shown list's playhead cue, or its end.
  void update_next_bar();

 private:
  ShowSession& session_;
  Subscription cuelist_hook_;
  Subscription cue_hook_;
  Subscription history_hook_;
};

}  // namespace tvx::ui
