#include "video/image_text/prepared_pictures.h"

#include <QWidget>

#include <exception>
#include <utility>

#include <spdlog/spdlog.h>

#include "core/gui_thread.h"

namespace tvx {

struct PreparedPictures::Entry {
  std::string cue_id;
  CueSnapshot saved;
  bool preview_only = false;
  std::shared_ptr<PictureJob> job;
  OutputWindowPtr window;
};

void close_unshown(const OutputWindowPtr& window) {
  if (!window) return;
  window->_on_close_cb = nullptr;
  window->release_render_buffers();
  window->widget()->close();
}

PreparedPictures::PreparedPictures(OpenCueWindow open_window) : open_window_(std::move(open_window)) {}

PreparedPictures::~PreparedPictures() {
  // Windows are the GUI thread's; elsewhere their holders' release still deletes them.
  if (on_gui_thread()) clear();
}

void PreparedPictures::offer(const std::string& cue_id, CueSnapshot saved, bool preview_only, const PictureKey& key,
                             PictureDecoder& decoder) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if ((*it)->cue_id != cue_id) continue;
    if ((*it)->job->key == key && (*it)->preview_only == preview_only) return;
    drop(**it);
    entries_.erase(it);
    break;
  }
  auto entry = std::make_shared<Entry>();
  entry->cue_id = cue_id;
  entry->saved = std::move(saved);
  entry->preview_only = preview_only;
  entry->job = std::make_shared<PictureJob>(key);
  entries_.push_back(entry);
  while (entries_.size() > KEPT) {
    drop(*entries_.front());
    entries_.erase(entries_.begin());
  }
  entry->job->when_landed([weak = std::weak_ptr<Entry>(entry), list = weak_from_this()](const DecodedPicture&) {
    // An entry dropped or taken meanwhile is no longer the list's.
    auto e = weak.lock();
    auto self = list.lock();
    if (!e || !self) return;
    for (const auto& kept : self->entries_) {
      if (kept == e) self->open_hidden(*e);
    }
  });
  decoder.start(PictureDecoder::Lane::PREPARE, entry->job);
}

void PreparedPictures::open_hidden(Entry& entry) {
  const DecodedPicture& picture = entry.job->result();
  if (picture.failure != PictureFailure::NONE || !open_window_) return;
  try {
    // Made where it shows, then hidden at once: the GO shows it with its picture drawn.
    OutputWindowPtr window = open_window_(*entry.saved, entry.preview_only, nullptr);
    if (!window) return;
    window->widget()->hide();
    window->apply_geometry(*entry.saved);
    window->set_static_image(picture.image);
    entry.window = std::move(window);
  } catch (const std::exception& e) {
    // The GO makes its window itself, and says why when it cannot either.
    spdlog::info("[ImageEngine] fenêtre préparée impossible pour la cue {} : {}", entry.cue_id, e.what());
  }
}

void PreparedPictures::drop(Entry& entry) {
  entry.job->cancelled = true;
  close_unshown(std::exchange(entry.window, nullptr));
}

PreparedPictures::Taken PreparedPictures::take(const Cue& saved, const PictureKey& key, bool preview_only) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if ((*it)->cue_id != saved.id) continue;
    const std::shared_ptr<Entry> entry = *it;
    entries_.erase(it);
    if (entry->job->key != key) {
      drop(*entry);
      return {};
    }
    Taken taken{entry->job, std::exchange(entry->window, nullptr)};
    // The window stands where the surface now is and was made from its record as it
    // is now (a mask or a size edited since needs a new one); the picture serves anyway.
    if (taken.window && (entry->preview_only != preview_only || !taken.window->made_as_now(saved))) {
      close_unshown(std::exchange(taken.window, nullptr));
    }
    return taken;
  }
  return {};
}

bool PreparedPictures::landed(const std::string& cue_id) const {
  for (const auto& entry : entries_) {
    if (entry->cue_id == cue_id) return entry->job->landed();
  }
  return false;
}

void PreparedPictures::clear() {
  for (const auto& entry : entries_) drop(*entry);
  entries_.clear();
}

}  // namespace tvx
