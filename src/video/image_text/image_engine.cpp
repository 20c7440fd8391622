#include "video/image_text/image_engine.h"

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <spdlog/spdlog.h>

#include "core/gui_thread.h"
#include "core/models/cue_media.h"
#include "video/player/cue_geometry.h"

namespace tvx {

namespace {

const ImageCue& as_image(const CueSnapshot& saved) {
  const auto* image = dynamic_cast<const ImageCue*>(saved.get());
  if (image == nullptr) throw std::invalid_argument("ImagePlayer needs the snapshot of an image cue");
  return *image;
}

}  // namespace

ImagePlayer::ImagePlayer(std::shared_ptr<ImageCue> cue, CueSnapshot saved, Services services, FinishCallback on_finish,
                         bool preview_only)
    : CuePlayer(std::move(cue), std::move(saved), IMAGE_LOG_PREFIX, std::move(services), std::move(on_finish),
                preview_only) {
  as_image(this->saved());
}

void ImagePlayer::setup_steps() {
  const ImageCue& fields = as_image(saved());
  OutputCommonMixin& win = open_window();
  win.apply_geometry(fields);
  // Read at every play: an edited file shows at the next GO.
  const QString path = QString::fromStdString(fields.file_path);
  const QImage image(path);
  if (image.isNull()) throw std::runtime_error("Impossible de charger l'image : " + fields.file_path);
  win.set_static_image(image);
  cue()->status = CueStatus::PLAYING;
  arm_hold_timer(fields.hold_time);
}

void ImagePlayer::update_geometry(CueSnapshot fields) {
  post([fields = std::move(fields)](CuePlayer& player) {
    if (const OutputWindowPtr& win = player.window()) {
      win->apply_geometry(*fields);
      win->widget()->update();
    }
  });
}

ImageEngine::ImageEngine(Services services) : services_(std::move(services)) {}

void ImageEngine::play(const CuePtr& cue, const CueSnapshot& saved, FinishCallback on_finish, DurationCallback) {
  auto image = std::dynamic_pointer_cast<ImageCue>(cue);
  if (!image || !dynamic_cast<const ImageCue*>(saved.get())) {
    end_foreign_cue(cue, IMAGE_LOG_PREFIX, "pas une cue image", on_finish);
    return;
  }
  // Read once per play, here: the player keeps the answer for its whole life.
  const bool preview_only = _is_preview_only();
  CuePlayer::Services player_services{services_.call_in_main, services_.open_window};
  _players.play(cue->id, std::move(on_finish), [&](FinishCallback wrapped) {
    return std::make_shared<ImagePlayer>(image, saved, player_services, std::move(wrapped), preview_only);
  });
}

void ImageEngine::stop(const std::string& cue_id, double) { _players.stop(cue_id); }

void ImageEngine::stop_all(double) { _players.stop_all(); }

std::vector<std::string> ImageEngine::player_ids() const { return _players.ids(); }

std::shared_ptr<PictureTarget> ImageEngine::picture_target(const std::string& cue_id) {
  assert_gui_thread("ImageEngine::picture_target");
  auto p = player(cue_id);
  return p ? std::shared_ptr<PictureTarget>(p->window()) : nullptr;
}

void ImageEngine::update_geometry(const CuePtr& cue) {
  if (!cue) return;
  if (auto p = player(cue->id)) p->update_geometry(cue->snapshot());
}

void ImageEngine::update_geometry_live(const std::string& cue_id, const LiveGeometry& v) {
  auto p = player(cue_id);
  if (!p) return;
  services_.call_in_main([p, v] {
    const OutputWindowPtr& win = p->window();
    if (!win) return;
    apply_live_geometry(*win, v);
  });
}

std::map<std::string, double> ImageEngine::get_geometry_snapshot(const std::string& cue_id) const {
  // The window's fields are GUI-thread state.
  assert_gui_thread("ImageEngine::get_geometry_snapshot");
  auto p = player(cue_id);
  if (!p || !p->window()) return {};
  return geometry_snapshot(*p->window());
}

}  // namespace tvx
