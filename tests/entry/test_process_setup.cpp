// Process preparation: Qt's environment defaults and the TLS key-log variable.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "entry/process_setup.h"
#include "support/log_capture.h"
#include "support/test_files.h"

namespace tvx::entry {
namespace {

using testing::read_file;
using testing::TempFolder;
using testing::write_file;

// Sets or removes an environment variable for the test's duration.
class EnvValue {
 public:
  // No value removes the variable, while an empty string sets it to empty: two different cases for
  // the tests below.
  EnvValue(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is copied before the change, because setenv and unsetenv may invalidate the
    // pointer that getenv gave.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value->c_str(), 1) : unsetenv(name);
  }
  // Goes back to the state found at construction, absent included, whatever the tested code did to
  // the variable meanwhile.
  ~EnvValue() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
  // A copy would restore the variable a second time, at the end of its own life.
  EnvValue(const EnvValue&) = delete;
  EnvValue& operator=(const EnvValue&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

// Keeps an absent variable (nullopt) apart from an empty one ("").
std::optional<std::string> env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(ProcessSetup, QtEnvironmentDefaultsOnlyFillWhatIsAbsent) {
  struct Case {
    const char* name;
    std::optional<std::string> before;
    std::string after;
  };
  const std::string rules = "qt.multimedia.ffmpeg=false;qt.multimedia=false";
  // Each variable is tried absent, empty and set. Empty counts as present: only the absent one
  // receives the default.
  const std::vector<Case> cases = {
      {"QT_LOGGING_RULES", std::nullopt, rules},
      {"QT_LOGGING_RULES", "", ""},
      {"QT_LOGGING_RULES", "*.debug=true", "*.debug=true"},
      {"QT_MEDIA_BACKEND", std::nullopt, "ffmpeg"},
      {"QT_MEDIA_BACKEND", "", ""},
      {"QT_MEDIA_BACKEND", "gstreamer", "gstreamer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " = " + c.before.value_or("(absent)"));
    // Sets the starting state anew for each case, so nothing left by an earlier prepare_process()
    // matters for the variable checked.
    EnvValue value(c.name, c.before);
    prepare_process();
    EXPECT_EQ(env(c.name), c.after);
  }
}

TEST(ProcessSetup, KeyLogVariableIsRemovedOnlyWhenItsFileCannotBeOpened) {
  TempFolder folder("tvx-keylog");
  write_file(folder / "existing.txt", "keys so far\n");
  // A regular file used as a parent folder makes the open fail with another error than a missing
  // folder does, hence the two error names expected below.
  write_file(folder / "plain", "not a folder");
  const std::string missing = (folder / "no-such-folder" / "keys.txt").string();
  const std::string under_file = (folder / "plain" / "keys.txt").string();
  const std::string warning = "[WARNING] [TLS] SSLKEYLOGFILE retirée de l'environnement, fichier inaccessible (";
  const std::string tail = ") ; souvent posée par l'analyse HTTPS d'un antivirus\n";
  struct Case {
    std::optional<std::string> value;
    bool removed;
    std::string logged;  // after the time of day
  };
  const std::vector<Case> cases = {
      {std::nullopt, false, ""},
      {"", false, ""},
      {missing, true, warning + "FileNotFoundError : " + missing + tail},
      {under_file, true, warning + "NotADirectoryError : " + under_file + tail},
      {(folder / "new.txt").string(), false, ""},
      {(folder / "existing.txt").string(), false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.value_or("(absent)"));
    EnvValue value("SSLKEYLOGFILE", c.value);
    LogCapture log;
    const std::optional<std::string> result = _neutraliser_sslkeylogfile();
    // A removed variable's former value is returned; when the variable stays or was absent, the
    // result is empty.
    EXPECT_EQ(result, c.removed ? c.value : std::nullopt);
    EXPECT_EQ(env("SSLKEYLOGFILE"), c.removed ? std::nullopt : c.value);
    const std::string text = log.text();
    // Skips the eight characters of the time and the space after it. An empty log is kept as it
    // is, since substr(9) would throw on it.
    EXPECT_EQ(text.empty() ? text : text.substr(9), c.logged);
  }
  EXPECT_EQ(read_file(folder / "new.txt"), "");
  // Trying the file must not truncate it: the keys already there survive.
  EXPECT_EQ(read_file(folder / "existing.txt"), "keys so far\n");
}

}  // namespace
}  // namespace tvx::entry
