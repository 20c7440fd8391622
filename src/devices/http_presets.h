// Ready-made HTTP requests the inspector offers, by service then action, in the order
// it lists them. Data only: the HTTP engine never reads them.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace tvx {

struct HttpPresetAction {
  std::string_view key;
  std::string_view label;
  std::string_view method;
  std::string_view url;
  std::vector<std::pair<std::string_view, std::string_view>> headers;
  std::string_view body;
};

struct HttpPresetService {
  std::string_view key;
  std::string_view label;
  std::vector<HttpPresetAction> actions;
};

// Every service in order.
const std::vector<HttpPresetService>& HTTP_TEMPLATES();

}  // namespace tvx
