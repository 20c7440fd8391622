// The diagnostic archive made as the program makes it, from real files in a temporary
// home, data and desktop folder, and read back by python3's zipfile.
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <QObject>
#include <QSysInfo>

#include <gtest/gtest.h>

#include "audio/backends/backend_offline.h"
#include "core/settings.h"
#include "diagnostics/archive_writer.h"
#include "diagnostics/diagnostic_export.h"
#include "i18n/i18n.h"
#include "support/event_pump.h"
#include "support/test_files.h"
#include "zip_reader.h"

namespace tvx::diagnostics {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::TempFolder;
using testing::write_file;

constexpr const char* USER_NAME = "marguerite";
const std::string REPLACEMENT = "\xEF\xBF\xBD";

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Without the file-permission overrides of a root account, on the calling thread only:
// a folder or file without permission is then refused as it is to a user.
void drop_permission_overrides_on_this_thread() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
  if (syscall(SYS_capget, &header, data) != 0) return;
  for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
    data[cap / 32].effective &= ~(1u << (cap % 32));
  }
  syscall(SYS_capset, &header, data);
}

ExportOutcome export_without_overrides(const ExportRequest& request) {
  ExportOutcome outcome;
  std::thread worker([&] {
    drop_permission_overrides_on_this_thread();
    outcome = run_export(request);
  });
  worker.join();
  return outcome;
}

// Gives some bytes, then fails as a disk or a reader can.
class FailingSource final : public EntrySource {
 public:
  std::size_t read(char* data, std::size_t size) override {
    if (given_ > 0) throw std::runtime_error("lecture impossible");
    const std::string bytes(std::min<std::size_t>(size, 4096), 'x');
    std::copy(bytes.begin(), bytes.end(), data);
    given_ += bytes.size();
    return bytes.size();
  }

 private:
  std::size_t given_ = 0;
};

class DiagnosticArchive : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
      const char* value = std::getenv(name);
      saved_env_[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }
    home_ = root_ / USER_NAME;
    setenv("HOME", home_.c_str(), 1);
    setenv("XDG_DATA_HOME", (home_ / ".local" / "share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_ / ".config").c_str(), 1);
    fs::create_directories(home_ / ".config");
    write_file(home_ / ".config" / "user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");
    logs_ = get_log_dir();
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_env_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }

  // A log whose last change was `minutes_ago` minutes ago.
  fs::path write_log(const std::string& name, const std::string& bytes, int minutes_ago) {
    fs::create_directories(logs_);
    const fs::path path = logs_ / name;
    write_file(path, bytes);
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(minutes_ago));
    return path;
  }

  ExportRequest request_with_audio() {
    ExportRequest request = machine_export_request(known_secrets(Settings::get()));
    request.reveal = [this](const fs::path& archive) { revealed_.push_back(archive); };
    request.system.screens = std::vector<ScreenInfo>{{2560, 1440, 1.5}};
    request.system.audio = [] {
      auto backend = std::make_shared<OfflineAudioBackend>();
      AudioDeviceInfo device;
      device.name = "Sortie test";
      device.max_input_channels = 2;
      device.max_output_channels = 8;
      backend->set_devices({device}, 0);
      return backend;
    };
    return request;
  }

  TempFolder root_{"tvx-diag"};
  fs::path home_;
  fs::path logs_;
  std::vector<fs::path> revealed_;
  std::map<std::string, std::optional<std::string>> saved_env_;
};

