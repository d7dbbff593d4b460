// The ribbon-cutting screen of a new island: the island's picture and name, and a ribbon on a bow
// that one tap cuts. Then the island's unlock pages follow, or straight away its greeting when
// the island adds no machine.
#pragma once

#include <array>
#include <string>

#include "UI/LayerBase.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
class GameObject;
}  // namespace engine

class NewChapterLayer : public LayerBase {
public:
    static constexpr int kPictures = 4;
    static constexpr float kOvershoot = 1.2f;
    static constexpr float kGrowSeconds = 0.2f;
    static constexpr float kSettleSeconds = 0.1f;
    static constexpr float kPause = 0.1f;
    static constexpr float kNameHold = 0.2f;
    static constexpr float kJetDelay = 0.2f;
    static constexpr float kFadeDelay = 1.8f;
    static constexpr float kFadeSeconds = 0.3f;

    engine::Ref<engine::Transform> txtTip;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Image> img;
    engine::Ref<engine::Transform> bow;
    engine::Ref<engine::GameObject> line;
    engine::Ref<engine::GameObject> jet;
    engine::Ref<engine::GameObject> slash;
    engine::Ref<engine::Button> btnCut;  // the whole screen
    std::array<std::string, kPictures> sprites;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool isClosale = false;
    engine::AudioClipPtr openSound;
    engine::AudioClipPtr openSound2;
    engine::AudioClipPtr cheer;

    void Awake() override;
    void DoCut();

protected:
    void OnOpen() override;
    void AfterClose() override;

private:
    bool isCut_ = false;
};
