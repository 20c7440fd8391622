/*
 * Turns a check result into operator text, looked up at each call, so stored text keeps the
 * language it was fetched in.
 */
#include "ui/toolkit/file_check_text.h"

#include "i18n/i18n.h"

namespace tvx::ui {

QString file_check_text(FileCheck check) {
  switch (check) {
    case FileCheck::MISSING: return i18n::tr("Fichier introuvable - la cue ne peut pas être lancée");
    case FileCheck::UNREADABLE: return i18n::tr("Fichier illisible - la cue ne peut pas être lancée");
    case FileCheck::NOT_MEDIA: return i18n::tr("Format de fichier non pris en charge - la cue ne peut pas être lancée");
    // Listed without a default label, so compilers can flag a new enumerator.
    case FileCheck::UNCHECKED:
    case FileCheck::PLAYABLE: break;
  }
  return {};
}

}  // namespace tvx::ui
