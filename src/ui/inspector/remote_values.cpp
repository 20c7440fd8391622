/*
 * Copies a collaborator's version of the shown cue into the inspector's widgets.
 * apply_remote_values checks the cue's id, raises the updating guard, then writes the sphere
 * fields, the identity fields and those of the cue's type, mostly through set_remote, which finds
 * out what kind of control it was given. A control holding the keyboard focus is passed over, so
 * the operator's typing survives. Signals mostly stay live, so the guard is what keeps these
 * writes from being taken as edits. A cue type without a branch of its own is loaded again whole,
 * once the guard is down.
 */
#include "ui/inspector/remote_values.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractSlider>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <limits>

#include <spdlog/spdlog.h>

#include "core/models/cue.h"
#include "core/models/cue_media.h"
#include "ui/inspector/focus_wheel.h"
#include "ui/inspector/identity_tab.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector/mixer_section.h"
#include "ui/inspector/sphere_section.h"
#include "ui/inspector/surface_choice.h"

namespace tvx::ui {
namespace {

// Text gives no number, so a numeric control that receives text keeps its value. A bool counts as
// 1.0 or 0.0.
std::optional<double> number_of(const RemoteValue& value) {
  if (const auto* d = std::get_if<double>(&value)) return *d;
  if (const auto* b = std::get_if<bool>(&value)) return *b ? 1.0 : 0.0;
  return std::nullopt;
}

// A number is true unless it is 0, a text unless it is empty. The last line may use std::get
// because the two other alternatives are ruled out by then.
bool truth_of(const RemoteValue& value) {
  if (const auto* b = std::get_if<bool>(&value)) return *b;
  if (const auto* d = std::get_if<double>(&value)) return *d != 0.0;
  return !std::get<std::string>(value).empty();
}

// Numbers take QString::number's default form, six significant digits at most: 2.0 gives "2" and
// 0.125 gives "0.125".
QString text_of(const RemoteValue& value) {
  if (const auto* s = std::get_if<std::string>(&value)) return QString::fromStdString(*s);
  if (const auto* b = std::get_if<bool>(&value)) return *b ? QStringLiteral("True") : QStringLiteral("False");
  return QString::number(std::get<double>(value));
}

// Limits before the cast, since converting a double outside int's range is undefined behaviour:
// -6.7 gives -6, 1e12 gives the largest int, and NaN or an infinity gives 0.
int int_of(double v) {
  if (!std::isfinite(v)) return 0;
  const double t = std::trunc(v);
  return static_cast<int>(std::clamp(t, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

// The mixer of a page: its section and its master slider, by field name.
struct MixerNames {
  const char* master;
  const char* section;
};

// The master has a page name of its own; the channel faders are reached through the section.
// Without a section the master is still written and the rest skipped.
void set_mixer(InspectorPanel& panel, const MixerFields& mix, const MixerNames& names, const QWidget* focus) {
  set_remote(panel.page_widget(names.master), focus, mix.volume, true);
  auto* mixer = qobject_cast<MixerSection*>(panel.page_widget(names.section));
  if (!mixer) return;
  for (const auto& [channel, slider] : mixer->ch_sliders()) {
    if (!slider || holds_remote_focus(slider, focus)) continue;
    // Faders are keyed by the channel number as text, "1" to "10". A channel the cue does not list
    // falls to -90, silence, rather than keeping the level shown before.
    const double* level = mix.faders.find(std::to_string(channel));
    slider->setValue(level ? int_of(*level) : -90);
  }
  // The links alone are set quietly: neither the page nor the section reacts.
  const auto& links = mixer->link_buttons();
  // Stops at the shorter of the two lists, so a cue with fewer links leaves the remaining buttons
  // as they are.
  for (std::size_t i = 0; i < links.size() && i < mix.fader_links.size(); ++i) {
    QAbstractButton* button = links[i];
    if (!button || holds_remote_focus(button, focus)) continue;
    const QSignalBlocker quiet(button);
    button->setChecked(mix.fader_links[i]);
  }
}

// Names and values are paired by position alone: index 3 is the aspect lock, index 9 full screen.
// A new field must go to the same place in the values and in the three name tables, or a value
// lands in the wrong control.
void set_placement(InspectorPanel& panel, const PlacementFields& p, const char* const (&names)[10],
                   const QWidget* focus) {
  // The positions are cast because RemoteValue holds a double, a bool or a text, and no integer.
  const RemoteValue values[10] = {p.opacity, p.scale_x, p.scale_y, p.lock_aspect, double(p.pos_x),
                                  double(p.pos_y), p.rot_x,   p.rot_y,   p.rot_z,       p.fullscreen};
  for (int i = 0; i < 10; ++i) set_remote(panel.page_widget(names[i]), focus, values[i]);
}

constexpr const char* VIDEO_PLACEMENT[10] = {"_vid_opacity", "_vid_scale_x", "_vid_scale_y", "_vid_lock",
                                             "_vid_pos_x",   "_vid_pos_y",   "_vid_rot_x",   "_vid_rot_y",
                                             "_vid_rot_z",   "_video_fs"};
constexpr const char* STREAM_PLACEMENT[10] = {"_strm_opacity", "_strm_scale_x", "_strm_scale_y", "_strm_lock",
                                              "_strm_pos_x",   "_strm_pos_y",   "_strm_rot_x",   "_strm_rot_y",
                                              "_strm_rot_z",   "_strm_fs"};
constexpr const char* IMAGE_PLACEMENT[10] = {"_img_opacity", "_img_scale_x", "_img_scale_y", "_img_lock",
                                             "_img_pos_x",   "_img_pos_y",   "_img_rot_x",   "_img_rot_y",
                                             "_img_rot_z",   "_img_fs"};

// The loop flag travels as a bool, the count as a double that an integer spin box turns back into
// a whole number: 3 goes as 3.0 and is set as 3.
void set_trims(InspectorPanel& panel, const TrimLoopFields& t, const char* start, const char* end, const char* loop,
               const char* count, const QWidget* focus) {
  set_remote(panel.page_widget(start), focus, t.start_time);
  set_remote(panel.page_widget(end), focus, t.end_time);
  set_remote(panel.page_widget(loop), focus, t.loop);
  set_remote(panel.page_widget(count), focus, double(t.loop_count));
}

// One mover for the whole process, made on first use and empty until set_marker_mover is called.
InspectorPanel::MarkerMover& marker_mover() {
  static InspectorPanel::MarkerMover mover;
  return mover;
}

// The waveform's trim markers follow the trims; not subject to the focus rule.
void move_markers(QWidget* waveform, double start, double end) {
  // Calling an empty std::function throws, so without a mover the markers stay where they are.
  if (waveform && marker_mover()) marker_mover()(waveform, start, end);
}

}  // namespace

void InspectorPanel::set_marker_mover(MarkerMover mover) { marker_mover() = std::move(mover); }

// The ancestor test covers a composite control whose inner child has the focus. With no focus at
// all the answer is false, and every control may be written.
bool holds_remote_focus(const QWidget* control, const QWidget* focus) {
  return focus && control && (control == focus || control->isAncestorOf(focus));
}

void set_remote(QWidget* w, const QWidget* focus, const RemoteValue& value, bool as_int) {
  if (!w || holds_remote_focus(w, focus)) return;
  if (auto* spin = qobject_cast<QDoubleSpinBox*>(w)) {
    // Here alone does as_int count: -6.7 is set as -6.0 with it and as -6.7 without. Integer spin
    // boxes and sliders truncate through int_of either way.
    if (const auto n = number_of(value)) spin->setValue(as_int ? std::trunc(*n) : *n);
  } else if (auto* ispin = qobject_cast<QSpinBox*>(w)) {
    if (const auto n = number_of(value)) ispin->setValue(int_of(*n));
  } else if (auto* slider = qobject_cast<QAbstractSlider*>(w)) {
    if (const auto n = number_of(value)) slider->setValue(int_of(*n));
  } else if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isCheckable()) {
    button->setChecked(truth_of(value));
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
    // Replaces the whole document, undo history and cursor position included.
    plain->setPlainText(text_of(value));
  } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
    rich->setPlainText(text_of(value));
  } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
    line->setText(text_of(value));
  }
}

// False means only that this cue is not the one shown. Once the id matches the result is true,
// even when an exception cut the writing short.
bool InspectorPanel::apply_remote_values(const Cue& cue) {
  if (!_current_cue || _current_cue->id != cue.id) return false;
  // Read once, so that all the writes below spare the same widget.
  const QWidget* focus = QApplication::focusWidget();
  bool reload = false;
  try {
    // Scoped to the try block: the flag falls back before the warning or the reload below, and
    // also when a write throws.
    const UpdatingGuard::Scope filling(_updating);
    sphere_valeurs_distantes(*this, cue, focus);
    _identity->apply_remote(cue, focus);
    switch (cue.cue_type) {
      case CueType::AUDIO:
        // If the type tag and the class disagree the cast gives null: no field of this branch is
        // written, and the result is still true.
        if (const auto* a = dynamic_cast<const AudioCue*>(&cue)) {
          set_mixer(*this, *a, {"_audio_master_sl", "_audio_mixer"}, focus);
          set_trims(*this, *a, "_audio_start", "_audio_end", "_audio_loop", "_loop_count", focus);
          move_markers(page_widget("_waveform"), a->start_time, a->end_time);
        }
        break;
      case CueType::VIDEO:
        if (const auto* v = dynamic_cast<const VideoCue*>(&cue)) {
          set_mixer(*this, *v, {"_vid_audio_master_sl", "_vid_mixer"}, focus);
          set_placement(*this, *v, VIDEO_PLACEMENT, focus);
          set_trims(*this, *v, "_video_start", "_video_end", "_video_loop_chk", "_video_loop_count", focus);
          move_markers(page_widget("_video_waveform"), v->start_time, v->end_time);
        }
        break;
      case CueType::STREAM:
        // A stream is a VideoCue too, told apart by cue_type alone. Its branch has its own widget
        // names and writes no trims or markers.
        if (const auto* s = dynamic_cast<const VideoCue*>(&cue)) {
          set_mixer(*this, *s, {"_strm_audio_master_sl", "_strm_mixer"}, focus);
          set_placement(*this, *s, STREAM_PLACEMENT, focus);
        }
        break;
      case CueType::IMAGE:
        if (const auto* i = dynamic_cast<const ImageCue*>(&cue)) {
          set_remote(page_widget("_img_dur"), focus, i->hold_time);
          set_placement(*this, *i, IMAGE_PLACEMENT, focus);
        }
        break;
      default:
        // Only noted here, because the updating guard is still up; load_cue runs after the try
        // block.
        reload = true;
        break;
    }
  } catch (const std::exception& error) {
    // The collaboration side ignores the outcome: what was written stays, the rest waits
    // for the next full load.
    spdlog::warn("[Inspector] valeurs distantes de la cue \"{}\" non appliquées : {}", cue.id, error.what());
    return true;
  }
  if (reload) load_cue(cue.id);
  return true;
}

}  // namespace tvx::ui
