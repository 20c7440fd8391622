// The screens seam: the application's list of screens as the video windows see it.
// The program reads QGuiApplication's screens; tests give fixed rectangles.
//
// Threads: any thread. Qt's screens live on the GUI thread: there the Qt one reads them
// live; elsewhere it gives the copy it keeps up to date on each screen change.
#pragma once

#include <QRect>
#include <memory>
#include <mutex>
#include <vector>

namespace tvx {

class Screens {
 public:
  virtual ~Screens();
  // Each screen's geometry in virtual-desktop coordinates, in Qt's order.
  virtual std::vector<QRect> geometries() const = 0;
  // The primary screen's geometry; null when there is no screen.
  virtual QRect primary_geometry() const = 0;
};

class QtScreens final : public Screens {
 public:
  // GUI thread: starts following the application's screens.
  QtScreens();
  ~QtScreens() override;
  std::vector<QRect> geometries() const override;
  QRect primary_geometry() const override;

 private:
  struct Copy;
  std::shared_ptr<Copy> _copy;
};

// Fixed rectangles, the first one primary.
class FixedScreens final : public Screens {
 public:
  explicit FixedScreens(std::vector<QRect> rects) : _rects(std::move(rects)) {}
  std::vector<QRect> geometries() const override { return _rects; }
  QRect primary_geometry() const override { return _rects.empty() ? QRect() : _rects.front(); }
  void set(std::vector<QRect> rects) { _rects = std::move(rects); }

 private:
  std::vector<QRect> _rects;
};

// The application's screens: one QtScreens for the process, made by the first call,
// which the GUI thread makes (the entry, the first window).
std::shared_ptr<const Screens> app_screens();

}  // namespace tvx
