#include "core/models/enveloppe_volume.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/models/json_values.h"

namespace tvx {
namespace {

// Exact comparisons with ECART_MIN would reject 0.03 - 0.01.
constexpr double GAP_TOLERANCE = ECART_MIN - 1e-9;
// Levels at or below this are exact silence in the block gains.
constexpr double SILENCE_THRESHOLD = DB_SILENCE + 1e-6;
constexpr double SILENCE_BAND_TOP = 1.0 - ZONE_SILENCE;  // top of the silence band: 0.96

// Steps 3 to 5 of the normalisation, on points already read as finite numbers.
EnvPoints sorted_points(EnvPoints read_points) {
  for (auto& p : read_points) {
    p.t = round_half_even(std::max(0.0, p.t), 3);
    p.db = round_half_even(std::clamp(p.db, DB_SILENCE, DB_MAX), 2);
  }
  // Stable, so that of two equal times the later item comes last and wins.
  std::stable_sort(read_points.begin(), read_points.end(),
                   [](const EnvPoint& a, const EnvPoint& b) { return a.t < b.t; });
  EnvPoints out;
  out.reserve(read_points.size());
  for (const auto& p : read_points) {
    if (!out.empty() && out.back().t == p.t) {
      out.back().db = p.db;
      continue;
    }
    if (!out.empty() && p.t - out.back().t < GAP_TOLERANCE) out.pop_back();
    out.push_back(p);
  }
  return out;
}

std::optional<double> read_number(const Json& v) {
  try {
    double x = to_decimal(v);  // booleans and other types throw
    if (std::isfinite(x)) return x;
  } catch (const ValueError&) {
  }
  return std::nullopt;
}

// ---- Block computation -------------------------------------------------------
// Works on a normalised envelope: times strictly increasing, levels in range.

inline double temps(double t0, long k, double dt) {
  return t0 + static_cast<double>(k) * dt;
}

inline double segment_level(const EnvPoint* p, std::size_t j, double t) {
  return p[j].db + (t - p[j].t) * (p[j + 1].db - p[j].db) / (p[j + 1].t - p[j].t);
}

double level_at(const EnvPoint* p, std::size_t m, double t) {
  if (std::isnan(t)) return t;
  if (t <= p[0].t) return p[0].db;
  if (t >= p[m - 1].t) return p[m - 1].db;
  auto it = std::upper_bound(p, p + m, t, [](double v, const EnvPoint& q) { return v < q.t; });
  return segment_level(p, static_cast<std::size_t>(it - p) - 1, t);
}

inline double gain_exact(double db) {
  return db <= SILENCE_THRESHOLD ? 0.0 : std::pow(10.0, db / 20.0);
}

void compute_direct(const EnvPoint* p, std::size_t m, double t0, long debut, long fin, double dt,
                    float* out) {
  for (long k = debut; k < fin; ++k) {
    out[k] = static_cast<float>(gain_exact(level_at(p, m, temps(t0, k, dt))));
  }
}

// First k in [debut, n] whose time reaches x (t_k > x when strict, else t_k >= x).
// The estimate is corrected by direct comparison, so that it agrees with the
// per-sample computation of the times.
long first_reaching(double t0, double dt, long debut, long n, double x, bool strict) {
  auto reaches = [&](long k) {
    double t = temps(t0, k, dt);
    return strict ? t > x : t >= x;
  };
  double estimate = std::ceil((x - t0) / dt);
  long k = debut;
  if (estimate >= static_cast<double>(n)) {
    k = n;
  } else if (estimate > static_cast<double>(debut)) {
    k = static_cast<long>(estimate);
  }
  while (k > debut && reaches(k - 1)) --k;
  while (k < n && !reaches(k)) ++k;
  return k;
}

// Geometric ramp over samples [a, b) of segment j, none of them silent.
// Re-anchored with an exact gain every ANCHOR_STEP samples: the drift of that many
// chained products stays near 1e-13 relative, far below a float's resolution
// (6e-8), while the anchors' pow calls stay a small part of the cost.
constexpr long ANCHOR_STEP = 256;

void ramp(const EnvPoint* p, std::size_t j, double t0, double dt, long a, long b, double r,
          double r4, float* out) {
  for (long debut = a; debut < b; debut += ANCHOR_STEP) {
    const long fin = std::min(b, debut + ANCHOR_STEP);
    const double g = gain_exact(segment_level(p, j, temps(t0, debut, dt)));
    // Four independent chains, so the products do not wait on each other.
    double g0 = g, g1 = g * r, g2 = g1 * r, g3 = g2 * r;
    long k = debut;
    for (; k + 4 <= fin; k += 4) {
      out[k] = static_cast<float>(g0);
      out[k + 1] = static_cast<float>(g1);
      out[k + 2] = static_cast<float>(g2);
      out[k + 3] = static_cast<float>(g3);
      g0 *= r4;
      g1 *= r4;
      g2 *= r4;
      g3 *= r4;
    }
    const double reste[3] = {g0, g1, g2};
    for (int i = 0; k < fin; ++k, ++i) out[k] = static_cast<float>(reste[i]);
  }
}

// Samples [a, b) of segment j (p[j].t <= t_k < p[j+1].t).
void segment(const EnvPoint* p, std::size_t j, double t0, double dt, long a, long b,
             float* out) {
  const double y0 = p[j].db, y1 = p[j + 1].db;
  if (y0 == y1) {
    std::fill(out + a, out + b, static_cast<float>(gain_exact(y0)));
    return;
  }
  // The level is monotonic in k within a segment, so the silent samples of a
  // segment touching silence form a prefix (rising) or a suffix (falling).
  if (y0 <= SILENCE_THRESHOLD) {
    while (a < b && segment_level(p, j, temps(t0, a, dt)) <= SILENCE_THRESHOLD) out[a++] = 0.0f;
  }
  if (y1 <= SILENCE_THRESHOLD) {
    while (b > a && segment_level(p, j, temps(t0, b - 1, dt)) <= SILENCE_THRESHOLD) out[--b] = 0.0f;
  }
  if (a >= b) return;
  const double slope = (y1 - y0) / (p[j + 1].t - p[j].t);  // dB per second
  const double r = std::pow(10.0, slope * dt / 20.0);
  const double r2 = r * r;
  ramp(p, j, t0, dt, a, b, r, r2 * r2, out);
}

void compute_block(const EnvPoint* p, std::size_t m, double t0, long n, double dt, float* out) {
  if (!(dt > 0.0) || !std::isfinite(dt) || !std::isfinite(t0) ||
      !std::isfinite(temps(t0, n - 1, dt))) {
    compute_direct(p, m, t0, 0, n, dt, out);
    return;
  }
  long k = 0;
  if (t0 <= p[0].t) {  // flat before the first point (its own time included)
    k = first_reaching(t0, dt, 0, n, p[0].t, true);
    std::fill(out, out + k, static_cast<float>(gain_exact(p[0].db)));
    if (k == n) return;
  }
  const double tk = temps(t0, k, dt);
  auto it = std::upper_bound(p, p + m, tk, [](double v, const EnvPoint& q) { return v < q.t; });
  std::size_t j = it == p ? 0 : static_cast<std::size_t>(it - p) - 1;
  while (k < n) {
    if (j + 1 >= m) {  // flat from the last point on
      std::fill(out + k, out + n, static_cast<float>(gain_exact(p[m - 1].db)));
      return;
    }
    const long fin = first_reaching(t0, dt, k, n, p[j + 1].t, false);
    segment(p, j, t0, dt, k, fin, out);
    k = fin;
    if (k < n) {
      const double t = temps(t0, k, dt);
      while (j + 1 < m && p[j + 1].t <= t) ++j;
    }
  }
}

}  // namespace

EnvPoints normaliser(const EnvPoints& points) {
  EnvPoints read_points;
  read_points.reserve(points.size());
  for (const auto& p : points) {
    if (std::isfinite(p.t) && std::isfinite(p.db)) read_points.push_back(p);
  }
  return sorted_points(std::move(read_points));
}

EnvPoints normaliser(const Json& points) {
  if (!points.is_array()) return {};
  EnvPoints read_points;
  read_points.reserve(points.size());
  for (const auto& item : points) {
    if (!item.is_array() || item.size() < 2) continue;
    auto t = read_number(item[0]);
    auto db = read_number(item[1]);
    if (t && db) read_points.push_back({*t, *db});
  }
  return sorted_points(std::move(read_points));
}

Json envelope_to_json(const EnvPoints& points) {
  Json out = Json::array();
  for (const auto& p : points) out.push_back(Json::array({p.t, p.db}));
  return out;
}

double db_a(const EnvPoints& points, double t) {
  const EnvPoints pts = normaliser(points);
  if (pts.empty()) return 0.0;
  return level_at(pts.data(), pts.size(), t);
}

std::optional<std::vector<float>> gains_bloc(const EnvPoints& points, double t0, long n,
                                             double dt) {
  if (n <= 0) return std::nullopt;
  const EnvPoints pts = normaliser(points);
  if (pts.empty()) return std::nullopt;
  std::vector<float> out(static_cast<std::size_t>(n));
  compute_block(pts.data(), pts.size(), t0, n, dt, out.data());
  return out;
}

std::pair<EnvPoints, int> inserer(const EnvPoints& points, double t, double db) {
  EnvPoints pts = normaliser(points);
  const double cible = round_half_even(std::max(0.0, t), 3);
  for (std::size_t i = 0; i < pts.size(); ++i) {
    if (std::abs(pts[i].t - cible) < GAP_TOLERANCE) return {std::move(pts), static_cast<int>(i)};
  }
  pts.push_back({cible, db});
  pts = normaliser(pts);
  for (std::size_t i = 0; i < pts.size(); ++i) {
    if (pts[i].t == cible) return {std::move(pts), static_cast<int>(i)};
  }
  return {std::move(pts), 0};
}

std::pair<EnvPoints, int> deplacer(const EnvPoints& points, int index, double t, double db,
                                   std::optional<double> t_max) {
  EnvPoints pts = normaliser(points);
  if (index < 0 || static_cast<std::size_t>(index) >= pts.size()) return {std::move(pts), index};
  const auto i = static_cast<std::size_t>(index);
  const double bas = i > 0 ? pts[i - 1].t + ECART_MIN : 0.0;
  double haut =
      i + 1 < pts.size() ? pts[i + 1].t - ECART_MIN : std::numeric_limits<double>::infinity();
  if (t_max) haut = std::min(haut, *t_max);
  pts[i] = {std::min(std::max(t, bas), std::max(bas, haut)), db};
  return {normaliser(pts), index};
}

EnvPoints supprimer(const EnvPoints& points, int index) {
  EnvPoints pts = normaliser(points);
  if (index >= 0 && static_cast<std::size_t>(index) < pts.size()) pts.erase(pts.begin() + index);
  return pts;
}

double db_depuis_fraction(double fraction) {
  const double f = std::clamp(fraction, 0.0, 1.0);
  if (f >= SILENCE_BAND_TOP) return DB_SILENCE;
  return DB_MAX + (f / SILENCE_BAND_TOP) * (AFFICHAGE_DB_MIN - DB_MAX);
}

double fraction_depuis_db(double db) {
  if (db <= DB_SILENCE) return 1.0 - ZONE_SILENCE / 2.0;
  if (db <= AFFICHAGE_DB_MIN) return SILENCE_BAND_TOP;
  const double f = (DB_MAX - std::min(db, DB_MAX)) / (DB_MAX - AFFICHAGE_DB_MIN) * SILENCE_BAND_TOP;
  return std::clamp(f, 0.0, SILENCE_BAND_TOP);
}

// ---- VolumeEnvField ----------------------------------------------------------

VolumeEnvField::VolumeEnvField() : current_(std::make_shared<const EnvPoints>()) {}

const EnvPoints& VolumeEnvField::points_unsafe_gui() const {
  // current_ keeps the snapshot alive until the GUI thread replaces it.
  return *get();
}

void VolumeEnvField::set(const EnvPoints& points) {
  EnvelopePtr fresh = std::make_shared<const EnvPoints>(normaliser(points));
  EnvelopePtr old = current_.exchange(std::move(fresh), std::memory_order_acq_rel);
  retired_.push_back(std::move(old));
  // A retired snapshot can no longer be loaded, so a count of 1 means no reader
  // holds it and none can take it again: it dies here, on this thread.
  std::erase_if(retired_, [](const EnvelopePtr& p) { return p.use_count() == 1; });
}

// ---- SourceEnveloppe ---------------------------------------------------------

SourceEnveloppe::SourceEnveloppe(Source source) : _source(std::move(source)) {}

bool SourceEnveloppe::gains(double t0, long n, double dt, float* out) noexcept {
  if (n <= 0) return false;
  EnvelopePtr current;
  try {
    current = _source();
  } catch (...) {
    return false;
  }
  if (!current || current->empty()) {
    _cle.reset();
    return false;
  }
  // Snapshots are immutable and already normalised: a new pointer is all a change takes.
  if (current != _cle) _cle = std::move(current);
  compute_block(_cle->data(), _cle->size(), t0, n, dt, out);
  return true;
}

}  // namespace tvx
