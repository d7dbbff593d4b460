// A screen of an island station (machine, mine office, worker office, customer call, trade):
// while it is open the HUD's buttons slide away and the camera zooms in over the station; its
// close gives both back, the camera returning to the avatar.
#pragma once

#include "UI/LayerBase.h"
#include "engine/core/math/Vector3.h"

class BuildingLayer : public LayerBase {
public:
    // Called by the router once the screen is enabled.
    void LookAt(const engine::Vector3& station);

protected:
    void OnOpen() override;
    void OnClose() override;
};
