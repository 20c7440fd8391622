/*
 * Keeps the program's single waveform factory in a function-local static, empty until set and
 * replaced by each later call.
 */
#include "ui/inspector_media/waveform_interface.h"

namespace tvx::ui {

namespace {
WaveformFactory& factory_slot() {
  static WaveformFactory factory;
  return factory;
}
}  // namespace

void set_waveform_factory(WaveformFactory factory) { factory_slot() = std::move(factory); }

const WaveformFactory& waveform_factory() { return factory_slot(); }

}  // namespace tvx::ui
