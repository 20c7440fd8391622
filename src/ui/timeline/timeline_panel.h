// The timeline as the main window holds it: the view under a command bar with the
// ruler-mode toggle, the zoom buttons, "play from the cursor" and four status texts
// (cursor time, edit lock, output conflicts, minimum duration). The bar keeps no
// state: every text is recomputed from the view.
//
// GUI thread only.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/subscription.h"
#include "ui/panels/panel_interfaces.h"
#include "ui/timeline/timeline_widget.h"

class QFrame;
class QLabel;
class QPushButton;

namespace tvx::ui {

class TimelinePanel : public QWidget, public TimelinePanelInterface {
  Q_OBJECT

 public:
  explicit TimelinePanel(CueListPtr cuelist, QWidget* parent = nullptr);

  // Follows the session's shown list; the ruler toggle saves into its settings.
  void attach(ShowSession& session);

  QWidget* widget() override { return this; }
  void set_cumulative(bool cumulative) override;
  void refresh() override;
  void refresh_theme() override;
  void select_cue(const std::string& cue_id) override;
  void show_playhead() override;
  void set_lecture_depuis_permise(std::function<bool()> allowed) override;
  void set_edit_allowed(std::function<bool()> allowed) override;
  void set_cuelist(CueListPtr list);
  const std::string& selected_cue_id() const { return view->selected_cue_id(); }

  TimelineWidget* view;
  QWidget* _bar;
  QPushButton* _mode_btn;
  std::vector<QPushButton*> _zoom_btns;  // out, fit, in
  QPushButton* _lire_btn;
  QLabel* _curseur_lbl;
  QLabel* _verrou_lbl;
  QLabel* _conflits_lbl;
  QLabel* _total_lbl;
  std::vector<QFrame*> _separators;

  void _on_mode_clicked();
  void _refresh_bar();

 signals:
  void cue_selected(const QString& cue_id);
  void cue_changed(const QString& cue_id);
  void playhead_requested(const QString& cue_id);
  void lire_depuis_requested(const QString& cue_id, double seconds);

 private:
  void _apply_styles();

  bool own_edit_ = false;
  Subscription edit_hook_;
  Subscription history_hook_;
};

// The timeline panel of the main window, following the session's shown list.
std::unique_ptr<TimelinePanelInterface> make_timeline_panel(ShowSession& session);

}  // namespace tvx::ui
