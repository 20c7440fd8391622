/*
 * Turns an error text worded by the media library or the C library into one in the current
 * interface language. error_reason compares the raw text with a fixed table first, then with the
 * system's current wording of a short list of errno codes, and hands the raw text back when
 * neither matches. Both tables pair what they recognise with a function that calls tr.
 */
#include "i18n/error_reasons.h"

#include <cerrno>
#include <system_error>

#include "i18n/i18n.h"

namespace tvx::i18n {
namespace {

using Words = QString (*)();

// The media library's own texts: fixed English, whatever the locale.
struct MediaError {
  std::string_view raw;
  Words words;
};
// The words are functions rather than ready strings because the table is built once, while tr has
// to run at each call to follow a later set_language.
const MediaError MEDIA_ERRORS[] = {
    {"Invalid data found when processing input",
     [] { return tr("données illisibles : fichier endommagé ou format inconnu"); }},
    {"End of file", [] { return tr("fin du fichier atteinte trop tôt"); }},
    {"Decoder not found", [] { return tr("aucun décodeur pour ce format"); }},
    {"Demuxer not found", [] { return tr("format de fichier inconnu"); }},
    {"Protocol not found", [] { return tr("type d'adresse non pris en charge"); }},
    {"Stream not found", [] { return tr("flux introuvable"); }},
    {"Server returned 401 Unauthorized (authorization failed)",
     [] { return tr("accès refusé par le serveur (401)"); }},
    {"Server returned 403 Forbidden (access denied)", [] { return tr("accès refusé par le serveur (403)"); }},
    {"Server returned 404 Not Found", [] { return tr("introuvable sur le serveur (404)"); }},
    {"Unknown error occurred", [] { return tr("erreur inconnue"); }},
};

struct SystemError {
  int code;
  Words words;
};
const SystemError SYSTEM_ERRORS[] = {
    {ENOENT, [] { return tr("fichier ou dossier introuvable"); }},
    {EACCES, [] { return tr("permission refusée"); }},
    {EPERM, [] { return tr("permission refusée"); }},
    {EISDIR, [] { return tr("c'est un dossier"); }},
    {EIO, [] { return tr("erreur d'entrée-sortie du disque"); }},
    {ENOMEM, [] { return tr("mémoire insuffisante"); }},
    {ECONNREFUSED, [] { return tr("connexion refusée"); }},
    {ETIMEDOUT, [] { return tr("délai de connexion dépassé"); }},
    {ECONNRESET, [] { return tr("connexion coupée par l'autre machine"); }},
    {ENETUNREACH, [] { return tr("réseau inaccessible"); }},
    {EHOSTUNREACH, [] { return tr("machine inaccessible"); }},
};

}  // namespace

// Matches are exact: a prefix, an added detail or another letter case falls through to the raw
// text.
QString error_reason(std::string_view raw) {
  for (const MediaError& known : MEDIA_ERRORS)
    if (raw == known.raw) return known.words();
  for (const SystemError& known : SYSTEM_ERRORS) {
    // The C library's words for it now, in whatever language its locale gives.
    if (raw == std::generic_category().message(known.code)) return known.words();
  }
  // The length is passed because a string_view need not end in a null character.
  return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

}  // namespace tvx::i18n
