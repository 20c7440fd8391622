/*
 * Checks how the desktop file association for .tvx projects is installed: which files are written,
 * which refresh commands are run, and when neither happens. The fixture gives each test a fresh
 * temporary folder and passes a runner that stores every command in `calls_`, so no system
 * database is touched. Tests register one or more times, then compare file contents, inode numbers
 * and recorded calls. The last test needs no fixture and changes environment variables under a
 * scoped guard.
 */
#include "platform/desktop_integration.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace tvx::platform {
namespace {

namespace fs = std::filesystem;

using Call = std::pair<QString, QStringList>;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Tells a file left alone from one replaced by a newly created file at the same path, which
// comparing contents could not show when both hold the same text.
ino_t inode_of(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_ino;
}

// A data folder whose name holds blanks and quotes; the runner only records its calls.
class DesktopIntegrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // `mkdtemp` overwrites the six X's in place, so the pattern must be a mutable string and is
    // copied to `root_` only afterwards.
    std::string pattern = (fs::path(::testing::TempDir()) / "tvx_desktop_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // Only the path is set here; the folder does not exist yet, so registration has to create it.
    data_ = root_ / "my data's \"share\"";
  }
  void TearDown() override { fs::remove_all(root_); }

  void register_with(const QString& program, const fs::path& data) {
    register_file_type_in(QString::fromStdString(data.string()), program, ICON,
                          [this](const QString& p, const QStringList& a) { calls_.emplace_back(p, a); });
  }

  static inline const QString ICON = "/opt/show tools/it's \"assets\"/icon.ico";
  // Traced through both escaping steps, `tor$vx\bin%` first becomes `tor\$vx\\bin%%`, then
  // `tor\\$vx\\\\bin%%` in the file.
  static inline const QString PROGRAM = "/opt/show tools/it's \"v1\"/tor$vx\\bin%/torvaline";
  fs::path root_;
  fs::path data_;
  std::vector<Call> calls_;
};

TEST_F(DesktopIntegrationTest, WritesMimePackageAndQuotedDesktopEntryThenRefreshes) {
  register_with(PROGRAM, data_);

  EXPECT_EQ(read_file(data_ / "mime" / "packages" / "torvaline.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
            "  <mime-type type=\"application/x-torvaline\">\n"
            "    <comment>Torvaline Project</comment>\n"
            "    <glob pattern=\"*.tvx\"/>\n"
            "  </mime-type>\n"
            "</mime-info>\n");
  // Inside the quotes '"', '$' and '\' take a backslash and '%' is doubled; then every
  // backslash of the value is doubled once more by the file's string escapes.
  EXPECT_EQ(read_file(data_ / "applications" / "torvaline.desktop"),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Torvaline\n"
            R"(Exec="/opt/show tools/it's \\"v1\\"/tor\\$vx\\\\bin%%/torvaline" %f)" "\n"
            "Icon=/opt/show tools/it's \"assets\"/icon.ico\n"
            "MimeType=application/x-torvaline;\n"
            "Terminal=false\n");

  const QString data = QString::fromStdString(data_.string());
  // Comparing whole vectors also fixes the order of the two commands and shows that each path is
  // passed as one raw argument, without shell quoting.
  EXPECT_EQ(calls_, (std::vector<Call>{{"update-mime-database", {data + "/mime"}},
                                       {"update-desktop-database", {data + "/applications"}}}));
}

TEST_F(DesktopIntegrationTest, RewritesAndRefreshesOnlyWhatChanged) {
  const fs::path mime = data_ / "mime" / "packages" / "torvaline.xml";
  const fs::path entry = data_ / "applications" / "torvaline.desktop";
  register_with(PROGRAM, data_);
  const ino_t mime_inode = inode_of(mime);
  const ino_t entry_inode = inode_of(entry);
  // Drops the two calls of the first registration, so what follows counts only later ones.
  calls_.clear();

  register_with(PROGRAM, data_);
  EXPECT_EQ(inode_of(mime), mime_inode);
  EXPECT_EQ(inode_of(entry), entry_inode);
  EXPECT_TRUE(calls_.empty());

  // The executable moved: only the desktop entry follows it.
  register_with("/usr/local/bin/torvaline", data_);
  EXPECT_EQ(inode_of(mime), mime_inode);
  EXPECT_NE(read_file(entry).find("Exec=\"/usr/local/bin/torvaline\" %f\n"), std::string::npos);
  // Must be fatal: indexing an empty vector on the next line would be undefined.
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].first, "update-desktop-database");
}

TEST_F(DesktopIntegrationTest, UnwritableDataFolderPrintsOneLineAndRefreshesNothing) {
  const fs::path blocked = root_ / "not a folder";
  // A regular file stands where the folder should be, so creating subfolders fails even for root,
  // whom permission bits would not stop. The temporary stream closes at the end of this statement.
  std::ofstream(blocked) << "x";

  ::testing::internal::CaptureStdout();
  register_with(PROGRAM, blocked);
  const std::string out = ::testing::internal::GetCapturedStdout();

  EXPECT_EQ(out.rfind("[TVX] Association fichier .tvx : ", 0), 0u) << out;
  // Strictly longer than prefix plus newline means that some reason follows the colon.
  EXPECT_GT(out.size(), std::string("[TVX] Association fichier .tvx : \n").size()) << out;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
  EXPECT_TRUE(calls_.empty());
}

// Restores one environment variable when the test ends.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied because `setenv` may invalidate the pointer from `getenv`; an empty optional means
    // the variable was unset, which differs from set but empty.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  // Not copied, so the name must outlive the guard, as string literals do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(FileTypeRegistrationWanted, AskedByTheEnvironmentButNeverUnderCi) {
  ScopedEnv asked("TVX_REGISTER_FILE_TYPE", "1");
  {
    // Unset explicitly, since the tests may themselves run where CI is defined. The inner scope
    // restores it before the second guard saves it.
    ScopedEnv ci("CI", nullptr);
    EXPECT_TRUE(file_type_registration_wanted());
  }
  ScopedEnv ci("CI", "true");
  EXPECT_FALSE(file_type_registration_wanted());
}

}  // namespace
}  // namespace tvx::platform
