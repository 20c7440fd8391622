// HTTP request cues: one request over libcurl (http and https only), an optional
// single retry, and the report written on the cue.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "contract/engine_contract.h"
#include "devices/device_common.h"

namespace tvx {

using HttpHeaderList = std::vector<std::pair<std::string, std::string>>;

// One request; returns its report ("200 body…" or "ERREUR…"). Never throws. Blocks.
std::string send_http(const std::string& method, const std::string& url, const HttpHeaderList& headers = {},
                      const std::string& body = {}, double timeout = 5.0);

// The address as the log shows it: no user information, no query, no fragment.
std::string url_for_log(const std::string& url);

class HttpEngine : public NetworkEngine {
 public:
  HttpEngine() : threads_("[HTTP]") {}
  // Any thread: starts the exchange on a send thread and returns.
  void send(const CuePtr& cue, const CueSnapshot& saved, DoneCallback on_done) override;
  void join_all() { threads_.join_all(); }

 private:
  devices::SendThreads threads_;
};

}  // namespace tvx
