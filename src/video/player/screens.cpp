#include "video/player/screens.h"

#include <QGuiApplication>
#include <QScreen>

namespace tvx {

Screens::~Screens() = default;

std::vector<QRect> QtScreens::geometries() const {
  std::vector<QRect> out;
  for (const QScreen* screen : QGuiApplication::screens()) out.push_back(screen->geometry());
  return out;
}

QRect QtScreens::primary_geometry() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect();
}

std::shared_ptr<const Screens> app_screens() {
  static const auto screens = std::make_shared<const QtScreens>();
  return screens;
}

}  // namespace tvx
