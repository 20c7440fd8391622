#include "assistant/tools/show_tools.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>

#include "assistant/tools/cue_update.h"
#include "core/credential_mask.h"
#include "core/models/json_values.h"
#include "core/models/cuelist.h"
#include "core/settings.h"
#include "i18n/i18n.h"
#include "session/show_session.h"
#include "session/show_edits.h"
#include "session/show_records.h"
#include "session/show_commands.h"
#include "session/undo_history.h"

namespace tvx::assistant {

namespace {

// The members' names, in CueType's order, as a client may spell a kind.
constexpr std::array<std::string_view, 23> CUE_TYPE_NAMES{
    "AUDIO", "VIDEO", "IMAGE", "STREAM", "MIDI",   "OSC",     "GROUP",    "FADE",     "STOP", "WAIT",      "GO_TO", "PLAY",
    "PAUSE", "PJLINK", "HTTP", "VISCA",  "ONVIF", "TCP_UDP", "MQTT", "IN_VIDEO", "IN_AUDIO", "TEXT", "SEPARATOR"};

// Lower case, letters and digits only: "TCP/UDP" and "tcp_udp" both give "tcpudp".
std::string _cle_type(std::string_view text) {
  std::string key;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u)) key += static_cast<char>(std::tolower(u));
  }
  return key;
}

// The cue `cue_id` names, at any depth; throws "Cue inconnue : id".
CuePtr cue_of(const CueList& list, const std::string& cue_id) {
  CuePtr cue = list.get_by_id(cue_id);
  if (!cue) throw ToolError("Cue inconnue : " + echoed_text(cue_id));
  return cue;
}

const CueListPtr& _require_cuelist(const ShowSession& session) {
  const CueListPtr& list = session.cuelist();
  if (!list) throw ToolError(std::string(NO_SHOW_TEXT));
  return list;
}

// A change the show's door refuses (a collaboration client's level, its link): the
// tool's answer is the door's reason, as the window says it.
void throw_if_refused(const ShowSession& session, std::string_view op_type) {
  if (const std::optional<QString> why = session.edits().refusal(EditOrigin::Assistant, op_type)) {
    throw ToolError(why->toStdString());
  }
}

