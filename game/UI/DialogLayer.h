// The story dialog: a speaker's portrait and name over the island and a line that types itself
// out. Lines come from the dialog table by id, or as words given by the caller. A tap closes it
// once the line is complete; what follows depends on the dialog's id (tutorial steps, robots'
// first day, announcements).
#pragma once

#include <string>
#include <vector>

#include "Data/CfgDialog.h"
#include "UI/LayerBase.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
class GameObject;
}  // namespace engine

class DialogLayer : public LayerBase {
public:
    static constexpr float kEmojiDelay = 0.2f;
    static constexpr float kSoundDelay = 0.3f;
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kRiseSeconds = 0.5f;
    static constexpr float kRise = 150;
    static constexpr float kTypeSeconds = 1.5f;
    static constexpr float kArrowHigh = -102;
    static constexpr float kArrowLow = -122;
    static constexpr float kArrowSeconds = 0.5f;
    static constexpr float kCameraSeconds = 1.f;
    static constexpr float kShotHold = 1.5f;
    static constexpr float kHarvesterDelay = 0.3f;
    static constexpr int kJetDialog = 12;
    static constexpr int kNoReturnShot = 5;
    static constexpr int kFirstFigure = 99;  // figure f above 0 is portrait f - 99

    engine::Ref<engine::GameObject> box;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Text> txtDialog;
    engine::Ref<engine::Transform> arrow;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> figure;
    engine::Ref<engine::GameObject> jet;
    const DialogData* data = nullptr;
    engine::Sequence seq;  // the arrow's bob, made once
    bool isClosable = false;
    int id = 0;
    std::vector<std::string> spriteFigure;
    bool isGuide = false;
    engine::AudioClipPtr dialogSound;
    engine::AudioClipPtr jetSound;
    engine::Ref<engine::Transform> target;

    DialogLayer();
    void Awake() override;

    void Init(int i, engine::Transform* speaker);
    void InitWords(std::string str, std::string title, int i, int figureId);
    // The tap.
    void Close();

    // The portrait of a figure value: empty for none (values 1 to 98 name none).
    static std::string FigureSprite(const std::vector<std::string>& sprites, int figureValue);

protected:
    void OnOpen() override;
    bool CanClose() const override { return finishing_; }
    void AfterClose() override;

private:
    void Prepare(int i, int figureValue);
    void ShowFigure(const std::string& sprite);
    engine::Sequence Reveal(float delay, std::string line);
    void Ready(bool withJet);
    void FollowUp();
    static void ReturnCamera(float duration);
    float figureY_ = 0;
    bool finishing_ = false;
};
