// The worst paint of the hostile geometry table: every geometry field of a surface and
// of a picture cue set to 1e304, -1e304, 1e9, -1e9 and 1e-300 (and fields of view of
// 1e6 and 3600), read by the settings and show readers as a stored file is, then
// painted by the software chain into a 1920 x 1080 output window. Each case is
// painted twice by a fresh composer: the first paint builds its maps and piece lists,
// the second reuses them. The counters are the worst of each over the table, in ms,
// and the worst paint of the unchanged surfaces and cues the cases start from.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_app.h"
#include "core/models/cue_media.h"
#include "core/models/record.h"
#include "core/settings_surface.h"
#include "video/mapping/output_geometry.h"
#include "video/player/cue_geometry.h"
#include "video/render/software_chain.h"

namespace tvx {
namespace {

// All are finite doubles, so each can be stored as an ordinary number. 1e304 squared overflows to
// infinity, 1e-300 is not zero but its square underflows to zero, and 1e9 fits a 32-bit integer
// while four times it does not.
const std::vector<double> HOSTILE{1e304, -1e304, 1e9, -1e9, 1e-300};

// One surface is painted with one cue. The pointers are shared because many cases reuse the same
// surface or cue. The name also carries meaning: the benchmark finds the unchanged cases by the
// word "reference" in it.
struct Case {
  std::string name;
  std::shared_ptr<const VideoSurface> surface;
  std::shared_ptr<const ImageCue> cue;
};

std::shared_ptr<const VideoSurface> surface_read(const Json& record) {
  const LenientReading lenient;
  return std::make_shared<VideoSurface>(VideoSurface::from_dict(record));
}

// The cast gives null for a record of another cue type, and the benchmark dereferences the cue
// unchecked, so records passed here must come from an image cue.
std::shared_ptr<const ImageCue> cue_read(const Json& record) {
  return std::dynamic_pointer_cast<const ImageCue>(Cue::from_dict(record));
}

std::string value_text(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// Changes one field at a time from a known base. Each surface base gives 131 records (1 reference,
// 21 numbers and 4 corners with 5 values each, 5 warp grids), each paired with two cues: 524 cases
// for both bases. The cue half adds 348, for 872 in all.
std::vector<Case> hostile_table() {
  std::vector<Case> cases;
  const std::vector<std::string> numbers{
      "surf_w",        "surf_h",        "blend_left",    "blend_right",  "blend_top",     "blend_bottom",
      "warp_cols",     "warp_rows",     "warp_scale_x",  "warp_scale_y", "warp_offset_x", "warp_offset_y",
      "warp_force",    "forme_largeur", "forme_hauteur", "forme_dx",     "forme_dy",      "forme_rotation",
      "forme_cotes",   "pos_x",         "pos_y"};
  const std::vector<Json> bases{Json{{"forme", "polygone"}, {"forme_force", 1.0}, {"warp_enabled", true},
                                     {"warp_cols", 1}, {"warp_rows", 1}},
                                Json{{"forme", "boule"}, {"ks_tr", {30, 10}}}};
  ImageCue fisheye;
  fisheye.sphere_format = "domemaster";
  const auto flat = std::make_shared<const ImageCue>();
  const auto dome = cue_read(fisheye.to_dict());
  for (std::size_t b = 0; b < bases.size(); ++b) {
    // Reads the record once and pairs that surface with both the flat and the dome cue, so a slow
    // case shows whether the cue matters.
    const auto add = [&](const std::string& key, const Json& record) {
      const auto surface = surface_read(record);
      cases.push_back({"surface " + std::to_string(b) + " " + key + " flat", surface, flat});
      cases.push_back({"surface " + std::to_string(b) + " " + key + " dome", surface, dome});
    };
    // The surface as it stands: what the hostile cases compare with.
    add("reference", bases[b]);
    for (const std::string& key : numbers) {
      for (const double v : HOSTILE) {
        // A fresh copy for each value, so that hostile values never pile up; a key the base
        // already sets, such as warp_cols, is replaced.
        Json record = bases[b];
        record[key] = v;
        add(key + "=" + value_text(v), record);
      }
    }
    for (const std::string key : {"ks_tl", "ks_tr", "ks_bl", "ks_br"}) {
      for (const double v : HOSTILE) {
        Json record = bases[b];
        record[key] = {v, v};
        add(key + "=" + value_text(v), record);
      }
    }
    for (const double v : HOSTILE) {
      Json record = bases[b];
      // The second base has no warp settings, so the grid is set here for both. The points move in
      // opposite directions along x, which pulls the grid apart instead of shifting it whole.
      record["warp_enabled"] = true;
      record["warp_cols"] = 1;
      record["warp_rows"] = 1;
      record["warp_points"] = {{0, 0}, {v, v}, {0, 0}, {-v, v}};
      add("warp_points=" + value_text(v), record);
    }
  }
  // These two surfaces stay ordinary and are shared by the cue cases below, where only the cue is
  // hostile.
  auto ball = std::make_shared<VideoSurface>();
  ball->forme = "boule";
  auto polygon = std::make_shared<VideoSurface>();
  polygon->forme = "polygone";
  polygon->forme_force = 1.0;
  const std::vector<std::string> cue_numbers{"scale_x", "scale_y",      "pos_x",          "pos_y",
                                             "rot_x",   "rot_y",        "rot_z",          "sphere_fov",
                                             "sphere_lacet", "sphere_tangage", "sphere_roulis"};
  std::vector<double> fovs = HOSTILE;
  fovs.insert(fovs.end(), {1e6, 3600.0});
  for (const char* format : {"domemaster", "dual_fisheye", "equirect"}) {
    ImageCue model;
    model.fullscreen = false;
    model.sphere_format = format;
    const auto reference = cue_read(model.to_dict());
    cases.push_back({std::string("cue ") + format + " reference ball", ball, reference});
    cases.push_back({std::string("cue ") + format + " reference polygon", polygon, reference});
    for (const std::string& key : cue_numbers) {
      // The field of view takes seven values and the ten other fields five: 57 values, each on two
      // surfaces, plus two references make 116 cases per format.
      for (const double v : key == "sphere_fov" ? fovs : HOSTILE) {
        Json record = model.to_dict();
        record[key] = v;
        const auto cue = cue_read(record);
        cases.push_back({std::string("cue ") + format + " " + key + "=" + value_text(v) + " ball", ball, cue});
        cases.push_back({std::string("cue ") + format + " " + key + "=" + value_text(v) + " polygon", polygon, cue});
      }
    }
  }
  return cases;
}

QImage media_frame() {
  QImage frame(1920, 1080, QImage::Format_RGB32);
  QPainter p(&frame);
  QLinearGradient gradient(0, 0, frame.width(), frame.height());
  gradient.setColorAt(0, Qt::red);
  gradient.setColorAt(1, Qt::blue);
  // A new QImage holds uninitialised pixels, so the gradient has to cover the whole frame.
  p.fillRect(frame.rect(), gradient);
  return frame;
}

// Milliseconds of one paint.
double paint_once(SoftwareComposer& composer, QImage& window, const QRect& surface_rect) {
  // The window image is reused from case to case; it is cleared before the clock starts, so the
  // clearing is not counted.
  window.fill(Qt::transparent);
  QElapsedTimer timer;
  timer.start();
  QPainter p(&window);
  composer.paint(p, window.size(), surface_rect);
  // The painter is ended before the clock is read, so that its closing work counts in the paint.
  p.end();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void BM_HostileGeometryWorstPaint(benchmark::State& state) {
  ensure_app();
  const std::vector<Case> cases = hostile_table();
  const QImage frame = media_frame();
  QImage window(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  double worst_first = 0.0;
  double worst_again = 0.0;
  double worst_reference = 0.0;
  std::string worst_name;
  for (auto _ : state) {
    for (const Case& c : cases) {
      // Each case goes through both routes of the composer, with a new composer for each so that
      // neither inherits the other's maps.
      for (const bool mapped : {true, false}) {
        SoftwareComposer composer;
        composer._mapped_path = mapped;
        composer._surface = c.surface;
        composer._current_image = frame;
        // The cue's geometry is copied field by field, so a field added to the hostile table has
        // no effect on the paint unless it is also passed on here.
        composer._cue_fullscreen = c.cue->fullscreen;
        composer._cue_scale_x = c.cue->scale_x;
        composer._cue_scale_y = c.cue->scale_y;
        composer._cue_pos_x = c.cue->pos_x;
        composer._cue_pos_y = c.cue->pos_y;
        composer._cue_rot_x = c.cue->rot_x;
        composer._cue_rot_y = c.cue->rot_y;
        composer._cue_rot_z = c.cue->rot_z;
        composer._geometry->_cue_sphere = sphere_settings_of(*c.cue);
        const QRect rect = preview_surface_rect(*c.surface, window.size());
        const double first = paint_once(composer, window, rect);
        const double again = paint_once(composer, window, rect);
        // The slow ones by name, for the report.
        if (std::max(first, again) > 50.0) {
          std::fprintf(stderr, "%-60s %-9s first %7.1f ms, again %7.1f ms\n", c.name.c_str(),
                       mapped ? "map" : "painter", first, again);
        }
        // Must run before the two maxima are updated below, or no case could exceed them. With
        // worsts of 40 and 10 ms, a case at 30 then 45 ms takes the name, while the first-paint
        // worst stays 40: the two counters may come from different cases.
        if (std::max(first, again) > std::max(worst_first, worst_again)) {
          worst_name = c.name + (mapped ? " (map)" : " (painter)");
        }
        if (c.name.find("reference") != std::string::npos) {
          worst_reference = std::max({worst_reference, first, again});
        }
        worst_first = std::max(worst_first, first);
        worst_again = std::max(worst_again, again);
      }
    }
  }
  // Counts table entries, not paints: each entry is painted four times, twice by each route.
  state.counters["cases"] = static_cast<double>(cases.size());
  state.counters["worst_first_ms"] = worst_first;
  state.counters["worst_again_ms"] = worst_again;
  state.counters["worst_reference_ms"] = worst_reference;
  state.SetLabel("worst: " + worst_name);
}
// One iteration already walks the whole table. Its overall time also includes setting up the
// composers and clearing the window, so the counters are the figures to read.
BENCHMARK(BM_HostileGeometryWorstPaint)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
