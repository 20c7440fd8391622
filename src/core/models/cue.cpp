#include "core/models/cue.h"
#include "core/models/text_caps.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>

#include "core/models/cue_control.h"
#include "core/models/cue_devices.h"
#include "core/models/cue_media.h"
#include "core/models/cue_ranges.h"
#include "core/models/cue_messages.h"
#include "core/models/record.h"
#include "core/settings.h"

namespace tvx {
namespace {

template <class C>
CuePtr make_cue() {
  return std::make_shared<C>();
}

constexpr std::array<std::pair<std::string_view, CueFactory>, 22> derive_value_map(
    const std::array<std::pair<CueType, CueFactory>, 22>& by_type) {
  std::array<std::pair<std::string_view, CueFactory>, 22> by_value{};
  for (std::size_t i = 0; i < by_type.size(); ++i) {
    by_value[i] = {to_value(by_type[i].first), by_type[i].second};
  }
  return by_value;
}

CueFactory factory_of(CueType kind) {
  for (const auto& [type, factory] : CUE_TYPE_MAP) {
    if (type == kind) return factory;
  }
  return nullptr;
}

CuePtr construct(CueType kind) {
  CueFactory factory = factory_of(kind);
  return factory ? factory() : std::make_shared<Cue>(kind);
}

// Counts nested cue records on this thread, so a hostile file cannot exhaust the stack.
thread_local int read_depth = 0;

class DepthGuard {
 public:
  DepthGuard() {
    if (++read_depth > MAX_CUE_DEPTH) {
      --read_depth;
      throw ReadError("", "des groupes sont imbriqués sur plus de " + std::to_string(MAX_CUE_DEPTH) + " niveaux");
    }
  }
  ~DepthGuard() { --read_depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
};

// Cue records this thread may still read; null when no limit is set.
thread_local std::size_t* cues_left = nullptr;

// The kind of a record; `lenient` reads a missing or unknown kind as audio.
CueType read_kind(const RecordReader& reader, bool lenient) {
  const Json* value = reader.find("cue_type");
  if (!value) {
    if (lenient) return CueType::AUDIO;
    reader.fail("cue_type", "clé absente");
  }
  try {
    return from_json_value<CueType>(*value);
  } catch (const ValueError& e) {
    if (lenient) return CueType::AUDIO;
    reader.fail("cue_type", e);
  }
}

// The common keys after the id and the kind.
constexpr auto COMMON_FIELDS = [](auto& field) {
  field("number", &Cue::number, "", CappedText{MAX_CUE_NUMBER_CHARS});
  field("name", &Cue::name, "", CappedText{MAX_CUE_NAME_CHARS});
  field("notes", &Cue::notes, "", CappedText{MAX_CUE_NOTES_CHARS});
  field("color", &Cue::color, "", SHORT_TEXT);
  field("flagged", &Cue::flagged, false);
  field("armed", &Cue::armed, true);
  field("pre_wait", &Cue::pre_wait, 0.0, InRange{ranges::SECONDS});
  field("post_wait", &Cue::post_wait, 0.0, InRange{ranges::SECONDS});
  field("auto_follow", &Cue::auto_follow, false);
  field("auto_continue", &Cue::auto_continue, false);
};

CuePtr read_cue(const Json& data, bool lenient) {
  if (cues_left) {
    if (*cues_left == 0) throw TooManyCuesError("plus de " + std::to_string(MAX_SHOW_CUES) + " cues");
    --*cues_left;
  }
  DepthGuard guard;
  RecordReader reader(data);
  CuePtr cue = construct(read_kind(reader, lenient));
  if (const Json* id = reader.find("id")) {
    try {
      cue->id = text_value(*id);
    } catch (const ValueError& e) {
      reader.fail("id", e);
    }
    SHORT_TEXT.hold(reader, "id", cue->id);
  }
  read_fields(reader, *cue, COMMON_FIELDS);
  cue->_load_extra(reader);
  return cue;
}


}  // namespace

namespace {

constexpr std::array<std::pair<CueType, CueFactory>, 22> kCueClasses{{
    {CueType::AUDIO, &make_cue<AudioCue>},     {CueType::VIDEO, &make_cue<VideoCue>},
    {CueType::STREAM, &make_cue<StreamCue>},   {CueType::IMAGE, &make_cue<ImageCue>},
    {CueType::MIDI, &make_cue<MidiCue>},       {CueType::OSC, &make_cue<OscCue>},
    {CueType::GROUP, &make_cue<GroupCue>},     {CueType::FADE, &make_cue<FadeCue>},
    {CueType::STOP, &make_cue<StopCue>},       {CueType::WAIT, &make_cue<WaitCue>},
    {CueType::GO_TO, &make_cue<GoToCue>},      {CueType::PLAY, &make_cue<PlayCue>},
    {CueType::PAUSE, &make_cue<PauseCue>},     {CueType::PJLINK, &make_cue<PJLinkCue>},
    {CueType::HTTP, &make_cue<HttpCue>},       {CueType::VISCA, &make_cue<ViscaCue>},
    {CueType::ONVIF, &make_cue<OnvifCue>},     {CueType::TCP_UDP, &make_cue<TcpUdpCue>},
    {CueType::MQTT, &make_cue<MqttCue>},       {CueType::IN_VIDEO, &make_cue<InVideoCue>},
    {CueType::IN_AUDIO, &make_cue<InAudioCue>}, {CueType::TEXT, &make_cue<TextCue>},
}};

}  // namespace

constinit const std::array<std::pair<CueType, CueFactory>, 22> CUE_TYPE_MAP = kCueClasses;
constinit const std::array<std::pair<std::string_view, CueFactory>, 22> VALUE_MAP =
    derive_value_map(kCueClasses);

Cue::Cue(CueType cue_type) : id(new_uuid4()), cue_type(cue_type) {}

Cue::Cue(const Cue& other) : id(other.id), cue_type(other.cue_type) { copy_fields(*this, other, COMMON_FIELDS); }

Cue::~Cue() = default;

CuePtr Cue::clone() const { return CuePtr(new Cue(*this)); }

double Cue::duration() const { return 0.0; }

std::string_view Cue::icon() const {
  switch (cue_type) {
    case CueType::AUDIO: return "🔊";
    case CueType::VIDEO: return "🎬";
    case CueType::STREAM: return "🎥";
    case CueType::MIDI: return "🎹";
    case CueType::OSC: return "📡";
    case CueType::GROUP: return "📁";
    case CueType::FADE: return "🎚";
    case CueType::STOP: return "⏹";
    case CueType::WAIT: return "⏳";
    case CueType::GO_TO: return "↩";
    case CueType::PLAY: return "⏵";
    case CueType::PAUSE: return "⏸";
    case CueType::PJLINK: return "📽";
    case CueType::HTTP: return "🌐";
    case CueType::VISCA: return "🎦";
    case CueType::ONVIF: return "🎞";
    case CueType::TCP_UDP: return "🔌";
    case CueType::MQTT: return "📨";
    default: return "?";
  }
}

Json Cue::to_dict() const {
  Json record = new_record(48);
  put(record, "id", id);
  put(record, "cue_type", to_value(cue_type));
  write_fields(record, *this, COMMON_FIELDS);
  return record;
}

CuePtr Cue::from_dict(const Json& data) { return read_cue(data, false); }

void Cue::_load_extra(const RecordReader&) {}

void Cue::_update_extra(const RecordReader& data) {
  // The file's length is learnt, not saved: an edit keeps it, unless it names another
  // file, whose length is then learnt anew (the probe skips a cue that knows one).
  auto* media = dynamic_cast<MediaFileFields*>(this);
  const double file_duration = media ? media->_file_duration.load() : 0.0;
  const std::string file = media ? media->file_path : std::string();
  _load_extra(data);
  if (media && media->file_path == file) media->_file_duration.keep(file_duration);
}

void Cue::update_from_dict(const Json& data) {
  // Read whole first: a record that fails changes nothing.
  const CuePtr fresh = Cue::from_dict(data);
  if (fresh->cue_type != cue_type) {
    throw ReadError("clé \"cue_type\"", "une cue " + std::string(to_value(cue_type)) + " ne devient pas " +
                                            std::string(to_value(fresh->cue_type)));
  }
  DepthGuard guard;
  RecordReader reader(data);
  read_fields(reader, *this, COMMON_FIELDS);
  _update_extra(reader);
}

CuePtr _cue_from_dict(const Json& data) { return read_cue(data, true); }

CueVector read_cue_records(const Json& records, std::string_view noun) {
  if (!records.is_array()) throw ReadError("", describe(records) + " n'est pas une liste de cues");
  CueVector cues;
  cues.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Json& record = records[i];
    try {
      cues.push_back(Cue::from_dict(record));
    } catch (const ReadError& e) {
      std::string label = std::string(noun) + " en position " + std::to_string(i + 1);
      if (record.is_object()) {
        if (auto id = record.find("id"); id != record.end() && id->is_string()) {
          label += " (id " + id_label(id->get_ref<const std::string&>()) + ")";
        }
      }
      throw e.within(label);
    }
  }
  return cues;
}

void CueRecords::write(Json& record, std::string_view key, const CueVector& cues) const {
  Json records = Json::array();
  records.get_ref<Json::array_t&>().reserve(cues.size());
  for (const CuePtr& cue : cues) records.push_back(cue->to_dict());
  put(record, key, std::move(records));
}

void CueRecords::read(const RecordReader& data, std::string_view key, CueVector& cues) const {
  const Json* value = data.find(key);
  if (!value) {
    cues.clear();
    return;
  }
  if (!value->is_array()) data.fail(key, ValueError(*value, " n'est pas une liste de cues"));
  cues = read_cue_records(*value, noun);
}

bool continues_at_start(const Cue& cue) { return cue.auto_continue && cue.cue_type != CueType::WAIT; }

const CueVector* children_of(const Cue& cue) {
  if (cue.cue_type != CueType::GROUP) return nullptr;
  return &static_cast<const GroupCue&>(cue).children;
}

CueCountLimit::CueCountLimit(std::size_t max) : left_(max), previous_(cues_left) { cues_left = &left_; }

CueCountLimit::~CueCountLimit() { cues_left = previous_; }

std::size_t cue_tree_size(const CueVector& cues) {
  std::size_t count = 0;
  std::vector<const CueVector*> pending{&cues};
  while (!pending.empty()) {
    const CueVector* level_cues = pending.back();
    pending.pop_back();
    count += level_cues->size();
    for (const CuePtr& cue : *level_cues) {
      if (const CueVector* children = children_of(*cue)) pending.push_back(children);
    }
  }
  return count;
}

int cue_tree_height(const CueVector& cues) {
  // Without recursion: a tree built in memory has no depth bound of its own.
  std::vector<std::pair<const CueVector*, int>> pending{{&cues, 1}};
  int deepest = 0;
  while (!pending.empty()) {
    const auto [level_cues, level] = pending.back();
    pending.pop_back();
    if (!level_cues->empty()) deepest = std::max(deepest, level);
    for (const CuePtr& cue : *level_cues) {
      if (const CueVector* children = children_of(*cue)) pending.emplace_back(children, level + 1);
    }
  }
  return deepest;
}

CuePtr create_cue(CueType cue_type, const std::string& surface_id) {
  CuePtr cue = construct(cue_type);
  if (auto* mixer = dynamic_cast<MixerFields*>(cue.get())) {
    mixer->volume = 0.0;
    mixer->faders = OrderedMap<double>{{"1", 0.0}, {"2", 0.0}};
  }
  if (auto* placement = dynamic_cast<PlacementFields*>(cue.get())) {
    placement->surface_id = surface_id;
  } else if (auto* text = dynamic_cast<TextCue*>(cue.get())) {
    text->surface_id = surface_id;
  }
  return cue;
}

CuePtr create_cue(CueType cue_type) {
  std::string surface_id;
  try {
    const Settings& settings = Settings::get();
    if (!settings.video_surfaces.empty()) surface_id = settings.video_surfaces.front()->id;
  } catch (const std::exception& e) {
    spdlog::info("[create_cue] Impossible d'appliquer les défauts: {}", e.what());
  }
  return create_cue(cue_type, surface_id);
}

}  // namespace tvx
