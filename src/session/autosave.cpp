#include "session/autosave.h"

#include <algorithm>
#include <cmath>

#include "bus/ops.h"
#include "core/settings.h"

namespace tvx {

namespace {

bool parcourir(const CueVector& cues) {
  for (const CuePtr& cue : cues) {
    const CueStatus status = cue->status.load();
    if (status == CueStatus::PLAYING || status == CueStatus::LOADING) return true;
    if (const CueVector* children = children_of(*cue); children && parcourir(*children)) return true;
  }
  return false;
}

}  // namespace

Autosave::Autosave(Settings& settings, Hooks hooks, QObject* parent, int report_ms)
    : QObject(parent), settings_(settings), hooks_(std::move(hooks)), report_ms_(report_ms) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &Autosave::execute);
}

bool Autosave::restarts(std::string_view op_type) {
  // Every operation of the document and of its lists (new ones included, such as
  // grouping), except moving the playhead; transport leaves the file as it is.
  return op_in(DOC_OPS, op_type) && op_type != "set_playhead";
}

int Autosave::delay_ms(double delay_s) {
  if (!std::isfinite(delay_s)) return static_cast<int>(DEFAULT_DELAY_S * 1000);
  // Past a day the countdown would overflow the timer; nobody waits that long for a save.
  return static_cast<int>(std::clamp(delay_s, 0.0, 86400.0) * 1000.0);
}

void Autosave::note(const Json& op) {
  const auto type = op.find("type");
  if (type == op.end() || !type->is_string() || !restarts(type->get_ref<const std::string&>())) return;
  due_ = false;  // counted again from this edit
  timer_.start(delay_ms(settings_.autosave_delay_s));
}

void Autosave::resume() {
  held_ = false;
  if (!due_) return;
  due_ = false;
  timer_.start(0);
}

void Autosave::execute() {
  if (held_) {
    due_ = true;
    return;
  }
  if (!settings_.autosave_enabled) return;
  if (hooks_.is_client && hooks_.is_client()) return;
  const QString path = hooks_.path ? hooks_.path() : QString();
  if (path.isEmpty()) return;
  if (hooks_.playing && hooks_.playing()) {
    timer_.start(report_ms_);
    return;
  }
  if (hooks_.write) hooks_.write(path);
}

bool lecture_en_cours(const std::set<std::string>& in_prewait, const CueVector& started) {
  try {
    return !in_prewait.empty() || parcourir(started);
  } catch (...) {
    return false;  // unsure: let the write go ahead
  }
}

}  // namespace tvx