TEST_F(DiagnosticArchive, ReadBackHoldsTheLogsAndNoSecret) {
  ASSERT_EQ(logs_, home_ / ".local" / "share" / "Torvaline" / "logs");
  Settings& settings = Settings::get();
  const std::string token = settings.mcp_server_token;
  ASSERT_EQ(token.size(), 64u);
  const std::string pjlink_password = "Pj-Link-Secret";
  const std::string saved_password = settings.pjlink_targets.at(0)->password;
  settings.pjlink_targets.at(0)->password = pjlink_password;
  const std::string host = QSysInfo::machineHostName().toStdString();
  // A host name of a few letters is never matched: a longer one stands beside it.
  const std::string other_host = "regie-nord";

  const std::string secrets_log =
      "10:00:00 [INFO] [TVX] Log démarré : /home/marguerite/.local/share/Torvaline/logs/tvx_x.log\r\n"
      "10:00:01 [INFO] Compte Marguerite, MARGUERITE et marguerite.\r\n"
      "10:00:02 [INFO] Dossier : /home/marguerite\r\n"
      "ligne suivante intacte\r\n"
      "10:00:03 [INFO] Dossier réel : " + home_.string() + "/Shows\r\n"
      "10:00:04 [INFO] [VideoEngine] Flux rtsp://admin:Pa55w0rd-cam@10.0.0.5:554/live\r\n"
      "10:00:05 [INFO] requête token=tok-9f8e7d6c5b faite\r\n"
      "10:00:06 [INFO] {\"password\": \"json-Secret-1\", \"x\": 1}\r\n"
      "10:00:07 [INFO] Hôte " + host + " (" + lowered(host) + "), Regie-Nord.local\r\n"
      "10:00:08 [INFO] [MCP] jeton " + token + " reçu\r\n"
      "10:00:09 [INFO] [PJLink] " + pjlink_password + "\r\n"
      "10:00:10 [INFO] dernière ligne";
  const std::string damaged_log =
      "09:00:00 [INFO] octets \xFF\xFE fin et \xE2\x82 coupé\r\n"
      "09:00:01 [INFO] CR seul\rsuite\r\n";
  std::map<fs::path, std::string> on_disk;
  const auto keep = [&](const fs::path& path) { on_disk[path] = read_file(path); };
  keep(write_log("tvx_20250101_080000_101.log", "ANCIEN\n", 70));
  keep(write_log("tvx_20250101_081000_102.log", "ANCIEN\n", 60));
  keep(write_log("tvx_20250101_082000_103.log", "10:20:00 [INFO] cinquième\n", 50));
  keep(write_log("tvx_20250101_083000_104.1.log", "10:30:00 [INFO] tourné\n", 40));
  keep(write_log("tvx_20250101_084000_105_fault.log", "", 30));
  keep(write_log("tvx_20250101_084000_105.log", damaged_log, 20));
  keep(write_log("tvx_20250101_090000_106.log", secrets_log, 1));
  keep(write_log("notes.log", "autre\n", 0));
  keep(write_log("tvx_export.txt", "autre\n", 0));

  std::optional<ExportOutcome> outcome;
  QObject context;
  ExportRequest request = request_with_audio();
  request.terms.host_names.push_back(other_host);
  start_export(std::move(request), &context, [&](const ExportOutcome& done) { outcome = done; });
  ASSERT_TRUE(testing::pump_until([&] { return outcome.has_value(); }, 60.0));
  settings.pjlink_targets.at(0)->password = saved_password;
  ASSERT_EQ(outcome->kind, ExportOutcome::Kind::Created) << outcome->error;

  // On the desktop the desktop's settings name, under the name of the moment, revealed.
  EXPECT_EQ(outcome->archive.parent_path(), home_ / "Bureau");
  EXPECT_TRUE(std::regex_match(outcome->archive.filename().string(),
                               std::regex(R"(Torvaline_diagnostic_\d{8}_\d{6}\.zip)")))
      << outcome->archive;
  EXPECT_EQ(revealed_, std::vector<fs::path>{outcome->archive});
  const DiagnosticMessage message = outcome_message(*outcome, "support@torvaline.org");
  EXPECT_EQ(message.icon, DiagnosticMessage::Icon::Information);
  EXPECT_EQ(message.title, "Fichier créé");
  const QString name = QString::fromStdString(outcome->archive.filename().string());
  EXPECT_EQ(message.text, "Fichier créé sur le Bureau :\n" + name +
                              "\n\nEnvoyez-le en pièce jointe à support@torvaline.org en décrivant le problème rencontré.");
  // The build's own address, and none where the build has none.
  EXPECT_EQ(outcome_message(*outcome, "aide@theatre.example").text,
            "Fichier créé sur le Bureau :\n" + name +
                "\n\nEnvoyez-le en pièce jointe à aide@theatre.example en décrivant le problème rencontré.");
  EXPECT_EQ(outcome_message(*outcome, "").text,
            "Fichier créé sur le Bureau :\n" + name +
                "\n\nJoignez-le à votre demande d'aide en décrivant le problème rencontré.");
  i18n::set_language("en");
  for (const std::string email : {"aide@theatre.example", ""}) {
    const QString text = outcome_message(*outcome, email).text;
    EXPECT_FALSE(text.contains("torvaline.org")) << text.toStdString();
    EXPECT_EQ(text.contains('@'), !email.empty()) << text.toStdString();
    EXPECT_TRUE(text.contains(name)) << text.toStdString();
  }
  const DiagnosticMessage english = outcome_message(*outcome, "support@torvaline.org");
  i18n::set_language(i18n::FRENCH);
  EXPECT_NE(english.title, "Fichier créé");
  EXPECT_EQ(english.title, i18n::tr("Fichier créé", "en"));

  const testing::ZipReading zip = testing::read_zip_with_python(outcome->archive);
  ASSERT_TRUE(zip.ok) << zip.error;
  std::vector<std::string> names;
  std::map<std::string, std::string> content;
  for (const testing::ZipEntry& entry : zip.entries) {
    names.push_back(entry.name);
    content[entry.name] = entry.data;
    EXPECT_EQ(entry.compress_type, 8) << entry.name << " is not deflated";
    EXPECT_EQ(entry.data.find('\r'), std::string::npos) << entry.name;
  }
  EXPECT_EQ(names, (std::vector<std::string>{"tvx_20250101_090000_106.log", "tvx_20250101_084000_105.log",
                                             "tvx_20250101_084000_105_fault.log", "tvx_20250101_083000_104.1.log",
                                             "tvx_20250101_082000_103.log", "system_info.txt"}));

  const std::string& newest = content["tvx_20250101_090000_106.log"];
  EXPECT_NE(newest.find("10:00:02 [INFO] Dossier : /home/USER\nligne suivante intacte\n10:00:03"), std::string::npos)
      << newest;
  EXPECT_NE(newest.find("Compte USER, USER et USER.\n"), std::string::npos) << newest;
  EXPECT_NE(newest.find("Flux rtsp://***@10.0.0.5:554/live\n"), std::string::npos) << newest;
  EXPECT_NE(newest.find("requête token=*** faite\n"), std::string::npos) << newest;
  EXPECT_NE(newest.find("{\"password\": \"***\", \"x\": 1}\n"), std::string::npos) << newest;
  EXPECT_NE(newest.find("HOST.local\n"), std::string::npos) << newest;
  EXPECT_TRUE(newest.ends_with("\n10:00:10 [INFO] dernière ligne")) << newest;
  EXPECT_EQ(content["tvx_20250101_084000_105.log"], "09:00:00 [INFO] octets " + REPLACEMENT + REPLACEMENT +
                                                        " fin et " + REPLACEMENT + " coupé\n09:00:01 [INFO] CR seul\nsuite\n");
  EXPECT_EQ(content["tvx_20250101_084000_105_fault.log"], "");
  EXPECT_EQ(content["tvx_20250101_082000_103.log"], "10:20:00 [INFO] cinquième\n");

  const std::string& info = content["system_info.txt"];
  EXPECT_TRUE(info.starts_with("=== Torvaline - informations système ===\nVersion Torvaline : ")) << info;
  EXPECT_NE(info.find("\nÉcran 1 : 2560x1440 @ 1.50x\n--- Périphériques audio ---\n  Sortie test (in=2, out=8)"),
            std::string::npos)
      << info;
  // Every library line keeps its version: no rule takes a library's name for a key.
  EXPECT_EQ(info.find(": ***"), std::string::npos) << info;

  // Searched as bytes in everything the archive holds, in any letter case for the names.
  std::vector<std::string> secrets = {"Pa55w0rd-cam", "admin:", "tok-9f8e7d6c5b", "json-Secret-1", token,
                                      pjlink_password};
  std::vector<std::string> names_in_any_case = {USER_NAME, other_host};
  if (host.size() >= MIN_NAME_LENGTH) names_in_any_case.push_back(lowered(host));
  for (const auto& [name, data] : content) {
    for (const std::string& secret : secrets) {
      EXPECT_EQ(data.find(secret), std::string::npos) << secret << " in " << name;
    }
    for (const std::string& word : names_in_any_case) {
      EXPECT_EQ(lowered(data).find(word), std::string::npos) << word << " in " << name;
    }
    EXPECT_EQ(data.find("ANCIEN"), std::string::npos) << "an older log in " << name;
  }

  // The logs themselves are left as they were.
  for (const auto& [path, bytes] : on_disk) EXPECT_EQ(read_file(path), bytes) << path;
}

