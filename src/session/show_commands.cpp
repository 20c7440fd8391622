#include "session/show_commands.h"

#include <algorithm>
#include <utility>

#include "core/project.h"
#include "osc/osc_server.h"

namespace tvx {

ShowCommands::ShowCommands(Hooks hooks) : hooks_(std::move(hooks)) {}

void ShowCommands::wire_osc(OscServer& osc) {
  // The server delivers each command on the GUI thread as a queued signal of its own,
  // so a burst runs one command per turn of the event loop, never inside another. One
  // already queued when the show is released finds it released and does nothing.
  auto live = [this](void (ShowCommands::*command)()) {
    return [this, command] {
      if (!hooks_.released()) (this->*command)();
    };
  };
  osc.on_go = live(&ShowCommands::go);
  osc.on_stop = live(&ShowCommands::stop_all);
  // A controller that sends its state twice must not undo it: no toggles here.
  osc.on_pause = live(&ShowCommands::pause_selected_if_running);
  osc.on_resume = live(&ShowCommands::resume_selected_if_paused);
  osc.on_next = live(&ShowCommands::next_cue);
  osc.on_prev = live(&ShowCommands::prev_cue);
  osc.on_cue_go = [this](const std::string& number) {
    if (!hooks_.released()) go_cue_number(number);
  };
  osc.on_cue_stop = [this](const std::string& number) {
    if (!hooks_.released()) stop_cue_number(number);
  };
}

CuePtr ShowCommands::selected_cue() const {
  const std::string& id = selection_.selected;
  return id.empty() ? nullptr : hooks_.shown()->get_by_id(id);
}

Subscription ShowCommands::on_playhead_moved(std::function<void()> listener) {
  return playhead_moved_.add(std::move(listener));
}

// ---- transport ----------------------------------------------------------------------

void ShowCommands::go() { transport("go"); }

void ShowCommands::stop_all() { transport("stop_all"); }

void ShowCommands::toggle_pause_all() { transport("toggle_pause_all"); }

bool ShowCommands::transport(std::string_view command, const std::string& cue_id) {
  // A client's key, button or controller that its level refuses does nothing: it says why.
  if (!hooks_.edits->accepts_command(command)) return false;
  return hooks_.edits->transport(command, cue_id);
}

void ShowCommands::pause_selected() {
  const CuePtr cue = selected_cue();
  if (!cue) return;
  const CueStatus status = cue->status.load();
  if (status == CueStatus::PLAYING || status == CueStatus::LOADING) {
    transport("pause_cue", cue->id);
  } else if (status == CueStatus::PAUSED) {
    transport("resume_cue", cue->id);
  } else if (cue->_post_wait_active.load()) {
    transport("pause_cue", cue->id);  // holds the post-wait countdown
  }
}

void ShowCommands::pause_selected_if_running() {
  const CuePtr cue = selected_cue();
  if (!cue) return;
  const CueStatus status = cue->status.load();
  if (status == CueStatus::PLAYING || status == CueStatus::LOADING || cue->_post_wait_active.load()) {
    transport("pause_cue", cue->id);
  }
}

void ShowCommands::resume_selected_if_paused() {
  const CuePtr cue = selected_cue();
  if (cue && cue->status.load() == CueStatus::PAUSED) transport("resume_cue", cue->id);
}

void ShowCommands::test_selected() {
  if (!selection_.selected.empty()) go_cue(selection_.selected);
}

void ShowCommands::stop_test_selected() {
  if (!selection_.selected.empty()) stop_cue(selection_.selected);
}

void ShowCommands::go_cue(const std::string& cue_id) { transport("go_cue", cue_id); }

void ShowCommands::stop_cue(const std::string& cue_id) { transport("stop_cue", cue_id); }

void ShowCommands::go_cue_number(std::string_view number) {
  if (const CuePtr cue = hooks_.shown()->get_by_number(number)) go_cue(cue->id);
}

void ShowCommands::stop_cue_number(std::string_view number) {
  if (const CuePtr cue = hooks_.shown()->get_by_number(number)) stop_cue(cue->id);
}

void ShowCommands::toggle_pause_cue(const std::string& cue_id) {
  // The panel lists what plays in every list: the shown one first, then the others.
  CuePtr cue = hooks_.shown()->get_by_id(cue_id);
  const Project& project = hooks_.project();
  for (auto it = project.cuelists.begin(); !cue && it != project.cuelists.end(); ++it) {
    cue = it->second->get_by_id(cue_id);
  }
  const bool paused = cue && cue->status.load() == CueStatus::PAUSED;
  transport(paused ? "resume_cue" : "pause_cue", cue_id);
}

// ---- playhead -----------------------------------------------------------------------

void ShowCommands::move_playhead(int index) {
  hooks_.edits->set_playhead(index);
  playhead_moved_.notify();
}

void ShowCommands::prev_cue() { move_playhead(std::max(0, hooks_.shown()->playhead_index() - 1)); }

void ShowCommands::next_cue() {
  const CueList& list = *hooks_.shown();
  if (list.cues.empty()) return;
  move_playhead(std::min(list.playhead_index() + 1, static_cast<int>(list.cues.size()) - 1));
}

void ShowCommands::set_head() {
  if (!selection_.current.empty()) set_head_on_cue(selection_.current);
}

void ShowCommands::set_head_on_cue(const std::string& cue_id) {
  // A child of a group is never a playhead position.
  const int index = hooks_.shown()->get_index(cue_id);
  if (index < 0) return;
  move_playhead(index);
}

bool ShowCommands::set_playhead(int index, EditOrigin origin) {
  const bool done = hooks_.edits->set_playhead(index, origin);
  if (done) playhead_moved_.notify();
  return done;
}

}  // namespace tvx
