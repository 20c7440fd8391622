// Identity of one run of something that a newer run replaces: a surtitle group's run,
// a fade's hold on its target. Whoever holds the current token owns the thing; an
// older holder sees it has been replaced and lets go.
#pragma once

#include <memory>

namespace tvx {

class RunToken {
 public:
  RunToken() = default;  // no run
  static RunToken make() { return RunToken(std::make_shared<const Identity>()); }
  explicit operator bool() const { return identity_ != nullptr; }
  friend bool operator==(const RunToken&, const RunToken&) = default;

 private:
  struct Identity {};
  explicit RunToken(std::shared_ptr<const Identity> identity) : identity_(std::move(identity)) {}
  std::shared_ptr<const Identity> identity_;
};

}  // namespace tvx
