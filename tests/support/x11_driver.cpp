/*
 * Talks to the X server over one XCB connection, which the constructor opens and the destructor
 * closes. Questions to the server block for their reply, while input and window requests are
 * flushed and return without waiting for the program to react. The map and unmap waits read the
 * connection's event queue and discard what they do not want, so an event taken by one is gone for
 * the other. The remaining lookups ask for the present state instead. Without a connection, the
 * methods defined here that tests call return an empty result or do nothing.
 */
#include "support/x11_driver.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <chrono>
#include <functional>
#include <thread>

#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace tvx::test {
namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// XCB allocates replies with malloc and leaves freeing them to the caller. A failed request gives
// a null reply, hence an empty pointer that callers must test before reading.
template <class T>
Reply<T> own(T* reply) {
  return Reply<T>(reply, &std::free);
}

// The 0 asks the server to create the name if nobody has interned it yet, so XCB_ATOM_NONE comes
// back only when the request itself fails. Each call is a round trip.
std::uint32_t atom(xcb_connection_t* c, const char* name) {
  auto reply = own(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The next event, or none after waiting up to 20 ms for one.
Reply<xcb_generic_event_t> next_event(xcb_connection_t* c) {
  // The queue is asked before the socket: an event may already have been read in while some reply
  // was awaited, and the socket would then show nothing to read.
  Reply<xcb_generic_event_t> event(xcb_poll_for_event(c), &std::free);
  if (!event) {
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    ::poll(&fd, 1, 20);
  }
  // Still empty when the wait was what brought data in; the callers loop and pick the event up on
  // their next call.
  return event;
}

// "Show*" is cut to "Show" and matches any title that starts with it, since rfind from position 0
// can only succeed there. "*" alone matches every title, the empty one included, while an empty
// match accepts only an untitled window.
bool title_matches(const std::string& title, const std::string& match) {
  if (!match.empty() && match.back() == '*') return title.rfind(match.substr(0, match.size() - 1), 0) == 0;
  return title == match;
}

}  // namespace

X11Driver::X11Driver() {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return;
  // A server resetting after its last client left refuses connections for a moment.
  int screen_number = 0;
  xcb_connection_t* c = nullptr;
  // Fifty tries 100 ms apart, so about five seconds before the driver gives up and stays
  // unconnected.
  for (int attempt = 0; attempt < 50; ++attempt) {
    c = xcb_connect(display, &screen_number);
    if (!xcb_connection_has_error(c)) break;
    // xcb_connect returns an object even when it fails, and that object must be released too. The
    // null that follows tells the code below that no attempt succeeded.
    xcb_disconnect(c);
    c = nullptr;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (!c) return;
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
  // The screen number comes from the display name: ":0.1" gives 1, so the iterator moves on once.
  for (int i = 0; i < screen_number && screens.rem; ++i) xcb_screen_next(&screens);
  root_ = screens.data->root;
  // Substructure events report the mapping, unmapping and destruction of the root's direct
  // children, which both event waits depend on.
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, root_, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(c);
  connection_ = c;
}

X11Driver::~X11Driver() {
  if (connection_) xcb_disconnect(connection_);
}

// Tries the UTF-8 title first, then the older WM_NAME; a property that is absent, empty or of
// another type falls through to the next. The length of 1024 counts 4-byte units, so up to 4096
// bytes are read, and they are returned as they stand, without conversion.
std::string X11Driver::title_of(std::uint32_t window) {
  const std::uint32_t utf8 = atom(connection_, "UTF8_STRING");
  const std::uint32_t net_name = atom(connection_, "_NET_WM_NAME");
  for (auto [property, type] : {std::pair{net_name, utf8}, std::pair<std::uint32_t, std::uint32_t>{XCB_ATOM_WM_NAME, XCB_ATOM_STRING}}) {
    auto reply = own(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, property, type, 0, 1024), nullptr));
    if (reply && xcb_get_property_value_length(reply.get()) > 0) {
      return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                         static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    }
  }
  return {};
}

// Works from queued map events, so a window mapped since construction can be found unless an
// earlier wait consumed its event. A zero timeout reads no event at all.
std::optional<X11Window> X11Driver::wait_for_window(const std::string& match, std::chrono::milliseconds timeout,
                                                    std::optional<std::pair<int, int>> size) {
  if (!connection_) return std::nullopt;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    const auto event = next_event(connection_);
    if (!event) continue;
    // The top bit of the type marks events sent by another client; masking it lets both kinds
    // compare equal.
    if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
    const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
    // A window manager maps its frame on the root, the program's window already inside.
    std::vector<std::uint32_t> candidates{map->window};
    // The list grows while it is walked, hence an index rather than an iterator. Only the first 16
    // entries are asked for children, but everything they add is still checked for its title: a
    // window with 20 children gives 21 candidates.
    for (std::size_t i = 0; i < candidates.size() && i < 16; ++i) {
      auto tree = own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, candidates[i]), nullptr));
      if (!tree) continue;
      const xcb_window_t* children = xcb_query_tree_children(tree.get());
      for (int c = 0; c < xcb_query_tree_children_length(tree.get()); ++c) candidates.push_back(children[c]);
    }
    for (const std::uint32_t id : candidates) {
      const std::string title = title_of(id);
      if (!title_matches(title, match)) continue;
      // A matching title with the wrong size does not end the wait; the next candidate, then the
      // next event, is tried.
      if (auto window = describe(id, title, size)) return window;
    }
  }
  return std::nullopt;
}

