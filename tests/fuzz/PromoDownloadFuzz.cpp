// Downloaded promotion files: any bytes as the picture or the video a download
// brought (the low bit of byte 0 says which; the rest is the file). A picture is
// refused with a message naming the file or decodes within its limits; a video is
// refused with a message or opens within its limits and gives frames of the asked
// size, or stops with a message; its sound gives a bounded stereo clip, a message,
// or nothing when there is no track.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoSound.h"
#include "promotion/PromoFiles.h"

namespace {

constexpr int kMaxSide = 256;
constexpr double kSoundSeconds = 1.0;

// One file per fuzzing process, rewritten for every input.
const std::filesystem::path& download() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("railwright-fuzz-download-" + std::to_string(getpid()) + ".download");
    return file;
}

void checkPicture(const std::filesystem::path& file) {
    promotion::PictureLimits limits;
    limits.maxSide = kMaxSide;
    std::string error;
    const auto picture = promotion::loadPicture(file, limits, error);
    FUZZ_CHECK(picture.has_value() == error.empty());
    if (!picture) {
        FUZZ_CHECK(error.find(file.filename().string()) != std::string::npos);
        return;
    }
    FUZZ_CHECK(picture->width() >= 1 && picture->width() <= kMaxSide);
    FUZZ_CHECK(picture->height() >= 1 && picture->height() <= kMaxSide);
    FUZZ_CHECK(picture->byteSize() == static_cast<std::size_t>(picture->width()) * picture->height() * 4);
}

void checkVideo(const std::filesystem::path& file) {
    engine::VideoLimits limits;
    limits.maxFileBytes = 1u << 20;
    limits.maxSide = kMaxSide;
    limits.maxSeconds = 30;
    std::string error;
    auto decoder = engine::VideoDecoder::open(file, limits, error);
    FUZZ_CHECK((decoder != nullptr) == error.empty());
    if (decoder) {
        FUZZ_CHECK(decoder->width() >= 1 && decoder->width() <= kMaxSide);
        FUZZ_CHECK(decoder->height() >= 1 && decoder->height() <= kMaxSide);
        FUZZ_CHECK(decoder->frameSeconds() > 0.0 && decoder->frameSeconds() <= 2.0);
        decoder->setOutputSize(16, 12);
        engine::Picture frame;
        for (int i = 0; i < 4; ++i) {
            double at = 0.0;
            std::string stopped;
            if (!decoder->nextFrame(frame, at, stopped)) {
                FUZZ_CHECK(!stopped.empty());
                std::string again;
                FUZZ_CHECK(!decoder->nextFrame(frame, at, again) && !again.empty());  // spent for good
                break;
            }
            FUZZ_CHECK(frame.width() == 16 && frame.height() == 12);
            FUZZ_CHECK(std::isfinite(at));
        }
    }
    const engine::AudioClipLoad sound = engine::decodeVideoSound(file, limits, kSoundSeconds);
    FUZZ_CHECK(!(sound.clip && !sound.error.empty()));
    if (sound.clip) {
        FUZZ_CHECK(sound.clip->channels() == 2 && sound.clip->sampleRate() == 44100);
        FUZZ_CHECK(!sound.clip->empty() && sound.clip->length() <= kSoundSeconds);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::filesystem::path& file = download();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    if (data[0] & 1)
        checkVideo(file);
    else
        checkPicture(file);
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return 0;
}
