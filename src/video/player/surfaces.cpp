/*
 * Turns a cue into a place on the screens: the cue's surface id is looked up in a settings
 * snapshot, then the surface's outputs, then the screens those outputs index. Rectangle work goes
 * through bounding_rect and clamped_screen_geometry, which throws when there is no screen; the
 * resolving functions turn that exception into an empty result. A screen index outside the list
 * travels in the result as a fallback, which announce later logs and posts. Showing a window,
 * building a media address and the HDR warning stand apart from this path; the warning's flag is
 * the one mutable state kept here.
 */
#include "video/player/surfaces.h"

#include <QImage>
#include <QVideoFrameFormat>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "core/logging.h"
#include "core/models/cue_media.h"
#include "i18n/i18n.h"

namespace tvx {

namespace {

// A linear search that skips null records; with duplicate ids the first in list order wins, and an
// id not found gives null.
template <class Record>
std::shared_ptr<const Record> find_by_id(const RecordList<Record>& list, const std::string& id) {
  for (const auto& record : list)
    if (record && record->id == id) return record;
  return nullptr;
}

// Notes the first output whose index lies outside `count` screens (none when there is
// no screen at all: no window can be made then).
void note_fallback(std::optional<ScreenFallback>& fallback, const VideoSurface& surface, int index,
                   std::size_t count) {
  if (fallback || count == 0) return;
  // With 2 screens, `last` is 1: an index of 3 is used as 1 and noted as {name, 3, 1}, -1 is used
  // as 0, and an index of 1 notes nothing.
  const int last = static_cast<int>(count) - 1;
  const int used = std::clamp(index, 0, last);
  if (used != index) fallback = ScreenFallback{surface.name, index, used};
}

// Steps shared by both rectangle operations: the main output, then the extra ones in
// their order; unknown ids skipped; each index clamped into the screens.
std::optional<QRect> bounding_rect(const VideoSurface& surface, const SettingsValues& settings,
                                   const Screens& screens, std::optional<ScreenFallback>* fallback = nullptr) {
  // Pointers into `surface`, not copies: they hold as long as the caller's surface does, which
  // covers this call.
  std::vector<const std::string*> ids{&surface.output_id};
  for (const auto& id : surface.extra_output_ids) ids.push_back(&id);
  // Read for the count alone; each rectangle comes from clamped_screen_geometry, which asks the
  // screens again and throws when there are none. That throw needs a matching output: with none
  // found, the result is simply empty.
  const std::vector<QRect> rects = screens.geometries();
  std::optional<QRect> combined;
  for (const std::string* id : ids) {
    const auto output = find_by_id(settings.video_outputs, *id);
    if (!output) continue;
    const QRect geo = clamped_screen_geometry(screens, output->screen_index);
    if (fallback) note_fallback(*fallback, surface, output->screen_index, rects.size());
    // United also covers gaps between screens: (0,0 1920x1080) with (1920,0 1280x720) gives (0,0
    // 3200x1080).
    combined = combined ? combined->united(geo) : geo;
  }
  return combined;
}

// Set by the first HDR warning, then read on each later call to keep it silent.
std::atomic<bool> _hdr_non_converti_signale{false};

// The formats toImage gives, by their enumerator names.
std::string format_name(QImage::Format format) {
  switch (format) {
    case QImage::Format_Invalid: return "Format_Invalid";
    case QImage::Format_RGB32: return "Format_RGB32";
    case QImage::Format_ARGB32: return "Format_ARGB32";
    case QImage::Format_ARGB32_Premultiplied: return "Format_ARGB32_Premultiplied";
    case QImage::Format_RGB888: return "Format_RGB888";
    case QImage::Format_RGBX8888: return "Format_RGBX8888";
    case QImage::Format_RGBA8888: return "Format_RGBA8888";
    case QImage::Format_RGBA8888_Premultiplied: return "Format_RGBA8888_Premultiplied";
    case QImage::Format_RGBX64: return "Format_RGBX64";
    case QImage::Format_RGBA64: return "Format_RGBA64";
    case QImage::Format_RGBA64_Premultiplied: return "Format_RGBA64_Premultiplied";
    case QImage::Format_Grayscale8: return "Format_Grayscale8";
    case QImage::Format_Grayscale16: return "Format_Grayscale16";
    default: return "Format " + std::to_string(static_cast<int>(format));
  }
}

}  // namespace

std::string surface_id_of(const Cue& cue) {
  if (const auto* placed = dynamic_cast<const PlacementFields*>(&cue)) return placed->surface_id;
  if (const auto* text = dynamic_cast<const TextCue*>(&cue)) return text->surface_id;
  return {};
}

ResolvedSurface _resolve_surface(const Cue& cue, const SettingsValues& settings, const Screens& screens) {
  const std::string surface_id = surface_id_of(cue);
  if (surface_id.empty()) return {};
  // An exception in here, such as NoScreenError for a multiscreen surface, drops the surface too:
  // the caller gets the same empty result as for an unknown id.
  try {
    auto surface = find_by_id(settings.video_surfaces, surface_id);
    if (!surface) return {};
    const auto output = find_by_id(settings.video_outputs, surface->output_id);
    ResolvedSurface out{surface, output ? output->screen_index : 0, std::nullopt, std::nullopt};
    // A multiscreen surface without extra outputs is placed like a single-screen one, so it gets
    // no combined rectangle. The single-screen branch asks for no geometry, so with no screen
    // present it still returns the surface and its stored index.
    if (surface->multiscreen && !surface->extra_output_ids.empty()) {
      out.combined_rect = bounding_rect(*surface, settings, screens, &out.fallback);
    } else if (output) {
      note_fallback(out.fallback, *surface, output->screen_index, screens.geometries().size());
    }
    return out;
  } catch (const std::exception&) {
    return {};
  }
}

ResolvedSurface _resolve_surface(const Cue& cue) {
  const auto settings = Settings::get().published();
  if (!settings) return {};
  return _resolve_surface(cue, *settings, *app_screens());
}

ResolvedSurface WindowPlacement::resolve(const Cue& cue) const {
  // Held in a local so that the settings stay alive while the surface is resolved from them.
  const auto values = settings ? settings() : Settings::get().published();
  if (!values) return {};
  return _resolve_surface(cue, *values, screens ? *screens : *app_screens());
}

void WindowPlacement::announce(const ResolvedSurface& resolved) const {
  // The resolved surface carries at most one fallback, so a surface with several missing screens
  // gives one message.
  if (!resolved.fallback) return;
  const ScreenFallback& f = *resolved.fallback;
  spdlog::warn("[Video] surface « {} » : écran {} non connecté, image envoyée sur l'écran {}", f.surface, f.wanted,
               f.used);
  if (!notices) return;
  const QString line = i18n::tr("Surface « {surface} » : écran {n} non connecté, image envoyée sur l'écran {m}")
                           .replace(QStringLiteral("{surface}"), QString::fromStdString(f.surface))
                           .replace(QStringLiteral("{n}"), QString::number(f.wanted))
                           .replace(QStringLiteral("{m}"), QString::number(f.used));
  notices->post(line.toStdString());
}

std::optional<QRect> _combined_rect_for_surface(const VideoSurface& surface, const SettingsValues& settings,
                                                const Screens& screens) {
  try {
    return bounding_rect(surface, settings, screens);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<QRect> _combined_rect_for_surface(const VideoSurface& surface) {
  const auto settings = Settings::get().published();
  if (!settings) return std::nullopt;
  return _combined_rect_for_surface(surface, *settings, *app_screens());
}

QRect clamped_screen_geometry(const Screens& screens, int index) {
  const std::vector<QRect> rects = screens.geometries();
  // Must come before the clamp: with an empty list `last` would be -1, below the lower bound,
  // which std::clamp does not allow.
  if (rects.empty()) throw NoScreenError();
  const int last = static_cast<int>(rects.size()) - 1;
  return rects[static_cast<size_t>(std::clamp(index, 0, last))];
}

void show_output_window(QWidget* window, const QRect& geo, bool spans_screens, bool raise) {
  // Set before showing, since Qt takes the screen for full screen from where the window stands.
  window->setGeometry(geo);
  // A rectangle over several screens needs a normal window; one screen gets full screen.
  if (spans_screens) {
    window->showNormal();
  } else if (window->testAttribute(Qt::WA_ShowWithoutActivating)) {
    // showFullScreen activates the window: the keyboard would leave the operator's.
    window->ensurePolished();
    // Minimized and maximized are cleared because they would combine with full screen; the other
    // state bits are kept. Together with setVisible this does the work of showFullScreen without
    // its activation.
    window->setWindowState((window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) |
                           Qt::WindowFullScreen);
    window->setVisible(true);
  } else {
    window->showFullScreen();
  }
  if (raise) window->raise();
}

QUrl _source_url(const Cue& cue) {
  const auto* video = dynamic_cast<const VideoCue*>(&cue);
  if (!video) return {};
  const QString path = QString::fromStdString(video->file_path);
  if (dynamic_cast<const StreamCue*>(&cue)) return QUrl(path);
  // fromLocalFile keeps characters such as # and ? as part of the path, where parsing the text as
  // an address would cut it there.
  return QUrl::fromLocalFile(path);
}

void signaler_hdr_non_converti(const QVideoFrameFormat& frame_fmt, const QImage& img) {
  // A cheap way out for every frame after the warning. SDR frames and converted ones return
  // further down without setting the flag, so a later unconverted HDR frame can still warn.
  if (_hdr_non_converti_signale.load(std::memory_order_relaxed)) return;
  const auto transfer = frame_fmt.colorTransfer();
  if (transfer != QVideoFrameFormat::ColorTransfer_ST2084 && transfer != QVideoFrameFormat::ColorTransfer_STD_B67)
    return;
  // Only the GPU path of toImage gives this format, and that path converts HDR.
  if (img.format() == QImage::Format_RGBA8888_Premultiplied) return;
  // The exchange settles a race that the relaxed read above cannot: of several callers arriving
  // together, one sees false and logs.
  if (_hdr_non_converti_signale.exchange(true)) return;
  const char* transfer_name = transfer == QVideoFrameFormat::ColorTransfer_ST2084 ? "ST2084" : "STD_B67";
  spdlog::warn("[Video] frame HDR ({}) non convertie par Qt (toImage sans QRhi, format {}) : affichée sans "
               "conversion HDR",
               transfer_name, format_name(img.format()));
}

namespace detail {
void reset_hdr_warning() { _hdr_non_converti_signale.store(false); }
}  // namespace detail

}  // namespace tvx
