// What update_cue may set on a cue: the keys of its stored form, with values of the
// field's own JSON type that the show file's reader keeps as given. Never the id, the
// kind, the status, a group's children, runtime or underscored keys: a replica that
// replays the record must find the cue it knows, and a record that no reader takes
// back must never be recorded.
#pragma once

#include "core/models/json_values.h"

namespace tvx::assistant {

// `current` (a cue's stored form) with `fields` set on it; keys it lacks are skipped,
// masked credentials keep their stored value. Throws ToolError, naming the key, for a
// protected key, a value of another type, a non-finite number, or a value the reader
// would not keep as given (out of the field's range).
Json updated_record(const Json& current, const Json& fields);

}  // namespace tvx::assistant
