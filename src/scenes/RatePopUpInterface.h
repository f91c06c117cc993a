#pragma once

namespace engine {
class Scene;
}

// The level scene's star-rating popup (RatePopHandler, RatePopUp_Korvane) on a canvas
// above the result page: five stars, the rate, thank-you and later buttons and a
// "no thanks" that closes it. While it is up the result page's buttons hold still.
void buildRatePopUp(engine::Scene& scene);
