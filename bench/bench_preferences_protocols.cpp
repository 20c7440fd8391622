// The protocol tabs of the preferences, part of the window's opening:
// - BM_ProtocolTablesBuild: the window with only the six slot tabs (OSC patches, MIDI
//   over TCP, PJLink, VISCA, ONVIF, MQTT), every slot filled, built and destroyed
//   offscreen; target at most 60 ms.
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include "bench_app.h"

#include "core/settings.h"
#include "support/scripted_prompts.h"
#include "ui/preferences/settings_dialog.h"
#include "ui/preferences_protocols/protocol_pages.h"

namespace tvx {
namespace {

void fill(Settings& s) {
  int n = 0;
  const auto address = [&n] { return "192.168.1." + std::to_string(10 + n++); };
  for (auto& p : s.osc_patches) {
    p->interface = "127.0.0.1";
    p->destination = address();
    p->passcode = "1234";
  }
  for (auto& p : s.midi_tcp_patches) p->destination = address();
  for (auto& t : s.pjlink_targets) {
    t->destination = address();
    t->password = "pw";
  }
  for (auto& t : s.visca_targets) t->destination = address();
  for (auto& t : s.onvif_targets) {
    t->destination = address();
    t->username = "admin";
  }
  for (auto& b : s.mqtt_brokers) b->host = address();
}

void BM_ProtocolTablesBuild(benchmark::State& state) {
  ensure_app();
  ui::register_protocol_pages();
  ui::PreferencesPages pages;
  for (const auto& [tab, builder] : ui::preferences_pages().builders()) {
    if (tab >= ui::PreferencesTab::Osc && tab <= ui::PreferencesTab::Mqtt) pages.add(tab, builder);
  }
  test::ScriptedPrompts prompts;
  auto settings = Settings::get().instantane();
  fill(*settings);
  for (auto _ : state) {
    ui::PreferencesServices services(prompts, *settings);
    services.pages = &pages;
    auto* dialog = new ui::SettingsDialog(std::move(services));
    benchmark::DoNotOptimize(dialog);
    delete dialog;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  state.counters["tabs"] = static_cast<double>(pages.builders().size());
}
BENCHMARK(BM_ProtocolTablesBuild)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
