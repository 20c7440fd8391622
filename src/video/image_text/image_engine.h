// The engine of still-image cues: one ImagePlayer per cue shown (by cue id), each
// with its output window holding the decoded picture for the cue's hold time or until
// it is stopped, replayed or its window closed. The windows draw the picture through
// the surface and the cue's visual settings, as they draw video.
//
// Pictures are decoded on the engine's own threads, at the size their surface shows
// them: the next cue's when the playback engine prepares it, so that its GO only puts
// the picture up; an unprepared GO's (or one whose cue or file changed since) before
// its window opens. A picture that cannot be read opens no window: its cue ends in
// "error", logged and told to the operator through the engines' notices.
//
// Threads: every engine operation may be called from any thread and returns without
// waiting for the GUI thread; window work is handed over through the CallInMain the
// engine is given, and the finish callbacks run there.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contract/engine_contract.h"
#include "video/image_text/picture_decode.h"
#include "video/image_text/picture_decoder.h"
#include "video/image_text/picture_sizing.h"
#include "video/image_text/prepared_pictures.h"
#include "video/player/cue_player.h"
#include "video/player/live_geometry.h"
#include "video/player/previewed_engine.h"

namespace tvx {

class ImageCue;

inline constexpr const char* IMAGE_LOG_PREFIX = "[ImageEngine]";

// One shown image cue.
class ImagePlayer final : public CuePlayer {
 public:
  // What the engine lends its players.
  struct Pictures {
    PictureSizing sizing;
    std::shared_ptr<PictureDecoder> decoder;
    std::shared_ptr<PreparedPictures> prepared;
    std::shared_ptr<EngineNotices> notices;  // null: failures are logged only
  };

  // `stamp_at_go` is the file's as the GO found it: a prepared decode of another
  // content is not shown.
  ImagePlayer(std::shared_ptr<ImageCue> cue, CueSnapshot saved, Services services, Pictures pictures,
              std::optional<PictureStamp> stamp_at_go, FinishCallback on_finish = {}, bool preview_only = false);

  // Any thread: the cue's geometry (`fields`, the edited cue's copy) on the window, if
  // any; a picture now shown larger than it was decoded is decoded again.
  void update_geometry(CueSnapshot fields);

  // GUI thread: whether the picture shown came from the preparation (tests, benchmarks).
  bool took_prepared() const { return took_prepared_; }

 private:
  void setup_steps() override;
  void release() noexcept override;
  // GUI thread: starts a decode of `key` on the GO lane, shown when it lands.
  void decode_now(const PictureKey& key);
  void wait_for(std::shared_ptr<PictureJob> job, bool prepared);
  void show(const DecodedPicture& picture, bool prepared);
  // Throws the set-up failure of a picture that could not be read, told to the operator.
  [[noreturn]] void fail(const DecodedPicture& picture);
  // GUI thread: a larger decode for the window as `fields` now place the picture.
  void grow_if_needed(const Cue& fields);

  const Pictures pictures_;
  const std::optional<PictureStamp> stamp_at_go_;
  std::shared_ptr<PictureJob> job_;    // the decode waited for, then shown
  OutputWindowPtr prepared_window_;    // the preparation's hidden window, until shown
  std::shared_ptr<PictureJob> grown_;  // a larger decode under way
  QSize file_size_;                    // the file's, as shown, once decoded
  CueSnapshot edited_;                 // the fields of an edit made before the window was up
  bool took_prepared_ = false;
};

class ImageEngine final : public MediaEngine, public RegistryPreviewedEngine {
 public:
  struct Services {
    CallInMain call_in_main;
    OpenCueWindow open_window;
    // Empty: the surface's size on the application's screens, the software window's layout.
    PictureSizing sizing = {};
    std::shared_ptr<EngineNotices> notices = nullptr;
  };

  explicit ImageEngine(Services services);
  ~ImageEngine() override;

  // --- Engine contract. play needs an image cue; anything else ends at once in "error".
  void play(const CuePtr& cue, const CueSnapshot& saved, FinishCallback on_finish,
            DurationCallback on_duration) override;
  // Any thread: decodes the cue's picture ahead of its GO into a hidden window; the
  // sizing and the window are handed to the GUI thread, the decode to the engine's own.
  void prepare(const CuePtr& cue, const CueSnapshot& saved) override;
  // `fade` is ignored: a picture leaves at once.
  void stop(const std::string& cue_id, double fade = 0.0) override;
  void stop_all(double fade = 0.0) override;
  std::vector<std::string> player_ids() const override;
  // GUI thread.
  std::shared_ptr<PictureTarget> picture_target(const std::string& cue_id) override;
  // Every player stopped, the prepared pictures dropped, the decoding threads joined.
  void shutdown() override;

  // --- The inspector and the collaboration side.
  // GUI thread: the shown window takes the cue's placement, sphere and effect again.
  void update_geometry(const CuePtr& cue) override;
  // The given values on the cue's window, on the GUI thread, without touching the cue.
  void update_geometry_live(const std::string& cue_id, const LiveGeometry& values);
  // GUI thread: the window's values under "opacity", "scale_x", "scale_y", "pos_x",
  // "pos_y", "rot_x", "rot_y", "rot_z"; empty without player or window.
  std::map<std::string, double> get_geometry_snapshot(const std::string& cue_id) const;

  // --- The preview monitor: the base keeps it and lists the players' windows.
  PreviewedEngine* previewed() override { return this; }

  // The preview monitor and the playback engine walk the players (GUI thread for their windows).
  std::shared_ptr<ImagePlayer> player(const std::string& cue_id) const {
    return _players.find_as<ImagePlayer>(cue_id);
  }
  std::size_t player_count() const { return _players.size(); }
  // GUI thread: the pictures prepared and not yet taken by a GO.
  std::size_t prepared_count() const { return pictures_.prepared->size(); }
  bool prepared_landed(const std::string& cue_id) const { return pictures_.prepared->landed(cue_id); }

 private:
  const Services services_;
  const ImagePlayer::Pictures pictures_;
  CuePlayerRegistry _players{IMAGE_LOG_PREFIX};
};

}  // namespace tvx
