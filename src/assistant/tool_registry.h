// The tools the assistant server offers: each with its name, description, input
// schema and body. A start of the server serves the tools registered at that moment.
// Threads: registered on the GUI thread before a start; a started server reads its
// own copy from its threads. Bodies run on the GUI thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/models/json_fwd.h"

namespace tvx {

class OpBus;

namespace assistant {

struct Tool {
  std::string name;
  std::string description;
  // A JSON Schema object: "type" "object", "properties" (each with a "type"),
  // "required", and "additionalProperties" false to refuse other names.
  Json input_schema;
  // GUI thread: the tool's result, or an exception whose text is the tool's failure.
  std::function<Json(OpBus& bus, const Json& arguments)> run;
};

class ToolRegistry {
 public:
  // Adds `tool`, or replaces the one of the same name in its place.
  void add(Tool tool);
  const Tool* find(const std::string& name) const;
  const std::vector<Tool>& tools() const { return tools_; }
  // The "tools" array of a tools/list answer.
  Json list() const;

 private:
  std::vector<Tool> tools_;
};

// Why `arguments` does not fit `schema` (a missing name, a value of the wrong type, a
// name not offered), or nothing when it fits.
std::optional<std::string> argument_error(const Json& schema, const Json& arguments);

}  // namespace assistant
}  // namespace tvx
