// A JACK client for tests that sends a sine on its output ports: a live input for
// the engines that capture from the server.
#pragma once

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <jack/jack.h>

#include "jack/jack_link.h"

namespace tvx::testing {

// A JACK client that sends a sine on its output ports.
class ToneClient {
 public:
  ToneClient(const char* name, int ports, double frequency) : step_(2.0 * std::numbers::pi * frequency / 48000.0) {
    jack_status_t status;
    client_ = jack_client_open(name, JackNoStartServer, &status);
    deletions_ = jack::libjack_deletions_at_last_open();
    if (!client_) return;
    for (int k = 0; k < ports; ++k) {
      ports_.push_back(jack_port_register(client_, ("out_" + std::to_string(k + 1)).c_str(), JACK_DEFAULT_AUDIO_TYPE,
                                          JackPortIsOutput, 0));
    }
    jack_set_process_callback(client_, &ToneClient::process, this);
    jack_activate(client_);
  }
  ~ToneClient() {
    // Unless libjack deleted it with a server that died under it.
    if (client_) jack::close_unless_deleted(client_, deletions_);
  }
  bool ok() const { return client_ != nullptr; }
  std::string name() const { return client_ ? jack_get_client_name(client_) : ""; }

 private:
  static int process(jack_nframes_t n, void* self) {
    auto* tone = static_cast<ToneClient*>(self);
    for (jack_nframes_t i = 0; i < n; ++i) {
      const auto v = static_cast<float>(0.5 * std::sin(tone->phase_));
      tone->phase_ += tone->step_;
      for (auto* port : tone->ports_) static_cast<float*>(jack_port_get_buffer(port, n))[i] = v;
    }
    return 0;
  }

  const double step_;
  double phase_ = 0.0;
  jack_client_t* client_ = nullptr;
  std::uint64_t deletions_ = 0;  // libjack's deletions of clients when it opened
  std::vector<jack_port_t*> ports_;
};

}  // namespace tvx::testing
