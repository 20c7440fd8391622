/*
 * Puts a still image on its output window: a GO stamps the file and builds a player, which waits
 * for one decode job, prepared or new, and opens or shows its window only once that job lands
 * readable. Landings come back through a weak pointer and are matched against the job the player
 * holds, so replacing or dropping that job is enough to disown a late result. A failure goes out
 * as an exception with the log's line, after the operator's notice is posted. The players share
 * the engine's sizing, decoder and prepared pictures through copied handles.
 */
#include "video/image_text/image_engine.h"

#include <QFileInfo>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "core/gui_thread.h"
#include "core/models/cue_media.h"
#include "i18n/i18n.h"
#include "video/player/cue_geometry.h"
#include "video/player/surfaces.h"

namespace tvx {

namespace {

// The reference lives no longer than the snapshot it comes from. A null snapshot throws like one
// of another kind, since the cast of a null pointer is null.
const ImageCue& as_image(const CueSnapshot& saved) {
  const auto* image = dynamic_cast<const ImageCue*>(saved.get());
  if (image == nullptr) throw std::invalid_argument("ImagePlayer needs the snapshot of an image cue");
  return *image;
}

// Without the program's sizing: the surface's stored size (the first screen's without
// one), the software window's layout.
PictureSizing plain_sizing() {
  return [](const Cue& saved, bool) {
    const ResolvedSurface resolved = _resolve_surface(saved);
    QSize window;
    try {
      // With no screen attached the window size stays empty and the fit is still computed, so a
      // missing screen does not fail the cue.
      window = clamped_screen_geometry(*app_screens(), resolved.screen_index).size();
    } catch (const NoScreenError&) {
    }
    return picture_fit(saved, resolved.surface.get(), window, 1.0, false);
  };
}

std::string file_name_of(const std::string& path) { return QFileInfo(QString::fromStdString(path)).fileName().toStdString(); }

// The line of the log, in the program's own French, and the line of the status bar, in
// the operator's language.
std::pair<std::string, QString> failure_texts(const std::string& path, const DecodedPicture& picture) {
  // The status bar gets the bare file name, the log the whole path.
  const QString file = QString::fromStdString(file_name_of(path));
  const std::string head = "Impossible de charger l'image : " + path;
  switch (picture.failure) {
    case PictureFailure::NOT_FOUND:
      return {head + " (fichier introuvable)", i18n::tr("Image introuvable : {fichier}").replace("{fichier}", file)};
    case PictureFailure::REFUSED: {
      const std::string w = std::to_string(picture.file_size.width());
      const std::string h = std::to_string(picture.file_size.height());
      const std::string limit = std::to_string(PICTURE_MAX_MEGAPIXELS);
      // The path goes in as an argument, never as part of the format string, so braces in a file
      // name are harmless here.
      return {fmt::format("{} ({} x {} pixels, au-delà de la limite de {} mégapixels)", head, w, h, limit),
              i18n::tr("Image refusée : {fichier} annonce {largeur} x {hauteur} pixels, au-delà de la limite de "
                       "{limite} mégapixels")
                  .replace("{fichier}", file)
                  .replace("{largeur}", QString::fromStdString(w))
                  .replace("{hauteur}", QString::fromStdString(h))
                  .replace("{limite}", QString::fromStdString(limit))};
    }
    case PictureFailure::TOO_HEAVY: {
      // Rounded up to whole megabytes: 2,500,000 bytes give 3,499,999 / 1,000,000 = 3, and a file
      // of one byte still says 1 rather than 0.
      const std::string mb = std::to_string((picture.file_bytes + 999'999) / 1'000'000);
      return {fmt::format("{} ({} Mo, trop lourd pour les pixels qu'il annonce)", head, mb),
              i18n::tr("Image refusée : {fichier} pèse {taille} Mo, trop pour les pixels qu'il annonce")
                  .replace("{fichier}", file)
                  .replace("{taille}", QString::fromStdString(mb))};
    }
    case PictureFailure::CANCELLED:
      return {head + " (lecture interrompue)", i18n::tr("Lecture de l'image interrompue : {fichier}").replace("{fichier}", file)};
    // Both take the general text below. NONE is listed for completeness: show() calls fail() only
    // for another value.
    case PictureFailure::UNREADABLE:
    case PictureFailure::NONE:
      break;
  }
  return {head + " (format inconnu ou fichier endommagé)",
          i18n::tr("Image illisible (format inconnu ou fichier endommagé) : {fichier}").replace("{fichier}", file)};
}

}  // namespace

ImagePlayer::ImagePlayer(std::shared_ptr<ImageCue> cue, CueSnapshot saved, Services services, Pictures pictures,
                         std::optional<PictureStamp> stamp_at_go, FinishCallback on_finish, bool preview_only)
    : CuePlayer(std::move(cue), std::move(saved), IMAGE_LOG_PREFIX, std::move(services), std::move(on_finish),
                preview_only),
      pictures_(std::move(pictures)),
      stamp_at_go_(std::move(stamp_at_go)) {
  // Called for its check alone: a wrong snapshot throws here rather than in a later step. The
  // parameter of the same name has been moved from, hence `this->`.
  as_image(this->saved());
  // `notices` is left out of the check because it may be null.
  if (!pictures_.sizing || !pictures_.decoder || !pictures_.prepared)
    throw std::invalid_argument("ImagePlayer needs its engine's sizing, decoder and prepared pictures");
}

void ImagePlayer::setup_steps() {
  const ImageCue& fields = as_image(saved());
  // Sized afresh at the GO, so the preparation is asked for the picture as it would be placed now.
  const PictureKey key{fields.file_path, pictures_.sizing(fields, preview_only())};
  // The cue's preparation, when it decoded what is wanted now; a file edited since is
  // found out when it lands.
  PreparedPictures::Taken ready = pictures_.prepared->take(fields, key, preview_only());
  if (ready.job) {
    prepared_window_ = std::move(ready.window);
    wait_for(std::move(ready.job), true);
    return;
  }
  decode_now(key);
}

void ImagePlayer::decode_now(const PictureKey& key) {
  auto job = std::make_shared<PictureJob>(key);
  pictures_.decoder->start(PictureDecoder::Lane::GO, job);
  wait_for(std::move(job), false);
}

// Makes `job` the one the player waits for. The landing callback holds the player weakly, so a
// decode under way does not keep a stopped player alive, and holds the job as a bare address that
// is compared, never followed.
void ImagePlayer::wait_for(std::shared_ptr<PictureJob> job, bool prepared) {
  job_ = job;
  std::weak_ptr<CuePlayer> weak = weak_from_this();
  job->when_landed([weak, prepared, job = job.get()](const DecodedPicture& picture) {
    auto self = std::static_pointer_cast<ImagePlayer>(weak.lock());
    // A player stopped meanwhile, or waiting for another decode now, lets it go.
    if (!self || self->job_.get() != job) return;
    // show() may throw through fail(), so it runs inside the base's set-up step.
    self->setup_step([&] { self->show(picture, prepared); });
  });
}

void ImagePlayer::show(const DecodedPicture& picture, bool prepared) {
  const ImageCue& fields = as_image(saved());
  // Tested before the failure, so a prepared decode that failed on an older file gets a new try. A
  // file missing both times has no stamp on either side, compares equal and fails at once. The new
  // decode comes back with `prepared` false and skips this test, so there is at most one retry.
  if (prepared && picture.stamp != stamp_at_go_) {
    // Decoded before the file was changed (or went): what the GO found is shown.
    close_unshown(std::exchange(prepared_window_, nullptr));
    // The new job is built from this key before wait_for() replaces `job_`, which owns it.
    decode_now(job_->key);
    return;
  }
  if (picture.failure != PictureFailure::NONE) fail(picture);
  took_prepared_ = prepared;
  // From here on grow_if_needed() can work; it does nothing while this size is empty.
  file_size_ = picture.file_size;
  job_ = nullptr;
  // The fields the GO found (an opacity edited since the preparation, say), or those
  // of an edit made while the picture was decoding.
  const Cue& placed = edited_ ? *edited_ : static_cast<const Cue&>(fields);
  if (OutputWindowPtr ready = std::exchange(prepared_window_, nullptr)) {
    OutputCommonMixin& win = adopt_window(std::move(ready));
    // Placed before it is shown, so the window never appears with the preparation's older fields.
    // Its picture is already in it, which is why only the other branch sets one.
    win.apply_geometry(placed);
    win.show_on_output();
  } else {
    OutputCommonMixin& win = open_window();
    win.apply_geometry(placed);
    win.set_static_image(picture.image);
  }
  cue()->status = CueStatus::PLAYING;
  // Armed once the picture is up, so decoding time is not taken from the hold. The hold time is
  // the GO's, even when an edit supplied the placement.
  arm_hold_timer(fields.hold_time);
}

void ImagePlayer::fail(const DecodedPicture& picture) {
  const std::string& path = as_image(saved()).file_path;
  // The cue table marks the cue as it marks a file its header reading found faulty,
  // until the file is read again.
  const FileCheck found = picture.failure == PictureFailure::NOT_FOUND ? FileCheck::MISSING
                          : picture.failure == PictureFailure::CANCELLED ? FileCheck::UNCHECKED
                                                                         : FileCheck::NOT_MEDIA;
  // An interrupted read says nothing about the file, so the mark stays as it was. A picture
  // refused for its pixels or its weight is marked NOT_MEDIA like an unreadable one.
  if (FileCheckField* check = cue() ? file_check_of(*cue()) : nullptr; check && found != FileCheck::UNCHECKED) {
    check->publish(path, found);
  }
  auto [line, notice] = failure_texts(path, picture);
  if (pictures_.notices) pictures_.notices->post(notice.toStdString());
  throw std::runtime_error(line);
}

void ImagePlayer::release() noexcept {
  // Clearing the pointers makes both landing callbacks ignore what still arrives; the flag lets
  // the decode itself stop early.
  for (auto* job : {&job_, &grown_}) {
    if (*job) (*job)->cancelled = true;
    *job = nullptr;
  }
  // An exception leaving a noexcept function would end the program, so a failed close is
  // swallowed.
  try {
    close_unshown(std::exchange(prepared_window_, nullptr));
  } catch (...) {
  }
}

void ImagePlayer::grow_if_needed(const Cue& fields) {
  const OutputWindowPtr& win = window();
  if (!win || file_size_.isEmpty()) return;
  const auto* image = dynamic_cast<const ImageCue*>(&fields);
  // An edit that points the cue at another file does not change the picture on show; that waits
  // for the next GO.
  if (!image || image->file_path != as_image(saved()).file_path) return;
  const PictureKey key{image->file_path, pictures_.sizing(fields, preview_only())};
  const QSize wanted = decoded_size(file_size_, key.fit);
  const QSize shown = win->current_image().size();
  // Pictures only grow, and one side too small is enough. A 4000 x 3000 file shown at 1920 x 1440
  // is decoded again when its fit asks for 2880 x 2160, but not when it goes back down.
  // decoded_size() stops at the file's own size, so a picture already at full size is never
  // decoded again.
  if (wanted.width() <= shown.width() && wanted.height() <= shown.height()) return;
  // Repeated edits that lead to the same size share the decode under way; another size cancels it
  // and takes its place.
  if (grown_ && grown_->key == key) return;
  if (grown_) grown_->cancelled = true;
  grown_ = std::make_shared<PictureJob>(key);
  pictures_.decoder->start(PictureDecoder::Lane::GO, grown_);
  std::weak_ptr<CuePlayer> weak = weak_from_this();
  grown_->when_landed([weak, job = grown_.get()](const DecodedPicture& picture) {
    auto self = std::static_pointer_cast<ImagePlayer>(weak.lock());
    if (!self || self->closing() || self->grown_.get() != job) return;
    // Cleared before the failure test, so that a later edit can try again after a failed read.
    self->grown_ = nullptr;
    // A file that cannot be read any more leaves the picture shown as it is.
    if (picture.failure != PictureFailure::NONE) return;
    if (const OutputWindowPtr& w = self->window()) w->set_static_image(picture.image);
  });
}

void ImagePlayer::update_geometry(CueSnapshot fields) {
  post([fields = std::move(fields)](CuePlayer& player) {
    auto& self = static_cast<ImagePlayer&>(player);
    const OutputWindowPtr& win = player.window();
    if (!win) {
      // Still decoding: the window takes these fields when it goes up.
      self.edited_ = fields;
      return;
    }
    win->apply_geometry(*fields);
    win->widget()->update();
    self.grow_if_needed(*fields);
  });
}

// `pictures_` reads `services_`, so the class must keep declaring them in that order. The base
// receives `_players` before it is constructed and may only bind the reference at that point.
ImageEngine::ImageEngine(Services services)
    : RegistryPreviewedEngine(_players),
      services_(std::move(services)),
      pictures_{services_.sizing ? services_.sizing : plain_sizing(),
                std::make_shared<PictureDecoder>(services_.call_in_main),
                std::make_shared<PreparedPictures>(services_.open_window), services_.notices} {}

// Players hold the decoder too and may outlive the engine, so its threads are ended explicitly.
// After shutdown() this is a second call.
ImageEngine::~ImageEngine() { pictures_.decoder->shutdown(); }

// Both the cue and its snapshot must be of an image. The duration callback is left unused.
void ImageEngine::play(const CuePtr& cue, const CueSnapshot& saved, FinishCallback on_finish, DurationCallback) {
  auto image = std::dynamic_pointer_cast<ImageCue>(cue);
  const auto* fields = dynamic_cast<const ImageCue*>(saved.get());
  if (!image || !fields) {
    end_foreign_cue(cue, IMAGE_LOG_PREFIX, "pas une cue image", on_finish);
    return;
  }
  // Read once per play, here: the player keeps the answer for its whole life.
  const bool preview_only = _is_preview_only();
  // On the GO's worker: a file system that is slow to answer never holds the GUI thread.
  std::optional<PictureStamp> stamp = picture_stamp(fields->file_path);
  CuePlayer::Services player_services{services_.call_in_main, services_.open_window};
  // The player must finish through the registry's wrapped callback, not the caller's own.
  _players.play(cue->id, std::move(on_finish), [&](FinishCallback wrapped) {
    return std::make_shared<ImagePlayer>(image, saved, player_services, pictures_, stamp, std::move(wrapped),
                                         preview_only);
  });
}

void ImageEngine::prepare(const CuePtr& cue, const CueSnapshot& saved) {
  const auto* fields = dynamic_cast<const ImageCue*>(saved.get());
  if (!cue || !fields || fields->file_path.empty()) return;
  const bool preview_only = _is_preview_only();
  // The sizing reads the screens: the GUI thread's.
  services_.call_in_main([pictures = pictures_, saved, id = cue->id, preview_only] {
    // The cast was checked before the hand-over, on this same snapshot. The captured copies keep
    // the decoder and the prepared pictures alive until this runs, even if the engine has gone.
    const auto& image = static_cast<const ImageCue&>(*saved);
    const PictureKey key{image.file_path, pictures.sizing(image, preview_only)};
    pictures.prepared->offer(id, saved, preview_only, key, *pictures.decoder);
  });
}

void ImageEngine::stop(const std::string& cue_id, double) { _players.stop(cue_id); }

void ImageEngine::stop_all(double) { _players.stop_all(); }

void ImageEngine::shutdown() {
  // Players go first, then the prepared windows on the GUI thread that owns them, and the decoding
  // threads last.
  stop_all();
  services_.call_in_main([prepared = pictures_.prepared] { prepared->clear(); });
  pictures_.decoder->shutdown();
}

std::vector<std::string> ImageEngine::player_ids() const { return _players.ids(); }

std::shared_ptr<PictureTarget> ImageEngine::picture_target(const std::string& cue_id) {
  assert_gui_thread("ImageEngine::picture_target");
  auto p = player(cue_id);
  return p ? std::shared_ptr<PictureTarget>(p->window()) : nullptr;
}

void ImageEngine::update_geometry(const CuePtr& cue) {
  if (!cue) return;
  // The snapshot is taken here, on the caller's thread, so the player works on a fixed copy of the
  // fields.
  if (auto p = player(cue->id)) p->update_geometry(cue->snapshot());
}

void ImageEngine::update_geometry_live(const std::string& cue_id, const LiveGeometry& v) {
  auto p = player(cue_id);
  if (!p) return;
  // The window is looked up only once on the GUI thread, as it may open or close in between.
  // Values that arrive before it is up are dropped, unlike those of update_geometry(), which the
  // player keeps.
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
