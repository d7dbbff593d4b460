// What the UI costs per frame: hundreds of world-space damage numbers moving every frame, and a
// screen list whose layout changes every frame, each laid out and painted into a DrawList.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiPainter.h"

namespace {

// Drifts upward like a floating damage number.
class Rise : public engine::Behaviour {
public:
    // At 1/30 s a frame this rises about 0.0167 units, so a full climb of 6 units takes 360
    // frames.
    void Update() override {
        engine::Transform* t = transform();
        engine::Vector3 p = t->position() + engine::Vector3(0, 0.5f, 0) * engine::Time::deltaTime();
        // Subtracting 6 keeps the overshoot, so 6.01 becomes 0.01 and the texts stay evenly spaced
        // instead of bunching at zero.
        if (p.y > 6) p.y -= 6;
        t->set_position(p);
    }
};

// Looks at the origin from above and behind, at 45 degrees. The projection is orthographic, so a
// text's distance does not change its painted size.
void MakeCamera() {
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->set_tag("MainCamera");
    eye->transform()->set_position(engine::Vector3(0, 20, -20));
    eye->transform()->LookAt(engine::Vector3::zero());
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 12;
}

// Every text moves each frame, so no frame can be painted from unchanged positions. Items are
// texts, which makes the reported rate texts per second.
void BM_UiFloatingWorldTexts(benchmark::State& state) {
    engine::Engine engine;
    const int count = static_cast<int>(state.range(0));
    engine.scenes().BuildNow("Bench", [count](engine::Scene&) {
        MakeCamera();
        engine::GameObject* canvasObject = engine::GameObject::Create("WorldCanvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvasObject->AddComponent<engine::Canvas>()->set_renderMode(engine::RenderMode::WorldSpace);
        // Scales canvas units down to world units: a 200 by 60 rectangle becomes 2 by 0.6.
        canvasObject->transform()->set_localScale(engine::Vector3(0.01f, 0.01f, 0.01f));
        for (int i = 0; i < count; ++i) {
            engine::GameObject* number = engine::GameObject::Create("dmg", canvasObject);
            number->AddComponent<engine::RectTransform>()->set_sizeDelta(engine::Vector2(200, 60));
            auto* text = number->AddComponent<engine::Text>();
            // Gives numbers from 100 up to 14863 for 400 texts, so the strings run from three to
            // five digits.
            text->set_text(std::to_string(100 + i * 37));
            text->set_fontSize(40);
            text->set_alignment(engine::TextAnchor::MiddleCenter);
            number->AddComponent<engine::Outline>();
            number->AddComponent<Rise>();
            // Spreads the texts in rows of 20 with staggered heights; i = 45 lands at (-5, 3, -8).
            number->transform()->set_position(
                engine::Vector3(static_cast<float>(i % 20) - 10, static_cast<float>(i % 7), static_cast<float>(i / 20) - 10));
        }
    });
    engine::UiPainter painter;
    engine::DrawList list;
    // The first frame is stepped before timing, which leaves its one-off start work out of the
    // result.
    engine.Frame(1.f / 30.f);
    for (auto _ : state) {
        engine.Frame(1.f / 30.f);
        // The list is reused across iterations and must be emptied first, or each paint would add
        // to the commands of the frames before.
        list.Clear();
        painter.Paint(list);
        benchmark::DoNotOptimize(list.commands().data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UiFloatingWorldTexts)->Arg(400);

// Changes one text per frame in a list of many rows, so the cost measured is that of the layout
// work spreading from a single change, plus a full paint.
void BM_UiListRelayoutEveryFrame(benchmark::State& state) {
    namespace ui = engine::ui;
    engine::Engine engine;
    const int rows = static_cast<int>(state.range(0));
    // Filled in by the build function through its reference capture. The scene owns the text, so
    // the pointer is good while the engine lives.
    engine::Text* counter = nullptr;
    engine.scenes().BuildNow("Bench", [rows, &counter](engine::Scene&) {
        std::vector<ui::Widget> cells;
        for (int i = 0; i < rows; ++i)
            cells.push_back(ui::Image("cell" + std::to_string(i), "cell_bg").Size(1000, 120).Children({
                ui::Text("txtName", "Row " + std::to_string(i)).Anchor(ui::Left).At(40, 0).Size(500, 60),
                ui::Button("btnGo", "btn_go").Anchor(ui::Right).At(-40, 0).Size(200, 90).Label("Go"),
            }));
        ui::Built built = ui::Canvas("Screen").Children({
            ui::ScrollView("list").Anchor(ui::Stretch).ContentWith<engine::VerticalLayoutGroup>([](engine::VerticalLayoutGroup& g) {
                // With rows 120 high and gaps of 10, 100 rows come to 12990 units, before any
                // padding.
                g.spacing = 10;
                g.childForceExpandHeight = false;
            }).Children(std::move(cells)),
        }).Build(nullptr);
        // Every row has a child named txtName; the lookup yields one of them, and that one is
        // changed throughout.
        counter = built["txtName"]->GetComponent<engine::Text>();
    });
    engine::UiPainter painter;
    engine::DrawList list;
    engine.Frame(1.f / 30.f);
    int frame = 0;
    for (auto _ : state) {
        // The number grows each iteration, so the new text differs from the one set the frame
        // before.
        counter->set_text("Row " + std::to_string(++frame));  // dirties the list's layout
        engine.Frame(1.f / 30.f);
        list.Clear();
        painter.Paint(list);
        benchmark::DoNotOptimize(list.commands().data());
    }
    // Counts all rows as items, although just one text changes per frame.
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_UiListRelayoutEveryFrame)->Arg(100);

}  // namespace
