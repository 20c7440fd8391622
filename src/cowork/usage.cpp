#include "cowork/usage.h"

#include <utility>

namespace tvx {
namespace {

Hook<std::string_view>& coworking_usage_hook() {
  static Hook<std::string_view> hook;
  return hook;
}

}  // namespace

Subscription set_coworking_usage_hook(std::function<void(std::string_view family)> hook) {
  return coworking_usage_hook().set(std::move(hook));
}

void _noter_coworking() noexcept {
  try {
    const auto hook = coworking_usage_hook().get();
    if (hook) (*hook)(COWORKING_FAMILY);
  } catch (...) {
    // the usage note never stands in the way of a session
  }
}

}  // namespace tvx
