/*
 * Checks the store returned by make_secret_store through protect, unprotect and uses_keyring,
 * mostly with the keyring switched off so that the key lives in a file of the data folder. The
 * first protect of a non-empty value makes that file; unprotect only reads it, so stores opened on
 * one folder understand each other and stores on different folders do not. Text that cannot be
 * read comes back as nullopt, while protect throws when the key file is unusable. The keyring has
 * two tests of its own, one skipped where no Secret Service answers and one run in a child
 * process.
 */
#include "platform/secret_store_linux.h"

#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <latch>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace tvx::platform {
namespace {

namespace fs = std::filesystem;

constexpr SecretStoreOptions FILE_KEY_ONLY{.use_keyring = false};

// The mask drops the file type bits, so a regular file whose st_mode is 0100600 compares equal to
// 0600. If stat fails, the test is marked failed and the zeroed struct gives 0.
mode_t mode_of(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// The stream is a temporary, so it is flushed and closed when the statement ends, before a store
// opens the file.
void write_file(const fs::path& path, std::string_view content) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(content.data(), std::ssize(content));
}

// Every test gets a fresh data folder.
class SecretStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X in place, which is why the pattern is a mutable string. The root
    // is set only once the folder exists.
    std::string pattern = (fs::path(::testing::TempDir()) / "tvx_secret_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }

  // Must stay equal to the file name the store uses, since tests damage, widen and measure the key
  // through this path.
  static fs::path key_file(const fs::path& dir) { return dir / "torvaline_secret.key"; }

  fs::path root_;
};

TEST_F(SecretStoreTest, FileKeyRoundTripsValues) {
  // The explicit length 8 keeps the NUL and what follows it (4 + 1 + 3 bytes). The last value
  // starts like protected text and must still be encrypted, not taken as already done.
  const std::vector<std::string> values = {
      "s", "hunter2", "mot de passe à l'ÉCRAN ♪", std::string("with\0nul", 8), std::string(10000, 'x'),
      "tvxsec1:f:looks-protected-but-is-the-plain-value"};
  auto store = make_secret_store(root_, FILE_KEY_ONLY);
  // Opened before any key exists, so it has to pick up the key that the first store makes later.
  auto other = make_secret_store(root_, FILE_KEY_ONLY);
  for (const auto& value : values) {
    const std::string stored = store->protect(value);
    EXPECT_TRUE(stored.starts_with("tvxsec1:f:")) << stored;
    EXPECT_TRUE(is_protected(stored));
    EXPECT_EQ(store->unprotect(stored), value);
    // A second store on the same folder (the next run of the program) reads it too, and the reverse.
    EXPECT_EQ(other->unprotect(stored), value);
    EXPECT_EQ(store->unprotect(other->protect(value)), value);
  }
  EXPECT_FALSE(store->uses_keyring());
}

TEST_F(SecretStoreTest, EmptyAndLegacyPlainValuesPassThrough) {
  auto store = make_secret_store(root_ / "data", FILE_KEY_ONLY);
  EXPECT_EQ(store->protect(""), "");
  // Near misses of the prefix: no colon, capitals, a leading space. The match is exact and
  // anchored at the start, and a miss returns the text unchanged, not nullopt.
  for (std::string_view plain : {"", "hunter2", "tvxsec1", "TVXSEC1:f:abc", " tvxsec1:f:abc"}) {
    EXPECT_FALSE(is_protected(plain)) << plain;
    EXPECT_EQ(store->unprotect(plain), std::string(plain));
  }
  // None of this needed a key.
  EXPECT_FALSE(fs::exists(root_ / "data"));
}

TEST_F(SecretStoreTest, ProtectedTextHidesThePlainValueAndDiffersEachTime) {
  const std::string plain = "CorrectHorseBatteryStaple";
  auto store = make_secret_store(root_, FILE_KEY_ONLY);
  const std::string first = store->protect(plain);
  const std::string second = store->protect(plain);
  EXPECT_NE(first, second);
  for (const auto& stored : {first, second}) {
    // Slides a five-character window over the 25 characters, 21 positions in all, so even a
    // fragment left in clear is caught.
    for (size_t at = 0; at + 5 <= plain.size(); ++at) {
      EXPECT_EQ(stored.find(plain.substr(at, 5)), std::string::npos) << stored;
    }
  }
}

TEST_F(SecretStoreTest, ValueProtectedWithAnotherKeyIsUnreadable) {
  const std::string stored = make_secret_store(root_ / "here", FILE_KEY_ONLY)->protect("token");

  auto keyless = make_secret_store(root_ / "elsewhere", FILE_KEY_ONLY);
  EXPECT_EQ(keyless->unprotect(stored), std::nullopt);
  EXPECT_FALSE(fs::exists(key_file(root_ / "elsewhere"))) << "reading must not make a key";

  // This protect gives the folder a key of its own, so the refusal below comes from a wrong key
  // and no longer from a missing one.
  auto other_key = make_secret_store(root_ / "elsewhere", FILE_KEY_ONLY);
  other_key->protect("own value");
  EXPECT_EQ(other_key->unprotect(stored), std::nullopt);
}

TEST_F(SecretStoreTest, DamagedValuesAreUnreadable) {
  auto store = make_secret_store(root_, FILE_KEY_ONLY);
  const std::string good = store->protect("a secret long enough to span several base64 groups");
  // The payload without its header, so that the header cases below pair a wrong header with an
  // intact payload.
  const std::string body = good.substr(std::string_view("tvxsec1:f:").size());
  std::string flipped = good;
  // The new character must differ from the old one, hence B where an A stood. It stays inside the
  // base64 alphabet, so decoding succeeds and the change has to be noticed later.
  flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
  std::string bad_character = good;
  bad_character[good.size() / 2] = '!';

  // Four characters are one base64 group of three bytes. The eight in the short case decode to six
  // bytes, too few for a nonce and a tag.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"one ciphertext character changed", flipped},
      {"character outside base64", bad_character},
      {"ciphertext truncated", good.substr(0, good.size() - 4)},
      {"trailing garbage", good + "AAAA"},
      {"nothing after the letter", "tvxsec1:f:"},
      {"shorter than nonce and tag", "tvxsec1:f:AAAAAAAA"},
      {"no colon after the letter", "tvxsec1:f" + body},
      {"unknown key letter", "tvxsec1:z:" + body},
      {"keyring letter, keyring not used", "tvxsec1:k:" + body},
  };
  for (const auto& [name, stored] : cases) {
    EXPECT_EQ(store->unprotect(stored), std::nullopt) << name;
  }
  EXPECT_EQ(store->unprotect(good), "a secret long enough to span several base64 groups");
}

