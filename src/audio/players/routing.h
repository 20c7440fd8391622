// Routing of a cue's ten-channel patch onto the configured outputs: one stream
// configuration per output device the cue reaches, with the cue's gain on each
// physical channel and the patch channel each belongs to.
//
// Stateless; runs on its caller's thread (player set-up, GUI for live mix changes,
// the thread that pushes live input).
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/models/ordered_map.h"

namespace tvx {

class Cue;
struct SettingsValues;

// Decibels to a linear gain: 0.0 at or below -90 dB, else 10^(dB/20) capped at 1.0,
// so that no positive level ever amplifies.
double db_to_linear(double db);

// A small map from channel number to value that keeps its insertion order (the
// order in which a stream mixes its channels).
template <class V>
class ChannelMap {
 public:
  using value_type = std::pair<int, V>;

  ChannelMap() = default;
  ChannelMap(std::initializer_list<value_type> items) {
    for (const auto& [key, value] : items) set(key, value);
  }

  const V* find(int key) const {
    auto it = std::find_if(items_.begin(), items_.end(), [key](const value_type& item) { return item.first == key; });
    return it == items_.end() ? nullptr : &it->second;
  }
  V value_or(int key, V fallback) const {
    const V* found = find(key);
    return found ? *found : fallback;
  }
  void set(int key, V value) {
    for (auto& item : items_) {
      if (item.first == key) {
        item.second = std::move(value);
        return;
      }
    }
    items_.emplace_back(key, std::move(value));
  }

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }

  friend bool operator==(const ChannelMap&, const ChannelMap&) = default;

 private:
  std::vector<value_type> items_;
};

// One output device's share of a cue ("device", "total_ch", "ch_vol", "patch_map").
struct RoutingConfig {
  std::optional<int> device;     // none: the system's default output device
  int total_ch = 1;              // channels of the device stream, at least 1
  ChannelMap<double> ch_vol;     // physical channel (from 1) to linear gain 0..1
  ChannelMap<int> patch_map;     // physical channel to patch channel 1..10
  bool has_patch_map = true;     // false for the emergency configuration

  friend bool operator==(const RoutingConfig&, const RoutingConfig&) = default;
};

// What routing reads of a cue: its master level, faders and older single output.
struct RoutingInput {
  double volume = 0.0;           // dB
  OrderedMap<double> faders;     // patch channel "1".."10" to dB
  int output_patch = 0;
};

// The routing fields of any cue (audio, video soundtrack, live input); a cue without
// a mixer has no fader.
RoutingInput routing_input(const Cue& cue);
// The same with the levels of a live mix change in place of the cue's own.
RoutingInput routing_input(const Cue& cue, double volume, const OrderedMap<double>& faders);

// The stream configurations of a cue for the given settings, in the order the cue's
// faders first reach each device; never empty. With no configured output, one
// emergency configuration: a 2-channel stream on the cue's output_patch (when above
// 0, else the default device) with channels 1 and 2 at unity, the players applying
// the cue's master level.
std::vector<RoutingConfig> _resolve_routing(const RoutingInput& cue, const SettingsValues& settings);

// The same with the published machine settings; a failure to reach them gives the
// emergency configuration.
std::vector<RoutingConfig> _resolve_routing(const Cue& cue);
std::vector<RoutingConfig> _resolve_routing(const RoutingInput& cue);

}  // namespace tvx
