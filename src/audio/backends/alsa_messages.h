// ALSA's library reports its trouble on standard error by default, and PortAudio's
// device probing meets plenty: every PCM of the configuration that this machine lacks,
// on every probe (over a hundred lines per opening, and a probe every half second while
// an output is lost). Its messages go to the run's log instead, each distinct message
// once a minute.
#pragma once

namespace tvx {

// Any thread, idempotent: ALSA's messages go to the log from now on, for the process.
void route_alsa_messages();

}  // namespace tvx
