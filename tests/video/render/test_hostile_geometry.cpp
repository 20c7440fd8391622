// Geometry values far beyond anything a screen shows, through every reader that takes
// them (settings file, show file, operation records, warp file), then drawn once by
// the software chain at a small size: each is brought within its range with its key
// named, or refused with its key named, and the drawing ends.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bus/ops.h"
#include "core/models/cue_media.h"
#include "core/project.h"
#include "core/settings.h"
#include "core/warp_io.h"
#include "platform/secret_store_linux.h"
#include "support/log_capture.h"
#include "support/test_files.h"
#include "video/mapping/output_geometry.h"
#include "video/player/cue_geometry.h"
#include "video/render/software_chain.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::write_file;

const std::vector<double> HOSTILE{1e304, -1e304, 1e9, -1e9, 1e-300};

// A small picture with detail, so that a bent drawing reads real pixels.
QImage picture() {
  QImage img(64, 48, QImage::Format_RGB32);
  img.fill(Qt::red);
  QPainter p(&img);
  p.fillRect(32, 0, 32, 24, Qt::green);
  p.fillRect(0, 24, 32, 24, Qt::blue);
  return img;
}

// One paint of a small preview window, through the resampling map and through the
// painter chain alike.
void draw(const std::shared_ptr<const VideoSurface>& surface, const ImageCue& cue) {
  for (const bool mapped : {true, false}) {
    SoftwareComposer composer;
    composer._mapped_path = mapped;
    composer._surface = surface;
    composer._current_image = picture();
    composer._cue_fullscreen = cue.fullscreen;
    composer._cue_scale_x = cue.scale_x;
    composer._cue_scale_y = cue.scale_y;
    composer._cue_pos_x = cue.pos_x;
    composer._cue_pos_y = cue.pos_y;
    composer._cue_rot_x = cue.rot_x;
    composer._cue_rot_y = cue.rot_y;
    composer._cue_rot_z = cue.rot_z;
    composer._geometry->_cue_sphere = sphere_settings_of(cue);
    const QSize window(96, 54);
    QImage out(window, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    composer.paint(p, window, preview_surface_rect(*surface, window));
    p.end();
    (void)composer.render_preview(48, 27, QSize(1920, 1080));
  }
}

// The read value is the stored one, cut toward zero for whole numbers.
bool kept(const Json& read, double stored) {
  if (!read.is_number()) return false;
  const double value = read.get<double>();
  return value == stored || value == std::trunc(stored);
}

std::string shown(const Json& value) { return value.dump(); }

// The surfaces the settings cases start from: a bent polygon under a warp grid, and a
// ball showing a fisheye picture with the keystone instead.
std::vector<Json> surface_bases() {
  return {Json{{"forme", "polygone"}, {"forme_force", 1.0}, {"warp_enabled", true}, {"warp_cols", 1},
               {"warp_rows", 1}, {"blend_left", 0.1}},
          Json{{"forme", "boule"}, {"warp_enabled", false}, {"ks_tr", {30, 10}}}};
}

class HostileGeometry : public ::testing::Test {
 protected:
  void SetUp() override {
    paths_ = SettingsPaths::for_data_dir(folder_ / "data");
    paths_.legacy_settings_path = folder_ / "program" / "torvaline_settings.json";
    secrets_ = platform::make_secret_store(paths_.app_data, {.use_keyring = false});
    fs::create_directories(paths_.app_data);
  }

  // The surface a settings file holding only `record` gives.
  std::shared_ptr<VideoSurface> settings_surface(const Json& record) {
    write_file(paths_.settings_path, Json{{"video_surfaces", Json::array({record})}}.dump());
    Settings settings(paths_, secrets_);
    settings.load();
    if (settings.video_surfaces.size() != 1) return nullptr;
    return std::make_shared<VideoSurface>(*settings.video_surfaces.front());
  }

  // The cue a show file holding only `record` gives.
  CuePtr show_cue(const Json& record) {
    Json show = Project().to_dict();
    show["cuelists"]["main"]["cues"] = Json::array({record});
    write_file(folder_ / "show.tvx", show.dump());
    const Project project = Project::load(folder_ / "show.tvx");
    return project.cuelists.find("main")->get()->cues.front();
  }

  TempFolder folder_{"tvx-hostile-geometry"};
  SettingsPaths paths_;
  std::shared_ptr<SecretStore> secrets_;
};

TEST_F(HostileGeometry, ExtremeValuesAreRefusedOrClampedWithTheKeyNamed) {
  const ImageCue flat;
  // ---- The settings file: a stored file loses no surface, each value comes within.
  const std::vector<std::string> numbers{
      "surf_w",        "surf_h",         "pos_x",      "pos_y",       "blend_left",    "blend_right",
      "blend_top",     "blend_bottom",   "warp_cols",  "warp_rows",   "warp_scale_x",  "warp_scale_y",
      "warp_offset_x", "warp_offset_y",  "warp_force", "forme_largeur", "forme_hauteur", "forme_dx",
      "forme_dy",      "forme_rotation", "forme_cotes", "boule_largeur"};
  const std::vector<std::string> pairs{"ks_tl", "ks_tr", "ks_bl", "ks_br"};
  for (const Json& base : surface_bases()) {
    const auto check = [&](const std::string& key, const Json& stored, double value, const Json& record) {
      LogCapture log;
      const auto surface = settings_surface(record);
      ASSERT_TRUE(surface) << key << " = " << shown(stored);
      const Json written = surface->to_dict();
      const std::string read_key = key == "boule_largeur" ? "forme_largeur" : key;
      const Json& read = written[read_key];
      const bool same = key == "warp_points" ? kept(read[1][0], value)
                        : read.is_array()    ? kept(read[0], value) && kept(read[1], value)
                                             : kept(read, value);
      // A cell count below 1 is one cell, kept as stored.
      const bool one_cell = (key == "warp_cols" || key == "warp_rows") && value < 1.0;
      if (std::abs(value) >= 1e9 && !one_cell) {
        EXPECT_FALSE(same) << key << " = " << shown(stored) << " was kept";
      }
      if (!same) {
        EXPECT_NE(log.text().find("\"" + key + "\""), std::string::npos)
            << key << " = " << shown(stored) << " read as " << shown(read) << " without naming its key:\n"
            << log.text();
      }
      ImageCue cue;
      cue.sphere_format = "domemaster";
      draw(surface, cue);
      draw(surface, flat);
    };
    for (const std::string& key : numbers) {
      for (const double value : HOSTILE) {
        Json record = base;
        record[key] = value;
        check(key, record[key], value, record);
      }
    }
    for (const std::string& key : pairs) {
      for (const double value : HOSTILE) {
        Json record = base;
        record[key] = {value, value};
        check(key, record[key], value, record);
      }
    }
    for (const double value : HOSTILE) {
      Json record = base;
      record["warp_cols"] = 1;
      record["warp_rows"] = 1;
      record["warp_points"] = {{0, 0}, {value, value}, {0, 0}, {-value, value}};
      check("warp_points", record["warp_points"], value, record);
    }
  }

  // ---- Cue fields: the show file brings them within, a peer's record is refused.
  const std::vector<std::string> cue_numbers{"scale_x", "scale_y",    "pos_x",        "pos_y",
                                             "rot_x",   "rot_y",      "rot_z",        "sphere_fov",
                                             "sphere_lacet", "sphere_tangage", "sphere_roulis"};
  auto ball = std::make_shared<VideoSurface>();
  ball->forme = "boule";
  auto polygon = std::make_shared<VideoSurface>();
  polygon->forme = "polygone";
  polygon->forme_force = 1.0;
  std::vector<double> fov_values = HOSTILE;
  fov_values.insert(fov_values.end(), {1e6, 3600.0, 0.0, -1.0});
  for (const char* format : {"domemaster", "dual_fisheye", "equirect"}) {
    ImageCue model;
    model.fullscreen = false;
    model.sphere_format = format;
    for (const std::string& key : cue_numbers) {
      for (const double value : key == "sphere_fov" ? fov_values : HOSTILE) {
        Json record = model.to_dict();
        record[key] = value;
        LogCapture log;
        const CuePtr cue = show_cue(record);
        ASSERT_TRUE(cue);
        const Json written = cue->to_dict();
        const Json& read = written[key];
        const bool same = kept(read, value);
        if (std::abs(value) >= 1e9) {
          EXPECT_FALSE(same) << key << " = " << value << " was kept";
        }
        if (!same) {
          EXPECT_NE(log.text().find("\"" + key + "\""), std::string::npos)
              << key << " = " << value << " read as " << shown(read) << " without naming its key:\n"
              << log.text();
        }

        Project project;
        OpBus bus;
        bus.set_context(*project.cuelists.find("main"), nullptr, &project.cuelists, "main");
        LogCapture bus_log;
        const bool applied = bus.apply_op(Json{{"type", "add_cue"}, {"cue", record}}, true);
        EXPECT_EQ(applied, same) << key << " = " << value << " from a peer";
        if (!applied) {
          EXPECT_NE(bus_log.text().find("\"" + key + "\""), std::string::npos) << bus_log.text();
          EXPECT_TRUE(project.cuelists.find("main")->get()->cues.empty());
        }

        const auto& image = dynamic_cast<const ImageCue&>(*cue);
        draw(ball, image);
        draw(polygon, image);
      }
    }
  }

  // ---- Warp files: refused whole when the grid could not be drawn, an offset naming
  // its key; a reference size keeps the reader's own message.
  struct WarpCase {
    std::string what;
    double point;
    double ref;
    std::string says;  // in the refusal; empty: read
  };
  const std::string points_key = "\"points\"";
  const std::string bad_reference = "taille de référence invalide";
  const std::vector<WarpCase> warps{
      {"offsets of 1e9", 1e9, 1920, points_key},
      {"offsets of -1e9", -1e9, 1920, points_key},
      {"offsets of 1e304", 1e304, 1920, points_key},
      {"offsets of -1e304", -1e304, 1920, points_key},
      {"a reference of 1e-300", 1.0, 1e-300, bad_reference},
      {"a reference of 1e-300 with tiny offsets", 1e-300, 1e-300, bad_reference},
      {"a reference of 4 pixels", 1.0, 4.0, bad_reference},
      {"tiny offsets", 1e-300, 1920, ""},
      {"offsets of a few screens", 3000.0, 1920, ""},
      {"a reference of 1e304", 1e304, 1e304, ""},
  };
  for (const WarpCase& c : warps) {
    const Json file{{"format", "torvaline-warp"},
                    {"version", 1},
                    {"ref_w", c.ref},
                    {"ref_h", c.ref == 1920 ? 1080 : c.ref},
                    {"warp", {{"cols", 1}, {"rows", 1}, {"points", {{0, 0}, {c.point, 0}, {0, c.point}, {0, 0}}}}}};
    write_file(folder_ / "grid.tvxw", file.dump());
    const auto [deformation, message] = warp_io::lire(folder_ / "grid.tvxw");
    if (c.says.empty()) {
      ASSERT_TRUE(deformation) << c.what << ": " << message;
      auto surface = std::make_shared<VideoSurface>();
      surface->warp_enabled = true;
      warp_io::appliquer(*deformation, *surface);
      draw(surface, flat);
    } else {
      EXPECT_FALSE(deformation) << c.what << " was read";
      EXPECT_NE(message.find(c.says), std::string::npos) << c.what << ": " << message;
    }
  }
}

}  // namespace
}  // namespace tvx
