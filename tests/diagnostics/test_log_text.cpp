// A log's bytes as the archive carries them, checked against Python's own decoder
// (errors="replace", universal line ends), whole and cut at every place.
#include <string>

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include "diagnostics/log_text.h"

namespace tvx::diagnostics {
namespace {

std::string python_decoding(const std::string& bytes) {
  QProcess python;
  python.start(QStringLiteral("python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import sys; t = sys.stdin.buffer.read().decode('utf-8', 'replace'); "
                               "sys.stdout.buffer.write(t.replace('\\r\\n', '\\n').replace('\\r', '\\n').encode())")});
  python.write(QByteArray::fromStdString(bytes));
  python.closeWriteChannel();
  if (!python.waitForFinished(30000) || python.exitCode() != 0) return "<python failed>";
  return python.readAllStandardOutput().toStdString();
}

TEST(DiagnosticLogText, InvalidBytesAndLineEndsAsPythonReadsThem) {
  // Stray continuation bytes, overlongs, surrogates, values past U+10FFFF, sequences
  // cut by another byte or by the end, CR LF pairs and lone CRs.
  const std::string bytes =
      "ok \xC3\xA9t\xC3\xA9\r\n"
      "\x80\xBF \xC0\xAF \xE0\x80\xAF \xED\xA0\x80 \xF4\x90\x80\x80 \xF5\xFF\r"
      "\xE2\x82 x \xF0\x9F\x98 y \xF0\x9F\x98\x80\r\r\n\n"
      "\xE2\x82\xAC fin \xF0\x9F";
  const std::string expected = python_decoding(bytes);
  ASSERT_NE(expected, "<python failed>");
  EXPECT_EQ(decode_log_text(bytes), expected);
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    LogTextDecoder decoder;
    std::string out;
    decoder.feed(std::string_view(bytes).substr(0, cut), out);
    decoder.feed(std::string_view(bytes).substr(cut), out);
    decoder.finish(out);
    EXPECT_EQ(out, expected) << "cut at " << cut;
  }
}

}  // namespace
}  // namespace tvx::diagnostics
