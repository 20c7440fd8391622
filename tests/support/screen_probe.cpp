/*
 * Samples a grid of blocks on the X root window and turns their green values into a number.
 * start() runs a thread that calls read_once() at a steady pace, publishes the result in latest_
 * and appends changes under mutex_, while wait_for_number() polls latest_. The thread uses the
 * connection, so the destructor joins it before disconnecting.
 */
#include "support/screen_probe.h"

#include <xcb/xcb.h>

#include <cstdlib>

#include "support/indexed_pictures.h"

namespace tvx::testing {

ScreenProbe::ScreenProbe(QRect area, std::chrono::microseconds period) : area_(area), period_(period) {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  // A failed xcb_connect() still returns an object that must be given back. connection_ then stays
  // null, so start() does nothing and read_once() returns INDEX_UNREADABLE.
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    return;
  }
  connection_ = c;
  root_ = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

ScreenProbe::~ScreenProbe() {
  stop();
  if (connection_) xcb_disconnect(connection_);
}

void ScreenProbe::start() {
  if (!connection_ || thread_.joinable()) return;
  thread_ = std::jthread([this](std::stop_token stop) { run(stop); });
}

void ScreenProbe::stop() {
  if (!thread_.joinable()) return;
  thread_.request_stop();
  thread_.join();
}

std::vector<ScreenProbe::Change> ScreenProbe::changes() const {
  std::lock_guard lock(mutex_);
  return changes_;
}

bool ScreenProbe::wait_for_number(int number, std::chrono::milliseconds timeout) const {
  const auto limit = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < limit) {
    const int seen = latest_.load();
    // A negative `number` matches readings from 0 up, so the initial -3 does not end the wait.
    if (number < 0 ? seen >= 0 : seen == number) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

int ScreenProbe::read_once() {
  constexpr int blocks = INDEX_COLUMNS * INDEX_ROWS;
  if (!connection_ || area_.width() <= 0) return INDEX_UNREADABLE;
  // One line across each row of blocks, pushed towards the picture's middle on the
  // outer rows (and, along the line, columns) so that an edge blend does not dim it:
  // four requests, all sent before the first reply is read, load the server least.
  const auto inset = [](int i, int n) { return i == 0 ? 0.8 : i == n - 1 ? 0.2 : 0.5; };
  xcb_get_image_cookie_t cookies[INDEX_ROWS];
  for (int row = 0; row < INDEX_ROWS; ++row) {
    // With four rows and a height of 400 the lines lie 80, 150, 250 and 320 below the top.
    const int y = area_.y() + static_cast<int>((row + inset(row, INDEX_ROWS)) * area_.height() / INDEX_ROWS);
    cookies[row] = xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<std::int16_t>(area_.x()),
                                 static_cast<std::int16_t>(y), static_cast<std::uint16_t>(area_.width()), 1, ~0u);
  }
  int centres[blocks] = {};
  bool whole = true;
  for (int row = 0; row < INDEX_ROWS; ++row) {
    xcb_get_image_reply_t* reply = xcb_get_image_reply(connection_, cookies[row], nullptr);
    if (reply && reply->depth == 24 && xcb_get_image_data_length(reply) >= 4 * area_.width()) {
      const std::uint8_t* line = xcb_get_image_data(reply);
      for (int col = 0; col < INDEX_COLUMNS; ++col) {
        const int x = static_cast<int>((col + inset(col, INDEX_COLUMNS)) * area_.width() / INDEX_COLUMNS);
        centres[row * INDEX_COLUMNS + col] = line[4 * x + 1];  // green of B, G, R, X
      }
    } else {
      // The loop goes on, because replies left uncollected would stay held by the connection.
      whole = false;
    }
    std::free(reply);
  }
  return whole ? indexed_number_of(centres) : INDEX_UNREADABLE;
}

void ScreenProbe::run(std::stop_token stop) {
  auto next = std::chrono::steady_clock::now();
  while (!stop.stop_requested()) {
    const auto at = std::chrono::steady_clock::now();
    const int number = read_once();
    reads_.fetch_add(1);
    // The count check records the first read even if it equals the initial value of latest_.
    if (latest_.exchange(number) != number || reads_.load() == 1) {
      std::lock_guard lock(mutex_);
      changes_.push_back({at, number});
    }
    next += period_;
    // After a slow read the schedule restarts from now: with a 2 ms period and a 5 ms read, the
    // next read starts at once and the missed ones are dropped.
    if (next < std::chrono::steady_clock::now()) next = std::chrono::steady_clock::now();
    std::this_thread::sleep_until(next);
  }
}

}  // namespace tvx::testing
