// The output-window contract: what every window that shows a cue on an output screen
// shares (the software and GPU windows, and the plain window that stands in for them
// in tests). Only the drawing differs; it stays in each window's paint handler.
//
// Qt wants its QObject base first, so a window derives from its widget (QWidget or
// QOpenGLWidget) first and from OutputCommonMixin, a non-QObject base, second; its
// keyPressEvent and closeEvent hand the event to the mixin's handlers, and its
// constructor runs the mixin's steps in the contract's order: title,
// _init_cue_geometry, its own fields, _setup_media_pipeline, placement.
//
// Threads: GUI thread only, every member (checked with assert_gui_thread). Engine
// threads reach a window through the call-in-main function they are given.
#pragma once

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QVideoFrame>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contract/engine_contract.h"
#include "core/models/cue.h"
#include "core/models/ordered_map.h"
#include "core/settings.h"
#include "core/settings_surface.h"
#include "core/stage_order.h"
#include "video/mapping/output_geometry.h"
#include "video/player/frame_counters.h"
#include "video/player/media_player.h"
#include "video/player/screens.h"

class QCloseEvent;
class QEvent;
class QKeyEvent;
class QTimer;
class QVideoSink;

namespace tvx {

class BgrxConverter;
class MaskReadiness;

// The running test patterns of the surface and output registries.
class TestPatterns {
 public:
  virtual ~TestPatterns();
  // GUI thread: closes every running test pattern; true when one was closed.
  virtual bool stop_all_mires() = 0;
  // GUI thread: closes every running test pattern as its own close would, so that the
  // page that opened it shows it stopped (Stop All); how many it closed.
  virtual std::size_t close_all_test_patterns() = 0;
};

// A cue's pixel effect on one source image: a new image, or `img` itself for "none",
// an unknown type or a failed computation. Never changes `img`.
using PixelEffect =
    std::function<QImage(const QImage& img, const std::string& fx_type, const OrderedMap<double>& params)>;

inline constexpr const char* FX_NONE = "none";

// What a window is built on; an empty member takes the program's own.
struct OutputWindowServices {
  MediaPlayerMaker make_media_player;           // empty: the program's FFmpeg media player
  std::shared_ptr<const Screens> screens;       // null: the application's screens
  std::shared_ptr<TestPatterns> test_patterns;  // null: no test pattern runs
  PixelEffect apply_effect;                     // empty: no effect is drawn
  SettingsProvider settings;                    // empty: the published settings
};

// The constructor arguments of every output window.
struct OutputWindowArgs {
  int screen_index = 0;
  std::shared_ptr<const VideoSurface> surface;  // null: none
  std::optional<QRect> screen_rect;             // a surface spread over several screens
  std::function<void()> on_close;               // run once, at the first close
  bool preview = false;                         // the inspector's preview window
  bool preview_only = false;                    // invisible: seen only in the preview monitor
  bool prepared = false;                        // made ahead of its GO: unseen until show_on_output
  // A video cue's output, made opaque when it is alone on its area (see is_opaque).
  bool opaque_when_alone = false;
  // The place of the GO whose picture it shows; null: shown above every window before it.
  std::shared_ptr<StagePlace> stage = nullptr;
};

inline constexpr int PREVIEW_BORDER = 4;
inline constexpr int PREVIEW_W = 640;
inline constexpr int PREVIEW_H = 360;
inline constexpr const char* PREVIEW_FRAME_COLOUR = "#f5a623";

// The orange border around the inspector's preview window: drawn on nothing, above
// the other windows, letting every click through.
class PreviewFrame final : public QWidget {
 public:
  // Shows the frame at once, PREVIEW_BORDER pixels beyond (x, y, w, h) on every side.
  PreviewFrame(int x, int y, int w, int h);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class OutputCommonMixin : public PictureTarget {
 public:
  ~OutputCommonMixin() override;
  OutputCommonMixin(const OutputCommonMixin&) = delete;
  OutputCommonMixin& operator=(const OutputCommonMixin&) = delete;

  QWidget* widget() const { return _widget; }
  // The window's media player, the same object at every call.
  MediaPlayer* player() const { return _player.get(); }
  // The window's sink: decoded and live frames take the same hand-off.
  QVideoSink* sink() const { return _sink; }
  const OutputWindowServices& services() const { return _services; }
  // The screens the window is placed on.
  const Screens& screens() const;
  // True from the first close on; a closed window ignores what it is given.
  bool is_closed() const { return _closed; }

  // Latest-frame hand-off: only the newest frame is held, converted only at a paint
  // or a preview pull. The sink's videoFrameChanged reaches _on_frame on this thread.
  // A pending frame replaced by a newer one counts as dropped.
  void _on_frame(const QVideoFrame& frame);
  std::optional<QVideoFrame> _prendre_frame_en_attente();
  // The window's paint handler, once it has taken the pending frame: what it draws now
  // reaches the output once the window is exposed (a paint before, or a preview's pull
  // of the frame, does not count).
  void _painted_on_output();
  // Cuts frame conversion off for good (a cue that ends, the close sequence); the
  // first call logs the frames the cue dropped, when it dropped any.
  void _arreter_conversion();
  // The window's own conversion of the pending frame into its picture.
  virtual void _convertir_frame_en_attente() = 0;
  // While the surface's image mask is being made on workers (from the window's making
  // on): a paint shows no picture and takes no frame, a frame waits, unshown, and the
  // window repaints (and shows, when it waits for its first picture) once the mask is
  // made; the GUI thread never makes the mask nor waits for it.
  bool _mask_pending();
  // The pending frame as the painter-drawn windows show it, opaque RGB32, counted as
  // shown: a picture converted ahead on the decoding side as it is; on this thread,
  // YUV planes with their own matrix and range, anything else through Qt (an HDR frame
  // Qt leaves unconverted is reported once); none when no frame waits or it does not
  // convert, and the previous picture then stays.
  std::optional<QImage> _frame_en_attente_rgb32();
  // What became of the decoded frames of this window (read here, on the GUI thread).
  const FrameCounters& frame_counters() const { return *_counters; }

  // Opaque when its native window was made: a window asked to be one when alone, on a
  // surface that covers the whole window and lays its black, with no other output
  // window shown on its area then and no earlier GO's window still to come. It paints
  // every pixel of its area as the translucent one would (nothing lies under it), and
  // the X server neither composites its mapping nor blends each of its pictures over
  // the screen; the windows of later GOs lie above it.
  bool is_opaque() const { return _opaque; }
  // Whether the window may be shown now: an opaque one only while no other output
  // window is shown on its area and no earlier GO's window is still to come under it.
  bool may_show_now() const;
  // The place of the GO that shows it (a window made ahead of its GO takes it there):
  // its window lies above those of the GOs before it on its area and under those after.
  void set_stage_place(std::shared_ptr<StagePlace> place);
  // An unseen window (prepared ahead of its GO) whose kind no longer suits the stage: an
  // opaque one with a window shown on its area, or a translucent one that could be
  // opaque now. `misfit` runs, after the turn, whenever a window shown or hidden leaves
  // it so; its owner makes it again.
  bool misfits_stage() const;
  void when_stage_misfits(std::function<void()> misfit) { _on_misfit = std::move(misfit); }

  // Shows the window on its output at its GO, above the windows there. A prepared window
  // reaches the screen here for the first time: a window manager may leave a window
  // that was mapped and withdrawn at once unmapped at its next showing (openbox does).
  void show_on_output();
  // A GO's window that waits, unseen, for its first picture and shows with it: black
  // never takes the place of the cues under it while the media opens.
  void show_at_first_picture() { _show_at_first_picture = true; }
  // `shown` runs once, at the turn after a picture of the media first reached the
  // output (painted on the exposed window; for a preview-only window, taken from the
  // media); at once when one has already. The video player starts its clock and sound there, so that
  // the first picture shows for its whole length whatever the GUI thread is doing.
  void when_first_picture_shown(std::function<void()> shown);

  // The preview monitor's pull, on the GUI thread: the cue's layer as it lies on its
  // surface, mapped onto a new transparent vw x vh image (premultiplied ARGB), with the
  // surface's mask, at the cue's opacity, without warp, keystone or edge blending; fully
  // transparent while the window has no picture. Each renderer draws it its own way;
  // this one (a window that draws no surface) gives the transparent image. May throw.
  virtual QImage render_preview(int vw, int vh);
  // Whether the window holds a picture now (after render_preview has taken the pending
  // frame): the monitor counts only the windows that do.
  virtual bool has_picture() const { return !current_image().isNull(); }

  // The image the window paints; the GPU window keeps its own storage.
  virtual QImage current_image() const { return _current_image; }
  virtual void set_current_image(const QImage& img) { _current_image = img; }
  // Drops the picture and whatever the window keeps between paints (a player's window
  // whose cue ended, before its close).
  virtual void release_render_buffers() {
    set_current_image(QImage());
    _current_image_raw = QImage();
  }

  // A finished frame (a live input's) as the window's picture: every window kind takes
  // it, so a live cue shows on whichever renderer the factory chose.
  virtual void _commit_frame(const QImage& img, bool repeindre = true) = 0;
  // A still picture with the cue's effect computed once; requests a repaint.
  virtual void set_static_image(const QImage& img);
  // A text cue's window: its picture lies over whatever is behind it, the pixels around
  // the letters left transparent. Only the software window draws that way; the others
  // ignore it.
  virtual void set_transparent_background(bool on) { (void)on; }
  QImage _apply_fx(const QImage& img) const;

  // Cue geometry: copies the cue's visual settings into the window, takes up its
  // surface again, recomputes the overscan and asks for a repaint. Never fails.
  void apply_geometry(const Cue& cue);
  // The rectangle, in window pixels, inside which the cue's geometry takes place.
  QRect _surface_rect() const;
  // Whether the window stands as the settings would make it for the cue now: the same
  // surface record, field for field (mask, shape, size, warp, keystone, blends and the
  // rest), on the same screen or rectangle. A window made ahead of its GO that no longer
  // does is made again. Never fails: settings that cannot be read give false.
  bool made_as_now(const Cue& cue) const;
  // A shown output window put on another screen or rectangle (a test pattern whose
  // surface went to another output); nothing when it is there already or is no output.
  void move_to_output(int screen_index, const std::optional<QRect>& screen_rect);

  // Layers: the cue windows shown on their outputs, in the order of their GOs (a window
  // without a GO's place in the order it was shown), each stacked above the earlier
  // ones on its area and under the later ones, whenever it is shown. The lowest cue window of a surface lays the
  // surface's black when it asks for one; every window above it leaves its pixels
  // around its picture transparent, so the cues under it show around and through it.
  bool _lays_surface_black() const;
  // Another cue's window of the same surface lies under this one (test patterns are
  // no cues).
  bool _over_another_cue() const;

  // PictureTarget: the fields fades and Stop All move.
  PictureFields picture() const override;
  void set_picture(const PictureFields& fields) override;
  void refresh_fx() override;
  double media_rate() const override;

  // The window's copy of the cue's visual settings, written by apply_geometry, the
  // fades and the inspector (then a repaint is requested).
  bool _preview_only = false;
  bool _windowed = false;  // an ordinary window (the inspector's preview), not an output
  std::function<void()> _on_close_cb;
  std::shared_ptr<const VideoSurface> _surface;
  double _cue_scale_x = 100.0;
  double _cue_scale_y = 100.0;
  int _cue_pos_x = 0;
  int _cue_pos_y = 0;
  double _cue_rot_x = 0.0;
  double _cue_rot_y = 0.0;
  double _cue_rot_z = 0.0;
  double _cue_opacity = 1.0;
  bool _cue_fullscreen = true;
  // _cue_sphere and the spherical and shape-mapping caches.
  OutputGeometry _geometry;
  bool _cue_fx_enabled = false;
  std::string _cue_fx_type = FX_NONE;
  OrderedMap<double> _cue_fx_params;
  double _cached_overscan = 1.0;
  QImage _current_image_raw;  // the last source image, before the effect
  QPointer<PreviewFrame> _preview_frame;
  QTimer* _pos_timer = nullptr;  // the position poll, a child of the window

 protected:
  OutputCommonMixin(QWidget* self, OutputWindowServices services);

  // The contract's construction steps, in the order the window calls them.
  void _init_cue_geometry(std::shared_ptr<const VideoSurface> surface, std::function<void()> on_close,
                          bool preview, bool preview_only);
  // `form`: what the window paints from; Rgb32 asks the media player for pictures
  // converted on the decoding side.
  void _setup_media_pipeline(MediaPlayer::FrameForm form = MediaPlayer::FrameForm::Decoded);
  // The frame counters, for the window's own conversions and uploads.
  FrameCounters& counters() { return *_counters; }
  // Off screen, as the inspector's framed preview, or on the output's screen. Throws
  // NoScreenError when there is no screen.
  // Set by the window's constructor before it is placed.
  bool _opaque_when_alone = false;
  void _place_output_window(int screen_index, const std::optional<QRect>& screen_rect, bool preview,
                            bool preview_only, bool prepared = false);
  // Steps 1 and 4 of the placement: a real output on its screen (the GPU window's own).
  // A prepared one is laid out and drawn without reaching the screen.
  void place_real_output(int screen_index, const std::optional<QRect>& screen_rect, bool prepared = false);

  // The window's event() hands its events here first. Escape keeps the window's own
  // meaning over the application-wide Stop All (a key that reaches an output window
  // otherwise acts as in the operator's window); a window hidden while it holds the
  // focus hands it back to the operator's; showing and hiding keep the order of the
  // cue windows on each surface. True when the event was taken.
  bool handle_window_event(QEvent* event);
  // The window's handlers hand their events here. Escape: stops the test patterns
  // when the window shows one and one was closed, else closes the window; true when
  // handled, false for the widget base's own handling.
  bool handle_key_press(QKeyEvent* event);
  // The close sequence; accepts the event.
  void handle_close(QCloseEvent* event);

  // The window's `closed` signal.
  virtual void emit_closed() = 0;
  // The kind of test pattern the window shows; empty for none.
  virtual std::string test_pattern() const { return {}; }

  QImage _current_image;

 private:
  // The overscan of the current rotation over the current surface rectangle.
  void update_overscan();

  // The layer order: the window joins in its GO's place when shown on its output (on
  // top without one), leaves when hidden, closed or destroyed; the windows of its
  // surface above it then repaint, since the lowest one lays the surface's black.
  void join_layers();
  void leave_layers();
  // Shows the window on its output in its place: stacked under the shown windows of
  // later GOs on its area before it maps, and those raised again after.
  void show_in_place();
  // The shown windows of later GOs whose area meets this one's, lowest first.
  std::vector<OutputCommonMixin*> later_on_area() const;
  // Whether an earlier GO's window may still come under this one.
  bool earlier_to_come() const;

  // Whether another output window is shown on this one's area.
  bool area_taken() const;
  // Tells the unseen windows, after the turn, that the stage changed.
  static void stage_changed();

  QWidget* _widget;
  OutputWindowServices _services;
  bool _on_output = false;  // a real output, not a preview
  // A prepared window until its first showing, with where that showing puts it.
  bool _held_unseen = false;
  bool _opaque = false;
  std::function<void()> _on_misfit;
  // Set by the window's constructor (OutputWindowArgs::stage) or at its GO.
  std::shared_ptr<StagePlace> _stage;
  std::uint64_t _stage_order = 0;  // its place in the layers, taken each time it is shown
  QRect _output_rect;
  bool _output_spans = false;
  std::unique_ptr<MediaPlayer> _player;
  QVideoSink* _sink = nullptr;
  std::optional<QVideoFrame> _frame_en_attente;
  std::shared_ptr<MaskReadiness> _mask_readiness;
  std::shared_ptr<int> _alive = std::make_shared<int>(0);  // the workers' notices check it
  void prepare_surface_mask(bool preview, bool preview_only);
  void _on_mask_ready();
  bool _show_at_first_picture = false;
  // Shown with a picture not painted yet: it stays until painted, so that a GO's first
  // picture seen is the one it was shown with.
  bool _first_paint_pending = false;
  bool _first_picture_shown = false;
  std::function<void()> _on_first_picture;
  void first_picture_shown();
  bool _frames_coupees = false;
  const std::shared_ptr<FrameCounters> _counters;
  bool _drops_logged = false;
  std::unique_ptr<BgrxConverter> _bgrx;  // made at the first frame of YUV planes
  bool _closed = false;
};

// A window owned by its engine and whoever holds it now; the last holder's release
// deletes it on the GUI thread's event loop (safe from any thread).
using OutputWindowPtr = std::shared_ptr<OutputCommonMixin>;

template <class Window, class... Args>
OutputWindowPtr make_window_ptr(Args&&... args) {
  Window* window = new Window(std::forward<Args>(args)...);
  return OutputWindowPtr(window, [](OutputCommonMixin* w) { w->widget()->deleteLater(); });
}

}  // namespace tvx
