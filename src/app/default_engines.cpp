#include "app/default_engines.h"

#include "audio/players/audio_engine.h"
#include "audio/backends/backend_system.h"
#include "devices/http_engine.h"
#include "devices/mqtt_engine.h"
#include "devices/onvif_engine.h"
#include "devices/pjlink_engine.h"
#include "devices/visca_engine.h"
#include "devices/tcp_udp_engine.h"
#include "midi/midi_engine.h"
#include "osc/osc_engine.h"
#include "playback/dispatcher.h"
#include "video/image_text/image_engine.h"
#include "video/image_text/text_engine.h"
#include "video/live_inputs/audio_input_engine.h"
#include "video/live_inputs/in_video_engine.h"
#include "video/player/engine_windows.h"
#include "video/player/screens.h"
#include "video/player/video_engine.h"
#include "video/player/window_factory.h"
#include "video/render/gl_output_window.h"
#include "video/render/gl_probe.h"
#include "video/render/software_output_window.h"
#include "video/render/test_pattern_hook.h"
#include "video/render/video_effects.h"

namespace tvx {

EngineSet make_default_engines(std::shared_ptr<AudioBackend> backend) {
  // PortAudio starts on the audio engine's device thread, and the JACK server is joined
  // on the JACK link's own: neither can take long on the GUI thread.
  if (!backend) backend = std::make_shared<SystemAudioBackend>(SystemAudioBackend::Options{.defer_start = true});
  EngineSet engines;
  engines.notices = std::make_shared<EngineNotices>();
  // The registries of the preferences' test patterns, once their pages are registered.
  engines.close_test_patterns = [] {
    const std::shared_ptr<TestPatterns> patterns = test_patterns_hook();
    return patterns ? patterns->close_all_test_patterns() : std::size_t{0};
  };
  auto audio = std::make_shared<AudioEngine>(std::move(backend));
  engines.audio = audio;
  // Video: the engine's window work reaches the GUI thread through the process's one
  // dispatcher, made here on the GUI thread before any GO worker asks for it. Windows
  // come from the factory: the GPU window where its rule and the probe allow, else the
  // software window.
  Dispatcher& dispatcher = Dispatcher::instance();
  WindowMakers makers;
  OutputWindowServices window_services;
  window_services.apply_effect = video_effects::apply_effect;
  makers.software = [window_services](const OutputWindowArgs& args) {
    return make_software_window(args, window_services);
  };
  makers.gpu = [window_services](const OutputWindowArgs& args) { return make_gpu_window(args, window_services); };
  // The GPU renderer's own probe: it also builds the shader programs the window needs.
  makers.probe = [] { return gl_video::sonder_opengl(); };
  auto windows = std::make_shared<const WindowFactory>(std::move(makers));
  CallInMain call_in_main = [&dispatcher](std::function<void()> fn) { dispatcher.call_in_main(std::move(fn)); };
  // A picture sent to a screen that is not there lands on another, a video that cannot
  // play ends in error: either way the operator is told.
  WindowPlacement placement;
  placement.notices = engines.notices;
  VideoEngine::Services video = video_engine_services(call_in_main, windows, placement);
  video.notices = engines.notices;
  // The soundtrack of every video plays through the audio engine.
  video.audio = audio->services();
  engines.video = std::make_shared<VideoEngine>(std::move(video));
  // Still images: windows from the same factory, drawn as video is, the pictures
  // decoded on the engine's threads at the size the factory's window will draw them.
  engines.image = std::make_shared<ImageEngine>(ImageEngine::Services{
      call_in_main, factory_cue_windows(windows, placement), program_picture_sizing(windows), engines.notices});
  // Live video inputs: windows from the same factory, sound through the audio engine.
  InVideoEngine::Services in_video;
  in_video.player.windows = {call_in_main, factory_cue_windows(windows, placement)};
  in_video.player.audio = audio->services();
  engines.invideo = std::make_shared<InVideoEngine>(std::move(in_video));
  // Texts: software windows from the same factory (its rule for text cues); a new text
  // replaces those on the same screen, the screens followed from here, the GUI thread.
  engines.text = std::make_shared<TextEngine>(
      TextEngine::Services{call_in_main, factory_cue_windows(windows, placement), resolved_text_screen(app_screens()),
                           {}});
  // Live audio inputs: sound cards and network sound through the audio engine's outputs;
  // nothing opens before a GO.
  engines.inaudio = std::make_shared<InAudioEngine>(default_audio_input_services(call_in_main, audio->services()));
  // Opens nothing until a MIDI cue names a port or a console.
  engines.midi = std::make_shared<MidiEngine>();
  // Makes a client at the first OSC cue of each destination.
  engines.osc = std::make_shared<OscEngine>();
  // Device engines: each send runs on a thread of its engine; nothing opens before a GO.
  engines.pjlink = std::make_shared<PJLinkEngine>();
  engines.http = std::make_shared<HttpEngine>();
  engines.visca = std::make_shared<ViscaEngine>();
  engines.onvif = std::make_shared<OnvifEngine>();
  engines.tcp_udp = std::make_shared<TcpUdpEngine>();
  engines.mqtt = std::make_shared<MqttEngine>();
  return engines;
}

}  // namespace tvx
