#include "core/media_extensions.h"

#include <algorithm>

namespace tvx::media {
namespace {

std::string_view file_name(std::string_view path) {
  const auto slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string file_extension(std::string_view path) {
  std::string_view name = file_name(path);
  const auto first = name.find_first_not_of('.');
  if (first == std::string_view::npos) return {};
  name.remove_prefix(first);
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return {};
  std::string ext(name.substr(dot));
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char ch) { return static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch + 32 : ch); });
  return ext;
}

std::optional<CueType> media_cue_type(std::string_view path) {
  const std::string ext = file_extension(path);
  if (ext.empty()) return std::nullopt;
  const auto in = [&](const auto& set) { return std::find(set.begin(), set.end(), ext) != set.end(); };
  if (in(AUDIO_EXTENSIONS)) return CueType::AUDIO;
  if (in(VIDEO_EXTENSIONS)) return CueType::VIDEO;
  if (in(IMAGE_EXTENSIONS)) return CueType::IMAGE;
  return std::nullopt;
}

std::string media_cue_name(std::string_view path) {
  const std::string_view name = file_name(path);
  const std::size_t extension = file_extension(name).size();
  return std::string(name.substr(0, name.size() - extension));
}

}  // namespace tvx::media
