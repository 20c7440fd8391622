#include "core/credential_mask.h"

#include <array>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "core/models/json_reader.h"
#include "core/models/record.h"
#include "core/secret_names.h"

namespace tvx {
namespace {

constexpr std::string_view HEADERS_KEY = "headers";
constexpr std::string_view BODY_KEY = "body";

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

// Where the address of `text` begins its authority (after "://"); none when `text` is
// no address.
std::optional<std::size_t> authority_of(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && is_blank(text[i])) ++i;
  if (i >= text.size() || !is_alpha(text[i])) return std::nullopt;
  const std::size_t scheme = i;
  while (i < text.size() && is_scheme_char(text[i])) ++i;
  if (i == scheme || text.substr(i, 3) != "://") return std::nullopt;
  return i + 3;
}

bool is_masked(std::string_view value) { return value == MASKED_CREDENTIAL; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

// `text` with the values of its name=value pairs (split at any of `separators`, kept)
// masked where the name is sensitive; the blanks around a value stay.
std::string masked_pairs(std::string_view text, std::string_view separators) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  for (;;) {
    const std::size_t found = text.find_first_of(separators, pos);
    const std::size_t end = found == std::string_view::npos ? text.size() : found;
    const std::string_view pair = text.substr(pos, end - pos);
    const std::size_t eq = pair.find('=');
    const std::string_view value = eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
    if (eq != std::string_view::npos && is_sensitive_parameter(trimmed(pair.substr(0, eq))) &&
        !trimmed(value).empty() && !is_masked(trimmed(value))) {
      std::size_t lead = 0;
      while (lead < value.size() && is_blank(value[lead])) ++lead;
      std::size_t tail = value.size();
      while (tail > lead && is_blank(value[tail - 1])) --tail;
      out.append(pair.substr(0, eq + 1 + lead));
      out.append(MASKED_CREDENTIAL);
      out.append(value.substr(tail));
    } else {
      out.append(pair);
    }
    if (found == std::string_view::npos) break;
    out += text[found];
    pos = found + 1;
  }
  return out;
}

// Where the JSON string that opens at `open` ends (its closing quote); none when it
// does not.
std::optional<std::size_t> json_string_end(std::string_view text, std::size_t open) {
  for (std::size_t i = open + 1; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '"') {
      return i;
    }
  }
  return std::nullopt;
}

bool ends_json_scalar(char c) { return is_blank(c) || c == ',' || c == '}' || c == ']' || c == ':'; }

// A JSON text with the values of its sensitive fields masked, whatever lies inside them
// (an object or a list under such a field is masked whole), read as written: a text
// that is not quite JSON is masked as far as it reads. The value of any other string
// is masked as masked_text masks it.
std::string masked_json_body(std::string_view text) {
  const std::string quoted_mask = "\"" + std::string(MASKED_CREDENTIAL) + "\"";
  std::string out;
  out.reserve(text.size());
  bool mask_next = false;  // the value after a sensitive name, or the next item of a list
  int secret_level = 0;    // inside an object or list under a sensitive name
  // Whether each open container is a list: in a list, an item that is a secret's name
  // or a scheme word announces the secret in the next ("Authorization", "Bearer", "…").
  std::vector<bool> in_list;
  const auto listing = [&] { return !in_list.empty() && in_list.back() && secret_level == 0; };
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '"') {
      const std::optional<std::size_t> end = json_string_end(text, i);
      if (!end) {
        out.append(text.substr(i));
        break;
      }
      const std::string_view content = text.substr(i + 1, *end - i - 1);
      std::size_t after = *end + 1;
      while (after < text.size() && is_blank(text[after])) ++after;
      if (after < text.size() && text[after] == ':') {
        out.append(text.substr(i, *end + 1 - i));
        mask_next = secret_level == 0 && is_sensitive_parameter(content);
      } else if (mask_next && listing() && is_auth_scheme(content)) {
        // A scheme word after the name: it shows, the credential follows it.
        out.append(text.substr(i, *end + 1 - i));
      } else if ((mask_next || secret_level > 0) && !content.empty() && !is_masked(content)) {
        out.append(quoted_mask);
        mask_next = false;
      } else {
        out += '"';
        out.append(masked_text(content));
        out += '"';
        mask_next = listing() && (is_secret_name(content) || is_auth_scheme(content));
      }
      i = *end + 1;
    } else if (c == '{' || c == '[') {
      if (mask_next) {
        secret_level = 1;
        mask_next = false;
      } else if (secret_level > 0) {
        ++secret_level;
      }
      in_list.push_back(c == '[');
      out += c;
      ++i;
    } else if (c == '}' || c == ']') {
      if (secret_level > 0) --secret_level;
      if (!in_list.empty()) in_list.pop_back();
      mask_next = false;
      out += c;
      ++i;
    } else if (c == ',') {
      if (!listing()) mask_next = false;
      out += c;
      ++i;
    } else if (is_blank(c) || c == ':') {
      out += c;
      ++i;
    } else {
      // A number, true, false or null, or what stands in their place.
      std::size_t end = i;
      while (end < text.size() && !ends_json_scalar(text[end]) && text[end] != '"') ++end;
      if (end == i) ++end;
      const std::string_view scalar = text.substr(i, end - i);
      if ((mask_next || secret_level > 0) && scalar != "null") {
        out.append(quoted_mask);
      } else {
        out.append(scalar);
      }
      mask_next = false;
      i = end;
    }
  }
  return out;
}

