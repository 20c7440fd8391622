/*
 * Turns an SRT file into one group of cues and hands it to the caller's hooks. import_subtitles
 * checks for a refusal, asks for a path if none was given, then reads, parses, builds and inserts.
 * A std::exception thrown from the reading on ends in a message box, its text picked by
 * import_reason. `prompts` and `insert` are used untested, so a caller must set both; the other
 * hooks may be empty.
 */
#include "session/subtitle_import.h"

#include <QFileInfo>

#include <exception>
#include <filesystem>
#include <vector>

#include "core/models/cue_control.h"
#include "core/srt_import.h"
#include "core/user_file.h"
#include "i18n/i18n.h"
#include "session/show_prompts.h"

namespace tvx {

QString subtitle_group_name(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // Both -1 (no dot) and 0 (only a leading dot) keep the whole name; in "acte1.fr.srt" the last
  // dot is at 8, so left(8) gives "acte1.fr".
  return dot > 0 ? name.left(dot) : name;
}

namespace {

// Why a file could not be read, in the operator's language where the reason is known.
QString import_reason(const std::exception& e) {
  if (const auto* file = dynamic_cast<const UserFileError*>(&e)) {
    switch (file->reason()) {
      case UserFileError::Reason::TooLarge:
        return i18n::tr("Le fichier est trop grand");
      case UserFileError::Reason::NotRegular:
        return i18n::tr("Ce n'est pas un fichier ordinaire");
      case UserFileError::Reason::NulInPath:
        return i18n::tr("Le chemin contient un caractère nul");
      // Leaves the switch for the what() text below, as exceptions of other types do.
      case UserFileError::Reason::System:
        break;
    }
  }
  return QString::fromUtf8(e.what());
}

}  // namespace

std::optional<int> import_subtitles(const SubtitleImportHooks& hooks, const QString& chosen) {
  if (hooks.refused && hooks.refused(i18n::tr("importer des sous-titres"))) return std::nullopt;
  const QString title = i18n::tr("Importer des sous-titres (.srt)...");
  QString path = chosen;
  if (path.isEmpty()) {
    path = hooks.prompts->open_file(title, QString(),
                                    QStringLiteral("SubRip (*.srt);;") + i18n::tr("Tous les fichiers") +
                                        QStringLiteral(" (*)"));
    if (path.isEmpty()) return std::nullopt;
  }
  try {
    // Valid UTF-8 as it is (a byte-order mark dropped), anything else as Latin-1.
    const std::string text = read_subtitle_file(std::filesystem::path(path.toStdString()));
    const std::vector<SubtitleEntry> entries = parse_srt(text);
    if (entries.empty()) {
      hooks.prompts->message(ShowQuestion::Icon::Warning, title, i18n::tr("Aucun sous-titre trouvé dans ce fichier."));
      return std::nullopt;
    }
    const std::string surface = hooks.surface_id ? hooks.surface_id() : std::string();
    auto group = build_text_group(entries, subtitle_group_name(path).toStdString(), surface);
    // Asked only after the dialog and the parse, so the index fits the list as it stands at
    // insertion.
    const std::optional<int> index = hooks.insert_index ? hooks.insert_index() : std::nullopt;
    // A refusal returns before refresh and status, which concern a group already inserted.
    if (!hooks.insert(group, index)) return std::nullopt;
    if (hooks.refresh) hooks.refresh(group->id);
    if (hooks.status) {
      hooks.status(i18n::tr("Sous-titres importés :") + QLatin1Char(' ') + QString::number(entries.size()), 5000);
    }
    return static_cast<int>(entries.size());
  } catch (const std::exception& e) {
    hooks.prompts->message(ShowQuestion::Icon::Critical, i18n::tr("Erreur"),
                           i18n::tr("Impossible d'importer :") + QLatin1Char('\n') + import_reason(e));
    return std::nullopt;
  }
}

}  // namespace tvx
