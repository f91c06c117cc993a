#include <gtest/gtest.h>

#include <set>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace {

using engine::GameObject;
using engine::Runtime;

// Objects are found by name from an index; what a search returns must still be what
// a depth-first walk of the scene would meet first, whatever order objects were made,
// renamed, moved or destroyed in.
TEST(SceneFind, FirstMatchIsTheDepthFirstOneNotTheFirstMade) {
    Runtime rt;
    GameObject& a = rt.createObject("A");
    GameObject& b = rt.createObject("B");
    GameObject& late = b.createChild("Sign");
    GameObject& deep = a.createChild("Post").createChild("Sign");  // made after, met first
    EXPECT_EQ(rt.find("Sign"), &deep);

    deep.parent()->setActive(false);
    EXPECT_EQ(rt.find("Sign"), &late) << "a hidden subtree is skipped";
    EXPECT_EQ(rt.find("Sign", true), &deep) << "unless inactive objects are asked for";

    late.setName("Board");
    EXPECT_EQ(rt.find("Sign"), nullptr);
    EXPECT_EQ(rt.find("Board"), &late);

    GameObject& sibling = a.createChild("Sign");
    deep.parent()->setActive(true);
    EXPECT_EQ(rt.find("Sign"), &deep) << "the earlier sibling's subtree comes first";
    deep.parent()->setParent(nullptr);  // now a root after B
    EXPECT_EQ(rt.find("Sign"), &sibling);
}

TEST(SceneFind, EveryObjectOfANameIsVisitedHiddenOrNotAndOnlyThose) {
    Runtime rt;
    GameObject& signal = rt.createObject("Signal");
    GameObject& red = signal.createChild("RedLight");
    GameObject& hidden = rt.createObject("Gantry").createChild("RedLight");
    hidden.parent()->setActive(false);
    GameObject& renamed = rt.createObject("RedLight");
    renamed.setName("Lamp");
    rt.createObject("RedLightBoard");
    std::set<GameObject*> seen;
    rt.scene().forEachNamed("RedLight", [&](GameObject& o) { EXPECT_TRUE(seen.insert(&o).second) << "once each"; });
    EXPECT_EQ(seen, (std::set<GameObject*>{&red, &hidden}));

    // Objects made during the visit are not visited by it.
    int visits = 0;
    rt.scene().forEachNamed("RedLight", [&](GameObject& o) {
        ++visits;
        o.createChild("RedLight");
    });
    EXPECT_EQ(visits, 2);
}

TEST(SceneFind, DestroyedAndMovedObjectsLeaveTheirScenesIndex) {
    Runtime rt;
    rt.sceneRegistry().add("Level", [](engine::SceneBuild& b) { b.scene().createObject("Train").createChild("Cab"); });
    rt.sceneRegistry().add("Menu", [](engine::SceneBuild& b) { b.scene().createObject("Logo"); });
    ASSERT_TRUE(rt.loadScene("Level"));
    GameObject& hub = rt.createObject("Hub");
    rt.dontDestroyOnLoad(hub);
    hub.createChild("Cab");

    rt.destroy(*rt.find("Train"));
    rt.tick(0.02f);
    EXPECT_EQ(rt.find("Train"), nullptr);
    EXPECT_EQ(rt.find("Cab"), hub.findChild("Cab")) << "the persistent one is what is left";

    ASSERT_TRUE(rt.loadScene("Menu"));
    rt.tick(0.02f);
    EXPECT_NE(rt.find("Logo"), nullptr);
    EXPECT_EQ(rt.find("Hub"), &hub);
    EXPECT_EQ(rt.scene().find("Hub"), nullptr) << "moved out of the scene it was made in";
}

}  // namespace
