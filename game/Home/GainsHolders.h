// What goods tokens and the carriers ask of the stations that hold tokens. The refine machine,
// the warehouse and a waiting customer implement these; the holder is booked when a hand-over
// starts, so every count below already includes tokens still in flight.
#pragma once

#include <vector>

#include "Home/Building.h"
#include "Home/GainsType.h"
#include "engine/core/Component.h"
#include "engine/core/math/Math.h"

class Gains;
class HomeTrigger;
class Worker;

// A refine machine as its tokens, zones and construction site see it.
class GainsRefiner : public Building {
public:
    int index = 0;             // 0-3 among the machines of its produce type
    bool currentLock = false;  // its own output is being placed
    bool preLock = false;      // its previous machine is still handing it tokens

    virtual GainsType rawType() const = 0;
    virtual GainsType produceType() const = 0;
    virtual void GainRaw(Gains* gains) = 0;
    virtual void GainProduce(Gains* gains) = 0;
    // Where the token just added goes; asked after adding it.
    virtual engine::Vector3 GetNextRawPos() const = 0;
    virtual engine::Vector3 GetNextProducePos() const = 0;
    virtual int RawCount() const = 0;
    virtual int ProduceCount() const = 0;
    virtual bool IsRawFull() const = 0;
    virtual bool IsProduceFull() const = 0;
    // A cycle is running.
    virtual bool IsWorking() const = 0;
    // The machines around it on its production line, if any.
    virtual GainsRefiner* GetNextRefiner() const = 0;
    virtual GainsRefiner* GetPrevRefiner() const = 0;
    // Hands its top product to the worker.
    virtual void TakeOutProduce(Worker* worker) = 0;
    virtual HomeTrigger* triggerIn() const = 0;
    virtual HomeTrigger* triggerOut() const = 0;
};

// The warehouse at the end of the chain.
class GainsWareHouse : public engine::Behaviour {
public:
    std::vector<GainsType> storageTypes;
    std::vector<engine::Vector3> pointList;  // three spots a depositing worker faces

    virtual void GainStorage(Gains* gains, bool isInit) = 0;
    virtual engine::Vector3 GetStoragePos(GainsType type) const = 0;
    virtual void RefreshNum(GainsType type) = 0;
    virtual int StoredCount() const = 0;
    virtual bool IsFull() const = 0;
    virtual HomeTrigger* triggerIn() const = 0;

    bool Stores(GainsType type) const;
};

// A visitor that receives tokens from the warehouse.
class GainsCustomer : public engine::Behaviour {
public:
    int goods = 0;
    int goodsMax = 0;
    virtual void AddGain(bool isComplete) = 0;
};
