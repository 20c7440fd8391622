#include "core/credential_mask.h"

#include <array>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "core/models/json_reader.h"
#include "core/models/record.h"

namespace tvx {
namespace {

constexpr std::string_view HEADERS_KEY = "headers";

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool is_scheme_char(char c) { return is_alpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

std::string lowered_name(std::string_view name) {
  while (!name.empty() && is_blank(name.front())) name.remove_prefix(1);
  while (!name.empty() && is_blank(name.back())) name.remove_suffix(1);
  std::string out(name);
  for (char &c : out) c = lower(c);
  return out;
}

// Where the user information of an address lies: [begin, end) before its "@".
struct UserInfo {
  std::size_t begin = 0;
  std::size_t end = 0;
};

std::optional<UserInfo> find_user_info(std::string_view text) {
  std::size_t i = 0;
  // Leading blanks: some consumers trim them and would still read the address.
  while (i < text.size() && is_blank(text[i])) ++i;
  const std::size_t scheme = i;
  if (i >= text.size() || !is_alpha(text[i])) return std::nullopt;
  while (i < text.size() && is_scheme_char(text[i])) ++i;
  if (i == scheme || text.substr(i, 3) != "://") return std::nullopt;
  const std::size_t begin = i + 3;
  // The authority ends at the path, the query or the fragment; its last "@"
  // ends the user information (an "@" inside a password is the reader's
  // business, not ours).
  std::size_t at = std::string_view::npos;
  for (std::size_t j = begin; j < text.size(); ++j) {
    const char c = text[j];
    if (c == '/' || c == '?' || c == '#' || c == '\\') break;
    if (c == '@') at = j;
  }
  if (at == std::string_view::npos || at == begin) return std::nullopt;
  return UserInfo{begin, at};
}

bool is_headers_pair(const Json &entry) { return entry.is_array() && entry.size() == 2 && entry[0].is_string(); }

bool is_masked_text(const Json &value) {
  return value.is_string() && value.get_ref<const std::string &>() == MASKED_CREDENTIAL;
}

// Depth-bounded walks; `depth` counts the containers entered, as the reader
// does. The copies are built during the walk, never by the library's recursive
// copy, so a hostile record deeper than the bound is never walked past it.

bool too_deep(int depth) { return depth > MAX_RECORD_DEPTH; }

bool holds(const Json &value, int depth) {
  switch (value.type()) {
    case Json::value_t::string: {
      const std::string &text = value.get_ref<const std::string &>();
      const auto masked = masked_address(text);
      return masked && *masked != text;
    }
    case Json::value_t::object:
      if (too_deep(depth + 1)) return true;
      for (const auto &[key, item] : value.items()) {
        if (key == HEADERS_KEY && item.is_array() && !too_deep(depth + 2)) {
          for (const Json &entry : item) {
            if (is_headers_pair(entry) && is_sensitive_header(entry[0].get_ref<const std::string &>()) &&
                !is_masked_text(entry[1])) {
              return true;
            }
          }
        }
        if (holds(item, depth + 1)) return true;
      }
      return false;
    case Json::value_t::array:
      if (too_deep(depth + 1)) return true;
      for (const Json &item : value) {
        if (holds(item, depth + 1)) return true;
      }
      return false;
    default:
      return false;
  }
}

Json mask(const Json &value, int depth);

Json mask_headers(const Json &list, int depth) {
  Json out = Json::array();
  out.get_ref<Json::array_t &>().reserve(list.size());
  for (const Json &entry : list) {
    if (is_headers_pair(entry) && is_sensitive_header(entry[0].get_ref<const std::string &>())) {
      out.push_back(Json::array({entry[0], MASKED_CREDENTIAL}));
    } else {
      out.push_back(mask(entry, depth + 1));
    }
  }
  return out;
}

Json mask(const Json &value, int depth) {
  switch (value.type()) {
    case Json::value_t::string: {
      auto masked = masked_address(value.get_ref<const std::string &>());
      return masked ? Json(std::move(*masked)) : value;
    }
    case Json::value_t::object: {
      if (too_deep(depth + 1)) return nullptr;
      Json out = new_record(value.size());
      for (const auto &[key, item] : value.items()) {
        if (key == HEADERS_KEY && item.is_array()) {
          put(out, key, too_deep(depth + 2) ? Json(nullptr) : mask_headers(item, depth + 1));
        } else {
          put(out, key, mask(item, depth + 1));
        }
      }
      return out;
    }
    case Json::value_t::array: {
      if (too_deep(depth + 1)) return nullptr;
      Json out = Json::array();
      out.get_ref<Json::array_t &>().reserve(value.size());
      for (const Json &item : value) out.push_back(mask(item, depth + 1));
      return out;
    }
    default:
      return value;
  }
}

// A copy of `incoming` beyond any stored counterpart, depth-bounded.
Json restore(const Json &incoming, const Json *stored, int depth);

// A pair [name, value] takes the value of the stored pair of the same name and
// rank.
Json restore_headers(const Json &incoming, const Json *stored, int depth) {
  std::unordered_map<std::string, std::vector<const Json *>> by_name;
  if (stored && stored->is_array()) {
    for (const Json &entry : *stored) {
      if (is_headers_pair(entry)) by_name[lowered_name(entry[0].get_ref<const std::string &>())].push_back(&entry);
    }
  }
  std::unordered_map<std::string, std::size_t> seen;
  Json out = Json::array();
  out.get_ref<Json::array_t &>().reserve(incoming.size());
  for (const Json &entry : incoming) {
    if (!is_headers_pair(entry)) {
      out.push_back(restore(entry, nullptr, depth + 1));
      continue;
    }
    const std::string name = lowered_name(entry[0].get_ref<const std::string &>());
    const std::size_t rank = seen[name]++;
    const Json *kept = nullptr;
    if (auto it = by_name.find(name); it != by_name.end() && rank < it->second.size()) kept = &(*it->second[rank])[1];
    if (kept && is_sensitive_header(name) && is_masked_text(entry[1])) {
      out.push_back(Json::array({entry[0], *kept}));
    } else {
      out.push_back(Json::array({entry[0], restore(entry[1], kept, depth + 2)}));
    }
  }
  return out;
}

Json restore(const Json &incoming, const Json *stored, int depth) {
  switch (incoming.type()) {
    case Json::value_t::string: {
      const std::string &text = incoming.get_ref<const std::string &>();
      if (!stored || !stored->is_string() || text.find(MASKED_CREDENTIAL) == std::string::npos) return incoming;
      return masked_address(stored->get_ref<const std::string &>()) == text ? *stored : incoming;
    }
    case Json::value_t::object: {
      if (too_deep(depth + 1)) return nullptr;
      if (stored && !stored->is_object()) stored = nullptr;
      Json out = new_record(incoming.size());
      for (const auto &[key, item] : incoming.items()) {
        const Json *kept = nullptr;
        if (stored) {
          auto it = stored->find(key);
          if (it != stored->end()) kept = &*it;
        }
        if (key == HEADERS_KEY && item.is_array()) {
          put(out, key, too_deep(depth + 2) ? Json(nullptr) : restore_headers(item, kept, depth + 1));
        } else {
          put(out, key, restore(item, kept, depth + 1));
        }
      }
      return out;
    }
    case Json::value_t::array: {
      if (too_deep(depth + 1)) return nullptr;
      if (stored && !stored->is_array()) stored = nullptr;
      // Records with an id (a group's children) may have moved: matched by id.
      std::unordered_map<std::string, const Json *> by_id;
      if (stored) {
        for (const Json &item : *stored) {
          if (!item.is_object()) continue;
          auto id = item.find("id");
          if (id != item.end() && id->is_string()) by_id.emplace(id->get<std::string>(), &item);
        }
      }
      Json out = Json::array();
      out.get_ref<Json::array_t &>().reserve(incoming.size());
      for (std::size_t i = 0; i < incoming.size(); ++i) {
        const Json &item = incoming[i];
        const Json *match = nullptr;
        const auto id = item.is_object() ? item.find("id") : item.end();
        if (item.is_object() && id != item.end()) {
          if (id->is_string()) {
            auto found = by_id.find(id->get_ref<const std::string &>());
            if (found != by_id.end()) match = found->second;
          }
        } else if (stored && i < stored->size()) {
          match = &(*stored)[i];
        }
        out.push_back(restore(item, match, depth + 1));
      }
      return out;
    }
    default:
      return incoming;
  }
}

}  // namespace

bool is_sensitive_header(std::string_view name) {
  const std::string lowered = lowered_name(name);
  if (lowered == "authorization" || lowered == "proxy-authorization" || lowered == "cookie") return true;
  static constexpr std::array<std::string_view, 4> PARTS{"token", "key", "secret", "password"};
  for (std::string_view part : PARTS) {
    if (lowered.find(part) != std::string::npos) return true;
  }
  return false;
}

std::optional<std::string> masked_address(std::string_view text) {
  const std::optional<UserInfo> info = find_user_info(text);
  if (!info) return std::nullopt;
  std::string out;
  out.reserve(text.size() - (info->end - info->begin) + MASKED_CREDENTIAL.size());
  out.append(text.substr(0, info->begin));
  out.append(MASKED_CREDENTIAL);
  out.append(text.substr(info->end));
  return out;
}

std::string address_for_log(std::string_view text) {
  const std::optional<UserInfo> info = find_user_info(text);
  if (!info) return std::string(text);
  std::string out(text.substr(0, info->begin));
  out.append(text.substr(info->end + 1));  // after the "@"
  return out;
}

std::string addresses_for_log(std::string_view text) {
  std::string out;
  std::size_t done = 0;
  for (std::size_t sep = text.find("://"); sep != std::string_view::npos; sep = text.find("://", sep + 3)) {
    std::size_t scheme = sep;
    while (scheme > done && is_scheme_char(text[scheme - 1])) --scheme;
    while (scheme < sep && !is_alpha(text[scheme])) ++scheme;
    if (scheme == sep) continue;
    const std::optional<UserInfo> info = find_user_info(text.substr(scheme));
    if (!info) continue;
    out.append(text.substr(done, scheme + info->begin - done));
    done = scheme + info->end + 1;  // after the "@"
    sep = done - 3;
  }
  if (done == 0) return std::string(text);
  out.append(text.substr(done));
  return out;
}

bool holds_credentials(const Json &record) {
  try {
    return holds(record, 0);
  } catch (...) {
    return true;  // what cannot be examined is masked
  }
}

Json masked_credentials(const Json &record) {
  try {
    return mask(record, 0);
  } catch (...) {
    return nullptr;  // out of memory: nothing rather than the credentials
  }
}

Json restore_masked_credentials(const Json &incoming, const Json &stored) {
  try {
    return restore(incoming, &stored, 0);
  } catch (...) {
    return nullptr;
  }
}

}  // namespace tvx
