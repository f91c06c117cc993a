#pragma once

#include <array>
#include <optional>

#include "engine/render/Material.h"

// The faces of the speed-limit signs, one per limit the signs can show (25, 30, 50,
// 60, 80, 100, 130, 150, 180), drawn once per run when first asked for.
namespace SpeedSignMaterials {

inline constexpr std::array<int, 9> kLimits{25, 30, 50, 60, 80, 100, 130, 150, 180};

// Index into kLimits of `limit`; none for a limit that has no sign face.
std::optional<std::size_t> IndexOf(int limit);

const std::array<engine::MaterialPtr, 9>& Shared();

}  // namespace SpeedSignMaterials
