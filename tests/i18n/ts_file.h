// Reading the committed translation sources: the French keys and the Qt Linguist files.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include <QFile>
#include <QXmlStreamReader>
#include <nlohmann/json.hpp>

namespace tvx::i18n::testing {

// An empty `relative` gives the source root with a trailing slash.
inline std::string source_path(const std::string& relative) {
  return std::string(TVX_SOURCE_DIR) + "/" + relative;
}

// The catalogue's keys, in order.
inline std::vector<std::string> catalogue_keys() {
  // A file that cannot be opened reads as empty input, on which parse throws, so the calling test
  // fails instead of seeing an empty list.
  std::ifstream in(source_path("translations/keys.json"));
  return nlohmann::json::parse(in).get<std::vector<std::string>>();
}

struct TsMessage {
  std::string source;
  std::string translation;
  bool unfinished = false;
};

struct TsFile {
  std::vector<TsMessage> messages;
  std::string error;  // empty when the file was read whole
};

// On malformed XML, the messages read before the fault stay in the result, so check `error` before
// trusting the list.
inline TsFile read_ts(const std::string& path) {
  TsFile ts;
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) {
    ts.error = "cannot open " + path;
    return ts;
  }
  QXmlStreamReader xml(&file);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"message") {
      // Opened at the start tag, so a message lacking a translation still counts, with an empty
      // one.
      ts.messages.emplace_back();
    } else if (xml.name() == u"source" && !ts.messages.empty()) {
      ts.messages.back().source = xml.readElementText().toStdString();
    } else if (xml.name() == u"translation" && !ts.messages.empty()) {
      // The attribute is taken first because readElementText moves the reader to the end tag,
      // which carries none.
      ts.messages.back().unfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
      ts.messages.back().translation = xml.readElementText().toStdString();
    }
  }
  if (xml.hasError()) ts.error = xml.errorString().toStdString();
  return ts;
}

// "de" gives translations/torvaline_de.ts under the source root.
inline std::string ts_path(std::string_view lang) {
  return source_path("translations/torvaline_" + std::string(lang) + ".ts");
}

}  // namespace tvx::i18n::testing
