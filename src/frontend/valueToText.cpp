/*
 * Starts one integer tween whose callback writes each value to the text; without a text the count
 * runs unseen.
 */
#include "frontend/valueToText.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"

void valueToText::start() {
    runtime()
        .tweens()
        .value(&gameObject(), exampleInt, 100, 1.0f,
               [this](int v) {
                   if (txt) txt->setText(std::to_string(v));
               })
        .ease(engine::Ease::OutQuad);
}
