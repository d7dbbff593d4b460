// What painting the world costs: 500 shapes of every kind seen through a camera looking down on
// them, as the desktop paints the island each frame.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Shape.h"
#include "engine/render/WorldPainter.h"

namespace {

void BM_PaintShapes(benchmark::State& state) {
    engine::Engine engine;
    const int count = static_cast<int>(state.range(0));
    engine::Camera* camera = nullptr;
    engine.scenes().BuildNow("Bench", [&](engine::Scene&) {
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->transform()->set_position(engine::Vector3(0, 30, -25));
        eye->transform()->set_eulerAngles(engine::Vector3(50, 0, 0));
        camera = eye->AddComponent<engine::Camera>();
        const engine::ShapeKind kinds[] = {engine::ShapeKind::Box, engine::ShapeKind::Cylinder,
                                           engine::ShapeKind::Sphere, engine::ShapeKind::Capsule,
                                           engine::ShapeKind::Disc};
        for (int i = 0; i < count; ++i) {
            engine::GameObject* o = engine::GameObject::Create("Shape");
            o->transform()->set_position(engine::Vector3(static_cast<float>(i % 25 - 12) * 1.5f, 0,
                                                         static_cast<float>(i / 25) * 1.5f - 10));
            auto* shape = o->AddComponent<engine::Shape>();
            shape->kind = kinds[i % 5];
            shape->color = engine::Color(0.3f, 0.6f, 0.9f, 1);
            if (i % 10 == 0) shape->label = "Station";
        }
    });
    engine.Frame(1.f / 30.f);
    engine::WorldPainter painter;
    engine::DrawList list;
    for (auto _ : state) {
        list.Clear();
        painter.Paint(*camera, list);
        benchmark::DoNotOptimize(list.vertices().data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PaintShapes)->Arg(500);

}  // namespace
