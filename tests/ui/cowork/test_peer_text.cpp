// What is left of a peer's text once it is fit to show.
#include <gtest/gtest.h>

#include "ui/cowork/peer_text.h"

namespace tvx::ui {
namespace {

// Runs a table of raw strings through plain_peer_text and compares each whole result, then checks
// code_point_less on pairs that a UTF-16 or dictionary order would place differently.
TEST(PeerText, ControlCharactersGoAndLongTextsAreCut) {
  const struct {
    const char* what;
    QString text;
    QString shown;
  } cases[] = {
      {"markup stays literal", "<b>Admin</b> accepte", "<b>Admin</b> accepte"},
      {"line breaks, tabs, NUL and DEL (Cc)", QString::fromUtf8("a\nb\r\tc\x7f") + QChar(0) + QStringLiteral("d"), "abcd"},
      {"direction overrides, zero widths, BOM (Cf)", QString::fromUtf8("\xe2\x80\xae" "exe.txt\xe2\x80\x8b\xef\xbb\xbf"),
       "exe.txt"},
      {"line and paragraph separators", QString::fromUtf8("un\xe2\x80\xa8" "deux\xe2\x80\xa9"), "undeux"},
      {"trimmed, inner blanks kept", "  Salle  A \n", "Salle  A"},
      {"cut to 64 characters, not UTF-16 units", QString(70, 'x'), QString(64, 'x')},
      {"a character beyond U+FFFF counts once", QString::fromUtf8("\xf0\x9f\x8e\xad").repeated(70),
       QString::fromUtf8("\xf0\x9f\x8e\xad").repeated(64)},
      {"only controls: empty", QString::fromUtf8("\n\xe2\x80\xae"), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(plain_peer_text(c.text), c.shown) << c.what;
  // Code point order: U+FF21 before U+1F3AD, which UTF-16 units order the other way.
  EXPECT_TRUE(code_point_less(QString::fromUtf8("\xef\xbc\xa1"), QString::fromUtf8("\xf0\x9f\x8e\xad")));
  // U+1F3AD is stored as a surrogate pair starting with 0xD83C, which is below 0xFF21, so
  // QString's own operator puts it first. This confirms that the pair above really tells the two
  // orders apart.
  EXPECT_FALSE(QString::fromUtf8("\xef\xbc\xa1") < QString::fromUtf8("\xf0\x9f\x8e\xad"));
  // Z is U+005A, a is U+0061 and É is U+00C9, so capitals, small letters and accented capitals
  // follow one another whatever the locale.
  EXPECT_TRUE(code_point_less("Zeta", "alpha"));
  EXPECT_TRUE(code_point_less("Zoé", "Éric"));
  // Equal texts give false, as the strict weak ordering of the standard sorts requires.
  EXPECT_FALSE(code_point_less("Zoé", "Zoé"));
}

}  // namespace
}  // namespace tvx::ui
