// The upgrade pad knows the station it stands by: a refine machine or the mine office.
#include "Home/UpgradeTrigger.h"

#include <gtest/gtest.h>

#include "Home/CropOffice.h"
#include "support/MachineScene.h"

namespace {

class UpgradeTriggerTest : public machinetest::MachineScene {};

TEST_F(UpgradeTriggerTest, APadFindsTheStationItStandsBy) {
    CropOffice* office = nullptr;
    UpgradeTrigger* officePad = nullptr;
    // Both stations live in the same scene, so each pad has a wrong one it could pick up.
    Build({{GainsType::Gain2, 0, 1}}, [&] {
        office = engine::GameObject::Create("CropOffice")->AddComponent<CropOffice>();
        // Parented under the object that already carries the CropOffice, so the pad has its
        // station directly above it.
        officePad = engine::GameObject::Create("Upgrade", office->gameObject())->AddComponent<UpgradeTrigger>();
    });
    const auto* machinePad = machines[0]->GetComponentInChildren<UpgradeTrigger>();
    ASSERT_NE(machinePad, nullptr);
    // Checking the null reference as well catches a pad that claims both stations.
    EXPECT_EQ(machinePad->refiner.get(), machines[0]);
    EXPECT_EQ(machinePad->office.get(), nullptr);
    EXPECT_EQ(officePad->office.get(), office);
    EXPECT_EQ(officePad->refiner.get(), nullptr);
}

}  // namespace
