/*
 * Finds which listed windows show a given source and paints their layers, in list order, onto one
 * black 16:9 canvas. The window list and the settings come through the two callbacks given to the
 * constructor and are read again at each composition, so a changed setting counts from the next
 * one. compose builds on source_configured, find_windows and preview_canvas_size, and its result
 * tells apart a source with nothing to show, a drawn picture and windows that failed.
 */
#include "ui/preview_monitor/preview_composer.h"

#include <QColor>
#include <QPainter>

#include <exception>
#include <utility>

#include <spdlog/spdlog.h>

#include "core/exception_text.h"
#include "core/settings.h"
#include "video/player/previewed_engine.h"

namespace tvx::ui {
namespace {

constexpr const char* PREVIEW_SUFFIX = "_preview";
constexpr int MIN_CANVAS_W = 160;
constexpr int MIN_CANVAS_H = 90;

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::vector<ListedWindow> engine_windows(const PreviewEngines& engines) {
  std::vector<ListedWindow> all;
  for (const PreviewedEngine* engine : engines.in_order()) {
    if (!engine) continue;
    std::vector<ListedWindow> listed = engine->player_windows();
    // The local list ends with this pass, so its entries are moved, not copied.
    all.insert(all.end(), std::make_move_iterator(listed.begin()), std::make_move_iterator(listed.end()));
  }
  return all;
}

QSize preview_canvas_size(int w, int h) {
  // Integer arithmetic is the truncation toward zero the sizes want.
  const long long ch = std::min<long long>(h, static_cast<long long>(w) * 9 / 16);
  // The width comes from the already truncated height. A 500 x 500 display gives a height of 281
  // and a width of 499; 720 x 450 gives 720 x 405. A 100 x 50 display gives 88 x 50, raised to 160
  // x 90, so the canvas can be larger than a very small display.
  const long long cw = ch * 16 / 9;
  return {std::max(static_cast<int>(cw), MIN_CANVAS_W), std::max(static_cast<int>(ch), MIN_CANVAS_H)};
}

PreviewComposer::PreviewComposer(Windows windows, SettingsRead settings)
    : windows_(std::move(windows)), settings_(std::move(settings)) {}

bool PreviewComposer::source_configured(const PreviewSource& source) const {
  const SettingsValues& s = settings_();
  if (source.kind == "output") {
    for (const auto& out : s.video_outputs)
      if (out && out->id == source.id) return true;
    return false;
  }
  if (source.kind == "surface") {
    // The same test as in preview_source_entries: a surface that loses its multiscreen flag or its
    // last extra output counts as missing, even though its id is still in the settings.
    for (const auto& surf : s.video_surfaces)
      if (surf && surf->id == source.id && surf->multiscreen && !surf->extra_output_ids.empty()) return true;
  }
  return false;
}

std::vector<OutputWindowPtr> PreviewComposer::find_windows(const PreviewSource& source) const {
  std::vector<OutputWindowPtr> found;
  // The output that windows without a surface lie on: the first one on screen 0.
  std::optional<std::string> screen0_output;
  // Kept apart from the optional so that a search that finds no output on screen 0 is not repeated
  // for each window.
  bool screen0_read = false;
  for (ListedWindow& listed : windows_()) {
    if (ends_with(listed.cue_id, PREVIEW_SUFFIX) || !listed.window) continue;
    const std::shared_ptr<const VideoSurface>& surface = listed.window->_surface;
    bool belongs = false;
    if (source.kind == "output") {
      if (surface) {
        belongs = surface->output_id == source.id;
      } else {
        if (!screen0_read) {
          screen0_read = true;
          for (const auto& out : settings_().video_outputs) {
            if (out && out->screen_index == 0) {
              screen0_output = out->id;
              break;
            }
          }
        }
        belongs = screen0_output && *screen0_output == source.id;
      }
    } else if (source.kind == "surface") {
      belongs = surface && surface->id == source.id;
    }
    // Moving the window out of the list is fine here, as its surface has already been compared.
    if (belongs) found.push_back(std::move(listed.window));
  }
  return found;
}

PreviewComposition PreviewComposer::compose(const PreviewSource& source, QSize display) {
  PreviewComposition result;
  result.source_missing = !source_configured(source);
  // A surface of the source that cannot show anything, whether a cue plays on it or not.
  for (const auto& surf : settings_().video_surfaces) {
    // One dimension at zero or below is enough: 1920 x 0 counts as zero size.
    if (!surf || (surf->surf_w > 0 && surf->surf_h > 0)) continue;
    if ((source.kind == "surface" && surf->id == source.id) || (source.kind == "output" && surf->output_id == source.id))
      result.zero_size_surface = true;
  }
  const std::vector<OutputWindowPtr> windows = find_windows(source);
  // Forget the windows no longer listed: a window made later at the same address is
  // a new one, whose failure is told again.
  for (auto it = logged_.begin(); it != logged_.end();) {
    // Listed here means found for this source, so composing another source also forgets the
    // failures logged for the previous one.
    bool listed = false;
    for (const auto& w : windows) listed = listed || w.get() == *it;
    it = listed ? std::next(it) : logged_.erase(it);
  }
  // Must stay after the clean-up above, so that logged_ is emptied even when the source has no
  // window left.
  if (windows.empty()) return result;

  const QSize size = preview_canvas_size(display.width(), display.height());
  QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(QColor("black"));
  QPainter painter(&canvas);
  for (const OutputWindowPtr& window : windows) {
    const VideoSurface* surface = window->_surface.get();
    if (surface && (surface->surf_w <= 0 || surface->surf_h <= 0)) result.zero_size_surface = true;
    try {
      const QImage layer = window->render_preview(size.width(), size.height());
      // A window without a picture yet is neither media nor a failure; it just adds no layer.
      if (layer.isNull() || !window->has_picture()) continue;
      painter.drawImage(0, 0, layer);
      ++result.media;
    } catch (...) {
      ++result.failed;
      // insert reports true only for a window not yet in the set, which limits the warning to its
      // first failure.
      if (logged_.insert(window.get()).second) {
        spdlog::warn("[Preview] fenêtre{} impossible à composer : {}",
                     surface ? " de la surface « " + surface->name + " »" : std::string(),
                     exception_text(std::current_exception()));
      }
    }
  }
  // The painter has to let go of the canvas before the image is moved into the result.
  painter.end();
  // A failure alone ends the waiting state: with one window that throws and one without a picture,
  // media is 0, failed is 1 and the canvas returned is plain black.
  if (result.media == 0 && result.failed == 0) return result;
  result.waiting = false;
  result.canvas = std::move(canvas);
  return result;
}

}  // namespace tvx::ui
