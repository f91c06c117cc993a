/*
 * Checks texture placement by name and the sharing of materials between renderers. Two renderers
 * start on one material; asking one of them for its own gives it a copy, so a change of colour
 * stays with that renderer.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"

namespace {

using namespace engine;

TEST(Material, MainTextureOffsetAndScaleByName) {
    Material m;
    m.setTextureOffset("_MainTex", {0.25f, 0.5f});
    m.setTextureScale("_MainTex", {2.0f, 3.0f});
    EXPECT_EQ(m.textureOffset, glm::vec2(0.25f, 0.5f));
    EXPECT_EQ(m.textureScale, glm::vec2(2.0f, 3.0f));
    // Other names are remembered without touching what is drawn.
    m.setTextureOffset("_DetailTex", {9, 9});
    EXPECT_EQ(m.getTextureOffset("_DetailTex"), glm::vec2(9, 9));
    // A name whose scale was not set answers 1, which leaves the texture unscaled.
    EXPECT_EQ(m.getTextureScale("_DetailTex"), glm::vec2(1, 1));
    EXPECT_EQ(m.textureOffset, glm::vec2(0.25f, 0.5f));
}

TEST(Material, RendererCopiesASharedMaterialBeforeChangingIt) {
    Runtime runtime;
    auto shared = Material::lit({1, 1, 1, 1});
    auto mesh = std::make_shared<Mesh>(meshes::box({1, 1, 1}));
    auto& a = runtime.createObject("A").addComponent<MeshRenderer>(mesh, shared);
    auto& b = runtime.createObject("B").addComponent<MeshRenderer>(mesh, shared);
    // Asking for material() makes the copy, even before the colour is written; sharedMaterial() is
    // the way to look without copying.
    a.material().colour = {1, 0, 0, 1};
    EXPECT_EQ(b.sharedMaterial()->colour, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(shared->colour, glm::vec4(1, 1, 1, 1));
    EXPECT_NE(a.sharedMaterial(), shared);
    Material* own = &a.material();
    EXPECT_EQ(&a.material(), own);  // copied once only

    a.gameObject().transform().setLocalPosition({10, 0, 0});
    // The unit box reaches 0.5 each way from its centre, now at x = 10.
    EXPECT_EQ(a.worldBounds().min, glm::vec3(9.5f, -0.5f, -0.5f));
}

}  // namespace
