// Snapshots of the settings: the copy the preferences take when they open, and the
// Cancel that puts it back, live records reset in place.
#include "core/gui_thread.h"
#include "core/settings.h"

namespace tvx {

// ---------------------------------------------------------------- snapshots

std::unique_ptr<Settings> Settings::instantane() const {
  return std::unique_ptr<Settings>(new Settings(SnapshotTag{}, *this));
}

namespace {

// The restored list: live counterparts reset in place and kept, other records copied.
template <class R>
RecordList<R> restored_list(const RecordList<R>& live, const RecordList<R>& saved,
                            const std::map<const void*, std::shared_ptr<void>>& originals) {
  RecordList<R> result;
  result.reserve(saved.size());
  for (const auto& record : saved) {
    std::shared_ptr<R> counterpart;
    if (auto it = originals.find(record.get()); it != originals.end()) {
      counterpart = std::static_pointer_cast<R>(it->second);
    } else {
      for (const auto& candidate : live) {
        if (candidate->id == record->id) {
          counterpart = candidate;
          break;
        }
      }
    }
    if (counterpart) {
      *counterpart = *record;
      result.push_back(std::move(counterpart));
    } else {
      result.push_back(std::make_shared<R>(*record));
    }
  }
  return result;
}

}  // namespace

void Settings::restaurer(const Settings& snap) {
  assert_gui_thread("Settings::restaurer");
  SettingsValues restored = snap;  // plain values copied; record lists rebuilt below

  const auto& links = snap._originaux;
  restored.audio_outputs = restored_list(audio_outputs, snap.audio_outputs, links);
  restored.video_outputs = restored_list(video_outputs, snap.video_outputs, links);
  restored.video_surfaces = restored_list(video_surfaces, snap.video_surfaces, links);
  restored.video_inputs = restored_list(video_inputs, snap.video_inputs, links);
  restored.audio_inputs = restored_list(audio_inputs, snap.audio_inputs, links);
  restored.osc_patches = restored_list(osc_patches, snap.osc_patches, links);
  restored.pjlink_targets = restored_list(pjlink_targets, snap.pjlink_targets, links);
  restored.visca_targets = restored_list(visca_targets, snap.visca_targets, links);
  restored.onvif_targets = restored_list(onvif_targets, snap.onvif_targets, links);
  restored.mqtt_brokers = restored_list(mqtt_brokers, snap.mqtt_brokers, links);
  restored.midi_tcp_patches = restored_list(midi_tcp_patches, snap.midi_tcp_patches, links);
  for (const SettingsField& kept : HORS_ANNULATION) kept.copy(restored, *this);

  static_cast<SettingsValues&>(*this) = std::move(restored);
  publish();
}

}  // namespace tvx
