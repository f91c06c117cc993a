#pragma once

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/video/VideoLimits.h"

namespace engine {

// The sound of a video file as a clip: its first audio stream decoded and resampled
// (libswresample, in the video module) to 16-bit stereo at `sampleRate`, at most
// `maxSeconds` of it (a longer track is cut there). The file is checked as
// VideoDecoder checks it before anything is read (`limits.maxFileBytes`, the
// containers it reads). A file without an audio stream gives neither clip nor error;
// a track that does not decode, or no video module, gives an error (one line) and no clip.
AudioClipLoad decodeVideoSound(const std::filesystem::path& file, const VideoLimits& limits,
                               double maxSeconds = 120.0, int sampleRate = 44100);

}  // namespace engine
