// The codec against hand-written bytes: type tags, padding, SLIP escapes, both stream
// framings split at every byte and at their limits, bundles and address patterns.
#include <cmath>

#include <gtest/gtest.h>

#include "osc/osc_codec.h"

namespace tvx {
namespace {

// Takes ints so that character literals and values such as 0xFF mix in one list; each is cut to
// its low 8 bits.
OscBytes bytes(std::initializer_list<int> list) {
  OscBytes out;
  for (int b : list) out.push_back(static_cast<std::uint8_t>(b));
  return out;
}
// Copies the characters without a terminator, so a caller building "#bundle" appends the NUL
// itself.
OscBytes text(std::string_view s) { return OscBytes(s.begin(), s.end()); }

TEST(OscCodec, EncodesTypeTagsAndPadding) {
  struct Case {
    OscMessage msg;
    OscBytes expected;
  };
  // Strings, the tag string included, end in at least one NUL and are padded to a multiple of 4:
  // "/a" takes 4 bytes, but "/abc" takes 8, since its four characters leave no room for the NUL.
  // Numbers are big-endian. An integer's value picks its tag, 'i' for 32 bits or 'h' for 64, while
  // a double goes out as a 32-bit 'f'.
  const std::vector<Case> cases{
      {{"/a", {}}, bytes({'/', 'a', 0, 0, ',', 0, 0, 0})},
      {{"/abc", {std::int64_t{1}}}, bytes({'/', 'a', 'b', 'c', 0, 0, 0, 0, ',', 'i', 0, 0, 0, 0, 0, 1})},
      {{"/a", {std::int64_t{-1}}}, bytes({'/', 'a', 0, 0, ',', 'i', 0, 0, 0xFF, 0xFF, 0xFF, 0xFF})},
      {{"/a", {std::int64_t{2147483648}}},
       bytes({'/', 'a', 0, 0, ',', 'h', 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0})},
      // -2147483648 is beyond "absolute value at most 2147483647": 64 bits.
      {{"/a", {std::int64_t{-2147483648LL}}},
       bytes({'/', 'a', 0, 0, ',', 'h', 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0, 0, 0})},
      {{"/a", {0.5}}, bytes({'/', 'a', 0, 0, ',', 'f', 0, 0, 0x3F, 0, 0, 0})},
      {{"/a", {std::string("abc")}}, bytes({'/', 'a', 0, 0, ',', 's', 0, 0, 'a', 'b', 'c', 0})},
      {{"/a", {std::string("abcd")}}, bytes({'/', 'a', 0, 0, ',', 's', 0, 0, 'a', 'b', 'c', 'd', 0, 0, 0, 0})},
      {{"/a", {true, false}}, bytes({'/', 'a', 0, 0, ',', 'T', 'F', 0})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(encode_osc_message(c.msg), c.expected) << c.msg.address << " " << osc_list_text(c.msg.args);
  }
  // An empty address is refused with an exception, not encoded as four NULs.
  EXPECT_THROW(encode_osc_message({"", {}}), OscError);
}

TEST(OscCodec, DecodesWhatItEncodesAndBundles) {
  // The values are picked for what the wire does to them: 6.1 has no exact 32-bit form, and 1 <<
  // 40 needs the 64-bit tag.
  const OscMessage msg{"/tvx/cue/go", {std::int64_t{7}, 6.1, std::string("x"), true, std::int64_t{1} << 40}};
  const OscBytes one = encode_osc_message(msg);
  auto decoded = decode_osc_packet(one);
  ASSERT_EQ(decoded.size(), 1u);
  EXPECT_EQ(decoded[0].address, "/tvx/cue/go");
  EXPECT_EQ(decoded[0].args[0], OscValue(std::int64_t{7}));
  EXPECT_EQ(decoded[0].args[1], OscValue(static_cast<double>(6.1f)));  // 32 bits on the wire
  EXPECT_EQ(decoded[0].args[4], OscValue(std::int64_t{1} << 40));

  // A bundle holding a message and a nested bundle with another.
  OscBytes inner = text("#bundle");
  // This NUL brings the 7 characters of "#bundle" to 8; the 8 zero bytes that follow are the time
  // tag, so elements start at byte 16.
  inner.push_back(0);
  inner.insert(inner.end(), 8, 0);
  const OscBytes go = encode_osc_message({"/tvx/go", {}});
  // A bundle element is its 4-byte size followed by its content, the same layout as the
  // size-prefixed stream framing, so size_prefix serves for both.
  const OscBytes sized = size_prefix(go);
  inner.insert(inner.end(), sized.begin(), sized.end());
  OscBytes outer = text("#bundle");
  outer.push_back(0);
  outer.insert(outer.end(), 8, 0);
  const OscBytes a = size_prefix(one), b = size_prefix(inner);
  outer.insert(outer.end(), a.begin(), a.end());
  outer.insert(outer.end(), b.begin(), b.end());
  // Nested bundles come back flattened, in wire order: the outer message at index 0, the inner
  // bundle's at index 1.
  decoded = decode_osc_packet(outer);
  ASSERT_EQ(decoded.size(), 2u);
  EXPECT_EQ(decoded[1].address, "/tvx/go");

  // In turn: a length that is no multiple of 4, a first byte that starts neither an address nor a
  // bundle, an 'i' tag without its 4 bytes, an address without its NUL, and a bundle element
  // announcing 9 bytes when none are left.
  for (const OscBytes& bad : {bytes({'/', 'a', 0}), bytes({'x', 0, 0, 0}), bytes({'/', 'a', 0, 0, ',', 'i', 0, 0}),
                              bytes({'/', 'a', 'b', 'c'}), bytes({'#', 'b', 'u', 'n', 'd', 'l', 'e', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9})}) {
    EXPECT_THROW(decode_osc_packet(bad), OscError);
  }
}

TEST(OscCodec, SlipEscapesEndAndEsc) {
  // Only 0xC0 (END) and 0xDB (ESC) are escaped, as DB DC and DB DD. A bare DC or DD passes
  // unchanged, because it has a meaning only after ESC. An END both opens and closes the frame.
  EXPECT_EQ(slip_encode(bytes({1, 0xC0, 2, 0xDB, 0xDC, 0xDD})),
            bytes({0xC0, 1, 0xDB, 0xDC, 2, 0xDB, 0xDD, 0xDC, 0xDD, 0xC0}));
  // The size counts the body alone, not its own 4 bytes.
  EXPECT_EQ(size_prefix(bytes({9, 9, 9, 9})), bytes({0, 0, 0, 4, 9, 9, 9, 9}));
}

TEST(OscCodec, ListAndTupleTexts) {
  EXPECT_EQ(osc_list_text({}), "[]");
  // The texts follow Python's notation: a whole double keeps its ".0", a boolean is capitalised
  // and strings take single quotes.
  EXPECT_EQ(osc_list_text({std::int64_t{1}, 1.0, 0.75, std::string("a"), true}), "[1, 1.0, 0.75, 'a', True]");
  EXPECT_EQ(osc_tuple_text({}), "()");
  // A tuple of one element keeps its trailing comma, as in Python.
  EXPECT_EQ(osc_tuple_text({std::int64_t{1}}), "(1,)");
  EXPECT_EQ(osc_tuple_text({0.5, std::string("abc")}), "(0.5, 'abc')");
}

TEST(OscCodec, AddressPatterns) {
  struct Case {
    const char* pattern;
    const char* address;
    bool match;
  };
  for (const Case& c : std::vector<Case>{{"/tvx/go", "/tvx/go", true},
                                         {"/tvx/*", "/tvx/go", true},
                                         {"/tvx/*", "/tvx/cue/go", false},
                                         {"/tvx/g?", "/tvx/go", true},
                                         {"/tvx/{go,stop}", "/tvx/stop", true},
                                         {"/tvx/[a-h]o", "/tvx/go", true},
                                         {"/tvx/[!g]o", "/tvx/go", false},
                                         {"/tvx/cue/*", "/tvx/cue/stop", true},
                                         {"/tvx", "/tvx/go", false},
                                         {"/tvx/{g,st}o{,p}", "/tvx/stop", true},
                                         {"/tvx/*{,}o", "/tvx/go", true},
                                         {"/tvx/[!a-f]o", "/tvx/go", true},
                                         {"/t*/c*/s*", "/tvx/cue/stop", true},
                                         {"/tvx/*{,}*{,}*{,}*{,}!", "/tvx/go", false},
                                         {"/tvx/[a-", "/tvx/a", false},
                                         {"/tvx/{go", "/tvx/go", false}}) {
    EXPECT_EQ(osc_pattern_matches(c.pattern, c.address), c.match) << c.pattern << " " << c.address;
  }
}

// Feeds a stream in pieces cut at `cut`, gathering every packet.
template <class Deframer>
std::vector<OscBytes> feed_split(Deframer& d, const OscBytes& stream, std::size_t cut) {
  std::vector<OscBytes> all;
  // The cut must be at least 1, or the loop would never advance; the last piece may be shorter
  // than the others.
  for (std::size_t at = 0; at < stream.size(); at += cut) {
    const std::size_t n = std::min(cut, stream.size() - at);
    for (auto& p : d.alimenter(std::span(stream).subspan(at, n))) all.push_back(std::move(p));
  }
  return all;
}

TEST(OscFraming, SizePrefixedPacketsSplitAtEveryByte) {
  const OscBytes p1 = encode_osc_message({"/tvx/go", {}});
  const OscBytes p2 = encode_osc_message({"/tvx/cue/go", {std::string("12")}});
  OscBytes stream = size_prefix(p1);
  stream.insert(stream.end(), {0, 0, 0, 0});  // a size of 0 yields nothing
  const OscBytes s2 = size_prefix(p2);
  stream.insert(stream.end(), s2.begin(), s2.end());
  // The stream is 16 + 4 + 24 = 44 bytes, so the cuts run from single bytes to everything in one
  // call. Each cut gets a new deframer, so no half-read packet carries over.
  for (std::size_t cut = 1; cut <= stream.size(); ++cut) {
    SizeDeframer d(65536);
    EXPECT_EQ(feed_split(d, stream, cut), (std::vector<OscBytes>{p1, p2})) << "cut " << cut;
  }
}

TEST(OscFraming, SizeLimitIsCheckedOnTheSizeBytes) {
  SizeDeframer at_limit(65536);
  EXPECT_TRUE(at_limit.alimenter(bytes({0, 1, 0, 0})).empty());  // 65536 accepted, waits for the body
  // 00 01 00 01 is 65537, one past the limit; four FF bytes must read as 4294967295, not as a
  // negative size. Both throw on the size alone, before a byte of the body arrives.
  for (const OscBytes& size : {bytes({0, 1, 0, 1}), bytes({0xFF, 0xFF, 0xFF, 0xFF})}) {
    SizeDeframer d(65536);
    try {
      d.alimenter(size);
      ADD_FAILURE() << "no framing error";
    } catch (const FramingError& e) {
      EXPECT_STREQ(e.what(), size[0] == 0 ? "paquet annoncé de 65537 octets (maximum 65536)"
                                          : "paquet annoncé de 4294967295 octets (maximum 65536)");
    }
  }
}

TEST(OscFraming, SlipFramesEscapesAndLimits) {
  // Framed, this is C0 '/' DB DC DB DD DC C0, 8 bytes; a cut of 3 falls between the first ESC and
  // its DC.
  const OscBytes p = bytes({'/', 0xC0, 0xDB, 0xDC});
  const OscBytes framed = slip_encode(p);
  for (std::size_t cut = 1; cut <= framed.size(); ++cut) {
    SlipDeframer d(65536);
    EXPECT_EQ(feed_split(d, framed, cut), std::vector<OscBytes>{p}) << "cut " << cut;  // escapes across receives
  }
  SlipDeframer d(65536);
  EXPECT_EQ(d.alimenter(bytes({'/', 'a', 0xC0})).size(), 1u);  // no leading END
  // Two ENDs in a row delimit an empty frame, which is dropped and not returned as an empty
  // packet.
  EXPECT_TRUE(d.alimenter(bytes({0xC0, 0xC0})).empty());
  // A receive that completes a packet and then breaks the framing yields nothing.
  EXPECT_THROW(d.alimenter(bytes({'/', 'b', 0xC0, 0xDB, 0x01})), FramingError);

  SlipDeframer limit(8);
  EXPECT_EQ(limit.alimenter(bytes({1, 2, 3, 4, 5, 6, 7, 8, 0xC0})).size(), 1u);
  try {
    // The ninth byte breaks the limit before any END arrives, so an endless frame cannot grow the
    // buffer. The count starts again after each packet: the eight bytes above do not add to these.
    limit.alimenter(bytes({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    ADD_FAILURE() << "no framing error";
  } catch (const FramingError& e) {
    EXPECT_STREQ(e.what(), "paquet de plus de 8 octets");
  }
}

TEST(OscDispatch, MappedHandlersElseTheDefault) {
  OscDispatcher disp;
  std::vector<std::string> calls;
  disp.map("/tvx/go", [&](const std::string& a, const auto&) { calls.push_back("go " + a); });
  disp.map("/tvx/stop", [&](const std::string& a, const auto&) { calls.push_back("stop " + a); });
  disp.set_default_handler([&](const std::string& a, const auto& args) { calls.push_back("other " + a + osc_tuple_text(args)); });
  disp.call_handlers_for_packet(encode_osc_message({"/tvx/go", {}}));
  // The pattern is in the incoming message, not in the map: it reaches both mapped handlers, and
  // each is given the address as it was sent. The default handler runs only when no mapped address
  // matches.
  disp.call_handlers_for_packet(encode_osc_message({"/tvx/*", {}}));
  disp.call_handlers_for_packet(encode_osc_message({"/other", {std::int64_t{1}, std::string("a")}}));
  EXPECT_EQ(calls, (std::vector<std::string>{"go /tvx/go", "go /tvx/*", "stop /tvx/*", "other /other(1, 'a')"}));
  EXPECT_THROW(disp.call_handlers_for_packet(bytes({1, 2, 3, 4})), OscError);
}

}  // namespace
}  // namespace tvx
