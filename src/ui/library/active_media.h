// The active-media panel: one row per media cue now playing, paused or loading in
// any list of the show, with its tags, number, name, pre-wait countdown, progress
// bar, and pause and stop buttons. A passive view: it never changes a cue. Rows hold
// cue ids and look their cue up at every tick, so they follow the live object after
// an undo, a show switch or a collaborator's snapshot.
//
// GUI thread only. The runtime fields read are atomics written by engine threads.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QString>
#include <QWidget>

#include "core/project.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;
class QVBoxLayout;

namespace tvx::ui {

// Whether the panel shows a row for this cue: one of eight media kinds in one of the
// statuses playing, paused or loading; a fade only until its ramp has ended.
bool is_active_media(const Cue& cue);

class ActiveMediaItem final : public QWidget {
 public:
  ActiveMediaItem(const Cue& cue, std::function<void(const std::string&)> stop_callback,
                  std::function<void(const std::string&)> pause_callback, std::function<void()> refresh,
                  QWidget* parent = nullptr);

  const std::string& cue_id() const { return cue_id_; }
  // Refreshes the row from `cue` (the live object under the row's id).
  void update_display(const Cue& cue);
  // Asks for the pause, then has the panel refresh the row from its live cue.
  void _on_pause();

  QLabel* _lbl = nullptr;
  QLabel* _prog = nullptr;
  QPushButton* _pause_btn = nullptr;
  QPushButton* _stop_btn = nullptr;
  // Style sheets set so far: each is set again only when its text changes.
  int style_sets() const { return style_sets_; }

 private:
  void set_sheet(QWidget* widget, QString& kept, const QString& sheet);
  void restyle_buttons();

  std::string cue_id_;
  std::function<void(const std::string&)> pause_callback_;
  std::function<void()> refresh_;
  QString row_sheet_, lbl_sheet_, prog_sheet_, pause_sheet_, stop_sheet_;
  int style_sets_ = 0;
};

class ActiveMediaWidget final : public QWidget {
 public:
  // `cuelists` is read at every tick; it returns the show's map as it is now.
  explicit ActiveMediaWidget(std::function<const CueListMap*()> cuelists, QWidget* parent = nullptr);

  std::function<void(const std::string&)> _stop_callback;
  std::function<void(const std::string&)> _pause_callback;

  // One tick: walk every list, add, refresh and remove rows.
  void _refresh();
  // The rows in shown order.
  std::vector<ActiveMediaItem*> rows() const;
  QLabel* empty_label() const { return _empty_lbl; }
  QTimer* timer() const { return _timer; }

 private:
  void _on_stop(const std::string& cue_id);
  void _on_pause(const std::string& cue_id);

  std::function<const CueListMap*()> cuelists_;
  std::vector<std::pair<std::string, ActiveMediaItem*>> _items;  // insertion order
  QScrollArea* _scroll = nullptr;
  QWidget* _inner = nullptr;
  QVBoxLayout* _inner_layout = nullptr;
  QLabel* _empty_lbl = nullptr;
  QTimer* _timer = nullptr;
};

}  // namespace tvx::ui
