// The layouts of the three transition covers, built disabled under a router's canvas.
#pragma once

#include "UI/CircleLayer.h"
#include "UI/CloudLayer.h"
#include "UI/LoadingLayer.h"

namespace engine {
class GameObject;
}  // namespace engine

CircleLayer* BuildCircleLayer(engine::GameObject* router);
CloudLayer* BuildCloudLayer(engine::GameObject* router);
LoadingLayer* BuildLoadingLayer(engine::GameObject* router);