TEST_F(DiagnosticArchive, SameSecondAndReadOnlyDesktopLeaveNoPartialFile) {
  ExportRequest request = request_with_audio();
  request.stamp = "20250102_030405";
  request.desktop = root_ / "Bureau";

  // No log yet: the box says so and nothing is written.
  const ExportOutcome none = run_export(request);
  EXPECT_EQ(none.kind, ExportOutcome::Kind::NoLogs);
  const DiagnosticMessage none_message = outcome_message(none, "support@torvaline.org");
  EXPECT_EQ(none_message.title, "Aucun log");
  EXPECT_EQ(none_message.text, "Aucun fichier de log n'a été trouvé pour le moment.");
  EXPECT_FALSE(fs::exists(request.desktop));

  write_log("tvx_20250102_030000_1.log", "10:00:00 [INFO] un\n", 2);
  const fs::path locked = write_log("tvx_20250102_030100_2.log", "10:00:00 [INFO] deux\n", 1);

  // Two exports in the same second: two archives, the first kept.
  const ExportOutcome first = run_export(request);
  const ExportOutcome second = run_export(request);
  ASSERT_EQ(first.kind, ExportOutcome::Kind::Created) << first.error;
  ASSERT_EQ(second.kind, ExportOutcome::Kind::Created) << second.error;
  EXPECT_EQ(first.archive, request.desktop / "Torvaline_diagnostic_20250102_030405.zip");
  EXPECT_EQ(second.archive, request.desktop / "Torvaline_diagnostic_20250102_030405_2.zip");
  for (const fs::path& archive : {first.archive, second.archive}) {
    EXPECT_EQ(fs::status(archive).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    const testing::ZipReading zip = testing::read_zip_with_python(archive);
    ASSERT_TRUE(zip.ok) << zip.error;
    EXPECT_EQ(zip.entries.size(), 3u);
  }
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(request.desktop)) left.push_back(entry.path());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<fs::path>{first.archive, second.archive})) << "a temporary file was left";

  // An archive that fails half-way leaves neither itself nor its temporary file.
  {
    ArchiveWriter writer(request.desktop, "Torvaline_diagnostic_20250102_030405");
    writer.add("a.log", text_source(std::string(100000, 'a')), 0);
    writer.add("b.log", std::make_unique<FailingSource>(), 0);
    EXPECT_THROW(writer.commit(), ArchiveError);
  }
  std::vector<fs::path> after_failure;
  for (const auto& entry : fs::directory_iterator(request.desktop)) after_failure.push_back(entry.path());
  std::sort(after_failure.begin(), after_failure.end());
  EXPECT_EQ(after_failure, left) << "a partial archive was left";

  // A desktop that cannot be written: the error box, no file at all, no reveal.
  const fs::path read_only = root_ / "Bureau protégé";
  fs::create_directories(read_only);
  fs::permissions(read_only, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  request.desktop = read_only;
  revealed_.clear();
  const ExportOutcome refused = export_without_overrides(request);
  EXPECT_EQ(refused.kind, ExportOutcome::Kind::Failed);
  const DiagnosticMessage error = outcome_message(refused, "support@torvaline.org");
  EXPECT_EQ(error.icon, DiagnosticMessage::Icon::Warning);
  EXPECT_EQ(error.title, "Erreur");
  EXPECT_TRUE(error.text.startsWith("Impossible de créer le fichier de diagnostic : ")) << error.text.toStdString();
  EXPECT_GT(error.text.size(), QString("Impossible de créer le fichier de diagnostic : ").size());
  EXPECT_TRUE(fs::is_empty(read_only));
  EXPECT_TRUE(revealed_.empty());
  fs::permissions(read_only, fs::perms::owner_all);

  // A log that cannot be read is left out without a word.
  fs::permissions(locked, fs::perms::none);
  request.desktop = root_ / "Autre bureau";
  const ExportOutcome partial = export_without_overrides(request);
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(partial.kind, ExportOutcome::Kind::Created) << partial.error;
  const testing::ZipReading zip = testing::read_zip_with_python(partial.archive);
  ASSERT_TRUE(zip.ok) << zip.error;
  ASSERT_EQ(zip.entries.size(), 2u);
  EXPECT_EQ(zip.entries[0].name, "tvx_20250102_030000_1.log");
  EXPECT_EQ(zip.entries[1].name, "system_info.txt");
}

}  // namespace
}  // namespace tvx::diagnostics