// Returns nothing if the window has gone or its size differs from the one asked for.
std::optional<X11Window> X11Driver::describe(std::uint32_t id, const std::string& title,
                                             std::optional<std::pair<int, int>> size) {
  auto geometry = own(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, id), nullptr));
  if (!geometry) return std::nullopt;
  if (size && (geometry->width != size->first || geometry->height != size->second)) return std::nullopt;
  // Geometry is relative to the parent, so the window's origin is translated to the root: at (4,
  // 24) in a frame at (100, 50), it becomes (104, 74). The parent's coordinates serve only if the
  // translation fails.
  auto at = own(
      xcb_translate_coordinates_reply(connection_, xcb_translate_coordinates(connection_, id, root_, 0, 0), nullptr));
  return X11Window{id, at ? at->dst_x : geometry->x, at ? at->dst_y : geometry->y, geometry->width, geometry->height,
                   title};
}

std::optional<std::int64_t> X11Driver::pid_of(std::uint32_t window) {
  auto reply = own(xcb_get_property_reply(
      connection_, xcb_get_property(connection_, 0, window, atom(connection_, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 0, 1),
      nullptr));
  // One 32-bit value is requested, so any length but 4 bytes means the property is absent or not
  // of the expected form.
  if (!reply || xcb_get_property_value_length(reply.get()) != 4) return std::nullopt;
  return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
}

void X11Driver::for_each_window(const std::function<bool(std::uint32_t)>& visit) {
  // Three levels: the windows, their frames under a window manager, and what those hold.
  std::vector<std::uint32_t> level{root_};
  for (int depth = 0; depth < 3 && !level.empty(); ++depth) {
    std::vector<std::uint32_t> next;
    for (const std::uint32_t parent : level) {
      auto tree = own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, parent), nullptr));
      // A window can vanish between being listed and being queried; its branch is skipped and the
      // walk goes on.
      if (!tree) continue;
      const xcb_window_t* children = xcb_query_tree_children(tree.get());
      for (int c = 0; c < xcb_query_tree_children_length(tree.get()); ++c) {
        // Leaves the whole walk, not just this level. The root itself is never passed to the
        // visitor.
        if (!visit(children[c])) return;
        next.push_back(children[c]);
      }
    }
    level = std::move(next);
  }
}

std::optional<X11Window> X11Driver::wait_for_shown(const std::string& match, std::chrono::milliseconds timeout,
                                                   std::optional<std::pair<int, int>> size,
                                                   std::optional<std::int64_t> pid) {
  if (!connection_) return std::nullopt;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The test comes last, so even a zero timeout gets one full pass over the windows.
  do {
    std::optional<X11Window> found;
    for_each_window([&](std::uint32_t id) {
      const std::string title = title_of(id);
      // Returning true continues the walk. The title is tested first, which spares the other
      // windows a round trip, and mapped() reads only the id of the value built here.
      if (!title_matches(title, match) || !mapped(X11Window{id, 0, 0, 0, 0, {}})) return true;
      // A window without a readable process id compares unequal to the one asked for and is passed
      // over.
      if (pid && pid_of(id) != pid) return true;
      found = describe(id, title, size);
      return !found;
    });
    if (found) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

int X11Driver::count_windows(const std::string& match) {
  if (!connection_) return 0;
  int count = 0;
  for_each_window([&](std::uint32_t id) {
    if (title_matches(title_of(id), match)) ++count;
    return true;
  });
  return count;
}

bool X11Driver::mapped(const X11Window& window) {
  if (!connection_) return false;
  auto reply = own(xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window.id),
                                                   nullptr));
  // Viewable means that the window and all its ancestors are mapped; one mapped inside an unmapped
  // frame gives false.
  return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

QImage X11Driver::image(const X11Window& window) { return image(window.id, 0, 0, window.width, window.height); }

QImage X11Driver::screen_image(int x, int y, int width, int height) { return image(root_, x, y, width, height); }

QImage X11Driver::image(std::uint32_t drawable, int x, int y, int width, int height) {
  if (!connection_ || width <= 0 || height <= 0) return {};
  auto reply = own(xcb_get_image_reply(
      connection_,
      xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, static_cast<std::int16_t>(x),
                    static_cast<std::int16_t>(y), static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), ~0u),
      nullptr));
  // The pixels are read below as 32-bit RGB, which fits depth 24 only; other depths give a null
  // image, as does a failed request.
  if (!reply || reply->depth != 24) return {};
  // Taken from the data received: 100 x 50 pixels in 20000 bytes give 400 bytes a line.
  const int stride = xcb_get_image_data_length(reply.get()) / height;
  QImage view(xcb_get_image_data(reply.get()), width, height, stride, QImage::Format_RGB32);
  // The view borrows the reply's buffer, which is freed on return, so the pixels must be copied
  // out.
  return view.copy();
}

