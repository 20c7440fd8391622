// The vocabulary of operation records, shared by the bus that applies them and the
// collaboration layer that carries them: every type with its family, the type lists
// the access levels and a replica's replay test read, and tvx::Json as a Qt meta-type
// for the signals that carry records between threads. Nothing here changes a show.
#pragma once

#include <QMetaType>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "core/models/json_values.h"

namespace tvx {

// Every operation type once, in the order of ALL_OPS, with its family. The type
// lists below and the bus's handler table (the handler of type T is _apply_T) all
// derive from this one list: a new operation is a line here and its handler.
#define TVX_OP_TYPES(X)            \
  X(add_cue, document)             \
  X(remove_cues, document)         \
  X(update_cue, document)          \
  X(reorder, document)             \
  X(group_cues, document)          \
  X(set_playhead, document)        \
  X(replace_cuelist, document)     \
  X(create_cuelist, library)       \
  X(rename_cuelist, library)       \
  X(delete_cuelist, library)       \
  X(move_cue_cross_list, library)  \
  X(go, transport)                 \
  X(stop_all, transport)           \
  X(pause_all, transport)          \
  X(resume_all, transport)         \
  X(toggle_pause_all, transport)   \
  X(go_cue, transport)             \
  X(stop_cue, transport)           \
  X(pause_cue, transport)          \
  X(resume_cue, transport)

// Library records are document records that also run the owner's library hook.
enum class OpFamily { document, library, transport };

struct OpType {
  std::string_view name;
  OpFamily family;
};

#define TVX_OP_TYPE_ENTRY(name, family) OpType{#name, OpFamily::family},
inline constexpr std::array OP_TYPES{TVX_OP_TYPES(TVX_OP_TYPE_ENTRY)};
#undef TVX_OP_TYPE_ENTRY

// The names of the types whose family passes `keep`, in table order; N is their count.
template <std::size_t N, class Keep>
constexpr std::array<std::string_view, N> op_type_names(Keep keep) {
  std::array<std::string_view, N> names{};
  std::size_t next = 0;
  for (const OpType& type : OP_TYPES) {
    if (keep(type.family)) names[next++] = type.name;
  }
  return names;
}

template <class Keep>
constexpr std::size_t op_type_count(Keep keep) {
  return static_cast<std::size_t>(std::count_if(OP_TYPES.begin(), OP_TYPES.end(),
                                                [&](const OpType& type) { return keep(type.family); }));
}

inline constexpr auto is_doc_op = [](OpFamily family) { return family != OpFamily::transport; };
inline constexpr auto is_transport_op = [](OpFamily family) { return family == OpFamily::transport; };
inline constexpr auto is_library_op = [](OpFamily family) { return family == OpFamily::library; };
inline constexpr auto is_any_op = [](OpFamily) { return true; };

inline constexpr auto DOC_OPS = op_type_names<op_type_count(is_doc_op)>(is_doc_op);
inline constexpr auto TRANSPORT_OPS = op_type_names<op_type_count(is_transport_op)>(is_transport_op);
inline constexpr auto ALL_OPS = op_type_names<op_type_count(is_any_op)>(is_any_op);
// After a record of these types is applied, the owner's library hook runs.
inline constexpr auto LIBRARY_OP_TYPES = op_type_names<op_type_count(is_library_op)>(is_library_op);

template <std::size_t N>
constexpr bool op_in(const std::array<std::string_view, N>& ops, std::string_view type) {
  return std::find(ops.begin(), ops.end(), type) != ops.end();
}

// The entry of `type` in OP_TYPES; null for a type no record has.
const OpType* find_op_type(std::string_view type) noexcept;

}  // namespace tvx

Q_DECLARE_METATYPE(tvx::Json)
