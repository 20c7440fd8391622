#include "core/thread_name.h"

#include <pthread.h>

namespace tvx {

void name_this_thread(std::string_view name) {
  const std::string cut(name.substr(0, THREAD_NAME_MAX));
  (void)pthread_setname_np(pthread_self(), cut.c_str());
}

std::string this_thread_name() {
  char name[THREAD_NAME_MAX + 1] = {};
  if (pthread_getname_np(pthread_self(), name, sizeof name) != 0) return {};
  return name;
}

}  // namespace tvx
