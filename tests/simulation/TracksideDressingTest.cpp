/*
 * Checks the parts of the trackside that change their look: speed signs that pick a face from a
 * limit, and the station marker whose colour swings to and fro. Both do their work in the
 * runtime's ticks, so a test sets the fields first, ticks, and then reads the renderer. Sign faces
 * are compared by material pointer, while the generated pictures are compared pixel by pixel.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "simulation/SpeedSignMaterials.h"
#include "simulation/StationPointAnimation.h"
#include "simulation/TriggerPropertiesForTrain.h"
#include "simulation/TriggerTextureChanges.h"

namespace {

// Each call makes a separate material, so two of them look alike but still differ as pointers,
// which is what the sign tests compare.
engine::MaterialPtr plain() { return engine::Material::lit(glm::vec4(1.0f)); }

TEST(SpeedSign, ShowsTheFaceOfItsLimitAndKeepsItsMaterialOtherwise) {
    std::array<engine::MaterialPtr, 9> faces;
    for (auto& f : faces) f = plain();
    struct Case {
        eTRIGGER_STATE kind;
        int limit;
        int face;  // -1: the sign's own material
    };
    // The last three rows keep the sign's own material: 40 and 0 have no face, and the Horn row
    // has a limit with a face, 30, but is not a speed limiter.
    const Case cases[] = {{eTRIGGER_STATE::SpeedLimiter, 25, 0},  {eTRIGGER_STATE::SpeedLimiter, 30, 1},
                          {eTRIGGER_STATE::SpeedLimiter, 50, 2},  {eTRIGGER_STATE::SpeedLimiter, 60, 3},
                          {eTRIGGER_STATE::SpeedLimiter, 80, 4},  {eTRIGGER_STATE::SpeedLimiter, 100, 5},
                          {eTRIGGER_STATE::SpeedLimiter, 130, 6}, {eTRIGGER_STATE::SpeedLimiter, 150, 7},
                          {eTRIGGER_STATE::SpeedLimiter, 180, 8}, {eTRIGGER_STATE::SpeedLimiter, 40, -1},
                          {eTRIGGER_STATE::SpeedLimiter, 0, -1},  {eTRIGGER_STATE::Horn, 30, -1}};
    for (const auto& c : cases) {
        engine::Runtime runtime;
        auto& volume = runtime.createObject("SpeedLimit").addComponent<TriggerPropertiesForTrain>();
        volume.mTriggerState = c.kind;
        volume.SpeedLimit = c.limit;
        auto& face = runtime.createObject("Face");
        const auto own = plain();
        auto& renderer = face.addComponent<engine::MeshRenderer>(nullptr, own);
        auto& sign = face.addComponent<TriggerTextureChanges>();
        // The fields have to be in place before the tick, because the sign chooses its face on its
        // first frame.
        sign._textueres = faces;
        sign._scr = &volume;
        sign._tex = own;
        runtime.tick(0.02f);
        const auto expected = c.face < 0 ? own : faces[static_cast<std::size_t>(c.face)];
        EXPECT_EQ(renderer.sharedMaterial(), expected) << c.limit;
        EXPECT_EQ(sign._tex, expected) << c.limit;
    }
}

TEST(SpeedSign, ReadsItsOwnDescriptionWhenNoVolumeIsGivenAndEveryFaceIsDrawn) {
    engine::Runtime runtime;
    auto& o = runtime.createObject("Sign");
    auto& props = o.addComponent<TriggerPropertiesForTrain>();
    props.mTriggerState = eTRIGGER_STATE::SpeedLimiter;
    props.SpeedLimit = 130;
    auto& renderer = o.addComponent<engine::MeshRenderer>(nullptr, plain());
    // No volume is assigned here, so the sign has to find the description on its own object. A
    // limit of 130 is the seventh face, index 6.
    o.addComponent<TriggerTextureChanges>()._textueres = SpeedSignMaterials::Shared();
    runtime.tick(0.02f);
    EXPECT_EQ(renderer.sharedMaterial(), SpeedSignMaterials::Shared()[6]);

    // Nine different pictures, each a disc with clear corners.
    const auto pixels = [](std::size_t i) {
        const engine::Picture& p = SpeedSignMaterials::Shared()[i]->texture->image();
        return std::vector<std::uint8_t>(p.data(), p.data() + p.byteSize());
    };
    for (std::size_t i = 0; i < 9; ++i) {
        // Must come before any pixel is read, as the lambda follows the texture pointer. The inner
        // loop looks only at lower indices, whose textures have passed this check already, and so
        // compares each pair once.
        ASSERT_NE(SpeedSignMaterials::Shared()[i]->texture, nullptr);
        EXPECT_EQ(SpeedSignMaterials::Shared()[i]->texture->image().at(0, 0).a, 0) << i;
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(pixels(i), pixels(j)) << i << " and " << j;
    }
}

TEST(StationMarker, ColourSwingsToItsTargetAndBackForever) {
    engine::Runtime runtime;
    auto& marker = runtime.createObject("StationPoint");
    auto& renderer = marker.addComponent<engine::MeshRenderer>(nullptr, plain());
    auto& pulse = marker.addComponent<StationPointAnimation>();
    pulse._ToColor = glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
    pulse._Time = 1.0f;
    // A step of zero length runs the first frame without using up any of the swing, so t and the
    // animation start together.
    runtime.tick(0.0f);  // first frame
    const auto green = [&] { return renderer.material().colour.g; };
    struct Sample {
        float at;  // seconds since the start
        float green;
    };
    // Linear there and back: white at 0 and 2 s, red at 1 and 3 s.
    const Sample samples[] = {{0.5f, 0.5f}, {1.0f, 0.0f}, {1.25f, 0.25f}, {2.0f, 1.0f}, {3.0f, 0.0f}, {3.75f, 0.75f}};
    float t = 0.0f;
    for (const auto& s : samples) {
        // The small margin keeps rounding in t from causing one extra step. A time that is not a
        // multiple of 0.02 is overshot: 1.25 is sampled at 1.26, where green is 0.26 and still
        // within the tolerance of 0.03.
        while (t < s.at - 1e-4f) {
            runtime.tick(0.02f);
            t += 0.02f;
        }
        EXPECT_NEAR(green(), s.green, 0.03f) << s.at;
    }
}

}  // namespace
