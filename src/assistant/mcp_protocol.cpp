/*
 * Answers one message: the body is read as JSON-RPC, then dispatched by method name. The status in
 * an RpcAnswer is the transport's: an unreadable body or an unsupported version header gives 400,
 * notifications and responses give 202 with no body, and the other errors travel as JSON-RPC
 * errors under 200. A tool call goes through the argument checks, then the tool's precheck, then
 * the call itself, and the first to settle the outcome ends it.
 */
#include "assistant/mcp_protocol.h"

#include <algorithm>

#include "assistant/json_rpc.h"
#include "core/models/json_values.h"
#include "core/version.h"

namespace tvx::assistant {

namespace {

bool supported(std::string_view version) {
  return std::find(SUPPORTED_VERSIONS.begin(), SUPPORTED_VERSIONS.end(), version) != SUPPORTED_VERSIONS.end();
}

RpcAnswer error(int status, const Json& id, int code, std::string_view message) {
  return RpcAnswer{status, rpc::error_response(id, code, message)};
}

Json initialize_result(std::string_view requested) {
  Json result;
  result["protocolVersion"] = negotiate_version(requested);
  result["capabilities"] = Json{{"tools", Json{{"listChanged", false}}}};
  result["serverInfo"] = Json{{"name", std::string(SERVER_NAME)}, {"version", std::string(VERSION)}};
  return result;
}

}  // namespace

std::string negotiate_version(std::string_view requested) {
  // An unknown version is no error: the client is offered the last entry of SUPPORTED_VERSIONS, so
  // the order of that list matters.
  return std::string(supported(requested) ? requested : SUPPORTED_VERSIONS.back());
}

RpcAnswer McpProtocol::handle(std::string_view body, std::string_view version_header) const {
  auto read = rpc::read_message(body);
  if (auto* failure = std::get_if<rpc::Failure>(&read)) {
    return error(400, failure->id, failure->code, failure->message);
  }
  const rpc::Message& m = std::get<rpc::Message>(read);
  // The client's notifications (initialized, cancelled...) and answers need nothing back.
  if (m.kind != rpc::Message::Kind::Request) return RpcAnswer{202, std::nullopt};
  // Handled before the version header is looked at, because the version is still being agreed
  // through the params.
  if (m.method == "initialize") {
    if (!m.params.is_object()) return error(200, m.id, rpc::INVALID_PARAMS, "Invalid params: an object is expected");
    const auto version = m.params.find("protocolVersion");
    if (version == m.params.end() || !version->is_string()) {
      return error(200, m.id, rpc::INVALID_PARAMS, "Invalid params: protocolVersion must be a string");
    }
    return RpcAnswer{200, rpc::result_response(m.id, initialize_result(version->get<std::string>()))};
  }
  if (!version_header.empty() && !supported(version_header)) {
    return error(400, m.id, rpc::INVALID_REQUEST, "Unsupported protocol version");
  }
  const std::string_view version = version_header.empty() ? DEFAULT_VERSION : version_header;
  // An unknown method with array params falls through to "Method not found". Null params pass
  // here: ping and tools/list need none, and call() refuses them itself.
  if (!m.params.is_null() && !m.params.is_object()) {
    if (m.method == "ping" || m.method == "tools/list" || m.method == "tools/call") {
      return error(200, m.id, rpc::INVALID_PARAMS, "Invalid params: an object is expected");
    }
  }
  if (m.method == "ping") return RpcAnswer{200, rpc::result_response(m.id, Json::object())};
  if (m.method == "tools/list") {
    return RpcAnswer{200, rpc::result_response(m.id, Json{{"tools", tools_->list()}})};
  }
  if (m.method == "tools/call") return RpcAnswer{200, call(m.id, m.params, version)};
  return error(200, m.id, rpc::METHOD_NOT_FOUND, "Method not found");
}

Json McpProtocol::call(const Json& id, const Json& params, std::string_view version) const {
  if (!params.is_object()) return rpc::error_response(id, rpc::INVALID_PARAMS, "Invalid params: name is required");
  const auto name = params.find("name");
  if (name == params.end() || !name->is_string()) {
    return rpc::error_response(id, rpc::INVALID_PARAMS, "Invalid params: name must be a string");
  }
  const Tool* tool = tools_->find(name->get<std::string>());
  if (!tool) return rpc::error_response(id, rpc::INVALID_PARAMS, "Unknown tool: " + echoed_text(name->get_ref<const std::string&>()));
  const auto args_it = params.find("arguments");
  // Absent and null arguments both become {}, so the schema check and the tool see the same thing.
  const Json arguments = args_it == params.end() || args_it->is_null() ? Json::object() : *args_it;
  if (auto why = argument_error(tool->input_schema, arguments)) {
    return rpc::error_response(id, rpc::INVALID_PARAMS, "Invalid params: " + *why);
  }
  // An outcome from the precheck, good or failed, replaces the call: call_tool_ is then not run.
  std::optional<ToolOutcome> ready = tool->precheck ? tool->precheck(arguments) : std::nullopt;
  ToolOutcome outcome = ready ? std::move(*ready) : call_tool_(*tool, arguments);
  Json result;
  // A tool that fails still gives a JSON-RPC result, marked isError; error responses are kept for
  // calls that could not be made.
  if (outcome.failed) {
    result["content"] = Json::array({Json{{"type", "text"}, {"text", outcome.error}}});
    result["isError"] = true;
    return rpc::result_response(id, std::move(result));
  }
  // With the replace handler, invalid UTF-8 in a value becomes U+FFFD; the default handler would
  // throw.
  result["content"] = Json::array({Json{{"type", "text"}, {"text", outcome.value.dump(-1, ' ', false, Json::error_handler_t::replace)}}});
  for (std::string& note : outcome.notes) {
    result["content"].push_back(Json{{"type", "text"}, {"text", std::move(note)}});
  }
  // Structured results came with this version; they are objects.
  if (version >= std::string_view("2025-06-18")) {
    // The value is moved from here, so the text form above must be made first. A bare 5 becomes
    // {"result": 5}.
    result["structuredContent"] =
        outcome.value.is_object() ? std::move(outcome.value) : Json{{"result", std::move(outcome.value)}};
  }
  result["isError"] = false;
  return rpc::result_response(id, std::move(result));
}

}  // namespace tvx::assistant
