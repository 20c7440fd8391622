// The software output window: a top-level widget over the output-window contract that
// composes one visual cue onto its surface with the painter chain (SoftwareComposer)
// and shows it on a screen. It is also a surface's test-pattern window.
//
// Threads: GUI thread only, like the contract; no lock.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <optional>
#include <string>

#include "video/player/output_common.h"
#include "video/render/software_chain.h"

namespace tvx {

class VideoOutputWindow final : public QWidget, public OutputCommonMixin {
  Q_OBJECT

 public:
  // Placed and shown (or put out of sight) when it returns; throws NoScreenError
  // without a screen.
  explicit VideoOutputWindow(const OutputWindowArgs& args, OutputWindowServices services = {});
  ~VideoOutputWindow() override;

  // The pending decoded frame, if any, into the current image; asks no repaint (the
  // caller is painting or previewing).
  void _convertir_frame_en_attente() override;
  // A finished frame (a live input's) as the window's picture, through the cue's effect.
  void _commit_frame(const QImage& img, bool repeindre = true) override;

  // Shows the test pattern of kind `pattern` at the surface's size.
  void enable_test_pattern(const std::string& pattern = "dark");
  // The pattern named by _test_pattern at the current size of _surface_rect() into the
  // current image; nothing when no pattern is set or the size is empty. The next paint
  // reads the surface again. Asks no repaint.
  void _build_test_pattern_image();
  // Draws `surface` from now on, a record of its own that nobody changes (an editor's
  // change comes as a new one), and builds the pattern again at its size. Asks no
  // repaint.
  void set_surface(std::shared_ptr<const VideoSurface> surface);

  // The cue's picture in its surface, with the mask, on a new vw x vh canvas (the
  // preview monitor's pull; converts the pending frame itself).
  QImage render_preview(int vw, int vh) override;

  // Drops the picture and every buffer kept between paints.
  void release_render_buffers() override;
  void set_transparent_background(bool on) override { _transparent_bg = on; }

  // The drawing chain and the buffers it keeps between paints (_surf_render_cache,
  // _preview_render_cache).
  SoftwareComposer _composer;
  // A text cue's window (set_transparent_background): the text lies over what is behind.
  bool _transparent_bg = false;
  // The test pattern shown ("dark", "light", "rainbow"); empty for none.
  std::string _test_pattern;
  // The shape overlay's colour; invalid until the first pattern is built.
  QColor _mire_couleur_forme;

 signals:
  void closed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void emit_closed() override { emit closed(); }
  std::string test_pattern() const override { return _test_pattern; }

 private:
  // The window's fields the chain draws with, copied in before a paint or a preview.
  void hand_fields_to_composer();

  // The pattern picture last built: while it is still the current image and the kind
  // and size match, a warp edit does not build it again (it depends on neither).
  struct BuiltPattern {
    std::string kind;
    int w = 0;
    int h = 0;
    qint64 image_key = 0;
    bool operator==(const BuiltPattern&) const = default;
  };
  std::optional<BuiltPattern> built_pattern_;
};

// The factory's software maker: a VideoOutputWindow built on `services`.
OutputWindowPtr make_software_window(const OutputWindowArgs& args, OutputWindowServices services = {});

}  // namespace tvx
