/*
 * Makes, stores and reloads the host's self-signed P-256 certificate and its private key, named by
 * the SHA-256 digest of the certificate. Loading parses both stored files and reuses them only
 * when the key was protected by the secret store and matches the certificate; otherwise a fresh
 * pair is generated and written in their place. Failures while reading turn into empty results and
 * lead to replacement, failures while generating throw to the caller, and failures while saving
 * are logged, the new identity still being returned.
 */
#include "cowork/host_identity.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <system_error>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <spdlog/spdlog.h>

#include "core/atomic_writer.h"
#include "core/secret_store.h"
#include "cowork/wire_hex.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;

// These deleters release the OpenSSL objects on every path, including when require() throws
// halfway through generate().
struct BioFree {
  void operator()(BIO* b) const { BIO_free(b); }
};
struct KeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct X509Free {
  void operator()(X509* x) const { X509_free(x); }
};
struct BnFree {
  void operator()(BIGNUM* n) const { BN_free(n); }
};
using Bio = std::unique_ptr<BIO, BioFree>;
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Certificate = std::unique_ptr<X509, X509Free>;

void require(bool ok, const char* step) {
  if (!ok) throw std::runtime_error(std::string("identité de l'hôte : ") + step + " a échoué");
}

// The BIO reads the caller's bytes in place without copying them, so `text` must outlive it. The
// size bound also keeps the cast to int from overflowing; a null result makes both PEM readers
// return null.
Bio reading_bio(std::string_view text) {
  if (text.size() > 64 * 1024) return nullptr;  // far beyond any PEM of ours
  return Bio(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())));
}

// The pointer obtained here belongs to the BIO, so the bytes are copied out before the BIO is
// freed.
std::string bio_text(BIO* bio) {
  char* data = nullptr;
  const long size = BIO_get_mem_data(bio, &data);
  return size > 0 ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

Certificate read_certificate(std::string_view pem) {
  Bio bio = reading_bio(pem);
  return Certificate(bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr);
}

Key read_private_key(std::string_view pem) {
  Bio bio = reading_bio(pem);
  return Key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
}

// The digest covers the certificate's DER encoding, not its PEM text, so a change of line endings
// in the file leaves the fingerprint as it was.
std::optional<Fingerprint> digest_of(X509* certificate) {
  Fingerprint fingerprint{};
  unsigned int size = 0;
  if (X509_digest(certificate, EVP_sha256(), fingerprint.data(), &size) != 1 || size != FINGERPRINT_BYTES) {
    return std::nullopt;
  }
  return fingerprint;
}

// The file's text, or nothing when it cannot be read (absent included).
std::optional<std::string> read_small_file(const fs::path& path) {
  std::error_code error;
  // When file_size fails it returns the largest value of its type, so the size test already
  // rejects the file.
  if (!fs::is_regular_file(path, error) || fs::file_size(path, error) > 1024 * 1024 || error) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::string fingerprint_hex(const Fingerprint& fingerprint) { return wire::to_hex(fingerprint); }

// The first 8 bytes give 16 hex digits, with a dash before digits 4, 8 and 12: bytes ab 3f 01 9c
// start the text as AB3F-019C, 19 characters in all.
std::string fingerprint_short(const Fingerprint& fingerprint) {
  std::string hex = wire::to_hex(std::span(fingerprint).first(8));
  std::string text;
  for (std::size_t i = 0; i < hex.size(); ++i) {
    if (i > 0 && i % 4 == 0) text += '-';
    text += static_cast<char>(hex[i] >= 'a' ? hex[i] - 'a' + 'A' : hex[i]);
  }
  return text;
}

std::optional<Fingerprint> certificate_fingerprint(std::string_view certificate_pem) {
  Certificate certificate = read_certificate(certificate_pem);
  if (!certificate) return std::nullopt;
  return digest_of(certificate.get());
}

// Nothing is checked here: callers must pass a key that matches the certificate and the digest of
// that same certificate.
HostIdentity::HostIdentity(std::string certificate_pem, std::string private_key_pem, const Fingerprint& fingerprint)
    : certificate_pem_(std::move(certificate_pem)),
      private_key_pem_(std::move(private_key_pem)),
      fingerprint_(fingerprint) {}

HostIdentity HostIdentity::generate() {
  Key key(EVP_EC_gen("P-256"));
  require(key != nullptr, "la clé EC P-256");

  Certificate certificate(X509_new());
  require(certificate != nullptr, "le certificat");
  // X.509 versions count from zero, so 2 means v3.
  require(X509_set_version(certificate.get(), 2) == 1, "la version X.509");

  // A random positive 127-bit serial, as RFC 5280 asks (at most 20 octets, no sign).
  unsigned char serial_bytes[16];
  require(RAND_bytes(serial_bytes, sizeof serial_bytes) == 1, "le tirage du numéro de série");
  // The first byte is the most significant. Clearing its top bit keeps the number positive, and
  // setting its lowest bit keeps it from being zero: 0x80 becomes 0x01, 0xff becomes 0x7f.
  serial_bytes[0] &= 0x7f;
  serial_bytes[0] |= 0x01;
  std::unique_ptr<BIGNUM, BnFree> serial(BN_bin2bn(serial_bytes, sizeof serial_bytes, nullptr));
  require(serial && BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(certificate.get())) != nullptr,
          "le numéro de série");

  // Starting a day back lets a peer whose clock is somewhat slow accept the certificate at once.
  // The end is counted from now, hence the minus one: the whole span is VALIDITY_DAYS.
  require(X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -24L * 3600) != nullptr, "la date de début");
  require(X509_time_adj_ex(X509_getm_notAfter(certificate.get()), VALIDITY_DAYS - 1, 0, nullptr) != nullptr,
          "la date de fin");

  // The name still belongs to the certificate and must not be freed. Using it as issuer too makes
  // the certificate self-signed.
  X509_NAME* name = X509_get_subject_name(certificate.get());
  require(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                                     reinterpret_cast<const unsigned char*>(COMMON_NAME.data()),
                                     static_cast<int>(COMMON_NAME.size()), -1, 0) == 1,
          "le nom du certificat");
  require(X509_set_issuer_name(certificate.get(), name) == 1, "l'émetteur");
  require(X509_set_pubkey(certificate.get(), key.get()) == 1, "la clé publique");
  // Signing comes after every field is set, since the signature covers them. X509_sign returns the
  // signature's length, hence the test against zero.
  require(X509_sign(certificate.get(), key.get(), EVP_sha256()) > 0, "la signature");

  Bio certificate_out(BIO_new(BIO_s_mem()));
  Bio key_out(BIO_new(BIO_s_mem()));
  require(certificate_out && key_out, "l'écriture PEM");
  require(PEM_write_bio_X509(certificate_out.get(), certificate.get()) == 1, "le PEM du certificat");
  // No cipher is given, so this PEM holds the key in clear; load_or_create() passes it through the
  // secret store before writing it.
  require(PEM_write_bio_PrivateKey_traditional(key_out.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1,
          "le PEM de la clé");
  const std::optional<Fingerprint> fingerprint = digest_of(certificate.get());
  require(fingerprint.has_value(), "l'empreinte");
  return HostIdentity(bio_text(certificate_out.get()), bio_text(key_out.get()), *fingerprint);
}

