// The output test pattern: a frameless full-screen alignment picture (a dark grid, a
// light grid or a rainbow) on the screen of a video output. It can follow a surface's
// warp grid and show its shape, though no opener hands it a surface yet.
//
// GUI thread only. The window deletes itself when it closes.
#pragma once

#include <QPointF>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QColor;
class QPainter;

namespace tvx {
class Screens;
struct VideoSurface;
}  // namespace tvx

namespace tvx::ui {

struct PatternChoice {
  const char* label;  // a catalogue key
  const char* key;
};

// Draws every test pattern; w and h below 1 are drawn as 1. Any thread that may paint
// on a QImage; reads the surface, changes nothing.
void paint_test_pattern(QPainter& painter, int w, int h, std::string_view pattern, const VideoSurface* surface);
// The window point of grid point (c, r) of the surface shown w x h; fractions allowed.
QPointF warp_point(const VideoSurface& surface, int w, int h, double c, double r);
// The surface's own warp grid is in use: switched on and complete.
bool warp_in_use(const VideoSurface* surface);
// A point in fractions of the surface through its warp grid, bilinear inside its cell,
// held on the grid; the plain fraction of the window when the warp is not in use.
QPointF point_through_warp(const VideoSurface* surface, int w, int h, double fx, double fy);
// A black stroke two pixels wider under a white one of `width`.
void _draw_outlined(QPainter& painter, const std::function<void()>& draw_fn, int width);

class TestPatternWindow final : public QWidget {
  Q_OBJECT

 public:
  static constexpr std::array<PatternChoice, 3> PATTERNS{{
      {"Grille blanche / fond noir", "dark"},
      {"Grille noire / fond blanc", "light"},
      {"Arc-en-ciel", "rainbow"},
  }};

  // Shown full screen on screen `screen_index` of `screens` (null: the application's),
  // the primary one for an index out of range.
  explicit TestPatternWindow(int screen_index = 0, std::string pattern = "dark", QWidget* parent = nullptr,
                             std::shared_ptr<const Screens> screens = nullptr);

  const std::string& pattern() const { return _pattern; }
  // The surface whose grid and shape the picture follows; the window keeps the pointer
  // and reads the surface at each paint. Null: the plain grid.
  void set_surface(std::shared_ptr<const VideoSurface> surface);
  bool _warp_actif() const;
  QPointF _warp_pt(double c, double r) const;
  QPointF _par_warp(double fx, double fy) const;

 signals:
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string _pattern;
  std::shared_ptr<const VideoSurface> _surface;
};

}  // namespace tvx::ui
