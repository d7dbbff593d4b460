// The order office's screen: the hot sale for diamonds (while none runs), and the helper worker
// (the market robot hired at level 18 for 15 minutes, once a scene) by ad, free with the no-ads
// perk or for one ad card. The partner of the hot sale is shown on its card.
#pragma once

#include <array>
#include <string>

#include "UI/BuildingLayer.h"
#include "UI/CardPartner.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/GrayEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}  // namespace engine

class OrderLayer : public BuildingLayer {
public:
    static constexpr float kWorkerSeconds = 900;
    static constexpr int kHotSaleDuty = 25;

    engine::Ref<engine::Button> btnWorker;
    engine::Ref<engine::GrayEffect> workerGray;
    engine::Ref<engine::Button> btnHot;
    engine::Ref<engine::GrayEffect> hotGray;
    engine::Ref<engine::Text> txtSpeakerTime;
    engine::Ref<engine::GameObject> costNode;
    engine::Ref<engine::Text> txtSpeakerMax;
    engine::Ref<engine::Text> txtWorkerTime;
    engine::Ref<engine::GameObject> workerCostNode;
    engine::Ref<engine::Image> iconAd;
    engine::Ref<engine::GameObject> adCardNode;
    engine::Ref<engine::Text> txtAdCard;
    engine::Ref<CardPartner> cardPartner;
    std::array<std::string, 3> adSprites;
    int adState = 0;

    void Awake() override;
    void Update() override;
    void DoHot();
    void DoWorker();
    void RefreshBtn();

    // "4m30s" for 270 seconds, "4m" for 240.
    static std::string MinutesText(int seconds);

protected:
    void OnOpen() override;

private:
    void SummonWorker();
};