std::string text_arg(const Json& args, const char* key, std::string fallback = {}) {
  const auto it = args.find(key);
  return it != args.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// What an assistant may read: credentials masked, as a collaborator without the right
// to see them reads them.
Json shown(Json record) { return masked_credentials(record); }

// A cue that has a player: what an edit's live part would reach.
bool plays(const Cue& cue) {
  const CueStatus status = cue.status.load();
  return status == CueStatus::PLAYING || status == CueStatus::PAUSED || status == CueStatus::LOADING;
}

bool transport_allowed(ShowSession& session) { return session.settings().mcp_allow_transport; }

// How deep an order's nodes go, each a record with a text "id"; nothing when a node is
// malformed or the nesting goes past a show file's.
std::optional<int> order_depth(const Json& nodes, int level) {
  if (level > MAX_CUE_DEPTH) return std::nullopt;
  if (!nodes.is_array()) return std::nullopt;
  int deepest = nodes.empty() ? level - 1 : level;
  for (const Json& node : nodes) {
    if (!node.is_object()) return std::nullopt;
    const auto id = node.find("id");
    if (id == node.end() || !id->is_string()) return std::nullopt;
    if (const auto children = node.find("children"); children != node.end() && !children->is_null()) {
      const std::optional<int> below = order_depth(*children, level + 1);
      if (!below) return std::nullopt;
      deepest = std::max(deepest, *below);
    }
  }
  return deepest;
}

Json schema(Json properties = Json::object(), std::vector<std::string> required = {}) {
  Json s{{"type", "object"}, {"properties", std::move(properties)}, {"additionalProperties", false}};
  if (!required.empty()) s["required"] = std::move(required);
  return s;
}

Json hints(bool read_only, bool destructive) {
  Json a{{"readOnlyHint", read_only}, {"openWorldHint", false}};
  if (!read_only) a["destructiveHint"] = destructive;
  return a;
}

const Json CUE_ID = Json{{"type", "string"}, {"description", "Id de la cue (voir list_cues)."}};

// One tool's effect, told as an edit from the window is: the status line and the log
// (the tool and the cue's id; never a field's value).
class Reporter {
 public:
  explicit Reporter(ShowSession& session) : session_(session) {}

  void done(std::string_view tool, const Cue* cue = nullptr) const {
    QString what;
    if (cue) {
      what = i18n::isolated(CueList::display_number(*cue));
      if (!cue->name.empty()) what += (what.isEmpty() ? QString() : QStringLiteral(" ")) + i18n::isolated(cue->name);
      spdlog::info("[McpServer] outil {} : cue {}", tool, cue->id);
    } else {
      spdlog::info("[McpServer] outil {}", tool);
    }
    tell(tool, what);
  }
  void done_ids(std::string_view tool, const std::vector<std::string>& ids) const {
    std::string joined;
    for (const std::string& id : ids) joined += (joined.empty() ? "" : ", ") + id;
    spdlog::info("[McpServer] outil {} : cues {}", tool, joined);
    tell(tool, QString());
  }

 private:
  void tell(std::string_view tool, const QString& what) const {
    session_.status(i18n::tr("Assistant : {outil} {cue}")
                        .replace(QStringLiteral("{outil}"), QString::fromUtf8(tool.data(), static_cast<int>(tool.size())))
                        .replace(QStringLiteral("{cue}"), what)
                        .trimmed());
  }

  ShowSession& session_;
};

void add_transport(ToolRegistry& tools, ShowSession& session, const char* name, const char* description,
                   bool with_cue, bool destructive) {
  Tool tool;
  tool.name = name;
  tool.description = description;
  tool.input_schema = with_cue ? schema(Json{{"cue_id", CUE_ID}}, {"cue_id"}) : schema();
  tool.annotations = hints(false, destructive);
  const std::string command = name;
  tool.run = [&session, command, with_cue](const Json& args) -> Json {
    // Nothing starts or stops on stage unless the operator allowed it.
    if (!transport_allowed(session)) throw ToolError(std::string(TRANSPORT_REFUSED_TEXT));
    const std::string cue_id = with_cue ? text_arg(args, "cue_id") : std::string();
    const bool done = session.commands().transport(command, cue_id);
    if (!done) throw_if_refused(session, command);
    if (done) {
      const CuePtr cue = with_cue && session.cuelist() ? session.cuelist()->get_by_id(cue_id) : nullptr;
      Reporter(session).done(command, cue.get());
    }
    return done;
  };
  tools.add(std::move(tool));
}

}  // namespace

CueType resoudre_type_cue(std::string_view texte) {
  const std::string key = _cle_type(texte);
  if (!key.empty()) {
    const auto& values = EnumValues<CueType>::values;
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (key == _cle_type(values[i]) || key == _cle_type(CUE_TYPE_NAMES[i])) return static_cast<CueType>(i);
    }
  }
  throw ToolError("Type de cue inconnu : '" + echoed_text(texte) + "'");
}

