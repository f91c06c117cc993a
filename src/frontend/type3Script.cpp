/*
 * Path gives the four legs of a loop; run plays one leg as a linear tween and starts the next when
 * it completes, so a spark circles without end. The icon's pulse is a separate tween that loops by
 * itself.
 */
#include "frontend/type3Script.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

std::array<type3Script::Leg, 4> type3Script::Path(glm::vec2 origin, float runTime, bool mirrored) {
    // From origin (0, 0) the plain path goes to x -1.18, y -0.42, x 1.13, y 0.35; the mirrored one
    // swaps the two x values.
    const float x0 = origin.x, y0 = origin.y - 0.9f;
    const float first = mirrored ? x0 + 1.13f : x0 - 1.18f;
    const float second = mirrored ? x0 - 1.18f : x0 + 1.13f;
    return {{{true, first, runTime},
             {false, y0 + 0.48f, runTime * 0.5f},
             {true, second, runTime},
             {false, y0 + 1.25f, runTime * 0.5f}}};
}

void type3Script::start() {
    sparkMoveSpeed = 1.0f;
    const glm::vec3 p = transform().position();
    origin_ = {p.x, p.y};
    auto& tw = runtime().tweens();
    if (MGIcon) {
        const float z = MGIcon->transform().localScale().z;
        tw.scale(*MGIcon, {1.0f, 1.0f, z}, 0.5f)
            .from(glm::vec3(0.7f, 0.7f, z))
            .ease(engine::Ease::Linear)
            .loops(-1, engine::LoopMode::PingPong);
    }
    if (_spark1) run(*_spark1, false, 0);
    if (_spark2) run(*_spark2, true, 0);
}

void type3Script::run(engine::GameObject& spark, bool mirrored, std::size_t leg) {
    const Leg l = Path(origin_, sparkMoveSpeed, mirrored)[leg];
    auto& tw = runtime().tweens();
    engine::Tween t = l.alongX ? tw.moveX(spark, l.target, l.duration) : tw.moveY(spark, l.target, l.duration);
    // The remainder takes leg 3 back to leg 0.
    t.ease(engine::Ease::Linear).onComplete([this, &spark, mirrored, leg] { run(spark, mirrored, (leg + 1) % 4); });
}
