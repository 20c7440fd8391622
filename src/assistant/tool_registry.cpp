/*
 * Keeps the assistant's tools in registration order and tells why a call's arguments do not fit a
 * tool's schema. The check reads a small part of JSON Schema: "required", "additionalProperties",
 * and each property's "type", bounds and item type. argument_error walks the top-level arguments,
 * leaning on fits_type and within_bounds, and returns the text of the first misfit. The fields
 * inside a nested object are not checked, so a tool's body must read them with care.
 */
#include "assistant/tool_registry.h"

#include <cmath>

#include "core/models/json_values.h"

namespace tvx::assistant {

// Names stay unique because a match is overwritten in its slot, which also keeps its place in
// list().
void ToolRegistry::add(Tool tool) {
  for (Tool& t : tools_) {
    if (t.name == tool.name) {
      t = std::move(tool);
      return;
    }
  }
  tools_.push_back(std::move(tool));
}

// The pointer aims into the vector: a later add may reallocate it or overwrite the tool behind it.
const Tool* ToolRegistry::find(const std::string& name) const {
  for (const Tool& t : tools_) {
    if (t.name == name) return &t;
  }
  return nullptr;
}

Json ToolRegistry::list() const {
  Json out = Json::array();
  for (const Tool& t : tools_) {
    Json entry;
    entry["name"] = t.name;
    entry["description"] = t.description;
    // A tool without a schema object is listed as taking any object, which agrees with
    // argument_error letting any object through for it.
    entry["inputSchema"] = t.input_schema.is_object() ? t.input_schema : Json{{"type", "object"}};
    if (t.annotations.is_object()) entry["annotations"] = t.annotations;
    out.push_back(std::move(entry));
  }
  return out;
}

namespace {

bool fits_type(const Json& value, const std::string& type) {
  if (type == "string") return value.is_string();
  if (type == "boolean") return value.is_boolean();
  if (type == "number") return value.is_number();
  if (type == "integer") {
    if (value.is_number_integer()) return true;
    if (!value.is_number_float()) return false;
    // Whole, and within what a 64-bit integer holds: 1e300 is no index a body can convert.
    const double d = value.get<double>();
    // The upper bound is exclusive since 2^63 is one past the largest signed 64-bit integer, while
    // -2^63 is itself one. So 3.0 passes and 3.5 fails, its floor being 3.
    return std::isfinite(d) && std::floor(d) == d && d >= -0x1p63 && d < 0x1p63;
  }
  if (type == "object") return value.is_object();
  if (type == "array") return value.is_array();
  if (type == "null") return value.is_null();
  return true;  // a type this check does not know: the body decides
}

// Whether a number lies within the schema's "minimum" and "maximum", when it gives them.
bool within_bounds(const Json& value, const Json& spec) {
  // Reached when the type allows more than numbers, as null under ["integer", "null"].
  if (!value.is_number()) return true;
  const double d = value.get<double>();
  // Both bounds are inclusive: with a "minimum" of 0, 0 passes and -1 does not.
  if (const auto low = spec.find("minimum"); low != spec.end() && low->is_number() && d < low->get<double>()) {
    return false;
  }
  if (const auto high = spec.find("maximum"); high != spec.end() && high->is_number() && d > high->get<double>()) {
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> argument_error(const Json& schema, const Json& arguments) {
  if (!arguments.is_object()) return "arguments must be an object";
  if (!schema.is_object()) return std::nullopt;
  const auto props = schema.find("properties");
  if (const auto required = schema.find("required"); required != schema.end() && required->is_array()) {
    for (const Json& name : *required) {
      if (name.is_string() && !arguments.contains(name.get<std::string>())) {
        return "missing argument: " + name.get<std::string>();
      }
    }
  }
  const auto extra = schema.find("additionalProperties");
  // Only a literal false closes the schema; an absent or non-boolean value lets unlisted names
  // through unchecked.
  const bool closed = extra != schema.end() && extra->is_boolean() && !extra->get<bool>();
  for (const auto& [name, value] : arguments.items()) {
    const Json* spec = nullptr;
    if (props != schema.end() && props->is_object()) {
      if (const auto it = props->find(name); it != props->end()) spec = &*it;
    }
    if (!spec) {
      if (closed) return "unknown argument: " + echoed_text(name);
      continue;
    }
    const auto type = spec->find("type");
    // Without a "type", the bounds and items are not looked at either.
    if (type == spec->end()) continue;
    bool ok = false;
    if (type->is_string()) {
      ok = fits_type(value, type->get<std::string>());
    } else if (type->is_array()) {
      // One matching type of the list is enough.
      for (const Json& t : *type) ok = ok || (t.is_string() && fits_type(value, t.get<std::string>()));
    } else {
      ok = true;
    }
    if (!ok) return "argument " + name + " has the wrong type";
    if (!within_bounds(value, *spec)) return "argument " + name + " is out of range";
    // A list's items, when the schema gives their type.
    const auto items = spec->find("items");
    if (value.is_array() && items != spec->end() && items->is_object()) {
      const auto item_type = items->find("type");
      if (item_type != items->end() && item_type->is_string()) {
        for (const Json& item : value) {
          // With items of type "string", ["a", 3] is refused at 3; an empty list passes.
          if (!fits_type(item, item_type->get<std::string>())) return "argument " + name + " holds an item of the wrong type";
        }
      }
    }
  }
  return std::nullopt;
}

}  // namespace tvx::assistant
