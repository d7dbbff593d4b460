// What painting the world costs: 500 shapes of every kind seen through a camera looking down on
// them, as the desktop paints the island each frame; and what grading a painted 540 x 960 frame
// costs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorGrade.h"
#include "engine/render/DrawList.h"
#include "engine/render/PostPass.h"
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

// A frame of flat 24-pixel tiles in many colours, as painted shapes are, with a bright sky
// across the top, graded as an autumn island is (bloom, split toning, gain and a vignette); the
// pass keeps its tables between frames.
void BM_PostPass(benchmark::State& state) {
    constexpr int kWidth = 540, kHeight = 960;
    std::vector<std::uint32_t> painted(static_cast<std::size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const auto tile = static_cast<std::uint32_t>((x / 24) * 7 + (y / 24) * 13);
            const std::uint32_t r = y < 150 ? 250 : (tile * 37) % 256;
            const std::uint32_t g = y < 150 ? 248 : (tile * 91 + 40) % 256;
            const std::uint32_t b = y < 150 ? 255 : (tile * 53 + 80) % 256;
            painted[static_cast<std::size_t>(y) * kWidth + x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    engine::ColorGrade grade;
    grade.bloom = {0.9f, 0.4f, 0.7f};
    grade.tone.splitShadows = engine::Color(0.45f, 0.5f, 0.6f, 1);
    grade.tone.splitHighlights = engine::Color(0.65f, 0.5f, 0.4f, 1);
    grade.tone.gain = engine::Color(1.05f, 0.98f, 0.9f, 0);
    grade.vignette = {0.25f, 0.4f};
    engine::PostPass pass;
    std::vector<std::uint32_t> frame;
    for (auto _ : state) {
        state.PauseTiming();
        frame = painted;
        state.ResumeTiming();
        pass.Apply(grade, frame, kWidth, kHeight);
        benchmark::DoNotOptimize(frame.data());
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_PostPass)->Unit(benchmark::kMicrosecond);

}  // namespace
