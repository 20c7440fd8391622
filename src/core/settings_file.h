// The fields of the settings file as the settings' own sources share them: the table
// of keys with their readers and writers, the secrets met on the way, and the helpers
// that loading, saving, the portable export and the snapshots have in common. Internal
// to core/settings*.cpp.
//
// Threads: as Settings, the GUI thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings.h"

namespace tvx::settings_file {

// Secrets met while reading or writing one file.
struct SecretContext {
  std::function<SecretStore&()> store;
  std::map<std::string, std::string>* unreadable = nullptr;
  bool leave_out = false;  // the portable export carries no secret

  // Reading: the plain value of a stored secret ("" when it cannot be turned back).
  std::string reveal(const std::string& place, const std::string& stored);
  // Writing: the protected text of a secret; an unreadable one goes back as it came.
  std::string hide(const std::string& place, const std::string& plain);
};

template <class R>
constexpr std::string_view secret_field_of() {
  if constexpr (requires { R::SECRET_FIELD; }) {
    return R::SECRET_FIELD;
  } else {
    return {};
  }
}

// The record's secret field, null for records that hold none.
template <class R>
std::string* secret_of(R& record) {
  if constexpr (secret_field_of<R>().empty()) {
    return nullptr;
  } else if constexpr (requires { record.password; }) {
    return &record.password;
  } else {
    return &record.passcode;
  }
}

using Writer = Json (*)(const SettingsValues&, SecretContext&);
using Reader = void (*)(SettingsValues&, const Json* value, SecretContext&);

struct Field {
  std::string_view key;
  Writer write;
  Reader read;  // value null: the key is missing
};

// Every key of the settings file, in its order.
const std::vector<Field>& file_fields();
// The field of a key of the table; throws std::logic_error for another key.
const Field& field_named(std::string_view key);

// Entries whose key and value are texts override the action's keys; others are ignored.
void merge_shortcuts(OrderedMap<std::string>& shortcuts, const Json& stored);
OrderedMap<std::string> default_shortcuts();
// A copy whose list records are copies of their own: two settings objects never share a record.
SettingsValues deep_copy(const SettingsValues& source);
// A new assistant token: 64 hexadecimal digits.
std::string new_token();
// The whole file, within the settings file's size limit.
std::string read_whole_file(const std::filesystem::path& path);

}  // namespace tvx::settings_file
