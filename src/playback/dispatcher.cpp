#include "playback/dispatcher.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <exception>

#include "core/logging.h"

namespace tvx {
namespace {

void run_guarded(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    spdlog::error("[Dispatcher] appel en échec : {}", e.what());
  } catch (...) {
    spdlog::error("[Dispatcher] appel en échec : exception inconnue");
  }
}

}  // namespace

Dispatcher::Dispatcher(QObject* parent) : QObject(parent), owner_(std::this_thread::get_id()) {}

Dispatcher::~Dispatcher() = default;

void Dispatcher::call_in_main(std::function<void()> fn) {
  if (!fn) return;
  // Without an application there is no loop to queue on: the caller's thread is the only one.
  if (on_main_thread() || !QCoreApplication::instance()) {
    run_guarded(fn);
    return;
  }
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
    wake = !wake_pending_;
    wake_pending_ = true;
  }
  if (wake) QMetaObject::invokeMethod(this, "drain", Qt::QueuedConnection);
}

void Dispatcher::drain() {
  // Only the calls queued so far: later ones come with their own wake-up, so a busy
  // worker never keeps the event loop in here.
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(queue_);
    wake_pending_ = false;
  }
  for (const auto& fn : batch) run_guarded(fn);
}

Dispatcher& Dispatcher::instance() {
  static Dispatcher* const dispatcher = new Dispatcher;  // never freed: calls may come until exit
  return *dispatcher;
}

Dispatcher& get_dispatcher() { return Dispatcher::instance(); }

}  // namespace tvx