HostIdentity HostIdentity::load_or_create(const fs::path& data_dir, SecretStore& secrets) {
  const fs::path certificate_path = data_dir / CERTIFICATE_FILE;
  const fs::path key_path = data_dir / KEY_FILE;
  const std::optional<std::string> certificate_pem = read_small_file(certificate_path);
  const std::optional<std::string> stored_key = read_small_file(key_path);

  // Why the kept identity cannot serve; empty when it can (or there is none yet).
  std::string fault;
  // One file without the other counts as a fault, while neither being readable leaves `fault`
  // empty and is logged as a first creation.
  if (certificate_pem || stored_key) {
    Certificate certificate = certificate_pem ? read_certificate(*certificate_pem) : nullptr;
    // A key that was not protected by the store counts as damaged: it was in clear.
    std::optional<std::string> key_pem =
        stored_key && is_protected(*stored_key) ? secrets.unprotect(*stored_key) : std::nullopt;
    Key key = key_pem ? read_private_key(*key_pem) : nullptr;
    if (!certificate) {
      fault = "certificat absent ou illisible";
    } else if (!key) {
      // The null checks come first because the match test below needs both objects.
      fault = "clé absente, illisible ou non protégée";
    } else if (X509_check_private_key(certificate.get(), key.get()) != 1) {
      fault = "la clé ne correspond pas au certificat";
    } else if (std::optional<Fingerprint> fingerprint = digest_of(certificate.get())) {
      return HostIdentity(*certificate_pem, std::move(*key_pem), *fingerprint);
    } else {
      fault = "empreinte incalculable";
    }
  }

  HostIdentity identity = generate();
  std::string protected_key;
  try {
    // Protection comes before any write, so if it throws, the files on disk stay untouched and the
    // key is never written in clear.
    protected_key = secrets.protect(identity.private_key_pem());
  } catch (const std::exception& e) {
    spdlog::warn("[cowork] identité de l'hôte non conservée (clé non protégeable : {}) : valable pour cette séance",
                 e.what());
    return identity;
  }
  try {
    fs::create_directories(data_dir);
    // The two files are not replaced as one. A stop between the writes leaves a new key beside an
    // old or absent certificate, which the next load detects and replaces.
    write_atomically(key_path, protected_key);
    write_atomically(certificate_path, identity.certificate_pem());
  } catch (const std::exception& e) {
    spdlog::warn("[cowork] identité de l'hôte non enregistrée : {}", e.what());
    return identity;
  }
  if (fault.empty()) {
    spdlog::info("[cowork] identité de l'hôte créée, empreinte {}", fingerprint_short(identity.fingerprint()));
  } else {
    // A replacement changes the fingerprint, so it is logged as a warning with its reason.
    spdlog::warn("[cowork] identité de l'hôte remplacée ({}), nouvelle empreinte {}", fault,
                 fingerprint_short(identity.fingerprint()));
  }
  return identity;
}

}  // namespace tvx
