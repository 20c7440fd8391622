/*
 * Loads the translations of each entry in LANGUAGES from embedded .qm resources into tables keyed
 * by source text. load_catalogue registers the resources, then passes each file's bytes to
 * read_qm, which walks the sections and lets read_messages fill the table. Lengths are checked
 * against the bytes left before anything is read or skipped. A language that fails is logged and
 * keeps an empty table, while the others still load.
 */
#include "i18n/catalogue.h"

#include <cstdint>
#include <cstring>

#include <QFile>
#include <spdlog/spdlog.h>

// The resources live in this static library: registered by name before they are read.
static void register_translation_resources() { Q_INIT_RESOURCE(translations); }

namespace tvx::i18n {

namespace {

// The layout Qt's lrelease writes: a fixed magic, then sections (tag byte, 32-bit
// big-endian length); the messages section holds tagged fields ending with End.
constexpr unsigned char QM_MAGIC[16] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                                        0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};
constexpr unsigned char SECTION_MESSAGES = 0x69;
enum MessageTag : unsigned char {
  TAG_END = 1,
  TAG_SOURCE_TEXT16 = 2,
  TAG_TRANSLATION = 3,
  TAG_CONTEXT16 = 4,
  TAG_OBSOLETE1 = 5,
  TAG_SOURCE_TEXT = 6,
  TAG_CONTEXT = 7,
  TAG_COMMENT = 8,
  TAG_OBSOLETE2 = 9,
};
// Length value marking a translation field that has no text and no bytes after it.
constexpr uint32_t NULL_TRANSLATION = 0xffffffffu;

// Needs four readable bytes at `at`. Bytes 00 00 01 02 give 258; widening before the shift keeps a
// high first byte from overflowing a signed int.
uint32_t read32(const unsigned char* at) {
  return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | at[3];
}

// Always returns false, so a caller can report and leave in one statement; `error` may be null.
bool fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

// Reads the messages section [at, end) into `table`.
bool read_messages(const unsigned char* at, const unsigned char* end, Table& table,
                   std::string* error) {
  QString translation;
  bool has_translation = false;
  std::string source;
  while (at < end) {
    const unsigned char tag = *at++;
    if (tag == TAG_END) {
      // A message enters the table only here, at its End field. An empty translation is left out,
      // and the state is reset so that nothing leaks into the next message.
      if (has_translation && !translation.isEmpty()) table.emplace(source, translation);
      translation.clear();
      has_translation = false;
      source.clear();
      continue;
    }
    // This field has four bytes of data and no length, so it must be handled before the length is
    // read.
    if (tag == TAG_OBSOLETE1) {
      if (end - at < 4) return fail(error, "message cut short");
      at += 4;
      continue;
    }
    if (end - at < 4) return fail(error, "message cut short");
    const uint32_t length = read32(at);
    at += 4;
    // Must come before the bounds check, which would take the marker for a huge length and reject
    // the file.
    if (tag == TAG_TRANSLATION && length == NULL_TRANSLATION) continue;
    if (length > static_cast<uint64_t>(end - at)) return fail(error, "message cut short");
    switch (tag) {
      case TAG_TRANSLATION:
        // A plural message holds one translation per form: the first one stands.
        if (!has_translation) {
          if (length % 2 != 0) return fail(error, "odd translation length");
          translation.resize(static_cast<qsizetype>(length / 2));
          for (uint32_t i = 0; i < length / 2; ++i)
            translation[i] = QChar(static_cast<char16_t>((at[2 * i] << 8) | at[2 * i + 1]));
          // Set even when the first form is empty, so a later plural form cannot take its place.
          has_translation = true;
        }
        break;
      case TAG_SOURCE_TEXT:
        source.assign(reinterpret_cast<const char*>(at), length);
        break;
      // Contexts and comments are skipped: the key is the source text alone.
      case TAG_SOURCE_TEXT16:
      case TAG_CONTEXT16:
      case TAG_CONTEXT:
      case TAG_COMMENT:
      case TAG_OBSOLETE2:
        break;
      default:
        return fail(error, "unknown message field");
    }
    at += length;
  }
  return true;
}

}  // namespace

// The pointer refers into this catalogue and lasts no longer than it. A language whose file failed
// to load still has its code, so it yields an empty table, not null.
const Table* Catalogue::find(std::string_view code) const {
  for (const LanguageTable& language : languages)
    if (language.code == code) return &language.table;
  return nullptr;
}

std::optional<Table> read_qm(const QByteArray& data, std::string* error) {
  const auto* at = reinterpret_cast<const unsigned char*>(data.constData());
  const unsigned char* end = at + data.size();
  // The size test comes first so that memcmp never reads past a short buffer.
  if (data.size() < 16 || std::memcmp(at, QM_MAGIC, 16) != 0) {
    fail(error, "not a Qt translation file");
    return std::nullopt;
  }
  at += 16;
  Table table;
  while (at < end) {
    // A section header takes five bytes: one for the tag, four for the length.
    if (end - at < 5) {
      fail(error, "section cut short");
      return std::nullopt;
    }
    const unsigned char tag = at[0];
    const uint32_t length = read32(at + 1);
    at += 5;
    if (length > static_cast<uint64_t>(end - at)) {
      fail(error, "section cut short");
      return std::nullopt;
    }
    // Sections with other tags are stepped over. An error in a messages section discards the whole
    // table, including messages already read.
    if (tag == SECTION_MESSAGES && !read_messages(at, at + length, table, error))
      return std::nullopt;
    at += length;
  }
  return table;
}

Catalogue load_catalogue() {
  // Must precede the first open: without it the linker may leave the static library's resource
  // data unregistered and the paths would not be found.
  register_translation_resources();
  Catalogue catalogue;
  for (size_t i = 0; i < LANGUAGES.size(); ++i) {
    LanguageTable& language = catalogue.languages[i];
    // Set before the file is opened, so find() knows the language even when loading fails.
    language.code = std::string(LANGUAGES[i]);
    const QString path = QStringLiteral(":/i18n/torvaline_%1.qm").arg(QLatin1String(LANGUAGES[i]));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      spdlog::error("i18n : traductions introuvables : {}", path.toStdString());
      continue;
    }
    std::string error;
    std::optional<Table> table = read_qm(file.readAll(), &error);
    if (!table) {
      spdlog::error("i18n : traductions illisibles ({}) : {}", error, path.toStdString());
      continue;
    }
    language.table = std::move(*table);
  }
  return catalogue;
}

}  // namespace tvx::i18n
