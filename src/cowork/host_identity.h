// The host's identity on the collaboration link: an EC P-256 key pair and a
// self-signed certificate, made once per machine and reused, so that a collaborator
// can pin the host by its fingerprint. The private key is kept through the secret
// store, never in clear; the certificate is a plain file of the data folder.
//
// Threads: any thread; nothing here is shared between calls.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tvx {

class SecretStore;

inline constexpr std::size_t FINGERPRINT_BYTES = 32;
// SHA-256 of the certificate's DER bytes.
using Fingerprint = std::array<unsigned char, FINGERPRINT_BYTES>;

// 64 lowercase hexadecimal digits.
std::string fingerprint_hex(const Fingerprint& fingerprint);
// The first 8 bytes as four groups of four uppercase digits, "3F2A-91C0-77DE-0B41",
// for the operators of both machines to compare by eye.
std::string fingerprint_short(const Fingerprint& fingerprint);
// The fingerprint of a PEM certificate, or nothing when the text holds none.
std::optional<Fingerprint> certificate_fingerprint(std::string_view certificate_pem);

class HostIdentity {
 public:
  // Files of the data folder: the certificate in PEM, and the private key's PEM as
  // the secret store protected it (a "tvxsec1:" text, like the settings' secrets).
  static constexpr std::string_view CERTIFICATE_FILE = "cowork_host_certificate.pem";
  static constexpr std::string_view KEY_FILE = "cowork_host_key.secret";
  static constexpr std::string_view COMMON_NAME = "Torvaline host";
  static constexpr int VALIDITY_DAYS = 3652;  // ten years, from a day before it was made

  // A new key pair and certificate, kept nowhere. Throws std::runtime_error when
  // OpenSSL cannot make them.
  static HostIdentity generate();

  // The machine's identity kept in `data_dir`, or a new one made and kept there when
  // there is none or what is there is damaged (an unreadable PEM, a key that does not
  // match the certificate, a key the store cannot turn back or kept in clear): then
  // one log line, and nothing else of the folder is touched. When the store cannot
  // protect the key, the new identity serves this run only and nothing is written.
  // Throws std::runtime_error only when no identity can be made at all.
  static HostIdentity load_or_create(const std::filesystem::path& data_dir, SecretStore& secrets);

  // For the TLS server: QSslCertificate(certificate_pem()) and
  // QSslKey(private_key_pem(), QSsl::Ec) (traditional "EC PRIVATE KEY" PEM).
  const std::string& certificate_pem() const { return certificate_pem_; }
  // Secret: never logged, never written in clear.
  const std::string& private_key_pem() const { return private_key_pem_; }
  const Fingerprint& fingerprint() const { return fingerprint_; }

 private:
  HostIdentity(std::string certificate_pem, std::string private_key_pem, const Fingerprint& fingerprint);

  std::string certificate_pem_;
  std::string private_key_pem_;
  Fingerprint fingerprint_{};
};

}  // namespace tvx
