// The hosts this machine has joined: per host certificate fingerprint, the token that
// host issued, kept in the machine settings ("cowork_tokens"), which protect each
// token through the secret store. A token is only ever shown to the host whose
// certificate has that fingerprint. Also the identifier of this installation.
//
// Threads: GUI thread only (it edits and saves the settings).
#pragma once

#include <map>
#include <optional>
#include <string>

namespace tvx {

class Settings;

// Fingerprint as 64 lowercase hexadecimal digits, to token text.
using CoworkTokens = std::map<std::string, std::string>;

class KnownHosts {
 public:
  explicit KnownHosts(Settings& settings) : settings_(settings) {}

  CoworkTokens tokens() const;
  std::optional<std::string> token_for(const std::string& fingerprint_hex) const;
  // Keeps the token for that host and saves the settings; the error text when they
  // could not be saved (the token then serves this run only).
  std::optional<std::string> remember(const std::string& fingerprint_hex, const std::string& token);
  std::optional<std::string> forget(const std::string& fingerprint_hex);
  // This installation's identifier, shown to every host with the hello: made once
  // (make_installation_id) and kept in the settings ("cowork_installation"). Throws
  // std::runtime_error when the system has no randomness to give; a failed save is
  // logged, and the identifier then serves this run only.
  std::string installation();

 private:
  Settings& settings_;
};

}  // namespace tvx
