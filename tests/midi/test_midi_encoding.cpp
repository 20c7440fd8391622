// The raw message records as bytes, and SysEx typed as hexadecimal text.
#include <gtest/gtest.h>

#include "core/models/json_values.h"
#include "midi/midi_encoding.h"

namespace tvx {
namespace {

// Checks how encode_midi_message() turns one message record into bytes, and how parse_sysex()
// reads hexadecimal text. Two small helpers build the records: one fills the numeric fields, the
// other only the text. Numbers that do not fit are masked to their low bits, whereas bad SysEx
// text throws. parse_sysex() itself only returns the values it read, which may exceed a byte; the
// refusal comes at encoding.
MidiMessage record(MidiMessageType type, int channel, int b1 = 60, int b2 = 100) {
  MidiMessage m;
  m.msg_type = type;
  m.channel = channel;
  m.byte1 = b1;
  m.byte2 = b2;
  return m;
}

MidiMessage sysex(std::string text) {
  MidiMessage m;
  m.msg_type = MidiMessageType::SYSEX;
  m.sysex_data = std::move(text);
  return m;
}

TEST(MidiEncoding, RecordsKeepTheLowBitsOfTheirNumbers) {
  using T = MidiMessageType;
  // The default byte1 and byte2 stay in the record, and the expected bytes show that an NRPN
  // ignores them.
  MidiMessage nrpn = record(T::NRPN, 2);
  nrpn.nrpn_msb = 1;
  nrpn.nrpn_lsb = 5;
  nrpn.data_msb = 64;
  nrpn.data_lsb = 0;
  // Nothing is clamped. The channel keeps the low four bits of itself less one, so 0 wraps to 0x9F
  // and 17 to 0x90. Data keeps seven bits: 200 (0xC8) becomes 0x48, and -1 becomes 0x7F. A program
  // change has one data byte, so its 99 is dropped.
  const struct {
    MidiMessage msg;
    std::vector<MidiBytes> expected;
  } cases[] = {
      {record(T::NOTE_ON, 1, 60, 100), {{0x90, 0x3C, 0x64}}},
      {record(T::NOTE_ON, 16), {{0x9F, 0x3C, 0x64}}},
      {record(T::NOTE_ON, 0), {{0x9F, 0x3C, 0x64}}},
      {record(T::NOTE_ON, 17), {{0x90, 0x3C, 0x64}}},
      {record(T::NOTE_OFF, 3, 61, 0), {{0x82, 0x3D, 0x00}}},
      {record(T::CONTROL_CHANGE, 1, 7, 200), {{0xB0, 0x07, 0x48}}},
      {record(T::CONTROL_CHANGE, 1, 128, -1), {{0xB0, 0x00, 0x7F}}},
      {record(T::PROGRAM_CHANGE, 1, 5, 99), {{0xC0, 0x05}}},
      {record(T::PITCHBEND, 1, 0, 64), {{0xE0, 0x00, 0x40}}},
      {nrpn, {{0xB1, 0x63, 0x01}, {0xB1, 0x62, 0x05}, {0xB1, 0x06, 0x40}, {0xB1, 0x26, 0x00}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.msg.msg_type));
    EXPECT_EQ(encode_midi_message(c.msg), c.expected);
  }
}

TEST(MidiEncoding, SysexIsReadSpacedOrAsOneRunOfPairs) {
  const MidiBytes expected{0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};
  for (const char* text : {"F0 7E 7F 06 01 F7", "f0 7e 7f 06 01 f7", "0xF0 0x7E 0x7F 0x06 0x01 0xF7",
                           "F07E7F0601F7", "  f07e7f0601f7\n"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(encode_midi_message(sysex(text)), std::vector<MidiBytes>{expected});
  }
  using Values = std::vector<std::int64_t>;
  // Among blanks a token is one value, whatever its number of digits.
  const struct {
    const char* text;
    Values values;
  } cases[] = {
      {"F0 1FF F7", {0xF0, 0x1FF, 0xF7}},
      {"F0 1FFF F7", {0xF0, 0x1FFF, 0xF7}},
      {"F07E 7F06 01F7", {0xF07E, 0x7F06, 0x01F7}},
      {"F0 0x7E7F F7", {0xF0, 0x7E7F, 0xF7}},
      {"0xF07E", {0xF07E}},
      {"F0 ZZ F7", {}},
      {"F07E7F0601FZ", {}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // One unreadable token empties the whole list, the same answer as for an empty text. A lone
    // "0xF07E" stays one value, while the unprefixed run above is cut into pairs.
    EXPECT_EQ(parse_sysex(c.text), c.values);
  }
}

TEST(MidiEncoding, BadSysexIsAnErrorNotASilentSkip) {
  // Beyond missing frames and unreadable digits, the bytes between F0 and F7 must stay at or below
  // 7F. "F01FFFF7" splits into F0 1F FF F7 and fails on its FF, and "F07E7F0601F" has an odd
  // number of digits.
  for (const char* text : {"", "   ", "F0 7E 7F 06 01", "7E 7F F7", "F0 ZZ F7", "F0 1FF F7", "0xF0 0x100 0xF7", "F0 0x F7",
                           "F07E7F0601F", "F0 1FFF F7", "F07E 7F06 01F7", "F01FFFF7", "F0 7E FF F7", "F0 43 90 F7"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(encode_midi_message(sysex(text)), ValueError);
  }
}

}  // namespace
}  // namespace tvx
