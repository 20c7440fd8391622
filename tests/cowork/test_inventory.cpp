// The machine inventory a collaboration host sends: the audio devices through a
// back-end (a fake one that counts its listings, and the real one on the JACK server),
// their cache invalidated from another thread, the screens of the installed provider,
// and the interface addresses in a network namespace of the test's own.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "audio/backends/backend_system.h"
#include "cowork/inventory.h"
#include "support/net_namespace.h"
#include "support/need_program.h"

namespace tvx {
namespace {

// Lists a fixed table, or another back-end's devices, and counts the listings.
class CountingBackend final : public AudioBackend {
 public:
  explicit CountingBackend(std::vector<AudioDeviceInfo> devices) : devices_(std::move(devices)) {}
  explicit CountingBackend(AudioBackend& inner) : inner_(&inner) {}

  bool available() const override { return true; }
  std::vector<AudioDeviceInfo> output_devices() override {
    ++listings;
    if (fails) throw AudioBackendError("bibliothèque audio absente");
    return inner_ ? inner_->output_devices() : devices_;
  }
  std::optional<int> default_output_device() override { return std::nullopt; }
  std::unique_ptr<OutputStream> open_output_stream(const OutputStreamConfig&,
                                                   std::shared_ptr<StreamCallback>) override {
    throw AudioBackendError("pas de flux ici");
  }
  double now() const noexcept override { return 0.0; }

  std::atomic<int> listings{0};
  bool fails = false;

 private:
  std::vector<AudioDeviceInfo> devices_;
  AudioBackend* inner_ = nullptr;
};

AudioDeviceInfo device(int index, std::string name, int channels) {
  AudioDeviceInfo info;
  info.index = index;
  info.name = std::move(name);
  info.max_output_channels = channels;
  return info;
}

// Installs a back-end for one test and leaves the inventory as it found it.
struct Installed {
  explicit Installed(AudioBackend& backend) { set_inventory_audio_backend(&backend); }
  ~Installed() { set_inventory_audio_backend(nullptr); }
};

TEST(CoworkInventory, DeviceEntriesKeepTheBackendsOrderAndIndexes) {
  // An input-only device at 0, outputs at 2 and 1 (listed in that order), one without
  // a name, one whose driver's name is not UTF-8.
  CountingBackend backend({device(0, "Micro", 0), device(2, "Carte B", 8), device(1, "", 2),
                           device(4, "Carte \xE9t\xE9", 1)});
  Installed installed(backend);
  EXPECT_EQ(enumerate_audio_devices(), Json::parse(R"([
    {"index": 2, "name": "Carte B", "max_output_channels": 8},
    {"index": 1, "name": "Device 1", "max_output_channels": 2},
    {"index": 4, "name": "Carte \ufffdt\ufffd", "max_output_channels": 1}])"));
  EXPECT_NO_THROW(enumerate_audio_devices().dump());
}

TEST(CoworkInventory, TheDeviceListIsEnumeratedOnceBetweenInvalidations) {
  EXPECT_EQ(cached_audio_devices(), Json::array());  // no back-end: nothing to list

  CountingBackend backend({device(3, "Carte", 2)});
  {
    Installed installed(backend);
    const Json first = cached_audio_devices();
    EXPECT_EQ(first.size(), 1u);
    EXPECT_EQ(cached_audio_devices(), first);
    EXPECT_EQ(backend.listings, 1);
    invalidate_audio_devices_cache();
    EXPECT_EQ(cached_audio_devices(), first);
    EXPECT_EQ(cached_audio_devices(), first);
    EXPECT_EQ(backend.listings, 2);
  }

  // A sound library that fails gives an empty list, kept as any list is.
  CountingBackend failing({device(3, "Carte", 2)});
  failing.fails = true;
  Installed installed(failing);
  EXPECT_EQ(cached_audio_devices(), Json::array());
  EXPECT_EQ(cached_audio_devices(), Json::array());
  EXPECT_EQ(failing.listings, 1);
  failing.fails = false;
  EXPECT_EQ(cached_audio_devices(), Json::array());  // still the cached empty list
  invalidate_audio_devices_cache();
  EXPECT_EQ(cached_audio_devices().size(), 1u);
  EXPECT_EQ(failing.listings, 2);
}

TEST(CoworkInventory, ScreensComeFromTheInstalledProvider) {
  EXPECT_EQ(enumerate_screens(), Json::array());
  int reads = 0;
  set_screen_provider([&reads] {
    ++reads;
    return Json::parse(R"([{"index": 0, "name": "B", "w": 1280, "h": 720},
                           {"index": 1, "name": "A", "w": 1920, "h": 1080}])");
  });
  EXPECT_EQ(enumerate_screens().at(0).at("name"), "B");  // the provider's order, not sorted
  EXPECT_EQ(enumerate_screens().size(), 2u);
  EXPECT_EQ(reads, 2);  // read afresh each time
  set_screen_provider([]() -> Json { throw std::runtime_error("plus d'écran"); });
  EXPECT_EQ(enumerate_screens(), Json::array());
  set_screen_provider([] { return Json::object(); });
  EXPECT_EQ(enumerate_screens(), Json::array());
  set_screen_provider({});
  EXPECT_EQ(enumerate_screens(), Json::array());
}

// The real back-end on the JACK server: the JACK device at the engines' index, every
// device as the back-end lists it. Invalidations come from a worker thread while the
// GUI thread reads (run under ThreadSanitizer too), and each read after one lists the
// devices once.
TEST(JackCoworkInventory, AudioDevicesAreListedAndRefilledAfterInvalidation) {
  SystemAudioBackend::Options options;
  options.jack_client_name = "tvx-test-" + std::to_string(getpid());
  SystemAudioBackend real(options);
  const std::vector<AudioDeviceInfo> listed = real.output_devices();
  const auto jack = std::find_if(listed.begin(), listed.end(),
                                 [](const AudioDeviceInfo& d) { return d.index == SystemAudioBackend::JACK_DEVICES; });
  if (jack == listed.end()) GTEST_SKIP() << "aucun serveur JACK ne répond (scripts/test.sh en démarre un)";

  CountingBackend backend(real);
  Installed installed(backend);
  const Json devices = cached_audio_devices();
  ASSERT_EQ(devices.size(), listed.size());
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const Json& entry = devices[i];
    EXPECT_EQ(entry.size(), 3u);
    EXPECT_EQ(entry.value("index", -1), listed[i].index);
    EXPECT_EQ(entry.value("name", ""), listed[i].name.empty() ? "Device " + std::to_string(listed[i].index) : listed[i].name);
    EXPECT_EQ(entry.value("max_output_channels", 0), listed[i].max_output_channels);
    EXPECT_GE(entry.value("max_output_channels", 0), 1);
  }
  EXPECT_EQ(devices.front().at("index"), SystemAudioBackend::JACK_DEVICES);
  EXPECT_EQ(devices.front().at("max_output_channels"), jack->max_output_channels);
  EXPECT_EQ(cached_audio_devices(), devices);
  EXPECT_EQ(backend.listings, 1);

