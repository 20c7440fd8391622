// The one way code on another thread runs something on the GUI thread.
//
// Threads: a Dispatcher is made on the thread it serves (the GUI thread) and lives
// there. call_in_main may be called from any thread.
#pragma once

#include <QObject>

#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace tvx {

class Dispatcher : public QObject {
  Q_OBJECT

 public:
  // Serves the thread that constructs it.
  explicit Dispatcher(QObject* parent = nullptr);
  ~Dispatcher() override;
  Dispatcher(const Dispatcher&) = delete;
  Dispatcher& operator=(const Dispatcher&) = delete;

  // Runs `fn` on the served thread: at once when called there, else queued behind
  // the calls queued before it. An exception out of `fn` is logged and dropped.
  void call_in_main(std::function<void()> fn);

  // Whether the calling thread is the served one.
  bool on_main_thread() const { return std::this_thread::get_id() == owner_; }

  // The process's dispatcher. Its first call must come from the GUI thread (the
  // playback engine's constructor makes it); it lives until the process ends.
  static Dispatcher& instance();

 private:
  Q_INVOKABLE void drain();

  const std::thread::id owner_;
  // Calls travel in our own queue, not inside Qt's event: the hand-over is then a
  // plain mutex that thread checkers see.
  std::mutex mutex_;
  std::deque<std::function<void()>> queue_;
  bool wake_pending_ = false;
};

// The process's dispatcher (Dispatcher::instance()).
Dispatcher& get_dispatcher();

}  // namespace tvx
