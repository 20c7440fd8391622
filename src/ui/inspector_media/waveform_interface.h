// What the audio page needs of the waveform view: the file and trims it shows, the cue
// whose play cursor it follows, the envelope it edits, and the operator's gestures on
// it. The view itself lives in its own module; the program's entry hands the page a
// factory (set_waveform_factory). Without one the page leaves the waveform's place empty.
//
// GUI thread only.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "core/models/cue.h"
#include "core/models/enveloppe_volume.h"

namespace tvx::ui {

class WaveformInterface : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;
  ~WaveformInterface() override = default;

  // Returns at once; an end of -1 is the end of the file, an empty path an empty view.
  virtual void load_file(const QString& path, double start_time = 0.0, double end_time = -1.0) = 0;
  // The cue whose play position the cursor follows; null detaches it.
  virtual void set_cue(std::shared_ptr<const Cue> cue) = 0;
  // set_cue with no cue. Invokable: the inspector frame detaches the view of a page it
  // tears down by this name, below this module.
  Q_INVOKABLE void detach_cue() { set_cue(nullptr); }
  // Shows the points without emitting envelope_changed.
  virtual void set_envelope(const EnvPoints& points) = 0;
  // Moves the trim markers without emitting anything.
  virtual void set_markers(double start_time, double end_time) = 0;
  // When the view shows that very path: loads it again with its current markers
  // (peaks that have just arrived in the shared cache are drawn). Otherwise nothing.
  // Invokable: the inspector frame reaches it by name, below this module.
  Q_INVOKABLE virtual void reload_path(const QString& path) { (void)path; }

 signals:
  // While the operator drags a trim marker, in seconds of the file.
  void start_changed(double seconds);
  void end_changed(double seconds);
  // The whole list after each envelope edit by the operator.
  void envelope_changed(const tvx::EnvPoints& points);
  // A click on the waveform without dragging, outside envelope editing.
  void seek_requested(double seconds);
};

// Makes the view a page shows, parented by the page.
using WaveformFactory = std::function<WaveformInterface*(QWidget* parent)>;

// Set once by the program's entry (and by tests); an empty factory leaves the place empty.
void set_waveform_factory(WaveformFactory factory);
const WaveformFactory& waveform_factory();

}  // namespace tvx::ui