  // A client admitted on the network thread while the GUI thread builds routing states.
  std::atomic<bool> done{false};
  std::thread network([&done] {
    for (int i = 0; i < 200; ++i) invalidate_audio_devices_cache();
    done = true;
  });
  int reads = 0;
  while (!done || reads < 5) {
    EXPECT_EQ(cached_audio_devices(), devices);
    ++reads;
  }
  network.join();

  const int before = backend.listings;
  std::thread([] { invalidate_audio_devices_cache(); }).join();
  EXPECT_EQ(cached_audio_devices(), devices);
  EXPECT_EQ(cached_audio_devices(), devices);
  EXPECT_EQ(backend.listings, before + 1);
}

// The interfaces of a network namespace of the test's own: a route out through the
// loopback only, then a LAN card (one end of a veth pair) with a default route through
// it, then the same card without a route.
TEST(CoworkInventory, InterfaceAddressesAndTheLanAddressInANetworkNamespace) {
  struct Seen {
    std::optional<std::string> lan;
    std::vector<std::string> ips;
  };
  TVX_NEED_PROGRAM("ip", "iproute2");
  Seen loopback_route, routed, unrouted;
  const std::string skipped = testing::in_network_namespace([&]() -> std::string {
    if (testing::run_ip({"route", "add", "default", "dev", "lo", "src", "127.0.0.1"}) != 0) return "ip route add refusé";
    loopback_route = {lan_ip(), enumerate_local_ips()};
    testing::run_ip({"route", "del", "default"});
    if (std::string refused = testing::add_lan_card("192.168.77.2/24"); !refused.empty()) return refused;
    if (testing::run_ip({"route", "add", "default", "via", "192.168.77.1"}) != 0) return "ip route add refusé";
    routed = {lan_ip(), enumerate_local_ips()};
    testing::run_ip({"route", "del", "default"});
    unrouted = {lan_ip(), enumerate_local_ips()};
    return {};
  });
  if (!skipped.empty()) GTEST_SKIP() << skipped;

  const std::vector<std::string> lan_card{"192.168.77.2"};
  EXPECT_EQ(loopback_route.lan, std::nullopt) << "a loopback address is never the LAN address";
  EXPECT_TRUE(loopback_route.ips.empty());
  EXPECT_EQ(routed.ips, lan_card);
  EXPECT_EQ(routed.lan, "192.168.77.2");
  EXPECT_EQ(unrouted.ips, lan_card);
  EXPECT_EQ(unrouted.lan, std::nullopt);
}

}  // namespace
}  // namespace tvx
