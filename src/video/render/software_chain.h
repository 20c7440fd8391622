// The software drawing chain of one output window: the cue's picture into an image of
// its surface (rotation, overscan, spherical media, shape mapping), that image onto the
// output (warp or keystone, mask, blend bands), and the window's whole paint and
// preview. It draws on any QPainter over any QImage, so tests run it without a window;
// the window copies its cue fields in before each paint or preview.
//
// Threads: the GUI thread of its window (one thread at a time in tests); no lock.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QTransform>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/settings_surface.h"
#include "video/mapping/image_mask.h"
#include "video/mapping/output_geometry.h"
#include "video/mapping/warp_pieces.h"
#include "video/render/software_map.h"

class QPainter;

namespace tvx {

class OutputCommonMixin;
class RowPool;
struct GeometryState;

class SoftwareComposer {
 public:
  // The window's cue fields, as the contract holds them (copied by take_cue_fields).
  QImage _current_image;  // already through the pixel effect; null for none
  std::shared_ptr<const VideoSurface> _surface;
  bool _cue_fullscreen = true;
  double _cue_scale_x = 100.0;
  double _cue_scale_y = 100.0;
  int _cue_pos_x = 0;
  int _cue_pos_y = 0;
  double _cue_rot_x = 0.0;
  double _cue_rot_y = 0.0;
  double _cue_rot_z = 0.0;
  double _cue_opacity = 1.0;
  double _cached_overscan = 1.0;
  bool _transparent_bg = false;  // a text cue's window: laid over what lies behind
  // Another cue's window of the surface lies under this one: that one lays the black,
  // and this one's blend bands darken only its own picture.
  bool _over_another_cue = false;
  std::string _test_pattern;     // the test pattern shown; empty for none
  QColor _mire_couleur_forme;    // the shape overlay's colour of that pattern

  // The window's spherical and shape-mapping caches (its contract's), or the
  // composer's own when it draws without a window.
  OutputGeometry* _geometry = &_own_geometry;

  // Frames through the per-surface map where the picture is resampled (warp, keystone,
  // the cue's rotation), with the blend bands and masks folded in; false: the painter
  // chain throughout, the reference the map is checked against.
  bool _mapped_path = true;

  // Buffers reused from paint to paint while their size holds.
  QImage _surf_render_cache;
  QImage _preview_render_cache;
  QImage _plaquage_buf;

  // Copies the cue fields of a window's contract and points at its geometry caches.
  void take_cue_fields(OutputCommonMixin& window);
  // Drops every buffer (a window whose cue ended).
  void release_buffers();
  // The surface was changed in place (the surface editor's record under its test
  // pattern): the next paint reads its warp again.
  void surface_changed() {
    _warp_source.reset();
    ++_surface_generation;
    _edited_in_place = true;
  }
  // How many times the per-surface map was built: once per geometry change.
  int map_builds() const { return _map_builds; }

  // The window's paint after its frame conversion: the direct path or the full chain,
  // then the blend bands, onto window_painter over a window of window_size whose
  // surface lies at surface_rect. Black is laid only on the surface's own rectangle,
  // only when the surface asks for it and no other cue's window lies under this one;
  // elsewhere the window stays transparent.
  // The painter's state is left as it was given.
  void paint(QPainter& window_painter, QSize window_size, QRect surface_rect);
  // The cue's picture in its surface, with the mask, on a new vw x vh canvas; a null
  // image, with nothing painted, for a size of 0 or less. primary_screen: the
  // reference size without a surface (none or empty: 1920 x 1080).
  QImage render_preview(int vw, int vh, std::optional<QSize> primary_screen);

  // Activity tests, shared with the GPU window.
  bool _sphere_active() const;
  bool _masque_actif() const;
  bool _plaquage_actif() const;

  // The cue picture in the surface: sw x sh, premultiplied; one of the buffers above,
  // by reference so that drawing on it (the preview's mask) never detaches a copy.
  // Valid until the next render.
  QImage& _render_video_in_surface(int sw, int sh, bool plaquer = true);
  QTransform _rotation_transform(int w, int h) const;
  QTransform _rotation_transform_centered(int sw, int sh, double cx, double cy, double vw, double vh) const;
  void _render_sphere(QPainter& painter, const QImage& img, const VideoSurface& surface, int sw, int sh);
  // img bent into the surface's shape, in _plaquage_buf.
  QImage& _plaquer(const QImage& img);

