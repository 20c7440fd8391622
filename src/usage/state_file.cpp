#include "usage/state_file.h"

#include <algorithm>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include "core/atomic_writer.h"
#include "core/models/json_reader.h"
#include "core/settings.h"
#include "core/user_file.h"
#include "usage/json_line.h"

namespace tvx::usage {
namespace fs = std::filesystem;

namespace {

using Form = bool (*)(std::string_view);

bool month_or_empty(std::string_view text) { return text.empty() || is_month_text(text); }
bool day_or_empty(std::string_view text) { return text.empty() || is_day_text(text); }
bool year_or_empty(std::string_view text) { return text.empty() || is_year_text(text); }

// A text member of its form, else left as the new state has it.
void read_text(const Json& value, Form form, std::string& member) {
  if (value.is_string() && form(value.get_ref<const std::string&>())) member = value.get<std::string>();
}

// A list of family names, each kept once; anything else leaves the member as it was.
void read_families(const Json& value, std::vector<Family>& member) {
  if (!value.is_array()) return;
  std::vector<Family> read;
  for (const Json& item : value) {
    const std::optional<Family> family = item.is_string() ? family_named(item.get_ref<const std::string&>())
                                                             : std::nullopt;
    if (!family) return;
    if (std::find(read.begin(), read.end(), *family) == read.end()) read.push_back(*family);
  }
  member = std::move(read);
}

Json names(const std::vector<Family>& families) {
  Json list = Json::array();
  for (Family family : families) list.push_back(name_of(family));
  return list;
}

// What a state file that only its owner may no longer write (made read-only) gets: no
// write. The rename that replaces it needs only the folder's permission, and root
// writes whatever the bits say, so the bits are looked at as well.
bool made_read_only(const fs::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return false;
  return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

}  // namespace

fs::path fichier_etat() { return default_settings_paths().app_data / STATE_FILE_NAME; }

fs::path _fichier_defaut() { return get_log_dir().parent_path() / STATE_FILE_NAME; }

std::mutex& _verrou() {
  static std::mutex lock;
  return lock;
}

UsageState _etat_vide(std::string_view mois) {
  UsageState etat;
  etat.suivi_depuis = mois;
  etat.familles_mois = mois;
  return etat;
}

UsageState charger_etat(const fs::path& chemin, LocalDate maintenant) {
  UsageState etat = _etat_vide(month_text(maintenant));
  if (chemin.empty()) return etat;
  Json data;
  try {
    const std::string text = read_user_file(chemin, MAX_STATE_FILE_BYTES);
    // A byte-order mark is no JSON: such a file reads as broken.
    if (text.starts_with("\xef\xbb\xbf")) return etat;
    data = parse_json(text);
  } catch (const UserFileError&) {
    return etat;
  } catch (const JsonSyntaxError&) {
    return etat;
  }
  if (!data.is_object()) return etat;
  for (auto member = data.begin(); member != data.end(); ++member) {
    const std::string& key = member.key();
    const Json& value = member.value();
    if (key == "jour_confirme") {
      read_text(value, day_or_empty, etat.jour_confirme);
    } else if (key == "mois_confirme") {
      read_text(value, month_or_empty, etat.mois_confirme);
    } else if (key == "annee_confirmee") {
      read_text(value, year_or_empty, etat.annee_confirmee);
    } else if (key == "suivi_depuis") {
      read_text(value, is_month_text, etat.suivi_depuis);
    } else if (key == "familles_mois") {
      read_text(value, is_month_text, etat.familles_mois);
    } else if (key == "familles") {
      read_families(value, etat.familles);
    } else if (key == "releve_mois") {
      read_text(value, month_or_empty, etat.releve_mois);
    } else if (key == "releve") {
      read_families(value, etat.releve);
    } else {
      etat.others[key] = value;
    }
  }
  return etat;
}

Json state_record(const UsageState& etat) {
  Json record = Json::object();
  record["jour_confirme"] = etat.jour_confirme;
  record["mois_confirme"] = etat.mois_confirme;
  record["annee_confirmee"] = etat.annee_confirmee;
  record["suivi_depuis"] = etat.suivi_depuis;
  record["familles_mois"] = etat.familles_mois;
  record["familles"] = names(etat.familles);
  record["releve_mois"] = etat.releve_mois;
  record["releve"] = names(etat.releve);
  for (auto member = etat.others.begin(); member != etat.others.end(); ++member) {
    record[member.key()] = member.value();
  }
  return record;
}

void enregistrer_etat(const UsageState& etat, const fs::path& chemin) noexcept {
  try {
    if (chemin.empty()) return;
    const std::string text = json_line(state_record(etat));
    std::error_code error;
    if (chemin.has_parent_path()) {
      fs::create_directories(chemin.parent_path(), error);
      if (error) return;
    }
    if (made_read_only(chemin)) return;
    // Rewritten at every pass and rebuilt when lost: not forced to the device.
    write_atomically(chemin, text, false);
  } catch (...) {
    // a state that cannot be written waits for the next save
  }
}

std::string _mois_precedent(std::string_view mois) {
  if (!is_month_text(mois)) throw std::invalid_argument(fmt::format("pas un mois : « {} »", mois));
  const int year = (mois[0] - '0') * 1000 + (mois[1] - '0') * 100 + (mois[2] - '0') * 10 + (mois[3] - '0');
  const int month = (mois[5] - '0') * 10 + (mois[6] - '0');
  if (month > 1) return fmt::format("{:04d}-{:02d}", year, month - 1);
  if (year == 0) throw std::invalid_argument("aucun mois avant 0000-01");
  return fmt::format("{:04d}-12", year - 1);
}

UsageState& tourner_mois(UsageState& etat, std::string_view mois) {
  if (etat.familles_mois == mois) return etat;
  const std::string ended = etat.familles_mois;
  // A month followed from part of its way only would understate the use; one older
  // than the month just ended no longer describes the machine.
  if (ended == _mois_precedent(mois) && etat.suivi_depuis < ended) {
    std::vector<Family> report = etat.familles;
    std::sort(report.begin(), report.end(), [](Family a, Family b) { return name_of(a) < name_of(b); });
    report.erase(std::unique(report.begin(), report.end()), report.end());
    etat.releve_mois = ended;
    etat.releve = std::move(report);
  } else {
    etat.releve_mois.clear();
    etat.releve.clear();
  }
  etat.familles_mois = mois;
  etat.familles.clear();
  return etat;
}

}  // namespace tvx::usage
