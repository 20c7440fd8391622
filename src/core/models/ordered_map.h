// Small map with text keys that keeps insertion order (faders, parameters, patches).
// Header-only and free of the JSON library, so the audio render path can hold one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tvx {

// Map with unique text keys that keeps the order in which keys were first set:
// the maps of a record (faders, parameters) are written back in their own order.
// Small maps search their few keys; from INDEXED_FROM keys on, a hash index beside
// the order keeps every lookup constant, so that a file with a huge map reads in
// linear time. Lookups never allocate.
template <class V>
class OrderedMap {
 public:
  using value_type = std::pair<std::string, V>;
  using const_iterator = typename std::vector<value_type>::const_iterator;
  static constexpr std::size_t INDEXED_FROM = 16;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> items) {
    for (const auto& [key, value] : items) set(key, value);
  }
  // The index holds views of the keys: a copy rebuilds its own.
  OrderedMap(const OrderedMap& other) : items_(other.items_) { rebuild_index(); }
  OrderedMap(OrderedMap&&) noexcept = default;
  OrderedMap& operator=(const OrderedMap& other) {
    if (this != &other) {
      items_ = other.items_;
      rebuild_index();
    }
    return *this;
  }
  OrderedMap& operator=(OrderedMap&&) noexcept = default;

  const V* find(std::string_view key) const {
    const std::size_t at = position(key);
    return at == npos ? nullptr : &items_[at].second;
  }
  bool contains(std::string_view key) const { return position(key) != npos; }

  // Replaces the value of an existing key in place, else appends the key.
  void set(std::string_view key, V value) {
    if (const std::size_t at = position(key); at != npos) {
      items_[at].second = std::move(value);
      return;
    }
    items_.emplace_back(std::string(key), std::move(value));
    if (items_.size() == INDEXED_FROM) {
      rebuild_index();
    } else if (items_.size() > INDEXED_FROM) {
      if (items_.capacity() != index_capacity_) {
        rebuild_index();  // the vector moved its strings: the views must follow
      } else {
        index_.emplace(std::string_view(items_.back().first), items_.size() - 1);
      }
    }
  }
  bool erase(std::string_view key) {
    const std::size_t at = position(key);
    if (at == npos) return false;
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
    rebuild_index();
    return true;
  }

  // Room for `count` keys: a reader that knows the count sets them without regrowing.
  void reserve(std::size_t count) {
    if (count <= items_.capacity()) return;
    items_.reserve(count);
    rebuild_index();
  }

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

  friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.items_ == b.items_; }

 private:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  std::size_t position(std::string_view key) const {
    if (items_.size() < INDEXED_FROM) {
      for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].first == key) return i;
      }
      return npos;
    }
    const auto it = index_.find(key);
    return it == index_.end() ? npos : it->second;
  }

  // Views into items_' strings stay valid while the vector keeps its buffer (small
  // strings live inside the elements), so the index is rebuilt whenever it grows.
  void rebuild_index() {
    index_.clear();
    index_capacity_ = items_.capacity();
    if (items_.size() < INDEXED_FROM) return;
    index_.reserve(items_.capacity());
    for (std::size_t i = 0; i < items_.size(); ++i) index_.emplace(std::string_view(items_[i].first), i);
  }

  std::vector<value_type> items_;
  std::unordered_map<std::string_view, std::size_t> index_;
  std::size_t index_capacity_ = 0;
};

}  // namespace tvx
