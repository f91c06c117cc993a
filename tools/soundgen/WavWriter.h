#pragma once

#include <filesystem>
#include <string>

#include "Synth.h"

namespace soundgen {

// Writes `samples` (-1 to 1) as a mono 16-bit PCM WAV file at kRate. The file is
// written beside its final name and renamed into place, so a reader never sees half
// of it. Returns an error message, empty on success.
std::string writeWav(const std::filesystem::path& path, const Buffer& samples);

}  // namespace soundgen
