// The preview monitor's working core: which cue windows belong to a source (an output
// or a multiscreen surface), and their pictures laid one over another on one canvas,
// as the real screen shows them. It pulls: every window is asked for its layer at the
// canvas's size (render_preview); nothing is kept from one composition to the next
// but which windows already had their failure logged.
//
// Threads: GUI thread only. The engines' tables are copied under their own locks.
#pragma once

#include <QImage>
#include <QSize>

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "video/player/cue_player.h"

namespace tvx {
struct SettingsValues;
class PreviewedEngine;
}  // namespace tvx

namespace tvx::ui {

// The engines whose players the monitor walks, in drawing order: video, live video,
// image, then text (surtitles over the pictures). Any may be null.
struct PreviewEngines {
  std::shared_ptr<PreviewedEngine> video;
  std::shared_ptr<PreviewedEngine> invideo;
  std::shared_ptr<PreviewedEngine> image;
  std::shared_ptr<PreviewedEngine> text;

  // The four in drawing order, the missing ones null.
  std::array<PreviewedEngine*, 4> in_order() const { return {video.get(), invideo.get(), image.get(), text.get()}; }
};

// GUI thread: the listed windows of those engines, engine after engine, each in its
// table's order; a later window is drawn over the earlier ones.
std::vector<ListedWindow> engine_windows(const PreviewEngines& engines);

// The 16:9 canvas fitted into a w x h display, each division truncated, then raised to
// at least 160 x 90.
QSize preview_canvas_size(int w, int h);

// What one composition gave.
struct PreviewComposition {
  // No window of the source holds a picture (or none belongs): nothing was drawn.
  bool waiting = true;
  // The canvas, opaque black under the layers; null while waiting.
  QImage canvas;
  int media = 0;   // windows that gave a picture
  int failed = 0;  // windows whose layer could not be drawn
  // The source's output or surface is no longer in the settings.
  bool source_missing = false;
  // The source is, or its output holds, a surface of zero size, or a window of the
  // source lies on one.
  bool zero_size_surface = false;
};

class PreviewComposer {
 public:
  using Windows = std::function<std::vector<ListedWindow>()>;
  using SettingsRead = std::function<const SettingsValues&()>;

  PreviewComposer(Windows windows, SettingsRead settings);

  // The windows that belong to `source`, in drawing order: an output's are those whose
  // surface lies on it (a multiscreen surface by its first output), and those without
  // a surface when it is the first output on screen 0; a surface's are those that show
  // it. Inspector previews ("<id>_preview") never belong.
  std::vector<OutputWindowPtr> find_windows(const PreviewSource& source) const;

  // Every window of `source` asked for its layer at the canvas size fitted into
  // `display` (which must not be empty), laid over black. A window that fails is left
  // out, logged once while it stays listed.
  PreviewComposition compose(const PreviewSource& source, QSize display);

  // Whether the settings still hold the source's output or multiscreen surface.
  bool source_configured(const PreviewSource& source) const;

 private:
  Windows windows_;
  SettingsRead settings_;
  // The windows whose failure is logged, forgotten once they are no longer listed.
  std::set<const OutputCommonMixin*> logged_;
};

}  // namespace tvx::ui
