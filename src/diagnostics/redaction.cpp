/*
 * Gathers names from Qt, the password database, the environment and the kernel, as each may spell
 * the same account or machine differently; duplicates are kept.
 */
#include "diagnostics/redaction.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#ifndef TVX_MAKER_DOMAIN
#define TVX_MAKER_DOMAIN ""
#endif

namespace tvx::diagnostics {

RedactionTerms machine_redaction_terms(std::vector<std::string> secrets) {
  RedactionTerms terms;
  terms.user_names.push_back(QFileInfo(QDir::homePath()).fileName().toStdString());
  // The entry lies in storage the C library reuses, so its fields are copied at once.
  if (const passwd* entry = getpwuid(getuid())) {
    if (entry->pw_name) terms.user_names.emplace_back(entry->pw_name);
    if (entry->pw_gecos) {
      std::string full = entry->pw_gecos;
      // The full name ends at the first comma: "Full Name,Room 4" gives "Full Name".
      full = full.substr(0, full.find(','));
      terms.user_names.push_back(full);
    }
  }
  if (const char* user = std::getenv("USER")) terms.user_names.emplace_back(user);
  terms.host_names.push_back(QSysInfo::machineHostName().toStdString());
  char host[256] = {};
  // The last byte stays zero, so a truncated name is still terminated.
  if (gethostname(host, sizeof host - 1) == 0) {
    const std::string name = host;
    terms.host_names.push_back(name);
    terms.host_names.push_back(name.substr(0, name.find('.')));
  }
  terms.maker_domain = TVX_MAKER_DOMAIN;
  terms.secrets = std::move(secrets);
  return terms;
}

}  // namespace tvx::diagnostics
