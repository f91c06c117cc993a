#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class TextureRegistry;

// What a graphic needs while it adds its quads to a canvas batch.
struct UiDrawContext {
    TextureRegistry& textures;
    glm::vec2 screenSize{0.0f};
    std::optional<UiRect> clip;  // screen rectangle of the enclosing masks
};

// Adds one textured quad for the rectangle `local` of an element; clips it to the
// context's mask when the element is not rotated.
void appendUiQuad(std::vector<UiQuad>& out, const UiGeometry& geometry, const UiRect& local, float u0, float v0,
                  float u1, float v1, UiColor color, std::uint32_t texture, const std::optional<UiRect>& clip);

// Something drawn on a canvas: one per object. It takes part in hit testing while
// `raycastTarget` is on (and it is enabled and its object active).
class Graphic : public Component {
public:
    UiColor color() const { return color_; }
    void setColor(UiColor c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    virtual void appendQuads(const UiGeometry& geometry, UiDrawContext& context, std::vector<UiQuad>& out) = 0;
    virtual bool hitTest(const UiGeometry& geometry, glm::vec2 screenPoint) const {
        return geometry.containsScreenPoint(screenPoint);
    }

protected:
    UiColor color_{1.0f};
    bool raycastTarget_ = true;
};

// Clips the drawing and the hit testing of everything below its object to the
// object's rectangle (a scroll area's viewport).
class RectMask : public Component {};

}  // namespace engine