  // The surface onto the output; surf null: a window without a surface (the picture
  // drawn plainly, as by a surface without any correction).
  void _peindre_surface(QPainter& p, const VideoSurface* surf, bool has_warp, bool has_ks, int sx, int sy, int sw,
                        int sh);
  void _peindre_surface_masque_image(QPainter& p, const VideoSurface& surf, bool has_warp, bool has_ks, int sx,
                                     int sy, int sw, int sh, std::string_view donnees);
  void _render_warp(QPainter& painter, const QImage& surf_img, const VideoSurface& surface, int sx, int sy, int sw,
                    int sh, bool plaquage = false, bool decalages = true);
  void _render_keystone(QPainter& painter, const QImage& surf_img, const VideoSurface& surface, int sx, int sy,
                        int sw, int sh);
  void _draw_blend(QPainter& painter, const VideoSurface& surface, int sx, int sy, int sw, int sh);
  void _appliquer_masque(QImage& img, const VideoSurface& surface);
  // The test pattern's shape overlay, last step of the chain when a pattern shows.
  void _poser_forme_mire(QPainter& p, double sx, double sy, double sw, double sh);

 private:
  // Everything a map depends on; the surface by its object, which is replaced, never
  // changed in place (surface_changed says when an editor did).
  struct MapKey {
    const VideoSurface* surface = nullptr;
    std::uint64_t generation = 0;
    QSize window;
    QRect surface_rect;
    QSize frame;
    bool fullscreen = true;
    double scale_x = 0, scale_y = 0;
    int pos_x = 0, pos_y = 0;
    double rot_x = 0, rot_y = 0, rot_z = 0;
    double overscan = 1.0;
    bool operator==(const MapKey&) const = default;
  };
  // Whether this paint goes through the map.
  bool map_covers(const GeometryState& geo) const;
  void paint_mapped(QPainter& window_painter, QSize window_size, QRect surface_rect, const GeometryState& geo);
  SurfaceMapInputs map_inputs(QSize window_size, QRect surface_rect, const GeometryState& geo);
  // The cue's frame into the sw x sh surface picture, as _render_video_in_surface draws it.
  QTransform frame_to_surface(int sw, int sh) const;

  // The surface the warp builder may complete (it fills a grid left short); a copy
  // made once per surface object, not on every paint.
  VideoSurface& completed_surface(const VideoSurface& surface);

  OutputGeometry _own_geometry;
  WarpCache _warp_cache;
  MaskCache _mask_cache;
  MaskText _mask_text;
  bool _edited_in_place = false;  // surface_changed was called: the surface's object may not say its text
  // The mask text of `surface` (whose text is `donnees`) into _mask_text.
  void take_mask_text(const VideoSurface& surface, std::string_view donnees);
  // The black layer of the surface's image mask at w x h; none for a mask that cannot
  // be read, which the log is told once.
  std::optional<QImage> mask_layer(const VideoSurface& surface, std::string_view donnees, int w, int h);
  UnreadableMaskNotice _mask_notice;
  std::shared_ptr<const VideoSurface> _warp_source;
  VideoSurface _warp_surface;
  // The size of the surface rectangle the current render stands for: a preview
  // canvas of another shape draws the rotation the surface's overscan was made for.
  QSize _reference_size;
  QImage _composition;  // the window-size transparency buffer, kept between paints
  QImage _mask_canvas;  // the image-mask path's surface-size canvas, kept likewise
  std::uint64_t _surface_generation = 0;
  std::optional<MapKey> _map_key;
  std::shared_ptr<const VideoSurface> _map_surface;  // keeps the key's surface alive
  SurfaceMap _map;
  int _map_builds = 0;
  QImage _map_frame;  // the frame in a format the map reads, when it came in another
  std::shared_ptr<RowPool> _pool;
};

}  // namespace tvx
