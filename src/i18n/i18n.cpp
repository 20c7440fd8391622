#include "i18n/i18n.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_set>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <spdlog/spdlog.h>

#include "i18n/catalogue.h"
#include "i18n/quoted.h"

namespace tvx::i18n {

namespace {

// A language once set: its code and its table (null for French and for codes the
// catalogue lacks). Kept for the whole run, so a reader's pointer never dangles.
struct Language {
  std::string code;
  const Table* table = nullptr;
};

const Catalogue& catalogue() {
  static const Catalogue loaded = load_catalogue();
  return loaded;
}

const Language FRENCH_LANGUAGE{std::string(FRENCH), nullptr};

// Written under languages_lock by set_language; read by every thread without a lock:
// the pointer is swapped whole and what it points to never changes.
std::atomic<const Language*> current{&FRENCH_LANGUAGE};
std::mutex languages_lock;
std::deque<Language> languages;  // every code set so far; only grows

std::mutex warned_lock;
// (language, text) pairs already reported; only grows, even across language changes.
std::unordered_set<std::string> warned_missing;

// One string per pair, the language's length first so that no two pairs meet.
std::string pair_key(std::string_view lang, std::string_view text) {
  std::string key = std::to_string(lang.size());
  key += ':';
  key += lang;
  key += text;
  return key;
}

QString missing(std::string_view text, std::string_view lang) {
  bool first = false;
  {
    std::lock_guard lock(warned_lock);
    first = warned_missing.insert(pair_key(lang, text)).second;
  }
  if (first) spdlog::warn("i18n : clé manquante pour '{}' : {}", lang, quoted_literal(text));
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString translate(std::string_view text, std::string_view lang, const Table* table) {
  if (lang == FRENCH) return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  if (table) {
    const auto found = table->find(text);
    if (found != table->end()) return found->second;
  }
  return missing(text, lang);
}

// The catalogue Qt installs for a language of the interface: Portuguese is Portugal's,
// Chinese the simplified one, as the interface's own tables are.
QString qt_catalogue_name(std::string_view code) {
  if (code == "pt") return QStringLiteral("qt_pt_PT");
  if (code == "zh") return QStringLiteral("qt_zh_CN");
  return QStringLiteral("qt_") + QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size()));
}

// The catalogue that answers what the language's own leaves out, or none. Portugal's
// predates Qt 6 (its standard buttons, "Look in:"), and Brazil's has them: the same
// words in most cases, and Portuguese where English would stand.
QString qt_fallback_catalogue_name(std::string_view code) {
  if (code == "pt") return QStringLiteral("qtbase_pt_BR");
  return {};
}

// The file model's kinds of entry ("Folder" in the file chooser's list), which Qt's own
// catalogues leave in English, from the interface's catalogue; any other text is left
// to Qt's.
class FileModelTexts final : public QTranslator {
 public:
  QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                    int /*n*/) const override {
    if (!context || !source || std::string_view(context) != "QAbstractFileIconProvider") return {};
    const std::string_view text(source);
    if (text == "Folder" || text == "File Folder") return i18n::tr("Dossier");
    if (text == "Drive") return i18n::tr("Lecteur");
    if (text == "File") return i18n::tr("Fichier");
    if (text == "Shortcut" || text == "Alias") return i18n::tr("Raccourci");
    if (text == "Unknown") return i18n::tr("Inconnu");
    return {};
  }
  bool isEmpty() const override { return false; }
};

// Qt's own texts (standard buttons, the file chooser's labels) in the language of the
// interface. English is Qt's source and needs no catalogue; a language without one
// leaves Qt in English, reported once. GUI thread; the installed translators are the
// application's until the next language.
void follow_in_qt(std::string_view code) {
  static std::unique_ptr<QTranslator> installed;
  static std::unique_ptr<QTranslator> fallback;
  static std::unique_ptr<QTranslator> file_model;
  static std::unordered_set<std::string> reported;
  if (!QCoreApplication::instance()) return;
  for (auto* held : {&installed, &fallback, &file_model}) {
    if (*held) QCoreApplication::removeTranslator(held->get());
    held->reset();
  }
  if (code == "en") return;
  // Installed first, so asked after Qt's catalogues: it answers what those leave out.
  file_model = std::make_unique<FileModelTexts>();
  QCoreApplication::installTranslator(file_model.get());
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // Before the language's own, so asked after it.
  if (const QString name = qt_fallback_catalogue_name(code); !name.isEmpty()) {
    auto other = std::make_unique<QTranslator>();
    if (other->load(name, folder)) {
      QCoreApplication::installTranslator(other.get());
      fallback = std::move(other);
    }
  }
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(qt_catalogue_name(code), folder)) {
    if (reported.emplace(code).second)
      spdlog::warn("i18n : pas de traduction de Qt pour '{}' dans {}", code, folder.toStdString());
    return;
  }
  QCoreApplication::installTranslator(translator.get());
  installed = std::move(translator);
}

}  // namespace

void set_language(std::string_view code) {
  const Table* table = catalogue().find(code);
  // A code without a table shows the interface in French: Qt's texts too.
  follow_in_qt(table ? code : FRENCH);
  std::lock_guard lock(languages_lock);
  for (const Language& known : languages) {
    if (known.code == code) {
      current.store(&known, std::memory_order_release);
      return;
    }
  }
  current.store(&languages.emplace_back(Language{std::string(code), table}),
                std::memory_order_release);
}

std::string get_language() { return current.load(std::memory_order_acquire)->code; }

QString tr(std::string_view text) {
  const Language* language = current.load(std::memory_order_acquire);
  return translate(text, language->code, language->table);
}

QString tr(std::string_view text, std::string_view lang) {
  if (lang == FRENCH) return translate(text, lang, nullptr);
  return translate(text, lang, catalogue().find(lang));
}

QString isolated(const QString& text) {
  if (text.isEmpty()) return text;
  return QChar(0x2068) + text + QChar(0x2069);
}

QString isolated(std::string_view text) {
  return isolated(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace tvx::i18n
