/*
 * Turns the stored 3D detail number into a caption, a following choice and a renderer setting.
 * Applying reads the preferences, so a new choice has to be stored before it is applied.
 */
#include "frontend/RenderScaleChoice.h"

#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Preferences.h"
#include "localisation/TextKeys.h"
#include "localisation/languageSetup.h"
#include "localisation/setLanguageText.h"

namespace renderscale {

namespace {

// Both the list of accepted values and the order in which the button steps through them.
constexpr int kChoices[] = {0, 100, 75, 50};

}  // namespace

int stored(const engine::Preferences& preferences) {
    const int value = preferences.getInt(kPreference, 0);
    for (int c : kChoices)
        if (c == value) return c;
    return 0;
}

int next(int choice) {
    // The remainder closes the circle: 50 sits at index 3, and (3 + 1) % 4 leads back to 0.
    for (std::size_t k = 0; k < std::size(kChoices); ++k)
        if (kChoices[k] == choice) return kChoices[(k + 1) % std::size(kChoices)];
    return kChoices[0];
}

std::string label(int choice) {
    if (choice == 0) return languageSetup::getNsetText(gametext::detail_auto);
    return fillIn(languageSetup::getNsetText(gametext::detail_percent), std::to_string(choice));
}

engine::RenderScaleSetting setting(int choice) {
    engine::RenderScaleSetting s;
    s.automatic = choice == 0;
    // Percent becomes a factor, 75 giving 0.75; automatic starts from full size.
    s.scale = choice == 0 ? 1.0f : static_cast<float>(choice) / 100.0f;
    return s;
}

void apply(engine::Runtime& runtime) {
    if (engine::Renderer* renderer = engine::Renderer::of(runtime))
        renderer->setRenderScale(setting(stored(runtime.preferences())));
}

}  // namespace renderscale
