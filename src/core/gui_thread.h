// The GUI thread: the one thread that owns the interface and the show document. The
// program's entry and the test entries record it at start; calls that only it may
// make begin with assert_gui_thread. Before any thread is recorded nothing is checked
// (a tool or a library user that has no GUI thread).
#pragma once

namespace tvx {

// What a call from another thread does: the program logs an error and goes on; the
// tests abort, so that the fault cannot pass unseen (even where a caller swallows errors).
enum class GuiThreadViolation { Log, Abort };

// The calling thread becomes the GUI thread. Called once, at start, before any other thread.
void record_gui_thread(GuiThreadViolation on_violation);
// True on the recorded GUI thread, or when none is recorded. Any thread.
bool on_gui_thread() noexcept;
// Any thread: reports a call of `where` made off the GUI thread.
void assert_gui_thread(const char* where) noexcept;

// GOs whose first picture is on its way to an output: the interface's own refresh after
// such a GO waits for it on the GUI thread (a frame or two at most), so that the
// projector's picture is painted first. Any thread; each begin has one end.
void first_picture_begins() noexcept;
void first_picture_ends() noexcept;
bool first_pictures_on_their_way() noexcept;

}  // namespace tvx