namespace {

// Its free texts are the only places a credential could stand (an address typed as a
// name): masked as the collaboration host masks a record.
std::string masked_free_text(const std::string& text) { return masked_address(text).value_or(text); }

std::string text_in(const Json& record, const char* key) {
  const auto it = record.find(key);
  return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// How many cues ahead a walk over a whole list asks for the memory it reads.
constexpr std::size_t AHEAD = 16;

// The statuses of `cue` and all its children, in the order a summary meets them.
void statuses_of(const Cue& cue, std::vector<CueStatus>& out) {
  out.push_back(cue.status.load());
  if (const CueVector* children = children_of(cue)) {
    for (const CuePtr& child : *children) statuses_of(*child, out);
  }
}

// The summary _cue_to_summary makes, from the cue's stored record and the statuses
// taken in the same order. Any thread: it reads the record and the statuses alone.
Json summary_of_record(const Json& record, const std::vector<CueStatus>& statuses, std::size_t& next) {
  const CueStatus status = next < statuses.size() ? statuses[next] : CueStatus::IDLE;
  ++next;
  Json summary{{"id", text_in(record, "id")},
               {"number", masked_free_text(text_in(record, "number"))},
               {"type", text_in(record, "cue_type")},
               {"name", masked_free_text(text_in(record, "name"))},
               {"status", std::string(to_value(status))}};
  if (const auto children = record.find("children"); children != record.end() && children->is_array()) {
    Json nested = Json::array();
    nested.get_ref<Json::array_t&>().reserve(children->size());
    for (const Json& child : *children) nested.push_back(summary_of_record(child, statuses, next));
    summary["children"] = std::move(nested);
  }
  return summary;
}

// Whether `record` holds the same tree of cues as `cue`, by id at every depth: a group's
// children put in place without an edit (none should be) are not in its record.
bool same_tree(const Cue& cue, const Json& record) {
  const CueVector* children = children_of(cue);
  if (!children) return true;
  const auto held = record.find("children");
  if (held == record.end() || !held->is_array() || held->size() != children->size()) return false;
  for (std::size_t i = 0; i < children->size(); ++i) {
    const Json& child = (*held)[i];
    const CueVector::value_type& live = (*children)[i];
    if (!child.is_object() || text_in(child, "id") != live->id || !same_tree(*live, child)) return false;
  }
  return true;
}

// Where `wanted` stands in `cues`: the index at each level down to it; empty when absent.
bool path_to(const CueVector& cues, const Cue& wanted, std::vector<std::size_t>& path) {
  for (std::size_t i = 0; i < cues.size(); ++i) {
    path.push_back(i);
    if (cues[i].get() == &wanted) return true;
    if (const CueVector* children = children_of(*cues[i]); children && path_to(*children, wanted, path)) return true;
    path.pop_back();
  }
  return false;
}

// How many top-level cues one turn of the GUI thread's loop reads the statuses of.
constexpr std::size_t CUES_PER_TURN = 8192;
// Edits between two turns make the walk start again; past this many, it ends at once.
constexpr int MAX_RESTARTS = 3;

Json summaries_here(const CueList& list);

// list_cues on a large list: the GUI thread takes the history's shared records and the
// statuses (which no record holds), a part of the list per turn of its loop; the
// summaries are made from them on the connection's thread. A group whose record does
// not hold its children as they are is summed up on the GUI thread.
class ListWalk {
 public:
  explicit ListWalk(ShowSession& session) : session_(session) {}

  // GUI thread: the records of the shown list as it stands; false when the history
  // holds none for it.
  bool begin() {
    session_.undo().settle();
    list_ = session_.cuelist();
    std::optional<UndoState> records = session_.undo().records_as_they_stand(&groups_);
    if (!list_ || !records || records->size() != list_->cues.size() || groups_.size() != list_->cues.size()) {
      return false;
    }
    taken_ = std::make_shared<Taken>();
    taken_->records = std::move(*records);
    taken_->statuses.reserve(list_->cues.size() + list_->cues.size() / 8);
    revision_ = session_.records().revision();
    done_ = 0;
    return true;
  }

  // GUI thread: one turn's part; the answer once every cue is read.
  ToolAnswer step(const std::shared_ptr<ListWalk>& self) {
    const CueListPtr& list = _require_cuelist(session_);
    // The show changed since the last turn: its records are taken again.
    if (list != list_ || session_.records().revision() != revision_ || list->cues.size() != taken_->records.size()) {
      if (++restarts_ > MAX_RESTARTS || !begin()) return summaries_here(*list);
    }
    const CueVector& cues = list->cues;
    const std::size_t end = std::min(cues.size(), done_ + CUES_PER_TURN);
    for (std::size_t i = done_; i < end; ++i) {
      // The cues lie apart in memory: the status of those ahead is asked for now, and
      // the history knows which are groups.
      if (i + AHEAD < end) __builtin_prefetch(&cues[i + AHEAD]->status);
      const Cue& cue = *cues[i];
      if (!groups_[i]) {
        taken_->statuses.push_back(cue.status.load());
      } else if (same_tree(cue, *taken_->records.cue(i))) {
        statuses_of(cue, taken_->statuses);
      } else {
        taken_->made_here.emplace_back(i, _cue_to_summary(cue));
      }
    }
    done_ = end;
    ToolAnswer answer;
    if (end < cues.size()) {
      answer.again = [self] { return self->step(self); };
      return answer;
    }
    // Only the records and plain values go to the other thread, never the list.
    list_.reset();
    answer.build = [taken = std::move(taken_)] {
      Json out = Json::array();
      out.get_ref<Json::array_t&>().reserve(taken->records.size());
      std::size_t next = 0;
      auto here = taken->made_here.begin();
      for (std::size_t i = 0; i < taken->records.size(); ++i) {
        if (here != taken->made_here.end() && here->first == i) {
          out.push_back(std::move(here->second));
          ++here;
          continue;
        }
        out.push_back(summary_of_record(*taken->records.cue(i), taken->statuses, next));
      }
      return out;
    };
    return answer;
  }

 private:
  struct Taken {
    UndoState records;
    std::vector<CueStatus> statuses;
    std::vector<std::pair<std::size_t, Json>> made_here;
  };

  ShowSession& session_;
  CueListPtr list_;  // the list walked: only its identity is compared
  std::int64_t revision_ = 0;
  std::vector<char> groups_;
  std::shared_ptr<Taken> taken_;
  std::size_t done_ = 0;
  int restarts_ = 0;
};

Json summaries_here(const CueList& list) {
  Json out = Json::array();
  for (const CuePtr& cue : list.cues) out.push_back(_cue_to_summary(*cue));
  return out;
}

}  // namespace

Json _cue_to_summary(const Cue& c) {
  const auto masked = masked_free_text;
  Json summary{{"id", c.id},
               {"number", masked(c.number)},
               {"type", std::string(to_value(c.cue_type))},
               {"name", masked(c.name)},
               {"status", std::string(to_value(c.status.load()))}};
  if (const CueVector* children = children_of(c)) {
    Json nested = Json::array();
    for (const CuePtr& child : *children) nested.push_back(_cue_to_summary(*child));
    summary["children"] = std::move(nested);
  }
  return summary;
}

void register_show_tools(ToolRegistry& tools, ShowSession& session) {
  const Reporter report(session);

  {
    Tool t;
    t.name = "list_cues";
    t.description =
        "Liste toutes les cues de la séquence courante (id, numéro, type, nom, statut), dans l'ordre d'exécution, "
        "groupes compris.";
    t.input_schema = schema();
    t.annotations = hints(true, false);
    t.run = [&session](const Json&) -> ToolAnswer {
      const CueListPtr& list = _require_cuelist(session);
      auto walk = std::make_shared<ListWalk>(session);
      if (!walk->begin()) return summaries_here(*list);
      return walk->step(walk);
    };
    tools.add(std::move(t));
  }
  {
    Tool t;
    t.name = "get_cue";
    t.description = "Retourne le détail complet (tous les paramètres) d'une cue via son id.";
    t.input_schema = schema(Json{{"cue_id", CUE_ID}}, {"cue_id"});
    t.annotations = hints(true, false);
    t.run = [&session](const Json& args) -> ToolAnswer {
      const CueListPtr& list = _require_cuelist(session);
      const CuePtr cue = cue_of(*list, text_arg(args, "cue_id"));
      ToolAnswer answer;
      // A group's record holds all its children's: taken from the shared records when
      // they hold it as it stands, found and copied off the GUI thread.
      std::optional<UndoState> records;
      std::vector<std::size_t> path;
      if (children_of(*cue)) {
        session.undo().settle();
        records = session.undo().records_as_they_stand();
        if (records && (!path_to(list->cues, *cue, path) || records->size() != list->cues.size())) records.reset();
      }
      const Json* held = nullptr;
      if (records) {
        held = records->cue(path.front()).get();
        for (std::size_t level = 1; held && level < path.size(); ++level) {
          const auto children = held->find("children");
          held = children != held->end() && children->is_array() && path[level] < children->size()
                     ? &(*children)[path[level]]
                     : nullptr;
        }
        if (!held || !same_tree(*cue, *held)) records.reset();
      }
      if (!records) {
        answer.build = [record = std::make_shared<Json>(cue->to_dict())] { return shown(std::move(*record)); };
        return answer;
      }
      // The top-level record keeps the one found inside it alive.
      answer.build = [top = records->cue(path.front()), held] { return shown(*held); };
      return answer;
    };
    tools.add(std::move(t));
  }
  {
    Tool t;
    t.name = "add_cue";
    t.description =
        "Crée une nouvelle cue du type donné (Audio, Video, Image, Stream, MIDI, OSC, PJLink, HTTP, TCP/UDP, MQTT, "
        "VISCA, ONVIF, InVideo, InAudio, Text, Group, Fade, Stop, Wait, GoTo, Play, Pause, Separator ; casse "
        "indifférente) et l'insère dans la séquence à l'index donné (-1 = en fin de liste). Retourne la cue créée "
        "(avec son id), à réutiliser avec update_cue pour en régler les paramètres.";
    t.input_schema = schema(Json{{"cue_type", {{"type", "string"}}},
                                 {"name", {{"type", "string"}, {"default", ""}}},
                                 {"index", {{"type", "integer"}, {"default", -1}, {"maximum", MAX_SHOW_CUES}}}},
                            {"cue_type"});
    t.annotations = hints(false, false);
    // The kind comes first: an unknown one fails even with no show open.
    t.precheck = [](const Json& args) -> std::optional<ToolOutcome> {
      try {
        resoudre_type_cue(text_arg(args, "cue_type"));
      } catch (const ToolError& e) {
        return ToolOutcome::failure(e.what());
      }
      return std::nullopt;
    };
    t.run = [&session, report](const Json& args) -> Json {
      std::size_t in_show = 0;
      for (const auto& [id, list] : session.project().cuelists) in_show += cue_tree_size(list->cues);
      if (in_show >= MAX_SHOW_CUES) {
        throw ToolError("Échec de l'ajout de la cue : le show contient déjà les " + std::to_string(MAX_SHOW_CUES) +
                        " cues qu'il peut contenir.");
      }
      CuePtr cue = create_cue(resoudre_type_cue(text_arg(args, "cue_type")));
      if (const std::string name = text_arg(args, "name"); !name.empty()) {
        cue->name = std::string(utf8_prefix(name, MAX_CUE_NAME_CHARS));
      }
      const long long index = args.value("index", -1LL);
      const std::optional<int> position =
          index < 0 ? std::nullopt : std::optional<int>(static_cast<int>(std::min<long long>(index, MAX_SHOW_CUES)));
      if (!session.edits().add_cue(cue, position, {}, EditOrigin::Assistant)) {
        throw_if_refused(session, "add_cue");
        throw ToolError("Échec de l'ajout de la cue.");
      }
      report.done("add_cue", cue.get());
      return shown(cue->to_dict());
    };
    tools.add(std::move(t));
  }
  {
    Tool t;
    t.name = "update_cue";
    t.description =
        "Met à jour un ou plusieurs paramètres d'une cue existante, ex. {\"name\": \"Intro\", \"volume\": -6}. Les clés "
        "qui ne correspondent à aucun attribut de la cue sont ignorées. Retourne la cue à jour.";
    t.input_schema = schema(Json{{"cue_id", CUE_ID}, {"fields", {{"type", "object"}}}}, {"cue_id", "fields"});
    t.annotations = hints(false, true);
    t.run = [&session, report](const Json& args) -> ToolAnswer {
      const CuePtr cue = cue_of(*_require_cuelist(session), text_arg(args, "cue_id"));
      const Json next = updated_record(cue->to_dict(), args.value("fields", Json::object()));
      // The door decides first; only then does the cue take the new values, one undo
      // step of its own. A record that does not go out leaves the cue as it was.
      if (!session.edits().change_cue(cue->id, [&next](Cue& edited) { edited.update_from_dict(next); },
                                      EditOrigin::Assistant, UndoStep::Announced)) {
        throw_if_refused(session, "update_cue");
        throw ToolError("Modification non enregistrée : la cue est restée telle qu'elle était.");
      }
      session.undo().commit();
      report.done("update_cue", cue.get());
      ToolAnswer answer(shown(cue->to_dict()));
      // What plays changes on stage only with the operator's consent; else the show keeps
      // the change for the cue's next GO.
      if (plays(*cue)) {
        if (transport_allowed(session)) {
          session.edits().push_live(cue);
        } else {
          answer.notes.emplace_back(LIVE_CHANGE_DEFERRED_TEXT);
        }
      }
      return answer;
    };
    tools.add(std::move(t));
  }
  {
    Tool t;
    t.name = "remove_cues";
    t.description = "Supprime une ou plusieurs cues (et leurs enfants si ce sont des groupes) par leur id.";
    t.input_schema = schema(Json{{"cue_ids", {{"type", "array"}, {"items", {{"type", "string"}}}}}}, {"cue_ids"});
    t.annotations = hints(false, true);
    t.run = [&session, report](const Json& args) -> Json {
      const std::vector<std::string> ids = args.value("cue_ids", std::vector<std::string>());
      const bool done = session.edits().remove_cues(ids, EditOrigin::Assistant);
      if (!done && !ids.empty()) throw_if_refused(session, "remove_cues");
      if (done) report.done_ids("remove_cues", ids);
      return done;
    };
    tools.add(std::move(t));
  }
  {
    Tool t;
    t.name = "reorder_cues";
    t.description =
        "Réordonne la séquence complète. `order` est une liste imbriquée [{\"id\": \"...\", \"children\": [...]}, "
        "...] : appeler list_cues d'abord pour obtenir la structure actuelle et la réorganiser.";
    t.input_schema = schema(Json{{"order", {{"type", "array"}, {"items", {{"type", "object"}}}}}}, {"order"});
    t.annotations = hints(false, true);
    // Malformed or too deep: false before the record is built, as the bus would answer.
    t.precheck = [](const Json& args) -> std::optional<ToolOutcome> {
      if (order_depth(args.value("order", Json::array()), 1)) return std::nullopt;
      return ToolOutcome{false, false, {}, {}, {}};
    };
    t.run = [&session, report](const Json& args) -> Json {
      const Json op{{"type", "reorder"}, {"order", args.value("order", Json::array())}};
      const bool done = session.edits().apply_op(op, EditOrigin::Assistant);
      if (!done) throw_if_refused(session, "reorder");
      if (done) report.done("reorder_cues");
      return done;
    };
    tools.add(std::move(t));
  }
  {
    Tool t;
    t.name = "set_playhead";
    t.description =
        "Déplace le curseur de lecture (playhead) sur l'index donné, sans déclencher la lecture de la cue visée.";
    t.input_schema = schema(Json{{"index", {{"type", "integer"}, {"maximum", MAX_SHOW_CUES}}}}, {"index"});
    t.annotations = hints(false, false);
    // It chooses what the operator's next GO starts: a transport command.
    t.run = [&session, report](const Json& args) -> Json {
      if (!transport_allowed(session)) throw ToolError(std::string(TRANSPORT_REFUSED_TEXT));
      const double index = args.value("index", 0.0);
      const int clamped = static_cast<int>(std::clamp(index, -1.0, static_cast<double>(MAX_SHOW_CUES)));
      const bool done = session.commands().set_playhead(clamped, EditOrigin::Assistant);
      if (!done) throw_if_refused(session, "set_playhead");
      if (done) report.done("set_playhead");
      return done;
    };
    tools.add(std::move(t));
  }
  add_transport(tools, session, "go", "Déclenche la cue courante (équivalent du bouton GO).", false, false);
  add_transport(tools, session, "stop_all", "Arrête toutes les cues en cours de lecture.", false, true);
  add_transport(tools, session, "pause_all", "Met en pause toutes les cues en cours de lecture.", false, false);
  add_transport(tools, session, "resume_all", "Reprend la lecture de toutes les cues en pause.", false, false);
  add_transport(tools, session, "go_cue", "Déclenche une cue précise par son id, sans déplacer le playhead.", true,
                false);
  add_transport(tools, session, "stop_cue", "Arrête une cue précise par son id.", true, true);
  add_transport(tools, session, "pause_cue", "Met en pause une cue précise par son id.", true, false);
  add_transport(tools, session, "resume_cue", "Reprend une cue précise par son id.", true, false);
}

}  // namespace tvx::assistant
