#pragma once

#include <optional>

#include "engine/render/Material.h"

// The faces of the horn boards that stand before the horn zones: the board itself (a
// dark horn on the gold of the horn button, in a black frame) and the plate under it with the metres from the board to the
// zone, one plate per distance (whole tens of metres), drawn once per run when first
// asked for.
namespace HornBoardFaces {

const engine::MaterialPtr& Board();
// The plate for `metres`, rounded to the nearest ten.
engine::MaterialPtr Plate(float metres);
// The metres a plate shows; none for any other material.
std::optional<int> MetresOn(const engine::Material* plate);

}  // namespace HornBoardFaces
