#include "video/mapping/ball_disc.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

#include "video/mapping/sphere_projection.h"

namespace tvx {

namespace {

constexpr double DEG = std::numbers::pi / 180.0;
constexpr int SAMPLE_STEP = 3;  // degrees between two samples of a meridian or parallel

// Walks media points in order and cuts the line where it passes onto the hidden face,
// at its last visible sample; a lone visible sample draws nothing.
class LineFollower {
 public:
  explicit LineFollower(std::vector<Polyline>& lines) : lines_(lines) {}
  void add(double lon_deg, double lat_deg) {
    if (const std::optional<Point2D> p = vers_disque(lon_deg, lat_deg)) {
      current_.push_back(*p);
    } else {
      flush();
    }
  }
  void flush() {
    if (current_.size() > 1) lines_.push_back(std::move(current_));
    current_.clear();
  }

 private:
  std::vector<Polyline>& lines_;
  Polyline current_;
};

}  // namespace

std::optional<Point2D> uv_vers_disque(std::string_view fmt, double u, double v, double lacet, double tangage,
                                      double roulis, double fov, bool miroir) {
  const std::optional<Vec> d = direction_source(fmt, u, v, fov);
  if (!d) return std::nullopt;
  const Vec n = direction_physique(*d, lacet, tangage, roulis);
  // z exactly 0 is the outline, still lit.
  if (n.z < 0.0) return std::nullopt;
  const double x = miroir ? -n.x : n.x;
  return Point2D{x, -n.y};
}

std::optional<Point2D> vers_disque(double lon_deg, double lat_deg, double lacet, double tangage, double roulis) {
  const double lon = lon_deg * DEG;
  const double lat = lat_deg * DEG;
  const Vec d{std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
  const Vec n = direction_physique(d, lacet, tangage, roulis);
  if (n.z < 0.0) return std::nullopt;
  return Point2D{n.x, -n.y};
}

BallPattern lignes_mire(int pas) {
  if (pas == 0) throw std::invalid_argument("pas de mire nul : les lignes ne peuvent avancer de 0 degré");
  BallPattern mire;
  mire.contour.reserve(181);
  for (int a = 0; a <= 360; a += 2) mire.contour.push_back({std::cos(a * DEG), std::sin(a * DEG)});
  if (pas < 0) return mire;

  LineFollower follow(mire.lignes);
  // 180 is the meridian -180 again, and the poles are points, not parallels.
  for (int lon = -180; lon < 180; lon += pas) {
    for (int lat = -90; lat <= 90; lat += SAMPLE_STEP) follow.add(lon, lat);
    follow.flush();
  }
  for (int lat = -90 + pas; lat < 90; lat += pas) {
    for (int lon = -180; lon <= 180; lon += SAMPLE_STEP) follow.add(lon, lat);
    follow.flush();
  }
  return mire;
}

}  // namespace tvx
