// A reader of binary property lists ("bplist00") over bytes it does not own. Objects are
// read one at a time from the object table on request, so nothing is allocated for the
// objects a caller never looks at, and a crafted table cannot make the reader recurse.
// Every offset and count from the file is checked against the bytes, in 64-bit
// arithmetic, before it is used; any fault throws ClasseurIllisible.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "import/decoded_value.h"

namespace tvx {

// One object of the table: scalars read in full, containers as where their element
// references lie (read one by one through BinaryPlist::ref, so a huge count allocates
// nothing).
struct PlistObject {
  struct Uid {
    std::uint64_t value = 0;
  };
  struct Array {
    std::uint64_t first = 0;  // byte offset of the first reference
    std::uint64_t count = 0;
  };
  struct Dict {
    std::uint64_t first_key = 0;
    std::uint64_t first_value = 0;
    std::uint64_t count = 0;
  };
  std::variant<std::monostate, bool, std::int64_t, double, std::string, DecodedBytes, PlistDate, Uid, Array, Dict> data;
};

class BinaryPlist {
 public:
  // Checks the header, the trailer and the bounds of the offset table. The bytes must
  // outlive the reader.
  explicit BinaryPlist(std::span<const std::uint8_t> bytes);

  std::uint64_t object_count() const { return _object_count; }
  std::uint64_t top() const { return _top; }
  PlistObject object(std::uint64_t ref) const;
  // The index-th reference of a container's run of references (checked in range).
  std::uint64_t ref(std::uint64_t first, std::uint64_t index) const;

 private:
  std::uint64_t _offset_of(std::uint64_t ref) const;
  std::uint64_t _read_count(std::uint64_t& pos, std::uint8_t low) const;
  std::uint64_t _read_uint(std::uint64_t pos, unsigned size) const;
  void _need(std::uint64_t pos, std::uint64_t size) const;

  std::span<const std::uint8_t> _bytes;
  std::uint64_t _object_count = 0;
  std::uint64_t _top = 0;
  std::uint64_t _offset_table = 0;
  std::uint64_t _objects_end = 0;  // where the offset table begins: objects lie before it
  unsigned _offset_size = 0;
  unsigned _ref_size = 0;
};

}  // namespace tvx