// An XML text with the content of its sensitive elements (<password>x</password>) and
// the values of its sensitive attributes (password="x") masked.
std::string masked_xml_body(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t open = text.find('<', i);
    if (open == std::string_view::npos) {
      out.append(text.substr(i));
      break;
    }
    out.append(text.substr(i, open - i));
    const std::size_t close = text.find('>', open);
    if (close == std::string_view::npos) {
      out.append(text.substr(open));
      break;
    }
    const std::string_view tag = text.substr(open, close + 1 - open);
    std::size_t name_end = 1;
    while (name_end < tag.size() && !is_blank(tag[name_end]) && tag[name_end] != '>' && tag[name_end] != '/') ++name_end;
    const std::string_view name = tag.substr(1, name_end - 1);
    // The attributes, as pairs split at blanks; their quotes stay around the mask.
    std::string shown(tag.substr(0, name_end));
    std::string_view attributes = tag.substr(name_end);
    std::size_t at = 0;
    while (at < attributes.size()) {
      const std::size_t eq = attributes.find('=', at);
      const std::size_t quote = eq == std::string_view::npos ? eq : attributes.find_first_of("\"'", eq + 1);
      const std::size_t quote_end = quote == std::string_view::npos ? quote : attributes.find(attributes[quote], quote + 1);
      if (quote_end == std::string_view::npos) {
        shown.append(attributes.substr(at));
        break;
      }
      std::size_t name_begin = eq;
      while (name_begin > at && !is_blank(attributes[name_begin - 1])) --name_begin;
      const std::string_view value = attributes.substr(quote + 1, quote_end - quote - 1);
      shown.append(attributes.substr(at, quote + 1 - at));
      const bool secret = is_sensitive_parameter(attributes.substr(name_begin, eq - name_begin)) && !value.empty();
      shown.append(secret && !is_masked(value) ? MASKED_CREDENTIAL : value);
      shown += attributes[quote_end];
      at = quote_end + 1;
    }
    out.append(shown);
    i = close + 1;
    if (name.empty() || name.front() == '/' || name.front() == '?' || name.front() == '!' || tag.ends_with("/>") ||
        !is_sensitive_parameter(name)) {
      continue;
    }
    const std::size_t next = text.find('<', i);
    if (next == std::string_view::npos || text.substr(next, 2) != "</") continue;
    const std::string_view content = text.substr(i, next - i);
    if (!trimmed(content).empty() && !is_masked(content)) {
      out.append(MASKED_CREDENTIAL);
      i = next;
    }
  }
  return out;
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
      return masked_text(text) != text;
    }
    case Json::value_t::object:
      if (too_deep(depth + 1)) return true;
      for (const auto &[key, item] : value.items()) {
        if (key == BODY_KEY && item.is_string()) {
          const std::string &text = item.get_ref<const std::string &>();
          if (masked_body(text) != text) return true;
          continue;
        }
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
    case Json::value_t::string:
      return masked_text(value.get_ref<const std::string &>());
    case Json::value_t::object: {
      if (too_deep(depth + 1)) return nullptr;
      Json out = new_record(value.size());
      for (const auto &[key, item] : value.items()) {
        if (key == BODY_KEY && item.is_string()) {
          put(out, key, masked_body(item.get_ref<const std::string &>()));
        } else if (key == HEADERS_KEY && item.is_array()) {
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

// A copy of `incoming` beyond any stored counterpart, depth-bounded; `body`: it is a
// record's "body".
Json restore(const Json &incoming, const Json *stored, int depth, bool body = false);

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

Json restore(const Json &incoming, const Json *stored, int depth, bool body) {
  switch (incoming.type()) {
    case Json::value_t::string: {
      const std::string &text = incoming.get_ref<const std::string &>();
      if (!stored || !stored->is_string() || text.find(MASKED_CREDENTIAL) == std::string::npos) return incoming;
      const std::string &kept = stored->get_ref<const std::string &>();
      return (body ? masked_body(kept) : masked_text(kept)) == text ? *stored : incoming;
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
          put(out, key, restore(item, kept, depth + 1, key == BODY_KEY));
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

bool is_sensitive_header(std::string_view name) { return is_secret_name(name); }

bool is_sensitive_parameter(std::string_view name) { return is_secret_name(name); }

std::string masked_text(std::string_view text) {
  const std::optional<std::size_t> authority = authority_of(text);
  if (!authority) return std::string(text);
  std::string out = masked_address(text).value_or(std::string(text));
  // The query and the fragment (where some services put an access token), as pairs.
  const std::size_t start = out.find_first_of("?#", *authority);
  if (start == std::string::npos) return out;
  return out.substr(0, start + 1) + masked_pairs(std::string_view(out).substr(start + 1), "&;#");
}

std::string masked_body(std::string_view text) {
  const std::string_view content = trimmed(text);
  if (content.empty()) return std::string(text);
  if (content.front() == '{' || content.front() == '[') return masked_json_body(text);
  if (content.front() == '<') return masked_xml_body(text);
  if (authority_of(text)) return masked_text(text);
  // A form, or one pair a line.
  return masked_pairs(text, "&;\r\n");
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
