/*
 * Decodes a binary property list one object at a time. The constructor checks the header and
 * trailer and fixes the sizes and bounds that later reads rely on. object() then turns a reference
 * into a position through the offset table, reads the marker byte and decodes what follows.
 * Containers come back as positions and counts; the caller fetches their references with ref() and
 * passes them to object() again, so nesting is walked by the caller.
 */
#include "import/bplist.h"

#include <bit>
#include <cstring>
#include <limits>

#include "import/keyed_archive.h"

namespace tvx {

namespace {

constexpr std::uint64_t HEADER_SIZE = 8;
constexpr std::uint64_t TRAILER_SIZE = 32;

// Being noreturn, it can end a switch case or object() itself without a return value.
[[noreturn]] void fail(const std::string& what) { throw ClasseurIllisible("liste de propriétés illisible : " + what); }

// Most significant byte first: 01 2C gives 300. `size` stays within 8, or the first bytes would be
// shifted out.
std::uint64_t big_endian(const std::uint8_t* p, unsigned size) {
  std::uint64_t v = 0;
  for (unsigned i = 0; i < size; ++i) v = (v << 8) | p[i];
  return v;
}

// UTF-16 (big-endian) to UTF-8; a lone surrogate is a damaged text.
std::string utf16_to_utf8(const std::uint8_t* p, std::uint64_t units) {
  std::string out;
  // Each unit gives at least one byte on average only for plain text, so this is a starting size;
  // the count was already checked against the file, which bounds it.
  out.reserve(units);
  for (std::uint64_t i = 0; i < units; ++i) {
    std::uint32_t c = (std::uint32_t{p[2 * i]} << 8) | p[2 * i + 1];
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= units) fail("texte UTF-16 coupé au milieu d'un caractère");
      const std::uint32_t low = (std::uint32_t{p[2 * i + 2]} << 8) | p[2 * i + 3];
      if (low < 0xDC00 || low > 0xDFFF) fail("texte UTF-16 invalide");
      // Each half carries 10 bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The extra
      // step of i then skips the low half.
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      fail("texte UTF-16 invalide");
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

BinaryPlist::BinaryPlist(std::span<const std::uint8_t> bytes) : _bytes(bytes) {
  // At least one byte must stand between header and trailer; this also keeps the trailer pointer
  // below inside the data.
  if (bytes.size() < HEADER_SIZE + TRAILER_SIZE + 1 || std::memcmp(bytes.data(), "bplist00", HEADER_SIZE) != 0)
    fail("ce n'est pas une liste de propriétés binaire");
  const std::uint8_t* trailer = bytes.data() + bytes.size() - TRAILER_SIZE;
  _offset_size = trailer[6];
  _ref_size = trailer[7];
  _object_count = big_endian(trailer + 8, 8);
  _top = big_endian(trailer + 16, 8);
  _offset_table = big_endian(trailer + 24, 8);
  // Checked before the division by _offset_size below, and so that big_endian never gets more than
  // 8 bytes.
  if (_offset_size < 1 || _offset_size > 8 || _ref_size < 1 || _ref_size > 8)
    fail("tailles de références invalides dans la fin du fichier");
  const std::uint64_t table_room = bytes.size() - TRAILER_SIZE;
  if (_offset_table < HEADER_SIZE || _offset_table > table_room) fail("table des positions hors du fichier");
  // Dividing the room avoids a product that could wrap: 10 bytes of table with 2-byte offsets hold
  // at most 5 objects. Any reference below _object_count then has its whole entry inside the
  // table, which _offset_of relies on.
  if (_object_count == 0 || _object_count > (table_room - _offset_table) / _offset_size)
    fail("nombre d'objets plus grand que le fichier");
  if (_top >= _object_count) fail("objet racine hors de la table");
  _objects_end = _offset_table;
}

// The position is compared first so that the subtraction cannot wrap; adding pos and size could,
// and would let a huge size through.
void BinaryPlist::_need(std::uint64_t pos, std::uint64_t size) const {
  if (pos > _objects_end || size > _objects_end - pos) fail("objet qui dépasse la fin des données");
}

std::uint64_t BinaryPlist::_read_uint(std::uint64_t pos, unsigned size) const {
  _need(pos, size);
  return big_endian(_bytes.data() + pos, size);
}

std::uint64_t BinaryPlist::_offset_of(std::uint64_t ref) const {
  if (ref >= _object_count) fail("référence hors de la table des objets");
  const std::uint64_t offset = big_endian(_bytes.data() + _offset_table + ref * _offset_size, _offset_size);
  // An accepted offset lies before the table, so object() can read the marker byte without another
  // check.
  if (offset < HEADER_SIZE || offset >= _objects_end) fail("position d'objet hors du fichier");
  return offset;
}

// A count of 15 in the marker means the count follows as an integer object.
std::uint64_t BinaryPlist::_read_count(std::uint64_t& pos, std::uint8_t low) const {
  // Example: the bytes 5F 10 14 start a text of 20 characters. The marker's low half is 15, 10
  // announces a one-byte integer, 14 is the count, and pos ends on the first character.
  if (low != 0x0F) return low;
  _need(pos, 1);
  const std::uint8_t marker = _bytes[pos++];
  if ((marker & 0xF0) != 0x10 || (marker & 0x0F) > 3) fail("longueur d'objet invalide");
  const unsigned size = 1u << (marker & 0x0F);
  const std::uint64_t count = _read_uint(pos, size);
  pos += size;
  if (size == 8 && count > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    fail("longueur d'objet négative");
  return count;
}

// `first` and an index below the count must come from a container returned by object(), which has
// checked that the whole run fits. The check here is on the reference read.
std::uint64_t BinaryPlist::ref(std::uint64_t first, std::uint64_t index) const {
  const std::uint64_t r = big_endian(_bytes.data() + first + index * _ref_size, _ref_size);
  if (r >= _object_count) fail("référence hors de la table des objets");
  return r;
}

PlistObject BinaryPlist::object(std::uint64_t ref) const {
  std::uint64_t pos = _offset_of(ref);
  const std::uint8_t marker = _bytes[pos++];
  const std::uint8_t low = marker & 0x0F;
  PlistObject out;
  switch (marker >> 4) {
    case 0x0:
      if (marker == 0x00) return out;
      if (marker == 0x08 || marker == 0x09) {
        out.data = marker == 0x09;
        return out;
      }
      break;
    case 0x1: {
      // 1, 2 and 4 bytes are unsigned, 8 signed; wider integers are refused.
      if (low > 3) fail("entier de plus de 64 bits");
      const unsigned size = 1u << low;
      const std::uint64_t v = _read_uint(pos, size);
      // Eight bytes of FF give -1, while a single byte FF gives 255.
      out.data = size == 8 ? std::bit_cast<std::int64_t>(v) : static_cast<std::int64_t>(v);
      return out;
    }
    case 0x2:
      if (low == 2) {
        out.data = static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(_read_uint(pos, 4))));
        return out;
      }
      if (low == 3) {
        out.data = std::bit_cast<double>(_read_uint(pos, 8));
        return out;
      }
      fail("nombre réel d'une largeur inconnue");
    case 0x3:
      if (marker != 0x33) break;
      out.data = PlistDate{std::bit_cast<double>(_read_uint(pos, 8))};
      return out;
    case 0x4: {
      const std::uint64_t n = _read_count(pos, low);
      _need(pos, n);
      out.data = DecodedBytes(_bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                              _bytes.begin() + static_cast<std::ptrdiff_t>(pos + n));
      return out;
    }
    case 0x5: {
      const std::uint64_t n = _read_count(pos, low);
      _need(pos, n);
      std::string text(reinterpret_cast<const char*>(_bytes.data() + pos), n);
      // With bytes from 0x80 up refused, the text is valid UTF-8 as it stands.
      for (const unsigned char c : text)
        if (c >= 0x80) fail("texte ASCII qui n'en est pas un");
      out.data = std::move(text);
      return out;
    }
    case 0x6: {
      const std::uint64_t n = _read_count(pos, low);
      // n counts 16-bit units; without this test 2 * n could wrap to a small size that _need
      // accepts.
      if (n > std::numeric_limits<std::uint64_t>::max() / 2) fail("objet qui dépasse la fin des données");
      _need(pos, 2 * n);
      out.data = utf16_to_utf8(_bytes.data() + pos, n);
      return out;
    }
    case 0x8: {
      // The low half holds the size less one: 0x80 is followed by one byte, 0x81 by two.
      const unsigned size = low + 1u;
      if (size > 8) fail("référence d'archive de plus de 64 bits");
      out.data = PlistObject::Uid{_read_uint(pos, size)};
      return out;
    }
    case 0xA: {
      const std::uint64_t n = _read_count(pos, low);
      if (n > (_objects_end - std::min(pos, _objects_end)) / _ref_size) fail("liste plus longue que le fichier");
      out.data = PlistObject::Array{pos, n};
      return out;
    }
    case 0xD: {
      const std::uint64_t n = _read_count(pos, low);
      // Divided by two because a dictionary holds two runs of references, keys then values.
      if (n > (_objects_end - std::min(pos, _objects_end)) / _ref_size / 2)
        fail("dictionnaire plus long que le fichier");
      // With 3 entries of 2-byte references from position 100, keys start at 100 and values at
      // 106; the same index in both runs makes a pair.
      out.data = PlistObject::Dict{pos, pos + n * _ref_size, n};
      return out;
    }
    default:
      break;
  }
  // Reached by the cases that break: a marker whose low half has no meaning here, or an unlisted
  // type.
  fail("type d'objet inconnu");
}

}  // namespace tvx
