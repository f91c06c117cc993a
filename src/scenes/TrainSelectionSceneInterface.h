#pragma once

namespace engine {
class Scene;
}
class TrainSelectionHandler;
class ScreenFade;

// The widgets of the train page, hooked onto the page handler by its fields: back,
// coins and free cash along the top, the arrows at the sides, the train's name, its
// figures, and play, buy, watch-videos and share along the bottom; the click pipeline
// on the page's canvas. Returns the fade overlay, which lies above everything.
ScreenFade& buildTrainSelectionInterface(engine::Scene& scene, TrainSelectionHandler& page);
