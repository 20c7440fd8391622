/*
 * Reads and edits the granted levels directly in the settings, keeping no copy here: a change
 * passes the key check, alters the map in memory, then goes through the shared save.
 */
#include "ui/cowork/cowork_grants.h"

#include <vector>

#include "core/settings.h"
#include "cowork/vocabulary.h"

namespace tvx::ui {

bool CoworkGrants::is_grant_key(const std::string& key) {
  // Strictly longer than the prefix: "tok:" alone (4 characters) is refused, "tok:a" passes.
  return key.size() > GRANT_KEY_PREFIX.size() && key.compare(0, GRANT_KEY_PREFIX.size(), GRANT_KEY_PREFIX) == 0;
}

std::optional<std::string> CoworkGrants::level(const QString& grant_key) const {
  const std::string key = grant_key.toStdString();
  if (!is_grant_key(key)) return std::nullopt;
  const std::string* stored = settings_.cowork_perms.find(key);
  if (!stored || !is_level(*stored)) return std::nullopt;
  return *stored;
}

std::optional<std::string> CoworkGrants::remember(const QString& grant_key, const std::string& level) {
  const std::string key = grant_key.toStdString();
  if (!is_grant_key(key) || !is_level(level)) return std::nullopt;
  settings_.cowork_perms.set(key, level);
  return save();
}

std::optional<std::string> CoworkGrants::forget(const QString& grant_key) {
  const std::string key = grant_key.toStdString();
  // Nothing stored means no save, so an empty result covers both "ignored" and "saved".
  if (!is_grant_key(key) || !settings_.cowork_perms.contains(key)) return std::nullopt;
  settings_.cowork_perms.erase(key);
  return save();
}

std::optional<std::string> CoworkGrants::save() {
  // Keys are gathered first because erasing inside the loop could invalidate its iterator.
  std::vector<std::string> foreign;
  for (const auto& [key, value] : settings_.cowork_perms) {
    if (!is_grant_key(key)) foreign.push_back(key);
  }
  for (const std::string& key : foreign) settings_.cowork_perms.erase(key);
  return settings_.save();
}

}  // namespace tvx::ui
