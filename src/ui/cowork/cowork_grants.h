// The levels the host's operator granted, remembered per client token (the settings'
// "cowork_perms", keyed "tok:" + the token's SHA-256): a machine string is what a
// hello declares and any peer could claim it, a token only the machine it was given to
// shows. Entries keyed otherwise, from older versions, are never used and go at the
// next save.
//
// GUI thread only (it edits and saves the settings).
#pragma once

#include <QString>

#include <optional>
#include <string>

namespace tvx {
class Settings;
}

namespace tvx::ui {

inline constexpr std::string_view GRANT_KEY_PREFIX = "tok:";

class CoworkGrants {
 public:
  explicit CoworkGrants(Settings& settings) : settings_(settings) {}

  // The level remembered for that key; none for an empty key, a key of another form,
  // or a stored value that is not a level.
  std::optional<std::string> level(const QString& grant_key) const;
  // Remembers (or forgets) and saves at once; the error text when the settings could
  // not be written (the grant then serves this run only). Empty and foreign keys are
  // ignored.
  std::optional<std::string> remember(const QString& grant_key, const std::string& level);
  std::optional<std::string> forget(const QString& grant_key);

 private:
  static bool is_grant_key(const std::string& key);
  std::optional<std::string> save();

  Settings& settings_;
};

}  // namespace tvx::ui
