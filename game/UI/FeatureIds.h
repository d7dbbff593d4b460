// The features announced when they unlock, in the order of their numbers.
#pragma once

enum class FeatureIds : int {
    Shop = 0,
    Partner,
    Equip,
    Advance,
    Fund,
    DoubleProfit,
    Traveler,
    Task,
    Chapter,
    Tech,
    Engine,
    Express,
    Harvester,
    Cloth,
    OrderEvent,
    Empire,
    Challenge,
};
