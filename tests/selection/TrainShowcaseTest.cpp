#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "selection/SelectionTrainScript.h"
#include "selection/TrainPageFixture.h"

namespace {

struct Shown {
    int lit = 0;       // trains with their lamps on
    int puffing = 0;   // chimneys with steam in the air
    glm::vec3 lamp{0.0f};
};

Shown look(TrainPage& p) {
    Shown s;
    for (auto* script : p.page()._selectionTrainScrs) {
        engine::GameObject* t = &script->gameObject();
        bool on = false;
        for (auto* l : t->getComponentsInChildren<engine::Light>(true)) on = on || l->enabled();
        s.lit += on;
        for (auto* ps : t->getComponentsInChildren<engine::ParticleSystem>(true)) s.puffing += !ps->particles().empty();
    }
    s.lamp = p.object("ShowroomLight")->transform().position();
    return s;
}

// Only the train on show comes alive: lamps on, a steam engine puffing, the showroom
// lamp over it; moving on hands all of that to the next train.
TEST(TrainShowcase, TheTrainOnShowIsLitAndPuffsAndTheLampFollowsIt) {
    TrainPage p;
    p.run(1.5f);
    Shown first = look(p);
    EXPECT_EQ(first.lit, 1);
    EXPECT_EQ(first.puffing, 1);
    const float x1 = p.page()._selectionTrainScrs[0]->transform().position().x;
    EXPECT_NEAR(first.lamp.x, x1, 0.5f);

    p.press("Next");
    for (int i = 0; i < 3; ++i) p.press("Next");  // to the box-cab electric, which has no chimney
    p.run(3.0f);                                  // long enough for the last puffs to fade
    Shown fifth = look(p);
    EXPECT_EQ(fifth.lit, 1);
    EXPECT_EQ(fifth.puffing, 0);
    EXPECT_NEAR(fifth.lamp.x, p.page()._selectionTrainScrs[4]->transform().position().x, 0.5f);
}

}  // namespace