TEST_F(SecretStoreTest, KeyFileIsMadePrivateAndAWiderModeIsNarrowed) {
  const fs::path data = root_ / "deep" / "data";
  // With no umask to remove bits, the 0600 below can only come from the store itself. The mask
  // belongs to the whole process, so it is put back at once.
  const mode_t old_umask = ::umask(0);
  const std::string stored = make_secret_store(data, FILE_KEY_ONLY)->protect("token");
  ::umask(old_umask);
  EXPECT_EQ(mode_of(key_file(data)), 0600);
  EXPECT_EQ(fs::file_size(key_file(data)), 32u);
  EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1) << "no temporary file left";

  fs::permissions(key_file(data), fs::perms(0644));
  // Reading alone must narrow the mode; nothing is protected here.
  EXPECT_EQ(make_secret_store(data, FILE_KEY_ONLY)->unprotect(stored), "token");
  EXPECT_EQ(mode_of(key_file(data)), 0600);
}

TEST_F(SecretStoreTest, DamagedKeyFileIsNeitherUsedNorReplaced) {
  // Lengths 0, 10 and 33 all miss the 32 bytes of a valid key.
  const std::vector<std::pair<std::string, std::string>> damages = {
      {"empty", ""}, {"short", std::string(10, 'k')}, {"long", std::string(33, 'k')}};
  for (const auto& [name, content] : damages) {
    const fs::path data = root_ / name;
    const std::string stored = make_secret_store(data, FILE_KEY_ONLY)->protect("token");
    write_file(key_file(data), content);
    // A new store has to read the damaged file. The unchanged size below shows that no new key was
    // written over it.
    auto store = make_secret_store(data, FILE_KEY_ONLY);
    EXPECT_THROW(store->protect("token"), std::runtime_error) << name;
    EXPECT_EQ(store->unprotect(stored), std::nullopt) << name;
    EXPECT_EQ(fs::file_size(key_file(data)), content.size()) << name;
  }
  const fs::path unreadable = root_ / "unreadable";
  // A folder standing where the key file belongs cannot be read as a key, whatever the user's
  // rights.
  fs::create_directories(key_file(unreadable));
  EXPECT_THROW(make_secret_store(unreadable, FILE_KEY_ONLY)->protect("token"), std::runtime_error);
}

