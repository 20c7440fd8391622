/*
 * Turns a show file into a Project and back, holding both directions to the same caps so that what
 * is saved can be loaded. Loading runs from capped bytes to a JSON tree to cue lists, and turns
 * most failures on the way into a ProjectError with its kind. Saving checks the path and the cue
 * tree, builds the document, counts and prints it, and only then touches the disk. A document can
 * also be put together from ready-made pieces, through the same record builder as a live project.
 * The usage hook, one object for the whole process, is called last on both ways.
 */
#include "core/project.h"

#include <algorithm>
#include <cerrno>
#include <new>

#include <spdlog/spdlog.h>

#include "core/atomic_writer.h"
#include "core/models/cue_media.h"
#include "core/models/json_reader.h"
#include "core/user_file.h"

namespace tvx {
namespace fs = std::filesystem;

namespace {

// Built on the first call, so code that runs during static initialisation can already use it.
Hook<const Project&>& usage_hook() {
  static Hook<const Project&> hook;
  return hook;
}

// The switch has no default, so a compiler that warns on unhandled enumerators points here when a
// Reason is added. System leaves the switch and shares the final Unreadable, which also covers a
// value outside the enumeration.
ProjectError::Kind kind_of(UserFileError::Reason reason) {
  switch (reason) {
    case UserFileError::Reason::NotRegular:
      return ProjectError::Kind::NotRegular;
    case UserFileError::Reason::TooLarge:
      return ProjectError::Kind::TooLarge;
    case UserFileError::Reason::NulInPath:
      return ProjectError::Kind::NulInPath;
    case UserFileError::Reason::System:
      break;
  }
  return ProjectError::Kind::Unreadable;
}

std::string read_show_text(const fs::path& path) {
  try {
    // The same byte cap as in show_file_text: a text accepted there is not too large here.
    return read_user_file(path, MAX_SHOW_FILE_BYTES);
  } catch (const UserFileError& e) {
    // The system error number goes along with the kind, so the interface can word the cause
    // without parsing the French text.
    throw ProjectError("Fichier illisible : " + std::string(e.what()), kind_of(e.reason()), e.system_error());
  }
}

// Parses one list and puts the list's label on any ReadError from it. The error thrown for a
// non-object starts with an empty place, and the catch below gives it the list's label as well.
CueListPtr read_list(const Json& data, const std::string& id) {
  try {
    if (!data.is_object()) throw ReadError("", describe(data) + " n'est pas une liste de cues");
    return std::make_shared<CueList>(CueList::from_dict(data));
  } catch (const ReadError& e) {
    throw e.within(list_label(id));
  }
}

void read_show(Project& project, const RecordReader& reader) {
  CappedText{MAX_CUE_NAME_CHARS}.read(reader, "name", project.name, Project::DEFAULT_NAME);
  CappedText{MAX_CUE_NOTES_CHARS}.read(reader, "notes", project.notes, "");

  if (const Json* lists = reader.find("cuelists")) {
    if (!lists->is_object()) {
      const std::string detail = "Liste des cues illisible : " + describe(*lists);
      throw ProjectError(detail, ProjectError::Kind::BadContent, 0, detail);
    }
    // The code below dereferences begin() for the default main id, so an empty table has to stop
    // here.
    if (lists->empty()) throw ProjectError("Ce show ne contient aucune liste de cues.", ProjectError::Kind::NoList);
    // Filled aside and moved in once complete: if the third of four lists cannot be read,
    // project.cuelists still holds what it had before.
    CueListMap table;
    table.reserve(lists->size());
    for (const auto& item : lists->items()) table.set(item.key(), read_list(item.value(), item.key()));
    project.cuelists = std::move(table);
    // Without "main_cuelist_id" in the file, the first list is the main one. An id that names no
    // list ends the same way below, with a warning, so cuelist() finds a list after loading.
    project.main_cuelist_id = reader.text("main_cuelist_id", project.cuelists.begin()->first);
    if (!project.cuelists.contains(project.main_cuelist_id)) {
      const std::string id = id_label(project.main_cuelist_id);
      spdlog::warn("[TVX] Liste principale {} introuvable : la première liste la remplace",
                   id.starts_with('"') ? id : "(id " + id + ")");
      project.main_cuelist_id = project.cuelists.begin()->first;
    }
  } else {
    // Older shows hold a single list under "cuelist".
    const Json* single = reader.find("cuelist");
    // The constructor has already put an empty list under "main"; the table is cleared before the
    // file's own list takes that id.
    project.cuelists = {};
    const std::string main_id(Project::MAIN_ID);
    // A record with neither "cuelists" nor "cuelist" is read as one list from an empty object, not
    // refused as NoList.
    project.cuelists.set(main_id, read_list(single ? *single : Json::object(), main_id));
    project.main_cuelist_id = Project::MAIN_ID;
  }
}

// Values of a JSON tree, each object, list and leaf once, as the reader counts them.
// The recursion is as deep as the document, which the cue depth cap bounds.
std::size_t json_values(const Json& value) {
  // The value itself counts as one and keys count for nothing: {"a": [1, 2]} gives 1 for the
  // object, 1 for the array and 2 for the numbers, so 4.
  std::size_t count = 1;
  if (value.is_structured()) {
    for (const Json& item : value) count += json_values(item);
  }
  return count;
}

}  // namespace

ProjectError ProjectError::not_json(const JsonSyntaxError& error) {
  // The detail falls back on the full message when the error names no particular problem, so it is
  // not left empty while a message exists.
  ProjectError made("Fichier illisible : " + std::string(error.what()), Kind::NotJson, 0,
                    error.problem().empty() ? std::string(error.what()) : error.problem());
  made.line_ = error.line();
  made.column_ = error.column();
  return made;
}

ProjectError ProjectError::would_not_reopen(Cap cap, std::size_t amount, std::size_t limit) {
  // This text serves twice, as the end of the French message and alone as the detail.
  std::string what;
  switch (cap) {
    case Cap::Cues:
      what = std::to_string(amount) + " cues, au plus " + std::to_string(limit);
      break;
    case Cap::Values:
      what = std::to_string(amount) + " valeurs JSON, au plus " + std::to_string(limit);
      break;
    case Cap::Bytes:
      what = std::to_string(amount) + " octets, au plus " + std::to_string(limit);
      break;
  }
  ProjectError error("Enregistrement refusé, le show ne se rouvrirait pas : " + what, Kind::WouldNotReopen, 0, what);
  error.cap_ = cap;
  error.amount_ = amount;
  error.limit_ = limit;
  return error;
}

// The id has to match the initial value of main_cuelist_id, or cuelist() would throw on a new
// project.
Project::Project() { cuelists.set(MAIN_ID, std::make_shared<CueList>()); }

// The const covers the map, not the lists it points to: a caller may change the cues through a
// const Project. The reference is good only while something still holds that list.
CueList& Project::cuelist() const {
  const CueListPtr* list = cuelists.find(main_cuelist_id);
  if (!list) throw std::out_of_range("aucune liste \"" + main_cuelist_id + "\"");
  return **list;
}

CueVector Project::_cues_de_toutes_les_listes() const {
  CueVector all;
  const CueListPtr* main = cuelists.find(main_cuelist_id);
  for (const auto& [id, list] : cuelists) {
    // Lists are compared by pointer, so the main list is skipped under whatever id holds it and
    // added once, after the loop. When the main id names no list, nothing is skipped and the lists
    // come in map order.
    if (!main || list != *main) all.insert(all.end(), list->cues.begin(), list->cues.end());
  }
  if (main) all.insert(all.end(), (*main)->cues.begin(), (*main)->cues.end());
  return all;
}

std::string Project::id_of(const CueList* list) const {
  for (const auto& [id, held] : cuelists) {
    if (held.get() == list) return id;
  }
  return {};
}

CueVector Project::toutes_les_cues() const {
  CueVector all;
  for_each_cue([&all](const CuePtr& cue) { all.push_back(cue); });
  return all;
}

namespace {

// The show file's members in their order, its lists given.
Json show_record(Json lists, const std::string& name, const std::string& notes, const std::string& main_cuelist_id) {
  // The sizes given to new_record, 5 here and 6 below, match the number of members put in; keep
  // them in step when adding one.
  Json header = new_record(5);
  put(header, "product", "Torvaline");
  put(header, "version", Project::VERSION);
  put(header, "copyright", "Copyright (c) Kestrovane");
  put(header, "product_id", "Kestrovane.Torvaline");
  put(header, "author", "Kestrovane");

  Json data = new_record(6);
  put(data, "_tvx", std::move(header));
  put(data, "torvaline_version", Project::VERSION);
  put(data, "name", name);
  put(data, "notes", notes);
  put(data, "cuelists", std::move(lists));
  put(data, "main_cuelist_id", main_cuelist_id);
  return data;
}

}  // namespace

Json Project::to_dict() const {
  Json lists = new_record(cuelists.size());
  for (const auto& [id, list] : cuelists) put(lists, id, list->to_dict());
  return show_record(std::move(lists), name, notes, main_cuelist_id);
}

// Works on copies of the members and of the cue records, so the shared pieces stay unchanged and
// may be used again for a later save.
Json show_document(const ShowFileParts& parts) {
  Json lists = new_record(parts.lists.size());
  for (const ShowFileParts::List& list : parts.lists) {
    Json record = list.members;
    Json cues = Json::array();
    cues.get_ref<Json::array_t&>().reserve(list.cues.size());
    for (const auto& cue : list.cues) cues.push_back(*cue);
    record["cues"] = std::move(cues);  // in its place among the members
    put(lists, list.id, std::move(record));
  }
  return show_record(std::move(lists), parts.name, parts.notes, parts.main_cuelist_id);
}

namespace {

// Both limits are inclusive: exactly MAX_SHOW_CUES cues at a height of MAX_CUE_DEPTH pass. Too
// many cues is reported first when both are exceeded.
void check_tree(std::size_t count, int height) {
  if (count > MAX_SHOW_CUES) throw ProjectError::would_not_reopen(ProjectError::Cap::Cues, count, MAX_SHOW_CUES);
  if (height > MAX_CUE_DEPTH) {
    const std::string detail = "des groupes sont imbriqués sur plus de " + std::to_string(MAX_CUE_DEPTH) + " niveaux";
    throw ProjectError("Enregistrement refusé : " + detail, ProjectError::Kind::BadContent, 0, detail);
  }
}

}  // namespace

// Cues add up over the lists while depth is the largest of them: lists of 3 and 5 cues with
// heights 1 and 2 are checked as 8 cues of height 2.
void Project::check_reopens() const {
  std::size_t count = 0;
  int height = 0;
  for (const auto& [id, list] : cuelists) {
    count += cue_tree_size(list->cues);
    height = std::max(height, cue_tree_height(list->cues));
  }
  check_tree(count, height);
}

// System calls end a path at its first NUL, so such a path would name another file than the one
// given.
void check_show_path(const fs::path& path) {
  if (has_nul(path.native())) {
    throw ProjectError("Le chemin contient un caractère nul", ProjectError::Kind::NulInPath, EINVAL);
  }
}

void Project::save(const fs::path& path) const {
  check_show_path(path);
  // What the reader refuses is never written: the file on disk stays one that opens.
  check_reopens();
  // The usage note comes after this call, so a save that throws is not noted.
  write_show_file(path, to_dict());
  _noter_usage(*this);
}

Project Project::load(const fs::path& path) {
  Json data;
  try {
    // A ProjectError from read_show_text matches none of the handlers below and reaches the caller
    // with its own kind.
    data = parse_json(read_show_text(path), MAX_SHOW_JSON_VALUES);
  } catch (const JsonTooLargeError& e) {
    throw ProjectError("Fichier illisible : " + std::string(e.what()), ProjectError::Kind::TooLarge);
  } catch (const JsonSyntaxError& e) {
    throw ProjectError::not_json(e);
  } catch (const std::bad_alloc&) {
    throw ProjectError("Fichier illisible : mémoire insuffisante", ProjectError::Kind::Unreadable, ENOMEM);
  }
  if (!data.is_object()) throw ProjectError("Ce fichier n'est pas un show Torvaline.", ProjectError::Kind::NotAShow);

  Project project;
  RecordReader reader(data);
  // Counted before each cue is built: a crafted file of tiny records cannot take the
  // machine's memory.
  const CueCountLimit limit(MAX_SHOW_CUES);
  // Too long a text is cut with a warning: the rest of the show still opens.
  const ShowFileReading show_file;
  try {
    read_show(project, reader);
  } catch (const TooManyCuesError& e) {
    throw ProjectError("Fichier illisible : " + std::string(e.what()), ProjectError::Kind::TooLarge);
  }
  // Copied out before returning, because the record of cuts ends with this function.
  project.cut_on_reading = show_file.cuts();
  project.cuts_on_reading = show_file.cut_count();
  _noter_usage(project);
  return project;
}

ShowWeight document_weight(const Json& document) { return {pretty_json(document).size(), json_values(document)}; }

ShowWeight cue_weight(const Cue& cue, int level) {
  const Json record = cue.to_dict();
  const std::string text = pretty_json(record);
  const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  // A list's cues stand four levels into the document, and each group adds two (its
  // record, its "children"): every line of the record takes that indentation, and the
  // record a separator. The few bytes that close a group's children are counted too.
  const std::size_t indent = 2 * (2 * static_cast<std::size_t>(std::max(level, 1)) + 2);
  // At level 1 the indent is 2 * (2 * 1 + 2) = 8 spaces, at level 2 it is 12. A level 1 record
  // with 2 line breaks adds (2 + 2) * 8 + 2 = 34 bytes to its own text. A level below 1 counts as
  // 1.
  return {text.size() + (lines + 2) * indent + 2, json_values(record)};
}

std::string show_file_text(const Json& document) {
  // Counted first: a document past the cap is refused before its text is made.
  const std::size_t values = json_values(document);
  if (values > MAX_SHOW_JSON_VALUES) {
    throw ProjectError::would_not_reopen(ProjectError::Cap::Values, values, MAX_SHOW_JSON_VALUES);
  }
  std::string text;
  try {
    text = pretty_json(document);
  } catch (const Json::type_error& e) {
    // The JSON library throws type_error when it prints a string that is not valid UTF-8.
    throw ProjectError("Texte invalide dans le show : " + std::string(e.what()), ProjectError::Kind::BadText);
  }
  if (text.size() > MAX_SHOW_FILE_BYTES) {
    throw ProjectError::would_not_reopen(ProjectError::Cap::Bytes, text.size(), MAX_SHOW_FILE_BYTES);
  }
  return text;
}

void write_show_file(const fs::path& path, const Json& document) {
  // Every check runs before any file exists: a refused show leaves the old file whole.
  write_atomically(path, show_file_text(document));
}

Subscription set_usage_hook(std::function<void(const Project&)> hook) { return usage_hook().set(std::move(hook)); }

// Does nothing when no hook is set. Callers reach it once the show is fully written or read, so
// the hook sees a complete project.
void _noter_usage(const Project& projet) {
  const auto hook = usage_hook().get();
  if (!hook) return;
  try {
    (*hook)(projet);
  } catch (...) {
    // the usage note never stands in the way of a show
  }
}

}  // namespace tvx
