/*
 * Answers where the screens are from any thread. On the GUI thread the geometries are read live
 * from Qt; other threads get a mutex-guarded copy, refreshed by Qt's signals when a screen is
 * added, removed or moved, or the primary one changes.
 */
#include "video/player/screens.h"

#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QScreen>

#include "core/gui_thread.h"

namespace tvx {

Screens::~Screens() = default;

namespace {

std::vector<QRect> live_geometries() {
  std::vector<QRect> out;
  for (const QScreen* screen : QGuiApplication::screens()) out.push_back(screen->geometry());
  return out;
}

QRect live_primary() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no screen the result is a null rectangle.
  return screen ? screen->geometry() : QRect();
}

}  // namespace

struct QtScreens::Copy {
  mutable std::mutex mutex;
  std::vector<QRect> rects;
  QRect primary;
  QPointer<QObject> watcher;  // lives on the GUI thread, a child of the application

  void refresh() {
    // Qt is asked before the lock is taken, so readers on other threads wait only for the
    // assignment.
    auto rects_now = live_geometries();
    const QRect primary_now = live_primary();
    std::lock_guard lock(mutex);
    rects = std::move(rects_now);
    primary = primary_now;
  }

  void follow(QScreen* screen, const std::shared_ptr<Copy>& self) {
    // The weak pointer keeps a connection from prolonging the copy's life; once the copy is gone
    // the slot does nothing.
    QObject::connect(screen, &QScreen::geometryChanged, watcher, [weak = std::weak_ptr(self)] {
      if (auto copy = weak.lock()) copy->refresh();
    });
  }
};

QtScreens::QtScreens() : _copy(std::make_shared<Copy>()) {
  assert_gui_thread("QtScreens");
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  // Without a GUI application nothing is connected and the copy stays empty.
  if (app) {
    _copy->watcher = new QObject(app);
    std::weak_ptr<Copy> weak = _copy;
    auto refresh = [weak] {
      if (auto copy = weak.lock()) copy->refresh();
    };
    QObject::connect(app, &QGuiApplication::screenAdded, _copy->watcher, [weak](QScreen* screen) {
      if (auto copy = weak.lock()) {
        // The loop below follows only the screens present at start, so a later one is connected
        // here.
        copy->follow(screen, copy);
        copy->refresh();
      }
    });
    QObject::connect(app, &QGuiApplication::screenRemoved, _copy->watcher, refresh);
    QObject::connect(app, &QGuiApplication::primaryScreenChanged, _copy->watcher, refresh);
    for (QScreen* screen : QGuiApplication::screens()) _copy->follow(screen, _copy);
    _copy->refresh();
  }
}

QtScreens::~QtScreens() {
  // Deleting the watcher drops its connections. On another thread it is left to its parent, the
  // application; the pointer is null if that has already deleted it.
  if (_copy->watcher && on_gui_thread()) delete _copy->watcher.data();
}

std::vector<QRect> QtScreens::geometries() const {
  if (on_gui_thread()) return live_geometries();
  std::lock_guard lock(_copy->mutex);
  return _copy->rects;
}

QRect QtScreens::primary_geometry() const {
  if (on_gui_thread()) return live_primary();
  std::lock_guard lock(_copy->mutex);
  return _copy->primary;
}

std::shared_ptr<const Screens> app_screens() {
  // The first call builds the object and so belongs on the GUI thread, as the constructor asserts;
  // later calls share it.
  static const auto screens = std::make_shared<const QtScreens>();
  return screens;
}

}  // namespace tvx
