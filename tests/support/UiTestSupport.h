// Helpers for the UI tests: objects with rectangles and canvases, made in the current engine.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

inline engine::RectTransform* AddRect(const char* name, engine::GameObject* parent,
                                      engine::Vector2 size = {100, 100}) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->set_sizeDelta(size);
    return rect;
}

inline engine::RectTransform* Stretch(engine::RectTransform* rect) {
    rect->set_anchorMin(engine::Vector2(0, 0));
    rect->set_anchorMax(engine::Vector2(1, 1));
    rect->set_sizeDelta(engine::Vector2(0, 0));
    rect->set_anchoredPosition(engine::Vector2(0, 0));
    return rect;
}

// An overlay canvas over the whole screen (1080 x 1920 unless a test resizes it).
inline engine::Canvas* MakeCanvas(const char* name = "Canvas", int sortingOrder = 0) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->AddComponent<engine::RectTransform>();
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

inline engine::Vector2 WorldXY(const engine::RectTransform* rect) {
    engine::Vector3 p = rect->transform()->position();
    return {p.x, p.y};
}

// Puts the screen back to the headless size when a test that resized it ends.
struct ScreenSizeGuard {
    ~ScreenSizeGuard() { engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight); }
};

inline void ExpectRect(const engine::Rect& actual, float x, float y, float w, float h, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
    EXPECT_NEAR(actual.width, w, tolerance);
    EXPECT_NEAR(actual.height, h, tolerance);
}

}  // namespace uitest
