// The masked form of a record, for collaborators who may not see the show's
// credentials: the user information of addresses, the values of sensitive query
// parameters of addresses, of sensitive HTTP headers and of sensitive fields of HTTP
// bodies (a record's "body" text: JSON, a form or XML) read MASKED_CREDENTIAL. Pure
// functions on any record (a cue, an operation record, a whole snapshot), safe on
// hostile input: they never throw.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/models/json_values.h"

namespace tvx {

inline constexpr std::string_view MASKED_CREDENTIAL = "********";

// Whether a header's, a query parameter's or a body field's name holds a secret: the
// one judgement of is_secret_name (core/secret_names.h), under the names callers know.
bool is_sensitive_header(std::string_view name);
bool is_sensitive_parameter(std::string_view name);

// `text` with the user information of its address
// ("scheme://user[:password]@host...") replaced by MASKED_CREDENTIAL; nullopt
// when it is no such address (no scheme, no or empty user information, an "@"
// only after the host).
std::optional<std::string> masked_address(std::string_view text);

// `text` as a collaborator below "edit" sees it: when it is an address, without its
// user information (masked_address) and with the values of its sensitive query and
// fragment parameters ("?token=abc&x=1" gives "?token=********&x=1") masked; any
// other text unchanged.
std::string masked_text(std::string_view text);
// An HTTP body as a collaborator below "edit" sees it: the values of its sensitive
// fields masked, whether it is JSON ({"password": "x"}, at any depth, and the item after
// a secret's name or a scheme word in a list: ["Authorization", "Bearer", "x"]), a form
// ("user=a&password=x", one pair a line too) or XML (<password>x</password>); an
// address as masked_text gives it; any other text unchanged.
std::string masked_body(std::string_view text);

// `text` as a log line may carry it: an address without its user information
// ("rtsp://user:pw@cam/live" gives "rtsp://cam/live"), any other text unchanged.
std::string address_for_log(std::string_view text);
// Every address inside `text` without its user information; the rest unchanged.
std::string addresses_for_log(std::string_view text);

// Whether masked_credentials would change anything; a value nested deeper than
// MAX_RECORD_DEPTH counts as a credential.
bool holds_credentials(const Json &record);

// The masked copy. Values nested deeper than MAX_RECORD_DEPTH become null: what
// cannot be examined is not sent.
Json masked_credentials(const Json &record);

// `incoming` (a record a peer sent back) with every value that reads as the
// masked form of the value at the same place in `stored` put back to the stored
// value. Places are matched by key, list items by their "id" when they have one
// (a group's children), by position otherwise, and header pairs by name and
// rank.
Json restore_masked_credentials(const Json &incoming, const Json &stored);

}  // namespace tvx
