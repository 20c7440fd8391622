// A surface record, a cue record and a warp file from arbitrary bytes, read by the
// settings, show and warp readers, then drawn once by the software chain into a small
// window. Whatever is read or refused, the drawing must end, in bounded memory, with
// no undefined behaviour. The input is the three parts separated by NUL bytes; a
// missing part is the default surface, cue or no warp file.
#include <unistd.h>

#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/cue_media.h"
#include "core/models/json_reader.h"
#include "core/models/record.h"
#include "core/settings_surface.h"
#include "core/warp_io.h"
#include "video/mapping/output_geometry.h"
#include "video/player/cue_geometry.h"
#include "video/render/software_chain.h"

namespace {

std::vector<std::string_view> parts_of(std::string_view input) {
  std::vector<std::string_view> parts;
  while (parts.size() < 2) {
    const std::size_t nul = input.find('\0');
    if (nul == std::string_view::npos) break;
    parts.push_back(input.substr(0, nul));
    input.remove_prefix(nul + 1);
  }
  parts.push_back(input);
  parts.resize(3);
  return parts;
}

std::optional<tvx::Json> parsed(std::string_view text) {
  try {
    return tvx::parse_json(text);
  } catch (const tvx::JsonSyntaxError&) {
    return std::nullopt;
  }
}

// The settings file reads its surfaces leniently: a bad value costs its field only.
std::shared_ptr<tvx::VideoSurface> surface_of(std::string_view text) {
  auto surface = std::make_shared<tvx::VideoSurface>();
  if (const auto record = parsed(text)) {
    const tvx::LenientReading lenient;
    try {
      *surface = tvx::VideoSurface::from_dict(*record);
    } catch (const tvx::ReadError&) {
    }
  }
  return surface;
}

// A cue as the show file reads it; only a picture cue's placement is drawn.
std::shared_ptr<tvx::ImageCue> cue_of(std::string_view text) {
  auto cue = std::make_shared<tvx::ImageCue>();
  if (const auto record = parsed(text); record && record->is_object()) {
    tvx::Json image = *record;
    image["cue_type"] = "Image";
    try {
      if (auto read = std::dynamic_pointer_cast<tvx::ImageCue>(tvx::Cue::from_dict(image))) cue = read;
    } catch (const tvx::ReadError&) {
    }
  }
  return cue;
}

void apply_warp_file(std::string_view bytes, tvx::VideoSurface& surface) {
  if (bytes.empty()) return;
  static const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("tvx-fuzz-geometry-" + std::to_string(getpid()) + ".tvxw");
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  const auto [deformation, message] = tvx::warp_io::lire(path);
  if (deformation) {
    tvx::warp_io::appliquer(*deformation, surface);
    surface.warp_enabled = true;
  }
}

QImage picture() {
  QImage img(32, 24, QImage::Format_RGB32);
  img.fill(Qt::red);
  QPainter p(&img);
  p.fillRect(16, 0, 16, 12, Qt::green);
  p.fillRect(0, 12, 16, 12, Qt::blue);
  return img;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = parts_of(std::string_view(reinterpret_cast<const char*>(data), size));
  const auto surface = surface_of(parts[0]);
  const auto cue = cue_of(parts[1]);
  apply_warp_file(parts[2], *surface);

  static const QImage frame = picture();
  for (const bool mapped : {true, false}) {
    tvx::SoftwareComposer composer;
    composer._mapped_path = mapped;
    composer._surface = surface;
    composer._current_image = frame;
    composer._cue_fullscreen = cue->fullscreen;
    composer._cue_scale_x = cue->scale_x;
    composer._cue_scale_y = cue->scale_y;
    composer._cue_pos_x = cue->pos_x;
    composer._cue_pos_y = cue->pos_y;
    composer._cue_rot_x = cue->rot_x;
    composer._cue_rot_y = cue->rot_y;
    composer._cue_rot_z = cue->rot_z;
    composer._cue_opacity = cue->opacity;
    composer._geometry->_cue_sphere = tvx::sphere_settings_of(*cue);
    const QSize window(48, 27);
    QImage out(window, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    composer.paint(p, window, tvx::preview_surface_rect(*surface, window));
    p.end();
  }
  return 0;
}
