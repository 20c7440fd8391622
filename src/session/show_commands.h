// The operator's show commands, whatever gives them (keys, buttons, MIDI, OSC, the
// active-media panel, the timeline): GO, stops, pauses, resumes and playhead moves.
// Each is one record made through the edits' door, so it is asked for, numbered,
// published and, on a collaboration client, sent to the host. Callers name the cues; the cue table tells
// what it has selected, for the commands that act on the selection (the pause key,
// OSC's pause and resume). The views follow through the session's on_engine_state,
// and through on_playhead_moved for the moves.
//
// GUI thread only.
#pragma once

#include <QString>

#include <functional>
#include <string>
#include <string_view>

#include "core/models/cue.h"
#include "core/project.h"
#include "core/subscription.h"
#include "session/show_edits.h"

namespace tvx {

class OscServer;
class Project;

class ShowCommands {
 public:
  // What the commands work on; every member is set, and outlives the commands.
  struct Hooks {
    ShowEdits* edits = nullptr;  // the door every record goes through
    std::function<const CueListPtr&()> shown;
    std::function<const Project&()> project;
    std::function<bool()> released;  // the session was shut down: commands do nothing
  };

  // What the cue table has selected.
  struct Selection {
    std::string selected;  // the first selected row's cue, "" for none
    std::string current;   // the current row's cue, "" for none
  };

  explicit ShowCommands(Hooks hooks);

  // The cue table's selection, told by the table at each change.
  void set_selection(Selection selection) { selection_ = std::move(selection); }
  const Selection& selection() const { return selection_; }

  void go();
  void stop_all();
  void toggle_pause_all();
  // A transport record ("go", "stop_all", "pause_all", "resume_all", or one of the
  // "_cue" commands with `cue_id`): the bus's answer, false when nothing could act.
  bool transport(std::string_view command, const std::string& cue_id = {});
  // Pauses the selected cue when it plays, loads or counts its post-wait down; resumes
  // it when paused.
  void pause_selected();
  // Pause only what runs (playing, loading, in its post-wait); resume only what is
  // paused: a controller that sends its state twice never undoes it.
  void pause_selected_if_running();
  void resume_selected_if_paused();
  // Starts or stops the selected cue where it is, without moving the playhead.
  void test_selected();
  void stop_test_selected();
  void go_cue(const std::string& cue_id);
  void stop_cue(const std::string& cue_id);
  // The first top-level cue of the shown list numbered `number`, as displayed; nothing
  // when none is.
  void go_cue_number(std::string_view number);
  void stop_cue_number(std::string_view number);
  // A cue of any list of the show, from the active-media panel: paused when it plays,
  // resumed when paused.
  void toggle_pause_cue(const std::string& cue_id);
  // One step along the top level; Next on an empty list does nothing.
  void prev_cue();
  void next_cue();
  // The playhead on the table's current cue, or on this cue, when it stands at the top
  // level of the shown list.
  void set_head();
  void set_head_on_cue(const std::string& cue_id);
  // The playhead at that top-level position, held in range as the list holds it.
  bool set_playhead(int index, EditOrigin origin = EditOrigin::ThisWindow);
  // A command moved the playhead.
  [[nodiscard]] Subscription on_playhead_moved(std::function<void()> listener);

  // The incoming OSC server's commands, straight to the commands above.
  void wire_osc(OscServer& osc);

 private:
  CuePtr selected_cue() const;
  void move_playhead(int index);

  Hooks hooks_;
  Selection selection_;
  ListenerList<> playhead_moved_;
};

}  // namespace tvx
