// Which of Qt Multimedia's back-ends this process has loaded: the file names of the
// media plugins among its shared objects ("libffmpegmediaplugin.so", ...). Qt loads
// one when the first media object needs it, and never unloads it.
#pragma once

#include <link.h>

#include <string>
#include <string_view>
#include <vector>

namespace tvx::testing {

inline std::vector<std::string> loaded_media_backends() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* out) {
        const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
        const std::string_view name = path.substr(path.rfind('/') + 1);
        if (path.find("/multimedia/") != std::string_view::npos && name.ends_with("mediaplugin.so")) {
          static_cast<std::vector<std::string>*>(out)->emplace_back(name);
        }
        return 0;
      },
      &names);
  return names;
}

}  // namespace tvx::testing
