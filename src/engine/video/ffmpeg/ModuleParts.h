#pragma once

// What the video module's files give its table of functions (Module.cpp).
#include "engine/video/VideoModule.h"

namespace engine::videomodule {

Stream* openStream(const std::filesystem::path& file, const VideoLimits& limits, std::string& error);
void closeStream(Stream* stream);
StreamInfo streamInfo(const Stream* stream);
bool nextFrame(Stream* stream, int width, int height, std::uint8_t* rgba, double& seconds, std::string& error);
int streamLoops(const Stream* stream);
bool decodeSound(const std::filesystem::path& file, const VideoLimits& limits, double maxSeconds, int rate,
                 std::vector<std::int16_t>& samples, std::string& error);

}  // namespace engine::videomodule
