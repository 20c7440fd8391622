// The bus itself (dispatch, publication, log, snapshot, client mode) and the
// transport handlers. Document and library handlers are in ops_document.cpp.
#include "bus/ops.h"

#include <QMetaType>

#include <algorithm>
#include <chrono>
#include <iterator>

#include <unordered_map>
#include <utility>

#include <spdlog/spdlog.h>

#include "bus/op_fields.h"
#include "bus/snapshot_records.h"
#include "contract/playback_transport.h"
#include "core/gui_thread.h"
#include "core/heap.h"
#include "core/owned_thread.h"
#include "core/models/record.h"
#include "core/project_bundle.h"
#include "core/settings.h"

namespace tvx {
namespace {

// The record's "type", or nullopt for a record that is not an object or names none.
std::optional<std::string_view> type_of(const Json& op) {
  if (!op.is_object()) return std::nullopt;
  auto it = op.find("type");
  if (it == op.end() || !it->is_string()) return std::nullopt;
  return std::string_view(it->get_ref<const std::string&>());
}

// Per value: the node itself and its bookkeeping, whatever the JSON library's layout.
constexpr std::size_t VALUE_BYTES = 16;
constexpr std::size_t MEMBER_BYTES = 48;  // a key's text object and the ordered map's slot

}  // namespace

std::size_t estimate_record_bytes(const Json& record) {
  switch (record.type()) {
    case Json::value_t::string:
      return VALUE_BYTES + record.get_ref<const std::string&>().size();
    case Json::value_t::array: {
      std::size_t bytes = VALUE_BYTES;
      for (const Json& item : record) bytes += estimate_record_bytes(item);
      return bytes;
    }
    case Json::value_t::object: {
      std::size_t bytes = VALUE_BYTES;
      for (const auto& [key, value] : record.items()) bytes += MEMBER_BYTES + key.size() + estimate_record_bytes(value);
      return bytes;
    }
    case Json::value_t::binary:
      return VALUE_BYTES + record.get_binary().size();
    default:
      return VALUE_BYTES;
  }
}

OpBus::OpBus()
    : QObject(nullptr),
      snapshot_records_(std::make_unique<SnapshotRecords>()),
      snapshot_threads_(std::make_unique<ThreadGroup>("[OpBus] ", 0, "tvx-snapshot")) {
  // For queued connections of op_applied (the collaboration host's broadcast).
  static const int json_type = qRegisterMetaType<tvx::Json>();
  (void)json_type;
  // A pause between slices, not a zero timer: the event loop runs the keys and paints
  // between them rather than every slice in one go.
  free_timer_.setSingleShot(true);
  free_timer_.setInterval(1);
  connect(&free_timer_, &QTimer::timeout, this, [this] { _free_slice(); });
}

OpBus::~OpBus() = default;

void OpBus::set_context(CueListPtr cuelist, PlaybackTransport* engine, CueListMap* cuelists,
                        std::optional<std::string> main_cuelist_id) {
  assert_gui_thread("OpBus::set_context");
  ++generation_;
  _cuelist = std::move(cuelist);
  if (engine) _engine = engine;
  if (cuelists) _cuelists = cuelists;
  if (main_cuelist_id) _main_cuelist_id = std::move(*main_cuelist_id);
}

void OpBus::set_log_max_bytes(std::size_t bytes) {
  assert_gui_thread("OpBus::set_log_max_bytes");
  log_max_bytes_ = bytes;
  _trim_log();
}

void OpBus::_trim_log() {
  if (publishing_ > 0) return;  // the slots still read a record in the log
  // The newest record always stays, even when it alone is over the budget.
  std::vector<Json> gone;
  std::size_t gone_bytes = 0;
  while (log_.size() > LOG_MAXLEN || (log_.size() > 1 && log_bytes_ > log_max_bytes_)) {
    log_bytes_ -= log_sizes_.front();
    gone_bytes += log_sizes_.front();
    gone.push_back(std::move(log_.front()));
    log_.pop_front();
    log_sizes_.pop_front();
  }
  // What a large show's open logged takes a tenth of a second to free: the first edit
  // or key after the open must not wait for it.
  if (gone_bytes < LOG_FREE_ASIDE_BYTES) return;
  std::move(gone.begin(), gone.end(), std::back_inserter(freeing_));
  free_timer_.start();
}

void OpBus::_free_slice() {
  const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(FREE_SLICE_US);
  int freed = 0;
  while (!freeing_.empty()) {
    Json piece = std::move(freeing_.back());
    freeing_.pop_back();
    // An array or object holding others is opened up: its members are freed one by
    // one, later; one of scalars goes at once.
    if (piece.is_structured() &&
        std::any_of(piece.begin(), piece.end(), [](const Json& member) { return member.is_structured(); })) {
      for (Json& member : piece) freeing_.push_back(std::move(member));
      continue;
    }
    if (++freed % 32 == 0 && std::chrono::steady_clock::now() >= until) break;
  }
  // Left unmerged, a big show's record would be merged whole by the next large
  // allocation: the first save after the opening held the window 40 ms for it.
  merge_freed_small_blocks();
  if (!freeing_.empty()) free_timer_.start();
}

OpBus::Handler OpBus::handler_for(std::string_view type) {
#define TVX_OP_HANDLER(name, family) {#name, &OpBus::_apply_##name},
  static const std::unordered_map<std::string_view, Handler> handlers{TVX_OP_TYPES(TVX_OP_HANDLER)};
#undef TVX_OP_HANDLER
  auto it = handlers.find(type);
  return it == handlers.end() ? nullptr : it->second;
}

bool OpBus::apply_op(const Json& op, bool remote) {
  assert_gui_thread("OpBus::apply_op");
  // A client applies nothing of its own: the host validates, and its echo comes back remote.
  if (const auto forward = forward_.get(); forward && !remote) return _forward_local(*forward, op);
  if (!_cuelist) return false;
  const std::optional<std::string_view> type = type_of(op);
  const Handler handler = type ? handler_for(*type) : nullptr;
  if (!handler) return false;
  const bool was_remote = applying_remote_;
  applying_remote_ = remote;
  struct Restore {
    bool& flag;
    bool value;
    ~Restore() { flag = value; }
  } restore{applying_remote_, was_remote};
  published_override_.reset();
  try {
    // A record comes from a peer: a value beyond its range refuses it whole.
    const PeerReading from_peer;
    if (!(this->*handler)(op)) return false;
  } catch (const ReadError& e) {
    // A peer's record: its sender's side names it, counted, with the peer.
    if (remote) {
      spdlog::debug("[OpBus] {} refusé : {}", *type, e.what());
    } else {
      spdlog::warn("[OpBus] {} refusé : {}", *type, e.what());
    }
    return false;
  } catch (...) {
    debug_log("op '" + std::string(*type) + "' a échoué");
    return false;
  }
  if (published_override_) {
    Json applied = std::move(*published_override_);
    published_override_.reset();
    _publish(std::move(applied));
  } else {
    _publish(op);
  }
  if (op_in(LIBRARY_OP_TYPES, *type)) _library_changed();
  return true;
}

void OpBus::_library_changed() {
  const auto hook = on_library_changed_.get();
  if (!hook) return;
  try {
    (*hook)();
  } catch (...) {
    // The record is applied and published; the owner's refresh is its own business.
  }
}

bool OpBus::record_op(Json op) {
  assert_gui_thread("OpBus::record_op");
  const std::optional<std::string_view> type = type_of(op);
  if (!type || !op_in(ALL_OPS, *type)) return false;
  if (const auto forward = forward_.get()) return _forward_local(*forward, op);
  _publish(std::move(op));
  return true;
}

bool OpBus::_forward_local(const std::function<void(const Json&)>& forward, const Json& op) {
  // A new project or an undo on a client must never overwrite the host's document.
  if (const auto type = type_of(op); type && *type == "replace_cuelist") return false;
  try {
    forward(op);
  } catch (...) {
    return false;
  }
  return true;
}

void OpBus::_publish(Json op) {
  ++_revision;
  ++generation_;
  _note_for_snapshot(op);
  const auto revision = static_cast<qint64>(_revision);
  const std::size_t bytes = estimate_record_bytes(op);
  log_.push_back(std::move(op));
  log_sizes_.push_back(bytes);
  log_bytes_ += bytes;
  // The slots read the record where the log keeps it; one that publishes in turn must
  // not trim it away under the others, so the log is trimmed once the last slot is done.
  struct Emitting {
    OpBus& bus;
    explicit Emitting(OpBus& b) : bus(b) { ++bus.publishing_; }
    ~Emitting() {
      if (--bus.publishing_ == 0) bus._trim_log();
    }
  } emitting{*this};
  emit op_applied(log_.back(), revision);
}

Json OpBus::snapshot() const {
  Json state = new_record(5);
  put(state, "revision", _revision);
  put(state, "cuelist", _cuelist ? _cuelist->to_dict() : Json::object());
  Json lists = Json::object();
  Json active = nullptr;
  if (_cuelists) {
    for (const auto& [id, list] : *_cuelists) {
      // By identity: an equal copy of the shown list is not the shown list. The shown
      // one's record is copied rather than made twice.
      const bool shown = _cuelist && list.get() == _cuelist.get();
      put(lists, id, shown ? state["cuelist"] : list->to_dict());
      if (active.is_null() && shown) active = id;
    }
  }
  put(state, "cuelists", std::move(lists));
  put(state, "main_cuelist_id", _main_cuelist_id);
  put(state, "active_cuelist_id", std::move(active));
  return state;
}

OpBus::SnapshotKey OpBus::snapshot_key(const std::filesystem::path& show_folder, const Json& extra) const {
  SnapshotKey key{generation_, show_folder, {}, extra};
  if (_cuelist) key.lists.emplace_back(_cuelist.get(), _cuelist->_playhead_index, _cuelist->name);
  if (_cuelists) {
    key.lists.reserve(_cuelists->size() + 1);
    for (const auto& [id, list] : *_cuelists) key.lists.emplace_back(list.get(), list->_playhead_index, list->name);
  }
  return key;
}

SnapshotParts OpBus::snapshot_parts(const std::filesystem::path& show_folder, Json extra) {
  // The pieces of what snapshot() writes, in its order.
  SnapshotRecords& records = *snapshot_records_;
  const std::shared_ptr<const SnapshotRecords::Source> source = cue_records_.get();
  SnapshotParts parts;
  parts.revision = _revision;
  const auto pieces = [&](const CueList& list) {
    return SnapshotParts::List{list.to_dict_without_cues(), records.records(list, source.get())};
  };
  if (_cuelist) parts.shown = pieces(*_cuelist);
  if (_cuelists) {
    parts.library.reserve(_cuelists->size());
    for (const auto& [id, list] : *_cuelists) {
      const bool shown = _cuelist && list.get() == _cuelist.get();
      if (shown) {
        parts.library.emplace_back(id, std::nullopt);
        if (!parts.active_cuelist_id) parts.active_cuelist_id = id;
      } else {
        parts.library.emplace_back(id, pieces(*list));
      }
    }
  }
  parts.main_cuelist_id = _main_cuelist_id;
  parts.show_folder = show_folder;
  parts.extra = std::move(extra);
  records.settle();
  return parts;
}

std::shared_ptr<SnapshotBuild> OpBus::shared_build(const std::filesystem::path& show_folder, Json extra,
                                                   bool on_pool) {
  SnapshotKey key = snapshot_key(show_folder, extra);
  if (shared_build_ && shared_key_ == key && !shared_build_->failed()) return shared_build_;
  auto parts = std::make_shared<const SnapshotParts>(snapshot_parts(show_folder, std::move(extra)));
  auto build = std::make_shared<SnapshotBuild>();
  std::shared_ptr<SnapshotBuild> retired = std::exchange(shared_build_, build);
  shared_key_ = std::move(key);
  // A large show's document costs about as much to free as to build: the previous one
  // is let go on a thread of the group (where it is freed when nothing else holds it).
  if (retired) {
    auto held = std::make_shared<std::shared_ptr<SnapshotBuild>>(std::move(retired));
    if (!snapshot_threads_->start("free", [held](std::stop_token) { held->reset(); })) held->reset();
  }
  if (!on_pool || !snapshot_threads_->start("snapshot", [build, parts](std::stop_token) { build->make(*parts); })) {
    build->make(*parts);
  }
  return build;
}

std::shared_ptr<const Json> OpBus::shared_snapshot(const std::filesystem::path& show_folder) {
  assert_gui_thread("OpBus::shared_snapshot");
  return shared_build(show_folder, Json::object(), false)->wait();
}

void OpBus::shared_snapshot_then(const std::filesystem::path& show_folder, Json extra,
                                 std::function<void(std::shared_ptr<const Json>)> done) {
  assert_gui_thread("OpBus::shared_snapshot_then");
  if (!extra.is_object()) extra = Json::object();
  shared_build(show_folder, std::move(extra), true)->then(std::move(done));
}

std::vector<std::vector<CueRecord>> OpBus::cue_records(const std::vector<const CueList*>& lists) {
  assert_gui_thread("OpBus::cue_records");
  SnapshotRecords& records = *snapshot_records_;
  const std::shared_ptr<const SnapshotRecords::Source> source = cue_records_.get();
  std::vector<std::vector<CueRecord>> out;
  out.reserve(lists.size());
  for (const CueList* list : lists) out.push_back(records.records(*list, source.get()));
  records.settle();
  return out;
}

namespace {

// Whether the cue `cue_id` is `cue` or under it.
bool holds(const Cue& cue, std::string_view cue_id) {
  if (cue.id == cue_id) return true;
  if (const CueVector* children = children_of(cue)) {
    for (const CuePtr& child : *children) {
      if (holds(*child, cue_id)) return true;
    }
  }
  return false;
}

}  // namespace

void OpBus::_note_for_snapshot(const Json& op) {
  if (snapshot_records_->empty()) return;  // never asked for: no search per record
  const std::optional<std::string_view> type = type_of(op);
  // Commands and the playhead change no cue's record (the lists' own members are read
  // again for every snapshot).
  if (type && (op_in(TRANSPORT_OPS, *type) || *type == "set_playhead")) return;
  // A cue updated in place: its top-level cue's record alone is taken again. Any other
  // record of the shown list takes that list's records again (an insertion renumbers);
  // a library record, or one of no known type, takes every list's.
  if (type && *type == "update_cue" && _cuelist) {
    const auto cue_id = op.find("cue_id");
    if (cue_id != op.end() && cue_id->is_string()) {
      const std::string& id = cue_id->get_ref<const std::string&>();
      for (const CuePtr& top : _cuelist->cues) {
        if (holds(*top, id)) {
          snapshot_records_->changed(top);
          return;
        }
      }
    }
  } else if (type && op_in(DOC_OPS, *type) && !op_in(LIBRARY_OP_TYPES, *type) && _cuelist) {
    snapshot_records_->changed_list(_cuelist.get());
    return;
  }
  snapshot_records_->changed_all();
}

bool OpBus::transport(std::string_view op_type, std::string_view cue_id) {
  Json record = new_record(2);
  put(record, "type", std::string(op_type));
  if (!cue_id.empty()) put(record, "cue_id", std::string(cue_id));
  return apply_op(record);
}

// ---------------------------------------------------------------- transport handlers

CuePtr OpBus::_find_cue(const Json& op) const {
  // A cue started from another list (a Play cue, the active-media panel) must stay reachable.
  return find_cue_anywhere(_cuelist, _cuelists, op_fields::text(op, "cue_id"));
}

bool OpBus::_apply_go(const Json&) {
  if (!_engine) return false;
  _engine->go();
  return true;
}

bool OpBus::_apply_stop_all(const Json&) {
  if (!_engine) return false;
  _engine->stop_all();
  return true;
}

bool OpBus::_apply_pause_all(const Json&) {
  if (!_engine) return false;
  _engine->pause_all();
  return true;
}

bool OpBus::_apply_resume_all(const Json&) {
  if (!_engine) return false;
  _engine->resume_all();
  return true;
}

bool OpBus::_apply_toggle_pause_all(const Json&) {
  if (!_engine) return false;
  _engine->toggle_pause_all();
  return true;
}

bool OpBus::_apply_go_cue(const Json& op) {
  const CuePtr cue = _find_cue(op);
  if (!cue || !_engine) return false;
  _engine->go_cue(cue);
  return true;
}

bool OpBus::_apply_stop_cue(const Json& op) {
  const CuePtr cue = _find_cue(op);
  if (!cue || !_engine) return false;
  _engine->stop_cue(cue->id);
  return true;
}

bool OpBus::_apply_pause_cue(const Json& op) {
  const CuePtr cue = _find_cue(op);
  if (!cue || !_engine) return false;
  _engine->pause_cue(cue->id);
  return true;
}

bool OpBus::_apply_resume_cue(const Json& op) {
  const CuePtr cue = _find_cue(op);
  if (!cue || !_engine) return false;
  _engine->resume_cue(cue->id);
  return true;
}

}  // namespace tvx
