// A console window over the process's console state, with settings of its own in a
// temporary folder, a MIDI hub whose one device can be plugged in, and a clock moved
// by hand for the learn's grace second.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QPushButton>
#include <QSlider>

#include <gtest/gtest.h>

#include "audio/console/console.h"
#include "audio/console/console_clipboard.h"
#include "core/settings.h"
#include "midi/midi_input_hub.h"
#include "support/test_files.h"
#include "ui/console/fader.h"
#include "ui/console/mixer_console.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui::test {

// An input port that never has a message: the console only asks whether one is open.
class SilentPort : public MidiInputPort {
 public:
  void open(unsigned, const std::string&) override {}
  void ignore_system_messages() override {}
  bool take(std::vector<unsigned char>&) override { return false; }
  void close() override {}
};

class ConsoleFixture : public ::testing::Test {
 protected:
  ConsoleFixture() : settings(SettingsPaths::for_data_dir(folder.path())) {
    hub.lister = [this] { return devices; };
    hub.fabrique = [] { return std::make_unique<SilentPort>(); };
  }
  void SetUp() override {
    set_theme("dark");
    console_state().reset_for_tests();
    CONSOLE_CLIPBOARD() = ConsoleClipboard{};
  }
  void TearDown() override {
    window.reset();
    console_state().reset_for_tests();
  }

  MixerConsoleWindow& open() {
    window = std::make_unique<MixerConsoleWindow>(settings, hub, nullptr, [this] { return now; });
    return *window;
  }
  Fader& fader(int index) const { return *window->_faders.at(static_cast<std::size_t>(index)); }
  void plug_device() {
    devices = {"Surface"};
    hub.ouvrir();
  }
  // The hub hands a message to its listeners, as the main window's poll does.
  bool midi(std::vector<std::uint8_t> bytes) { return hub.distribuer(bytes, "Surface"); }
  bool cc(int number, int value) {
    return midi({0xB0, static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(value)});
  }

  tvx::testing::TempFolder folder{"tvx-console"};
  Settings settings;
  std::vector<std::string> devices;
  HubMidi hub;
  double now = 1000.0;
  std::unique_ptr<MixerConsoleWindow> window;
};

}  // namespace tvx::ui::test
