// The video module's one way in: its table of functions (see engine/video/VideoModule.h).
#include "engine/video/ffmpeg/ModuleParts.h"

namespace {

const engine::videomodule::Functions kFunctions = {
    engine::videomodule::kVersion,    &engine::videomodule::openStream, &engine::videomodule::closeStream,
    &engine::videomodule::streamInfo, &engine::videomodule::nextFrame,  &engine::videomodule::streamLoops,
    &engine::videomodule::decodeSound,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const engine::videomodule::Functions* railwright_video_module() {
    return &kFunctions;
}