// A window counts as painted once its corner and centre pixels differ, which rules out a blank one
// that is merely stable. A picture where those two agree waits out the timeout, and the last read
// is returned, settled or not.
QImage X11Driver::settled_image(const X11Window& window, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  QImage last = image(window);
  while (std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    QImage next = image(window);
    const bool painted = !next.isNull() && next.pixel(0, 0) != next.pixel(next.width() / 2, next.height() / 2);
    if (painted && next == last) return next;
    last = std::move(next);
  }
  return last;
}

bool X11Driver::chord(const std::vector<std::uint32_t>& keysyms) {
  if (!connection_) return false;
  const xcb_setup_t* setup = xcb_get_setup(connection_);
  const xcb_keycode_t first = setup->min_keycode;
  const int count = setup->max_keycode - setup->min_keycode + 1;
  std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> map(
      xcb_get_keyboard_mapping_reply(connection_, xcb_get_keyboard_mapping(connection_, first, count), nullptr),
      &std::free);
  if (!map) return false;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
  const int per = map->keysyms_per_keycode;
  std::vector<std::uint8_t> codes;
  // Each key has a row of `per` keysyms and only the first, unshifted one is compared. Row 57 with
  // a first keycode of 8 gives keycode 65. All keys are resolved before any is pressed.
  for (std::uint32_t keysym : keysyms) {
    int k = 0;
    while (k < count && !(per > 0 && syms[k * per] == keysym)) ++k;
    if (k == count) return false;
    codes.push_back(static_cast<std::uint8_t>(first + k));
  }
  for (std::uint8_t code : codes) xcb_test_fake_input(connection_, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
    xcb_test_fake_input(connection_, XCB_KEY_RELEASE, *code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  }
  xcb_flush(connection_);
  return true;
}

// An unmap already queued when this is called counts as well.
bool X11Driver::wait_for_unmap(const X11Window& window, std::chrono::milliseconds timeout) {
  if (!connection_) return false;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    const auto event = next_event(connection_);
    if (!event) continue;
    const auto type = event->response_type & 0x7f;
    if (type == XCB_UNMAP_NOTIFY && reinterpret_cast<const xcb_unmap_notify_event_t*>(event.get())->window == window.id) {
      return true;
    }
    if (type == XCB_DESTROY_NOTIFY &&
        reinterpret_cast<const xcb_destroy_notify_event_t*>(event.get())->window == window.id) {
      return true;
    }
  }
  return false;
}

void X11Driver::move(int x, int y) {
  if (!connection_) return;
  // Detail 0 makes the coordinates absolute on the root; 1 would make them relative to the
  // pointer.
  xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y), 0);
  xcb_flush(connection_);
}

void X11Driver::click(int x, int y) {
  if (!connection_) return;
  // Button events carry no position here and land wherever the pointer is, so the move must go
  // first.
  move(x, y);
  xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_flush(connection_);
}

void X11Driver::drag(int x0, int y0, int x1, int y1, int steps) {
  if (!connection_) return;
  move(x0, y0);
  xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_flush(connection_);
  for (int i = 1; i <= steps; ++i) {
    // Paced like a hand, so the program sees every position rather than one jump.
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    // Multiplying before dividing keeps the path even and ends exactly on the target: 0 to 25 in
    // 10 steps gives 2, 5, 7, 10 and so on up to 25.
    move(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(15));
  xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_flush(connection_);
}

std::uint32_t X11Driver::focus() {
  if (!connection_) return 0;
  auto reply = own(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  return reply ? reply->focus : 0;
}

void X11Driver::set_focus(const X11Window& window) {
  if (!connection_) return;
  // If this window later stops being viewable, the server passes the focus to its closest viewable
  // ancestor.
  xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, window.id, XCB_CURRENT_TIME);
  xcb_flush(connection_);
}

void X11Driver::raise(const X11Window& window) {
  if (!connection_) return;
  const std::uint32_t above = XCB_STACK_MODE_ABOVE;
  xcb_configure_window(connection_, window.id, XCB_CONFIG_WINDOW_STACK_MODE, &above);
  xcb_flush(connection_);
}

void X11Driver::request_close(const X11Window& window) {
  if (!connection_) return;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window.id;
  message.type = atom(connection_, "WM_PROTOCOLS");
  message.data.data32[0] = atom(connection_, "WM_DELETE_WINDOW");
  message.data.data32[1] = XCB_CURRENT_TIME;
  // With an empty event mask the message goes to the client that created the window, whatever
  // events it selected. That program decides whether to close.
  xcb_send_event(connection_, 0, window.id, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
  xcb_flush(connection_);
}

}  // namespace tvx::test
