// The host's identity: its key pair and certificate made once, the key kept through
// the system's secret store, a damaged pair replaced, and its fingerprint's texts
// checked against a second implementation (Python's ssl and hashlib).
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include "core/models/json_values.h"
#include "core/secret_store.h"
#include "core/settings.h"
#include "cowork/host_identity.h"
#include "platform/secret_store_linux.h"
#include "support/log_capture.h"
#include "support/test_files.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;

// A store that has no key: it refuses to protect and turns nothing back.
class KeylessStore final : public SecretStore {
 public:
  // Throwing keeps this store from ever handing the text back unprotected, so the caller has
  // nothing it could write to disk.
  std::string protect(std::string_view) override { throw std::runtime_error("pas de clé"); }
  std::optional<std::string> unprotect(std::string_view) override { return std::nullopt; }
  bool uses_keyring() override { return false; }
};

// Runs the command through the shell and returns what it prints on standard output only. A pipe
// that cannot be opened gives an empty string and the exit status is dropped, so a failed command
// shows up only as a wrong text in the caller's comparison.
std::string command_output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  pclose(pipe);
  return out;
}

// Every file of the folder, as bytes.
std::map<fs::path, std::string> folder_files(const fs::path& folder) {
  std::map<fs::path, std::string> files;
  // Recursive, so that files in subfolders are searched for the key as well.
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path()] = testing::read_file(entry.path());
  }
  return files;
}

// The base64 lines of a PEM, without its armour.
std::vector<std::string> pem_body_lines(const std::string& pem) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < pem.size()) {
    std::size_t end = pem.find('\n', start);
    if (end == std::string::npos) end = pem.size();
    std::string line = pem.substr(start, end - start);
    // rfind with position 0 tests only the start of the line. "-----BEGIN X-----\nQUJD\n-----END
    // X-----\n" gives just {"QUJD"}.
    if (!line.empty() && line.rfind("-----", 0) != 0) lines.push_back(line);
    // After a last line without a newline, start becomes size + 1, which ends the loop.
    start = end + 1;
  }
  return lines;
}

// Each test works in a new folder of its own under the app data path, named with a fresh UUID, and
// the destructor deletes it. Calling load() again with the same folder and store stands for a
// later start of the program on the same machine.
class CoworkHostIdentity : public ::testing::Test {
 protected:
  CoworkHostIdentity() { fs::create_directories(folder_); }
  ~CoworkHostIdentity() override {
    std::error_code ignored;
    // The error_code overload reports a failed removal instead of throwing, since an exception
    // leaving a destructor would end the whole test program.
    fs::remove_all(folder_, ignored);
  }

  HostIdentity load() { return HostIdentity::load_or_create(folder_, *secrets_); }
  fs::path certificate_path() const { return folder_ / HostIdentity::CERTIFICATE_FILE; }
  fs::path key_path() const { return folder_ / HostIdentity::KEY_FILE; }

  // Must stay declared before secrets_, whose initialiser reads it. Both initialisers run before
  // the constructor's body, so the store is made while the folder does not exist yet.
  fs::path folder_ = default_settings_paths().app_data / ("identity-" + new_uuid4());
  std::shared_ptr<SecretStore> secrets_ = platform::make_secret_store(folder_, {.use_keyring = false});
};

