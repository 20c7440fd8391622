// The tools the assistant server offers: each with its name, description, input
// schema and body. A start of the server serves the tools registered at that moment.
// Threads: registered on the GUI thread before a start; a started server reads its
// own copy from its threads. Bodies run on the GUI thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/models/json_fwd.h"

namespace tvx::assistant {

// What a tool call came to: its value, or the text of its failure; notes for the
// assistant to read beside the value (each one more text of the answer).
struct ToolOutcome {
  bool failed = false;
  Json value;
  std::string error;
  std::vector<std::string> notes;
  // When set, the value is what this gives, called on the thread that answers the call.
  std::function<Json()> build;
  static ToolOutcome failure(std::string text) { return ToolOutcome{true, nullptr, std::move(text), {}, {}}; }
};

// What a tool's body gives back: its value (a body that returns a Json gives just
// that), and the notes that go with it.
struct ToolAnswer {
  ToolAnswer(Json v = nullptr) : value(std::move(v)) {}  // NOLINT: a body's Json is its answer

  Json value;
  std::vector<std::string> notes;
  // A large value is built off the GUI thread, once the body has returned, by this:
  // called on the connection's thread, it reads only what it holds (immutable records,
  // plain values), never the show. A failure it throws is the tool's.
  std::function<Json()> build;
  // The body is not over: this runs on the GUI thread at a later turn of its loop (a
  // GO pressed meanwhile comes first), and its answer stands for the body's.
  std::function<ToolAnswer()> again;
};

struct Tool {
  std::string name;
  std::string description;
  // A JSON Schema object: "type" "object", "properties" (each with a "type"),
  // "required", and "additionalProperties" false to refuse other names.
  Json input_schema;
  // The protocol's hints that let a client ask its user first ("readOnlyHint",
  // "destructiveHint", "openWorldHint"...); null: none.
  Json annotations;
  // On the serving thread, before the hand-over, with arguments that fit the schema:
  // the answer that stands for the call when they cannot be run; nothing to hand over.
  std::function<std::optional<ToolOutcome>(const Json& arguments)> precheck;
  // GUI thread: the tool's result, or an exception whose text is the tool's failure.
  // What it reads and changes it reaches through the session it was made for.
  std::function<ToolAnswer(const Json& arguments)> run;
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
// number outside its "minimum" and "maximum", a name not offered), or nothing when it
// fits. An "integer" is a whole number that a 64-bit integer holds.
std::optional<std::string> argument_error(const Json& schema, const Json& arguments);

}  // namespace tvx::assistant
