// A ZIP archive read back by a reader written apart from ours: python3's zipfile.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include "core/models/json_values.h"

namespace tvx::testing {

struct ZipEntry {
  std::string name;
  int compress_type = -1;  // 8: Deflate
  std::string data;        // decompressed bytes
};

struct ZipReading {
  bool ok = false;
  std::string error;  // python's complaint when not ok
  std::vector<ZipEntry> entries;
};

inline ZipReading read_zip_with_python(const std::filesystem::path& archive) {
  static const char* const SCRIPT = R"py(
import base64, json, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    bad = z.testzip()
    if bad is not None:
        sys.exit("damaged entry: " + bad)
    print(json.dumps([{"name": i.filename, "compress_type": i.compress_type,
                       "data": base64.b64encode(z.read(i)).decode()} for i in z.infolist()]))
)py";
  ZipReading reading;
  QProcess python;
  python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(SCRIPT),
                                           QString::fromStdString(archive.string())});
  if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
    reading.error = python.readAllStandardError().toStdString();
    return reading;
  }
  const Json entries = Json::parse(python.readAllStandardOutput().toStdString());
  for (const Json& entry : entries) {
    reading.entries.push_back({entry["name"].get<std::string>(), entry["compress_type"].get<int>(),
                               QByteArray::fromBase64(QByteArray::fromStdString(entry["data"].get<std::string>()))
                                   .toStdString()});
  }
  reading.ok = true;
  return reading;
}

}  // namespace tvx::testing
