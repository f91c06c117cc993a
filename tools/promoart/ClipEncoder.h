#pragma once

#include <filesystem>
#include <string>

// Encodes a short looping test picture (colour bands, a bar sweeping across and a
// frame counter in blocks), with a tone when asked for, as an MP4 file with the FFmpeg libraries. The studio
// server's sample promo clip and the video tests' clips are made with it.
struct ClipSpec {
    int width = 160;
    int height = 90;
    int fps = 15;
    int frames = 30;
    // A sound track: a sine tone of this pitch (AAC, 44.1 kHz stereo) as long as the
    // pictures; 0: none.
    int toneHz = 0;
};

// False with `error` when the file cannot be written.
bool encodeClip(const std::filesystem::path& file, const ClipSpec& spec, std::string& error);