TEST_F(SecretStoreTest, StoresRacingForANewKeyFileShareOneKey) {
  constexpr int STORES = 8;
  const fs::path data = root_ / "new";
  std::vector<std::string> stored(STORES);
  std::latch start(STORES);
  std::vector<std::thread> threads;
  for (int i = 0; i < STORES; ++i) {
    threads.emplace_back([&, i] {
      auto store = make_secret_store(data, FILE_KEY_ONLY);
      // Holds each thread until all eight have a store, so that their first protect calls collide.
      // Each thread writes only its own element of a vector sized beforehand, so no lock is
      // needed.
      start.arrive_and_wait();
      stored[i] = store->protect("value " + std::to_string(i));
    });
  }
  for (auto& thread : threads) thread.join();

  auto reader = make_secret_store(data, FILE_KEY_ONLY);
  // A value protected with a key that lost the race would come back as nullopt here.
  for (int i = 0; i < STORES; ++i) EXPECT_EQ(reader->unprotect(stored[i]), "value " + std::to_string(i));
  EXPECT_EQ(std::distance(fs::directory_iterator(data), fs::directory_iterator()), 1) << "no temporary file left";
}

TEST_F(SecretStoreTest, KeyringHoldsTheKeyWhenASecretServiceAnswers) {
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  auto store = make_secret_store(root_ / "one");
  if (!bus || !*bus || !store->uses_keyring()) {
    GTEST_SKIP() << "no Secret Service here: keyring path not tested";
  }
  const std::string stored = store->protect("assistant token");
  EXPECT_TRUE(stored.starts_with("tvxsec1:k:")) << stored;
  EXPECT_EQ(store->unprotect(stored), "assistant token");
  EXPECT_FALSE(fs::exists(key_file(root_ / "one")));

  // The key is the user's, not the folder's: another folder's store reads the value...
  EXPECT_EQ(make_secret_store(root_ / "two")->unprotect(stored), "assistant token");
  // ...and a store kept off the keyring cannot.
  EXPECT_EQ(make_secret_store(root_ / "one", FILE_KEY_ONLY)->unprotect(stored), std::nullopt);
}

// A session bus that accepts connections and never answers: the store must give up on
// the keyring after its timeout and use the key file. Runs in a fresh process, where no
// earlier test has connected to a bus.
TEST_F(SecretStoreTest, SilentKeyringFallsBackToTheKeyFile) {
  // The threadsafe style runs the test binary again for the child, SetUp included, so the child
  // has its own folder. It leaves through _Exit, which skips TearDown, and therefore removes that
  // folder itself.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The listener is never accepted from: the kernel completes connections into the backlog, so the
  // client connects and then waits for a reply. Exit code 0 requires every condition of the
  // fallback to hold.
  EXPECT_EXIT(
      {
        const fs::path socket_path = root_ / "bus";
        const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socket_path.c_str(), sizeof(address.sun_path) - 1);
        const bool listening = listener >= 0 &&
                               ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                               ::listen(listener, 8) == 0;
        ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socket_path.string()).c_str(), 1);

        auto store = make_secret_store(root_ / "data", {.use_keyring = true, .keyring_timeout = std::chrono::milliseconds(300)});
        const std::string stored = store->protect("token");
        const bool fell_back = listening && stored.starts_with("tvxsec1:f:") && !store->uses_keyring() &&
                               store->unprotect(stored) == "token" && fs::exists(key_file(root_ / "data"));
        fs::remove_all(root_);
        std::_Exit(fell_back ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tvx::platform
