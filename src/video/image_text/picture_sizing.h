// The size an image cue's picture is decoded to: what its window really draws, in
// device pixels. The surface's stored rectangle (the window's own without a surface,
// the union of the screens for a multiscreen window without one), the cue's scale
// when it does not fill the surface, the enlargement a tilt asks for, the spread of
// spherical media over a ball or cylinder, the screen's pixel ratio.
//
// Threads: picture_fit anywhere; the program's sizing on the GUI thread (it reads the
// screens' pixel ratios).
#pragma once

#include <functional>
#include <memory>

#include <QSize>

#include "core/models/cue.h"
#include "core/settings_surface.h"
#include "video/image_text/picture_decode.h"

namespace tvx {

class WindowFactory;

// `window` is the size of the window the cue's picture is drawn in; `gpu` is passed on.
PictureFit picture_fit(const Cue& saved, const VideoSurface* surface, QSize window, double device_pixel_ratio,
                       bool gpu);

// GUI thread: what a cue's picture is decoded to, for a window made now in preview-only
// mode or not.
using PictureSizing = std::function<PictureFit(const Cue& saved, bool preview_only)>;

// The program's: the cue's surface and screen as its window will have them, and the
// renderer the factory's rule gives it (none: the software window's layout).
PictureSizing program_picture_sizing(std::shared_ptr<const WindowFactory> factory = nullptr);

}  // namespace tvx
