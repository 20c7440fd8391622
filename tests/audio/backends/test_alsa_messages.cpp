// ALSA's own messages: in the log, each distinct one once a minute, never on standard
// error (where ALSA writes them unless told otherwise).
#include <alsa/asoundlib.h>

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "audio/backends/alsa_messages.h"
#include "support/log_capture.h"
#include "support/stderr_capture.h"

namespace tvx {
namespace {

TEST(AlsaMessages, RepeatsReachTheLogOnceAndNothingReachesStandardError) {
  route_alsa_messages();
  route_alsa_messages();  // a second call changes nothing
  LogCapture log;
  testing::StderrCapture err;
  // What device probing meets on every probe: a PCM this machine does not have.
  for (int i = 0; i < 50; ++i) {
    snd_pcm_t* pcm = nullptr;
    ASSERT_LT(snd_pcm_open(&pcm, "tvx_pcm_absent", SND_PCM_STREAM_PLAYBACK, 0), 0);
  }
  EXPECT_EQ(err.text(), "");
  int lines = 0;
  std::istringstream text(log.text());
  for (std::string line; std::getline(text, line);) {
    if (line.find("[ALSA] ") == std::string::npos) continue;
    ++lines;
    EXPECT_NE(line.find("Unknown PCM tvx_pcm_absent"), std::string::npos) << line;
    EXPECT_NE(line.find("[DEBUG] [ALSA] pcm.c:"), std::string::npos) << line;
  }
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace tvx
