/*
 * Turns stored identifiers into the text shown to the operator and, for record names, back again.
 * Cue kinds are translated where the switch lists them, copy names are built on that result, and
 * default record names go through the catalogue while other names pass through unchanged.
 * record_name and stored_record_name form a pair: the second calls the first to find out whether a
 * field was edited.
 */
#include "ui/toolkit/shown_names.h"

#include <algorithm>
#include <array>

#include "core/models/enum_values.h"
#include "core/settings.h"
#include "i18n/i18n.h"

namespace tvx::ui {
namespace {

QString text_of(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

constexpr std::array<std::string_view, 3> DEFAULT_NAMES{
    Settings::DEFAULT_AUDIO_OUTPUT_NAME, Settings::DEFAULT_SCREEN_NAME, Settings::DEFAULT_SURFACE_NAME};

bool default_name(std::string_view name) {
  return std::find(DEFAULT_NAMES.begin(), DEFAULT_NAMES.end(), name) != DEFAULT_NAMES.end();
}

}  // namespace

QString kind_name(CueType kind) {
  switch (kind) {
    case CueType::VIDEO: return i18n::tr("Vidéo");
    case CueType::STREAM: return i18n::tr("Flux");
    case CueType::GROUP: return i18n::tr("Groupe");
    case CueType::FADE: return i18n::tr("Fondu");
    case CueType::WAIT: return i18n::tr("Attente");
    case CueType::GO_TO: return i18n::tr("Aller à");
    case CueType::IN_VIDEO: return i18n::tr("Entrée vidéo");
    case CueType::IN_AUDIO: return i18n::tr("Entrée audio");
    case CueType::TEXT: return i18n::tr("Texte");
    case CueType::SEPARATOR: return i18n::tr("Séparateur");
    case CueType::AUDIO: return i18n::tr("Audio");
    case CueType::IMAGE: return i18n::tr("Image");
    case CueType::PAUSE: return i18n::tr("Pause");
    default: break;  // protocol and transport names, the same in every language
  }
  return text_of(to_value(kind));
}

// The name is put in after the translation, so a language can place {nom} anywhere in its
// sentence.
QString copy_name(const QString& name) { return i18n::tr("{nom} (copie)").replace(QStringLiteral("{nom}"), name); }

QString copy_name(std::string_view name, CueType kind) { return copy_name(name.empty() ? kind_name(kind) : text_of(name)); }

QString record_name(std::string_view stored) { return default_name(stored) ? i18n::tr(stored) : text_of(stored); }

// An untouched default name returns its stored form, because saving the translated text would make
// it an ordinary name that no longer follows the language.
std::string stored_record_name(const QString& shown, const std::string& stored) {
  return default_name(stored) && shown == record_name(stored) ? stored : shown.toStdString();
}

}  // namespace tvx::ui