TEST_F(CoworkHostIdentity, MadeOnceKeptInTheSecretStoreAndReplacedWhenDamaged) {
  LogCapture log;
  const HostIdentity first = load();
  const HostIdentity again = load();
  EXPECT_EQ(again.fingerprint(), first.fingerprint()) << "made once per machine, then reused";
  EXPECT_EQ(again.private_key_pem(), first.private_key_pem());
  // Stops the test here if the PEM is not a key: with an empty one, the later searches for its
  // lines would find nothing and pass without checking anything.
  ASSERT_NE(first.private_key_pem().find("BEGIN EC PRIVATE KEY"), std::string::npos);

  // The fingerprint is the SHA-256 of the certificate's DER bytes, as another
  // implementation reads the file.
  const std::string python = command_output(
      "python3 -c 'import ssl,hashlib,sys; print(hashlib.sha256(ssl.PEM_cert_to_DER_cert(open(sys.argv[1]).read()))"
      ".hexdigest())' '" + certificate_path().string() + "'");
  // print ends its output with a newline, hence the one added to our text.
  EXPECT_EQ(python, fingerprint_hex(first.fingerprint()) + "\n");
  const std::string hex = fingerprint_hex(first.fingerprint());
  const std::string short_form = fingerprint_short(first.fingerprint());
  EXPECT_TRUE(std::regex_match(short_form, std::regex("[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}")))
      << short_form;
  // The short form shows the first 16 of the hex digits, in capitals: 0123456789abcdef would give
  // 0123-4567-89AB-CDEF. The pieces compared below start at 0, 5, 10 and 15, stepping over the
  // dashes at 4, 9 and 14.
  std::string upper_start = hex.substr(0, 16);
  for (char& c : upper_start) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(short_form.substr(0, 4) + short_form.substr(5, 4) + short_form.substr(10, 4) + short_form.substr(15, 4),
            upper_start);
  EXPECT_EQ(certificate_fingerprint(first.certificate_pem()), first.fingerprint());
  // The armour is well formed but its content is no certificate, so the refusal has to come from
  // parsing what is inside.
  EXPECT_EQ(certificate_fingerprint("-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n"), std::nullopt);

  // The certificate as a TLS peer sees it: self-signed by a P-256 key with SHA-256,
  // "Torvaline host", valid from a day ago for ten years.
  BIO* bio = BIO_new_mem_buf(first.certificate_pem().data(), static_cast<int>(first.certificate_pem().size()));
  X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  ASSERT_NE(certificate, nullptr);
  // A borrowed pointer: it belongs to the certificate, must not be freed by itself and is gone
  // after X509_free.
  EVP_PKEY* public_key = X509_get0_pubkey(certificate);
  // Checking the signature with the certificate's own key is what shows it is self-signed. The
  // call can also return a negative number on error, so the result is compared with 1 and not just
  // taken as true.
  EXPECT_EQ(X509_verify(certificate, public_key), 1);
  char group[64] = {};
  EVP_PKEY_get_group_name(public_key, group, sizeof group, nullptr);
  EXPECT_STREQ(group, "prime256v1");
  EXPECT_EQ(X509_get_signature_nid(certificate), NID_ecdsa_with_SHA256);
  char common_name[64] = {};
  X509_NAME_get_text_by_NID(X509_get_subject_name(certificate), NID_commonName, common_name, sizeof common_name);
  EXPECT_STREQ(common_name, "Torvaline host");
  const std::time_t now = std::time(nullptr);
  int days = 0, seconds = 0;
  ASSERT_EQ(ASN1_TIME_diff(&days, &seconds, X509_get0_notBefore(certificate), X509_get0_notAfter(certificate)), 1);
  // Ten years of 365 days make 3650, and two leap days bring that to 3652. Only a lower bound, so
  // a span with three leap days passes too.
  EXPECT_GE(days, 3652) << "ten years (with their leap days) from a day before it was made";
  // The start of validity must fall within two minutes either side of 24 hours ago, which leaves
  // room for the time passed since the certificate was made. X509_cmp_time returns 0 on error, and
  // both strict comparisons then fail.
  std::time_t day_ago = now - 24 * 3600 - 120, soon = now - 24 * 3600 + 120;
  EXPECT_LT(X509_cmp_time(X509_get0_notBefore(certificate), &soon), 0);
  EXPECT_GT(X509_cmp_time(X509_get0_notBefore(certificate), &day_ago), 0);
  X509_free(certificate);

  // The key is in no file of the folder in clear (the store's own key file included).
  auto check_folder_has_no_key = [&](const HostIdentity& identity, const std::string& when) {
    for (const auto& [path, bytes] : folder_files(folder_)) {
      EXPECT_EQ(bytes.find("PRIVATE KEY"), std::string::npos) << when << ": " << path;
      // Searching line by line finds the key even where its armour was removed or only a part of
      // it was written.
      for (const std::string& line : pem_body_lines(identity.private_key_pem())) {
        EXPECT_EQ(bytes.find(line), std::string::npos) << when << ": " << path;
      }
    }
    EXPECT_TRUE(is_protected(testing::read_file(key_path()))) << when;
  };
  check_folder_has_no_key(first, "first");

  // Each damage gives a new identity with one log line and touches nothing else.
  const HostIdentity other = HostIdentity::generate();
  const std::string sentinel_text = R"({"theme": "dark"})";
  testing::write_file(folder_ / Settings::FILE_NAME, sentinel_text);
  struct Damage {
    const char* what;
    std::function<void()> apply;
  };
  // The rows build on each other: each damages the pair that the previous row's load left behind,
  // not the first one. In the last two, both files are sound by themselves and only comparing key
  // with certificate shows the damage.
  const std::vector<Damage> damages{
      {"certificate not PEM", [&] { testing::write_file(certificate_path(), "not a certificate"); }},
      {"certificate removed", [&] { fs::remove(certificate_path()); }},
      {"certificate truncated",
       [&] {
         const std::string pem = testing::read_file(certificate_path());
         testing::write_file(certificate_path(), pem.substr(0, pem.size() / 2));
       }},
      {"key not protected", [&] { testing::write_file(key_path(), other.private_key_pem()); }},
      {"key damaged", [&] { testing::write_file(key_path(), std::string(SECRET_MARKER) + "AAAAbroken"); }},
      {"key protected but not PEM", [&] { testing::write_file(key_path(), secrets_->protect("garbage")); }},
      {"key of another certificate", [&] { testing::write_file(key_path(), secrets_->protect(other.private_key_pem())); }},
      {"certificate of another key", [&] { testing::write_file(certificate_path(), other.certificate_pem()); }},
  };
  Fingerprint previous = first.fingerprint();
  for (const Damage& damage : damages) {
    LogCapture lines;
    damage.apply();
    const HostIdentity replaced = load();
    EXPECT_NE(replaced.fingerprint(), previous) << damage.what;
    // Matters for the rows that plant a half of the other identity: loading must not adopt it.
    EXPECT_NE(replaced.fingerprint(), other.fingerprint()) << damage.what;
    // Taken before the second load below, so the count covers the replacing load alone.
    const std::string text = lines.text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << damage.what << ":\n" << text;
    EXPECT_NE(text.find("remplacée"), std::string::npos) << damage.what;
    EXPECT_EQ(load().fingerprint(), replaced.fingerprint()) << damage.what << ": the new identity is kept";
    EXPECT_EQ(testing::read_file(folder_ / Settings::FILE_NAME), sentinel_text) << damage.what;
    check_folder_has_no_key(replaced, damage.what);
    previous = replaced.fingerprint();
  }

  // No key in any line of the log.
  for (const std::string& line : pem_body_lines(first.private_key_pem())) {
    EXPECT_EQ(log.text().find(line), std::string::npos);
  }
}

TEST_F(CoworkHostIdentity, AStoreWithoutKeyGivesAnIdentityForThisRunOnly) {
  KeylessStore keyless;
  const HostIdentity identity = HostIdentity::load_or_create(folder_, keyless);
  EXPECT_TRUE(certificate_fingerprint(identity.certificate_pem()).has_value());
  // The fixture's own store was built on this folder too, so this also needs it to write nothing
  // until it is used.
  EXPECT_TRUE(folder_files(folder_).empty()) << "nothing written rather than a key in clear";
  // With nothing on disk to read back, a second call has to make another key pair, hence another
  // fingerprint.
  EXPECT_NE(HostIdentity::load_or_create(folder_, keyless).fingerprint(), identity.fingerprint());
}

}  // namespace
}  // namespace tvx
