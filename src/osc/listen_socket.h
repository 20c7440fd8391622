// The listening side shared by the OSC TCP server and the OSC Query server: a TCP
// socket bound to one IPv4 address, and the pipe whose write end wakes the serving
// loop's poll.
#pragma once

#include <string>

namespace tvx {

// Opens, binds and listens on host:port ("localhost" reads as 127.0.0.1) and makes the
// wake pipe into `wake`. Returns the listening socket. Throws std::runtime_error
// ("adresse invalide host:port", or the system's error) and leaves nothing open.
int open_listen_socket(const std::string& host, int port, int backlog, bool reuse_address, int wake[2]);

}  // namespace tvx
