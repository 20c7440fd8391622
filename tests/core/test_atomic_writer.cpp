/*
 * Checks that saving a file either replaces it whole or leaves the old one as it was, with no
 * temporary file behind. Each test works in a folder of its own, writes through write_atomically
 * or its JSON form ecrire_atomique, then looks at the content, the mode and whatever else lies in
 * the folder. Refused renames are simulated through a hook that replaces the writer's rename and
 * outlives a single call, so it has to be cleared after each test.
 */
#include "core/atomic_writer.h"

#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>

#include <sys/stat.h>
#include <gtest/gtest.h>

namespace tvx {
namespace {

namespace fs = std::filesystem;

class AtomicWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh uuid keeps tests that run at the same time out of each other's folders.
    folder_ = fs::temp_directory_path() / ("tvx-writer-" + new_uuid4());
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // The hooks capture local variables of the test body by reference and must not be called once
    // it has returned. Clearing them here also covers a test that ended early.
    atomic_writer_detail::set_rename_for_tests(nullptr);
    fs::remove_all(folder_);
  }

  // Reads the bytes unchanged. A file that cannot be opened reads as an empty string.
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Every file of the folder but the ones named.
  std::vector<std::string> others(std::initializer_list<std::string> known) const {
    std::vector<std::string> names;
    // Directories and dot files are listed too, which is how a forgotten temporary shows up. The
    // order is unspecified, so callers expecting several names must sort them.
    for (const auto& entry : fs::directory_iterator(folder_)) {
      std::string name = entry.path().filename().string();
      if (std::find(known.begin(), known.end(), name) == known.end()) names.push_back(name);
    }
    return names;
  }
  static unsigned mode_of(const fs::path& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    // The mask drops the file type bits and keeps the permissions. stat follows links, so a link
    // reports its target's mode.
    return st.st_mode & 07777;
  }

  fs::path folder_;
};

TEST_F(AtomicWriter, WritesPrettyUtf8AndLeavesNoTemporaryFile) {
  const fs::path show = folder_ / "show.tvx";
  ecrire_atomique(show, Json{{"nom", "Scène été"}, {"cues", Json::array()}, {"list", {1, 2}}, {"empty", Json::object()}});
  // Keys stay in insertion order, accents are not escaped, empty containers stay on one line and
  // no newline ends the file.
  EXPECT_EQ(read(show),
            "{\n  \"nom\": \"Scène été\",\n  \"cues\": [],\n  \"list\": [\n    1,\n    2\n  ],\n  \"empty\": {}\n}");
  EXPECT_TRUE(others({"show.tvx"}).empty());
  // The umask can only be read by setting it, so it is put back at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // A new file gets the mode of an ordinary create: with a umask of 022, that is 0644.
  EXPECT_EQ(mode_of(show), 0666u & ~mask);
}

TEST_F(AtomicWriter, ReplacesKeepingModeAndFollowingLinks) {
  const fs::path real = folder_ / "real.tvx";
  write_atomically(real, "old");
  // 0640 differs from what a new file gets under the usual umask of 022, so finding it again shows
  // that the mode was carried over.
  fs::permissions(real, fs::perms(0640));
  const fs::path link = folder_ / "link.tvx";
  fs::create_symlink(real, link);
  write_atomically(link, "new");
  // Renaming onto the link's own path would have replaced the link by a file and left real.tvx
  // old.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(read(real), "new");
  EXPECT_EQ(mode_of(real), 0640u);
  EXPECT_TRUE(others({"real.tvx", "link.tvx"}).empty());
}

// A link to a file that does not exist yet is written through: the target is
// created and the link stays a link.
TEST_F(AtomicWriter, ADanglingLinkCreatesItsTarget) {
  fs::create_directories(folder_ / "shows");
  const fs::path link = folder_ / "link.tvx";
  // The target is relative, so it must be resolved from the link's folder and not from the working
  // directory.
  fs::create_symlink("shows/new.tvx", link);
  write_atomically(link, "new");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(read(folder_ / "shows" / "new.tvx"), "new");
  EXPECT_TRUE(others({"link.tvx", "shows"}).empty());
}

// A save killed before its rename leaves its temporary file: the next save of that
// file removes it, and nothing of another file's nor a younger one.
TEST_F(AtomicWriter, TheNextSaveRemovesTemporariesOfKilledSaves) {
  const auto old_time = fs::file_time_type::clock::now() - std::chrono::hours(1);
  auto leftover = [&](const std::string& name) {
    std::ofstream(folder_ / name) << "half";
    // The stream above is a temporary, closed at the end of its statement. Setting the time before
    // that would be undone by the write.
    fs::last_write_time(folder_ / name, old_time);
  };
  leftover(".show.tvx.a1B2c3.tmp");
  leftover(".show.tvx.Zz9Yy8.tmp");
  leftover(".other.tvx.a1B2c3.tmp");  // another file's
  leftover(".show.tvx.toolong1.tmp");  // not of the writer's pattern
  std::ofstream(folder_ / ".show.tvx.n3w3r1.tmp") << "running";  // a save running beside
  // The name fits the pattern, six characters before .tmp, so only its time can spare it.
  fs::last_write_time(folder_ / ".show.tvx.n3w3r1.tmp", fs::file_time_type::clock::now() + std::chrono::hours(1));
  write_atomically(folder_ / "show.tvx", "whole");
  EXPECT_EQ(read(folder_ / "show.tvx"), "whole");
  auto left = others({"show.tvx"});
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".other.tvx.a1B2c3.tmp", ".show.tvx.n3w3r1.tmp", ".show.tvx.toolong1.tmp"}));
}

TEST_F(AtomicWriter, FailuresLeaveTheOldFileAndNoTemporaryFile) {
  const fs::path show = folder_ / "show.tvx";
  write_atomically(show, "old");

  Json bad = {{"name", std::string("\xff\xfe")}};  // not UTF-8: cannot be written as JSON
  EXPECT_THROW(ecrire_atomique(show, bad), Json::type_error);
  // A missing folder is an error and is not created, as the last check of this test confirms.
  EXPECT_THROW(write_atomically(folder_ / "missing" / "show.tvx", "x"), fs::filesystem_error);

  int calls = 0;
  // Fails as the real rename does, with -1 and errno set; the writer must carry that errno into
  // its exception.
  atomic_writer_detail::set_rename_for_tests([&](const char*, const char*) {
    ++calls;
    errno = EACCES;
    return -1;
  });
  try {
    write_atomically(show, "new");
    FAIL() << "a target held open for good must fail";
  } catch (const fs::filesystem_error& e) {
    EXPECT_EQ(e.code().value(), EACCES);
  }
  // Five attempts are made before the writer gives up.
  EXPECT_EQ(calls, 5);
  EXPECT_EQ(read(show), "old");
  EXPECT_TRUE(others({"show.tvx"}).empty());
  EXPECT_FALSE(fs::exists(folder_ / "missing"));
}

TEST_F(AtomicWriter, RetriesARefusedRename) {
  const fs::path show = folder_ / "show.tvx";
  write_atomically(show, "old");
  // Two refusals stay under the five attempts: the third call reaches the real rename and the save
  // succeeds without the caller noticing.
  int refusals = 2;
  atomic_writer_detail::set_rename_for_tests([&](const char* from, const char* to) {
    if (refusals-- > 0) {
      errno = EACCES;
      return -1;
    }
    return ::rename(from, to);
  });
  write_atomically(show, "new");
  EXPECT_EQ(read(show), "new");
  EXPECT_TRUE(others({"show.tvx"}).empty());
}

}  // namespace
}  // namespace tvx
