// The open show's commands: GO, stops, pauses, resumes and playhead moves, each one
// operation on the bus, for every source (keys, buttons, MIDI, OSC, panels).
#include <QPointer>

#include <algorithm>
#include <utility>

#include "bus/ops.h"
#include "osc/osc_server.h"
#include "session/show_session.h"

namespace tvx {

void ShowSession::wire_osc_server() {
  // The server delivers each command on the GUI thread as a queued signal of its own,
  // so a burst runs one command per turn of the event loop, never inside another. One
  // already queued when the show is released finds it released and does nothing.
  OscServer& osc = *osc_server_;
  auto live = [this](void (ShowSession::*command)()) {
    return [this, command] {
      if (!_shutdown_done) (this->*command)();
    };
  };
  osc.on_go = live(&ShowSession::go);
  osc.on_stop = live(&ShowSession::stop_all);
  // A controller that sends its state twice must not undo it: no toggles here.
  osc.on_pause = live(&ShowSession::pause_selected_if_running);
  osc.on_resume = live(&ShowSession::resume_selected_if_paused);
  osc.on_next = live(&ShowSession::next_cue);
  osc.on_prev = live(&ShowSession::prev_cue);
  osc.on_cue_go = [this](const std::string& number) {
    if (!_shutdown_done) go_cue_number(number);
  };
  osc.on_cue_stop = [this](const std::string& number) {
    if (!_shutdown_done) stop_cue_number(number);
  };
}

Subscription ShowSession::set_table_selection(std::function<TableSelection()> read) {
  if (!read) return {};
  auto held = std::make_shared<std::function<TableSelection()>>(std::move(read));
  read_selection_ = held;
  QPointer<ShowSession> self(this);
  return Subscription([self, weak = std::weak_ptr(held)] {
    if (self && self->read_selection_ == weak.lock()) self->read_selection_.reset();
  });
}

ShowSession::TableSelection ShowSession::table_selection() const {
  return read_selection_ ? (*read_selection_)() : TableSelection{};
}

CuePtr ShowSession::selected_cue() const {
  const std::string id = table_selection().selected;
  return id.empty() ? nullptr : cuelist_->get_by_id(id);
}

Subscription ShowSession::on_playhead_moved(std::function<void()> listener) {
  return playhead_moved_.add(std::move(listener));
}

// ---- transport ----------------------------------------------------------------------

void ShowSession::go() { transport("go"); }

void ShowSession::stop_all() { transport("stop_all"); }

void ShowSession::toggle_pause_all() { transport("toggle_pause_all"); }

bool ShowSession::transport(std::string_view command, const std::string& cue_id) {
  return op_bus_->transport(command, cue_id);
}

void ShowSession::pause_selected() {
  const CuePtr cue = selected_cue();
  if (!cue) return;
  const CueStatus status = cue->status.load();
  if (status == CueStatus::PLAYING || status == CueStatus::LOADING) {
    op_bus_->transport("pause_cue", cue->id);
  } else if (status == CueStatus::PAUSED) {
    op_bus_->transport("resume_cue", cue->id);
  } else if (cue->_post_wait_active.load()) {
    op_bus_->transport("pause_cue", cue->id);  // holds the post-wait countdown
  }
}

void ShowSession::pause_selected_if_running() {
  const CuePtr cue = selected_cue();
  if (!cue) return;
  const CueStatus status = cue->status.load();
  if (status == CueStatus::PLAYING || status == CueStatus::LOADING || cue->_post_wait_active.load()) {
    op_bus_->transport("pause_cue", cue->id);
  }
}

void ShowSession::resume_selected_if_paused() {
  const CuePtr cue = selected_cue();
  if (cue && cue->status.load() == CueStatus::PAUSED) op_bus_->transport("resume_cue", cue->id);
}

void ShowSession::test_selected() {
  if (const std::string id = table_selection().selected; !id.empty()) go_cue(id);
}

void ShowSession::stop_test_selected() {
  if (const std::string id = table_selection().selected; !id.empty()) stop_cue(id);
}

void ShowSession::go_cue(const std::string& cue_id) { op_bus_->transport("go_cue", cue_id); }

void ShowSession::stop_cue(const std::string& cue_id) { op_bus_->transport("stop_cue", cue_id); }

void ShowSession::go_cue_number(std::string_view number) {
  if (const CuePtr cue = cuelist_->get_by_number(number)) go_cue(cue->id);
}

void ShowSession::stop_cue_number(std::string_view number) {
  if (const CuePtr cue = cuelist_->get_by_number(number)) stop_cue(cue->id);
}

void ShowSession::active_media_stop(const std::string& cue_id) { stop_cue(cue_id); }

void ShowSession::active_media_pause(const std::string& cue_id) {
  // The panel lists what plays in every list: the shown one first, then the others.
  CuePtr cue = cuelist_->get_by_id(cue_id);
  for (auto it = project_.cuelists.begin(); !cue && it != project_.cuelists.end(); ++it) {
    cue = it->second->get_by_id(cue_id);
  }
  const bool paused = cue && cue->status.load() == CueStatus::PAUSED;
  op_bus_->transport(paused ? "resume_cue" : "pause_cue", cue_id);
}

// ---- playhead -----------------------------------------------------------------------

void ShowSession::prev_cue() {
  op_bus_->set_playhead(std::max(0, cuelist_->playhead_index() - 1));
  playhead_moved_.notify();
}

void ShowSession::next_cue() {
  if (cuelist_->cues.empty()) return;
  op_bus_->set_playhead(std::min(cuelist_->playhead_index() + 1, static_cast<int>(cuelist_->cues.size()) - 1));
  playhead_moved_.notify();
}

void ShowSession::set_head() {
  if (const std::string id = table_selection().current; !id.empty()) set_head_on_cue(id);
}

void ShowSession::set_head_on_cue(const std::string& cue_id) {
  // A child of a group is never a playhead position.
  const int index = cuelist_->get_index(cue_id);
  if (index < 0) return;
  op_bus_->set_playhead(index);
  playhead_moved_.notify();
}

bool ShowSession::set_playhead(int index, EditOrigin origin) {
  const bool done = as_edit(origin, [&] { return op_bus_->set_playhead(index); }, {});
  if (done) playhead_moved_.notify();
  return done;
}

}  // namespace tvx
