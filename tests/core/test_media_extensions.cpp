#include <optional>

#include <gtest/gtest.h>

#include "core/media_extensions.h"

namespace tvx::media {
namespace {

TEST(MediaExtensions, KindByExtension) {
  const struct {
    const char* path;
    std::optional<CueType> kind;
  } cases[] = {
      {"/show/a.aif", CueType::AUDIO},       {"/show/A.WAV", CueType::AUDIO},  {"take.aiff", CueType::AUDIO},
      {"clip.mxf", CueType::VIDEO},          {"clip.MPG", CueType::VIDEO},     {"clip.flv", CueType::VIDEO},
      {"logo.ico", CueType::IMAGE},          {"logo.tiff", CueType::IMAGE},    {"notes.txt", std::nullopt},
      {"/show/.wav", std::nullopt},          {"/show/..wav", std::nullopt},    {"/show.d/readme", std::nullopt},
      {"C:\\show\\a.b\\song.mp3", CueType::AUDIO}, {"archive.wav.zip", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(media_cue_type(c.path), c.kind) << c.path;
}

TEST(MediaExtensions, CueNameIsTheFileNameWithoutItsLastExtension) {
  const struct {
    const char* path;
    const char* name;
  } cases[] = {{"/show/Intro.WAV", "Intro"}, {"/show/scene.final.mov", "scene.final"}, {"C:\\sons\\pluie.wav", "pluie"},
               {"/show/.wav", ".wav"},        {"/show/readme", "readme"},                {"été.png", "été"}};
  for (const auto& c : cases) EXPECT_EQ(media_cue_name(c.path), c.name) << c.path;
}

TEST(MediaExtensions, ExtensionStartsAtTheLastDotOfTheName) {
  EXPECT_EQ(file_extension("/a.b/c.tar.GZ"), ".gz");
  EXPECT_EQ(file_extension(".hidden.Png"), ".png");
  EXPECT_EQ(file_extension("/x/.profile"), "");
}

}  // namespace
}  // namespace tvx::media
