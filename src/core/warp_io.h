// Warp files: the deformation of one projection surface alone, so that work done
// on one surface or machine can be put back on another.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tvx {

struct VideoSurface;

namespace warp_io {

inline constexpr std::string_view EXTENSION = ".tvxw";
inline constexpr int VERSION = 1;  // written, and the highest one read
inline constexpr std::string_view ENTETE = "torvaline-warp";
// Reference space of the offsets; the video engine's WARP_REF_W × WARP_REF_H.
inline constexpr int REF_W = 1920;
inline constexpr int REF_H = 1080;

// The grid alone, as a file carries it.
struct Deformation {
  int cols = 0;  // cells across, as stored
  int rows = 0;
  std::string mode = "linear";
  std::vector<std::array<double, 2>> points;  // reference pixels, row by row
  std::string nom;                            // the file's label; empty from depuis_surface

  bool operator==(const Deformation&) const = default;
};

// The surface's stored grid fields, as they are (no effective counts).
Deformation depuis_surface(const VideoSurface& surface);

// Writes the surface's grid to chemin, replacing it in one step, labelled nom or
// else the surface's name. Returns the number of points written. Throws
// std::filesystem::filesystem_error when the file cannot be written, and ValueError
// (before touching the disk) for a coordinate that is not finite.
int exporter(const VideoSurface& surface, const std::filesystem::path& chemin, const std::string& nom = "");

// Reads and checks a whole warp file. Never throws: either the grid, complete and
// converted to the reference space, or a message for the user.
std::pair<std::optional<Deformation>, std::string> lire(const std::filesystem::path& chemin);

// Puts a grid read by lire on the surface. warp_enabled stays as it was.
void appliquer(const Deformation& deformation, VideoSurface& surface);

}  // namespace warp_io
}  // namespace tvx
