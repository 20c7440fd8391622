// Tracks and destinations of the time layout.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "core/models/timeline.h"

namespace tvx {
namespace {

// Builds a cue of any kind by looking it up in CUE_TYPE_MAP; a separator is built directly as a
// plain Cue. The callers dereference the result at once, so a kind passed here needs a factory in
// the map.
CuePtr make(CueType type) {
  if (type == CueType::SEPARATOR) return std::make_shared<Cue>(type);
  for (const auto& [kind, factory] : CUE_TYPE_MAP) {
    if (kind == type) return factory();
  }
  return nullptr;
}

// Text cues are given their surface through TextCue, other visual cues through PlacementFields.
// The second cast is to a reference, so a kind without placement throws std::bad_cast instead of
// passing unnoticed.
CuePtr on_surface(CueType type, std::string surface) {
  CuePtr cue = make(type);
  if (auto* text = dynamic_cast<TextCue*>(cue.get())) {
    text->surface_id = std::move(surface);
  } else {
    dynamic_cast<PlacementFields&>(*cue).surface_id = std::move(surface);
  }
  return cue;
}

// The three arguments are the three ways a cue can name its outputs; what is left at its default
// counts as not given.
std::shared_ptr<AudioCue> audio(OrderedMap<double> faders, std::vector<int> channels = {}, int patch = 0) {
  auto cue = std::make_shared<AudioCue>();
  cue->faders = std::move(faders);
  cue->output_channels = std::move(channels);
  cue->output_patch = patch;
  return cue;
}

// Surfaces of a small stage: s1 JARDIN on screens 2 and 1, s2 on 1 and 2, s3 named without output.
SurfaceResolver stage() {
  return [](const std::string& id) -> std::optional<SurfaceScreens> {
    if (id == "s1") return SurfaceScreens{"JARDIN", {2, 1}};
    if (id == "s2") return SurfaceScreens{"COUR", {1, 2}};
    if (id == "s3") return SurfaceScreens{"LOINTAIN", {}};
    // 10 before 2 tells number order from text order: sorted as text, "10" would come first.
    if (id == "wide") return SurfaceScreens{"PANORAMA", {10, 2}};
    return std::nullopt;
  };
}

TEST(TimelineModel, TrackOfEveryKind) {
  const std::map<CueType, std::string_view> expected{
      {CueType::VIDEO, "video"},   {CueType::STREAM, "video"},  {CueType::IN_VIDEO, "video"},
      {CueType::IMAGE, "image"},   {CueType::TEXT, "text"},     {CueType::AUDIO, "audio"},
      {CueType::IN_AUDIO, "audio"}, {CueType::MIDI, "control"}, {CueType::OSC, "control"},
      {CueType::PJLINK, "control"}, {CueType::HTTP, "control"}, {CueType::VISCA, "control"},
      {CueType::ONVIF, "control"}, {CueType::TCP_UDP, "control"}, {CueType::MQTT, "control"},
      {CueType::FADE, "flow"},     {CueType::STOP, "flow"},     {CueType::WAIT, "flow"},
      {CueType::GO_TO, "flow"},    {CueType::PLAY, "flow"},     {CueType::PAUSE, "flow"},
      {CueType::GROUP, "flow"},    {CueType::SEPARATOR, "flow"},
  };
  // A map silently drops a repeated key, so the count shows that no kind is listed twice above.
  ASSERT_EQ(expected.size(), 23u);
  for (const auto& [type, track] : expected) {
    EXPECT_EQ(track_of(*make(type)), track) << to_value(type);
  }
  EXPECT_EQ(track_label("control"), "Contrôle");
  EXPECT_EQ(track_label("flow"), "Conduite");
  // An unknown track gives an empty label, not an error.
  EXPECT_EQ(track_label("nope"), "");
}

TEST(TimelineModel, DestinationOfVisualCues) {
  struct Case {
    const char* what;
    CueType type;
    std::string surface;
    bool with_resolver;
    Destination expected;
  };
  // Expected values are key, label, exclusive. Screens are sorted into the key, so s1 {2, 1} and
  // s2 {1, 2} both give "ecran:1,2" and differ only by label. Without a resolver, an answer or any
  // screen, the key falls back to the surface id; the label is kept if a name was found. Text is
  // the only kind here that is not exclusive.
  const std::vector<Case> cases{
      {"video without resolver", CueType::VIDEO, "s1", false, {"surface:s1", "", true}},
      {"text by screens", CueType::TEXT, "s1", true, {"ecran:1,2", "JARDIN", false}},
      {"image, other surface, same screens", CueType::IMAGE, "s2", true, {"ecran:1,2", "COUR", true}},
      {"screens sorted as numbers", CueType::STREAM, "wide", true, {"ecran:2,10", "PANORAMA", true}},
      {"resolver answers nothing", CueType::VIDEO, "unknown", true, {"surface:unknown", "", true}},
      {"name without screens", CueType::IN_VIDEO, "s3", true, {"surface:s3", "LOINTAIN", true}},
      {"no surface", CueType::VIDEO, "", true, {}},
  };
  for (const Case& c : cases) {
    const SurfaceResolver resolver = c.with_resolver ? stage() : SurfaceResolver{};
    EXPECT_EQ(destination_of(*on_surface(c.type, c.surface), resolver), c.expected) << c.what;
  }

  bool asked = false;
  const SurfaceResolver spy = [&](const std::string&) -> std::optional<SurfaceScreens> {
    asked = true;
    return SurfaceScreens{"X", {1}};
  };
  // The returned destination is ignored on purpose; only whether the resolver was called matters.
  destination_of(*on_surface(CueType::VIDEO, ""), spy);
  EXPECT_FALSE(asked) << "a cue without surface asks nothing";
  // Cues that show nothing on a surface have an empty destination even when a resolver is at hand.
  for (CueType type : {CueType::MIDI, CueType::FADE, CueType::WAIT, CueType::GROUP}) {
    EXPECT_EQ(destination_of(*make(type), stage()), Destination{}) << to_value(type);
  }
  EXPECT_EQ(repr(Destination{"ecran:1", "", true}), "<Destination 'ecran:1' exclusive>");
  // The label is not part of the printed form.
  EXPECT_EQ(repr(Destination{"audio:1", "1", false}), "<Destination 'audio:1' partagee>");
}

TEST(TimelineModel, AudioChannelsByPrecedence) {
  struct Case {
    const char* what;
    CuePtr cue;
    std::string key;
  };
  auto live = std::make_shared<InAudioCue>();
  live->faders = {{"4", 0.0}, {"2", -6.0}};
  // Faders come first, then output_channels, then output_patch, and the first form present decides
  // even if it yields nothing: with the key "x" the result is empty and {1, 2} is not tried. "1"
  // and "01" both read as channel 1 and are kept twice, unlike repeated screens, which merge.
  const std::vector<Case> cases{
      {"faders keys ascending", audio({{"3", 0.0}, {"1", 0.0}}), "audio:1-3"},
      {"older channel list", audio({}, {2, 1}), "audio:1-2"},
      {"oldest single patch", audio({}, {}, 4), "audio:4"},
      {"patch 0 is none", audio({}, {}, 0), ""},
      {"faders decide alone", audio({{"5", 0.0}}, {1, 2}, 3), "audio:5"},
      {"unreadable key empties all", audio({{"1", 0.0}, {"x", 0.0}}, {1, 2}), ""},
      {"decimal key is no channel", audio({{"2.5", 0.0}}), ""},
      {"duplicates stay", audio({{"1", 0.0}, {"01", 0.0}}), "audio:1-1"},
      {"live input", live, "audio:2-4"},
  };
  for (const Case& c : cases) {
    const Destination dest = destination_of(*c.cue);
    EXPECT_EQ(dest.key, c.key) << c.what;
    // substr(6) drops "audio:". An empty key is handled apart because substr would throw
    // std::out_of_range on it.
    EXPECT_EQ(dest.label, c.key.empty() ? "" : c.key.substr(6)) << c.what;
    EXPECT_FALSE(dest.exclusive) << c.what;
  }
}

TEST(TimelineModel, ChannelsAtMinus90AreNotRoutes) {
  // As the mixer saves a cue: all ten channels, the unused ones at silence.
  OrderedMap<double> faders;
  for (int ch = 1; ch <= 10; ++ch) faders.set(std::to_string(ch), ch <= 2 ? 0.0 : -90.0);
  // Replaces the -90.0 the loop gave channel 7, so a channel between silent ones becomes a route.
  faders.set("7", -12.0);
  EXPECT_EQ(_canaux_audio(*audio(faders)), (std::vector<int>{1, 2, 7}));
  const Destination dest = destination_of(*audio(faders));
  EXPECT_EQ(dest.key, "audio:1-2-7");
  EXPECT_EQ(dest.label, "1-2-7");

  // Silent everywhere: routed nowhere, and the older forms are not consulted.
  OrderedMap<double> silent{{"1", -90.0}, {"2", -120.0}};
  // Both levels, -90.0 and -120.0, count as silence, so the limit is "at or below". Comparing with
  // an empty Destination also checks that no label is left.
  EXPECT_EQ(destination_of(*audio(silent, {3})), Destination{});
  // A silent key that is no channel does not spoil the audible ones.
  EXPECT_EQ(destination_of(*audio({{"x", -90.0}, {"4", 0.0}})).key, "audio:4");
}

TEST(TimelineModel, SharedScreenIsOneDestination) {
  // A multiscreen surface whose two outputs are both on screen 1, and a plain surface on screen 1.
  const SurfaceResolver resolver = [](const std::string& id) -> std::optional<SurfaceScreens> {
    if (id == "multi") return SurfaceScreens{"MULTI", {1, 1}};
    if (id == "plain") return SurfaceScreens{"FACE", {1}};
    return std::nullopt;
  };
  // The static cast relies on make() returning a VideoCue for this type.
  auto a = std::static_pointer_cast<VideoCue>(on_surface(CueType::VIDEO, "multi"));
  auto b = std::static_pointer_cast<VideoCue>(on_surface(CueType::VIDEO, "plain"));
  // a plays from 0 to 10. Its auto-continue starts b's pre-wait at the same moment, so b plays
  // from 5 to 15 and the two overlap from 5 to 10.
  a->end_time = 10.0;
  a->auto_continue = true;
  b->end_time = 10.0;
  b->pre_wait = 5.0;
  // The screens {1, 1} shrink to a single 1, giving the same key as the plain surface. With
  // "ecran:1,1" the clash below would go unseen.
  EXPECT_EQ(destination_of(*a, resolver).key, "ecran:1");

  const std::vector<Block> blocks = compute_blocks({a, b}, resolver);
  ASSERT_EQ(blocks.size(), 1u);
  const Clip& ca = blocks[0].clips[0];
  const Clip& cb = blocks[0].clips[1];
  // Equal keys put both clips on one row, and the overlap marks both of them, not just the later
  // one.
  EXPECT_EQ(ca.row, cb.row);
  EXPECT_TRUE(ca.conflict && cb.conflict);
  EXPECT_EQ(track_rows(blocks, TRACK_VIDEO), 1);
}

TEST(TimelineModel, PartlySharedScreensAreMarkedNotConflicting) {
  const SurfaceResolver resolver = [](const std::string& id) -> std::optional<SurfaceScreens> {
    if (id == "both") return SurfaceScreens{"LES DEUX", {1, 2}};
    if (id == "right") return SurfaceScreens{"DROITE", {2}};
    if (id == "left") return SurfaceScreens{"GAUCHE", {3}};
    return std::nullopt;
  };
  // Each video lasts 10 seconds; pre delays it and chain lets the next cue start along with it, so
  // that all of them overlap in one block.
  auto video = [&](const char* surface, double pre, bool chain) {
    auto cue = std::static_pointer_cast<VideoCue>(on_surface(CueType::VIDEO, surface));
    cue->end_time = 10.0;
    cue->pre_wait = pre;
    cue->auto_continue = chain;
    return cue;
  };
  // Surtitles over a picture share screens without a warning: only pictures compete.
  auto surtitle = std::make_shared<TextCue>();
  // The surtitle has the same key as the "right" video, "ecran:2", and plays during it, but text
  // is not exclusive.
  surtitle->surface_id = "right";
  surtitle->hold_time = 3.0;
  const std::vector<Block> blocks =
      compute_blocks({video("both", 0.0, true), video("right", 2.0, true), video("left", 0.0, true), surtitle},
                     resolver);
  ASSERT_EQ(blocks.size(), 1u);
  // A conflict needs equal keys. "ecran:1,2" and "ecran:2" overlap in time and share a screen but
  // are different destinations.
  EXPECT_TRUE(conflicts(blocks).empty());
  // Each entry is track, row and the screens shared with another row. Rows 0 and 1 meet on screen
  // 2; the video on screen 3 shares nothing and is left out, and the text track adds no entry.
  EXPECT_EQ(partly_shared_rows(blocks),
            (std::vector<SharedScreensRow>{{TRACK_VIDEO, 0, {2}}, {TRACK_VIDEO, 1, {2}}}));
}

}  // namespace
}  // namespace tvx
