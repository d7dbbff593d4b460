/*
 * Plays the game as arithmetic to see whether a new player can finish it and how long that takes.
 * Play walks the islands and PlayIsland the tasks of each; DoTask hands a task to the method that
 * can meet it, which lets time run through PassTime until the pence or a count suffices. Fights
 * are simulated by Fight from the stats that Hero sums up. Problems are collected by Fail, whose
 * false mostly travels up through the returns and stops the game. Purse, cards and levels are
 * shared Player state, so what is bought while waiting for one task changes the next.
 */
#include "ProgressionModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Data/CfgBattle.h"
#include "Data/CfgChallenge.h"
#include "Data/CfgChapter.h"
#include "Data/CfgCloth.h"
#include "Data/CfgClothAttr.h"
#include "Data/CfgClothLevel.h"
#include "Data/CfgHero.h"
#include "Data/CfgLevel.h"
#include "Data/CfgMachine.h"
#include "Data/CfgMonster.h"
#include "Data/CfgPartner.h"
#include "Data/CfgReward.h"
#include "Data/CfgSmith.h"
#include "Data/CfgStar.h"
#include "Data/CfgTask.h"
#include "Data/CfgTech.h"
#include "Data/CfgWeapon.h"
#include "Data/CfgWeaponLevel.h"
#include "Home/MachineRules.h"
#include "UI/FeatureIds.h"

namespace balance {
namespace {

// --- what the model assumes of the player ----------------------------------------------------------
constexpr double kMachineUptime = 0.6;       // share of the time a machine has goods to work on
constexpr double kBoostRate = 2.0;           // the ad income boost, renewed whenever it runs out
constexpr double kBattleAim = 0.7;           // share of the hero's damage that lands on a living target
constexpr double kWeaponEffects = 1.2;       // crits, star effects and set bonuses on top of plain hits
constexpr double kMeleeExposure = 0.35;      // share of a melee monster's hits that reach a kiting hero
constexpr double kRangedExposure = 0.3;      // share of shots and beams that land
constexpr double kApproachSeconds = 2;       // a new monster reaches the hero after this
constexpr double kServeMinutes = 0.7;        // walking and serving one visitor
constexpr double kLongestWaitMinutes = 600;  // a single task wait beyond this is a wall
// A battle still running at this point counts as lost, since Fight leaves won at false.
constexpr double kLongestBattleSeconds = 240;
constexpr double kNotableMinutes = 10;  // tasks taking longer are shown in the timeline

// --- the game's rules; the machines' come from the game itself ------------------------------------
namespace rules {

// BuyMachine looks up the entry before a machine here and wants that one at level 25: machine 2
// follows 5, so 5 must reach level 25 before 2 can be built. Machine 3 is exempt.
constexpr int kOpeningOrder[] = {1, 3, 4, 5, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14};

// The machines' own rules, evaluated in double.
double Pay(int id, int level) { return MachineRules::Pay<double>(id, level); }
double LevelCost(int id, int level) { return MachineRules::LevelCost<double>(id, level); }
double SpeedCost(int id, int level) { return MachineRules::SpeedCost<double>(id, level); }
double BuildPrice(int id) { return MachineRules::BuildPrice<double>(id); }
// Products a minute at full work.
double PerMinute(int id, int speed) {
    return 60.0 / static_cast<double>(MachineRules::WorkInterval(id, speed)) * MachineRules::ProductsPerRaw(id);
}

// Pence an island asks before the player may leave it.
double LeaveRequirement(int circulate) {
    // The first two islands ask fixed sums. From the third on it is the level cost at 230 of one
    // machine: the last filled newMac field of the island's chapter row, or machine 14 when all
    // three are empty.
    if (circulate == 0) return 5e7;
    if (circulate == 1) return 3e11;
    const ChapterData* row = CfgChapter::Instance().GetData(circulate + 1);
    const int last = row->newMac3 >= 1   ? row->newMac3
                     : row->newMac2 >= 1 ? row->newMac2
                     : row->newMac1 >= 1 ? row->newMac1
                                         : 14;
    return LevelCost(last, 230);
}

// Build prices of the stations the task chain asks for.
double StationPrice(int taskType) {
    switch (taskType) {
        case 11:
            return 3000;
        case 12:
            return 5000;
        case 14:
            return 1e8;
        case 111:
            return 3e7;
        case 112:
            return 10000;
        case 135:
            return 1000;
        case 136:
            return 2000;
        case 137:
            return 3000;
        case 138:
            return 4000;
        default:
            return 0;
    }
}

// The comparisons add 0 or 1: star 10 gives 4 slots, star 11 gives 5 and star 16 gives 6.
int WeaponSlots(int starLevel) { return 4 + (starLevel > 10) + (starLevel > 15); }

// Least and most cards one forging gives, both ends included, indexed by weapon quality. Entry 0
// is a filler so that qualities 1 to 4 index directly; a new quality in the smith table needs a
// new entry here.
constexpr std::array<std::pair<int, int>, 5> kForgeCards = {{{0, 0}, {6, 10}, {13, 16}, {26, 34}, {46, 49}}};

}  // namespace rules

// For each machine the task types that build it, raise its level and raise its speed, in the order
// DoTask reads them: for machine 3, type 54 builds, 58 asks for a level and 107 for a speed.
const std::map<int, std::array<int, 3>> kMachineTaskTypes = {
    {1, {49, 52, 50}},   {2, {51, 53, 121}},  {3, {54, 58, 107}},  {4, {55, 59, 118}},  {5, {56, 60, 119}},
    {6, {57, 61, 120}},  {7, {62, 66, 122}},  {8, {63, 67, 123}},  {9, {64, 68, 124}},  {10, {65, 69, 125}},
    {11, {70, 74, 126}}, {12, {71, 75, 127}}, {13, {72, 76, 128}}, {14, {73, 77, 129}},
};

// Indexed by the number of a FeatureIds value, so the order must follow that enum, with Challenge
// as the last entry.
const char* const kFeatureNames[] = {"Shop",      "Partner", "Equip",      "Advance", "Fund",     "DoubleProfit",
                                     "Traveler",  "Task",    "Chapter",    "Tech",    "Engine",   "Express",
                                     "Harvester", "Cloth",   "OrderEvent", "Empire",  "Challenge"};
constexpr int kFeatureCount = static_cast<int>(FeatureIds::Challenge) + 1;

// Splits a table cell such as "3;5;7" into 3, 5 and 7. An empty cell gives an empty list, while a
// piece that is not a number makes std::stoi throw.
std::vector<int> Ints(const std::string& text) {
    std::vector<int> items;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ';')) items.push_back(std::stoi(item));
    return items;
}

std::string Amount(double value) {
    char text[32];
    if (value < 1e4) {
        std::snprintf(text, sizeof text, "%.0f", value);
    } else {
        std::snprintf(text, sizeof text, "%.3g", value);
    }
    return text;
}

std::string Clock(double minutes) {
    char text[32];
    std::snprintf(text, sizeof text, "%3dh%02dm", static_cast<int>(minutes / 60),
                  static_cast<int>(std::fmod(minutes, 60)));
    return text;
}

// One machine on the current island. Level and speed start at 1 and stay there until it is built;
// step picks which speed cap applies and runs from 0 to 2.
struct Machine {
    bool built = false;
    int level = 1;
    int speed = 1;
    int step = 0;
};

struct OwnedWeapon {
    int level = 1;
    int cards = 0;
};

// Quality counts from 0 to 5 here while the attribute table counts from 1, hence the quality + 1
// at the lookups. Part also picks the card pile in clothCards_ that pays for levels.
struct Cloth {
    int kind = 0;
    int part = 0;
    int quality = 0;
    int level = 1;
};

// The result of one stage battle.
struct Battle {
    bool won = false;
    double seconds = 0;
    double hpLeft = 0;     // share of the hero's health at the end
    double spawnedHp = 0;  // health of every monster the stage brought
};

// The hero's battle numbers at a moment of the game.
struct HeroStats {
    double atk = 0;
    double hp = 0;
    // Before the aim factor, which Fight and WinsChallenge apply themselves.
    double dps = 0;  // gun and weapons, all hits landing
};

// One round of a battle: the monsters it brings, all of one wave.
struct Round {
    int wave = 1;
    std::vector<std::pair<int, int>> monsters;  // id, count
};

// Lists the rounds in the order Fight releases them. The monster and count cells are parallel
// lists, so the count cell needs at least as many entries as the id cell.
std::vector<Round> StageRounds(int map) {
    std::vector<Round> rounds;
    for (int wave = 1; wave <= 10; ++wave) {
        for (int r = 1; r <= CfgBattle::Instance().GetRoundInWave(map, wave); ++r) {
            const BattleData* row = CfgBattle::Instance().GetData(map, wave, r);
            Round round{wave, {}};
            const auto ids = Ints(row->monsterId);
            const auto counts = Ints(row->count);
            for (std::size_t i = 0; i < ids.size(); ++i) round.monsters.emplace_back(ids[i], counts[i]);
            rounds.push_back(round);
        }
    }
    return rounds;
}

// The Horde challenge: waves 1-5 of 2 x wave + 6 monsters of the row's kind.
std::vector<Round> HordeRounds(int level) {
    // Waves 1 to 5 bring 8, 10, 12, 14 and 16 monsters, 60 in all. Without a wave 10 there is no
    // boss, so Fight reports a win only when all of them are dead.
    std::vector<Round> rounds;
    for (int wave = 1; wave <= 5; ++wave)
        rounds.push_back({wave, {{CfgChallenge::Instance().GetData(level)->deck, 2 * wave + 6}}});
    return rounds;
}

// Fights a battle: a round every 2 s, the monsters' health and attack grown by wave and by the
// map's growth, the hero killing the oldest monster first with its damage per second and taking
// the hits of the living monsters, healed by the hearts that kills drop. A stage is won when its
// boss dies; a battle without a boss when every monster is dead.
Battle Fight(double grow, const HeroStats& hero, const std::vector<Round>& rounds, double firstRound) {
    struct Foe {
        double hp = 0;
        double dps = 0;
        bool boss = false;
        int splits = 0;  // children left when it dies
        double childHp = 0;
        double since = 0;  // seconds it has been in the arena
    };
    const auto makeFoe = [grow](int id, int wave) {
        const MonsterData* m = CfgMonster::Instance().GetData(id);
        // Growth counts the waves after the first. With grow 2, hpGrowth 10 and hpInit 50, a
        // monster of wave 3 has 2 * 10 * 2 + 50 = 90 health.
        const double f = std::max(0, wave - 1);
        Foe foe;
        foe.hp = grow * m->hpGrowth * f + m->hpInit;
        const double atk = m->atkInit + m->atkGrowth * f * grow;
        // An actType of 4 deals no damage. For the others one attack is spread over its interval:
        // 30 attack every 1.5 s is 20 a second, and at range 1 the melee share of 0.35 leaves 7.
        foe.dps = m->actType == 4 ? 0 : atk / m->atkInterval * (m->range <= 2 ? kMeleeExposure : kRangedExposure);
        // The hasBoss test below must stay in step with this one. If it saw a boss where no Foe is
        // marked as one, clearing the arena would not count as a win.
        foe.boss = m->type >= 2 && wave >= 10;
        if (m->skill == 10) {  // splits into three of a third of its health
            foe.splits = 3;
            foe.childHp = foe.hp * 0.33;
        }
        return foe;
    };
    bool hasBoss = false;
    for (const Round& round : rounds) {
        for (const auto& [id, count] : round.monsters)
            hasBoss = hasBoss || (CfgMonster::Instance().GetType(id) >= 2 && round.wave >= 10);
    }
    Battle result;
    double heroHp = hero.hp;
    std::vector<Foe> alive;
    std::vector<std::pair<double, Foe>> arriving;  // spawn time, monster
    std::size_t next = 0;
    double bonusTimer = 0;
    int bonuses = 0;
    int wave = 1;
    const double dt = 0.05;
    for (double t = 0; t < kLongestBattleSeconds; t += dt) {
        // Round number next is due at firstRound + 2 * next, so with firstRound 2 the rounds start
        // at 2, 4 and 6 s. A round does not wait for the one before it to be beaten, and one round
        // at most starts per tick.
        if (next < rounds.size() && t >= firstRound + 2.0 * next) {
            const Round& round = rounds[next++];
            wave = round.wave;
            for (const auto& [id, count] : round.monsters) {
                for (int c = 0; c < count; ++c) {
                    const Foe foe = makeFoe(id, round.wave);
                    // A splitting monster counts as itself plus three children of 0.33 each: 100
                    // health is entered as 199.
                    result.spawnedHp += foe.hp * (foe.splits ? 1.99 : 1);
                    arriving.emplace_back(t + 0.9, foe);
                    if (CfgMonster::Instance().GetSkill(id) == 16) {  // broods five of 5% health
                        Foe brood = makeFoe(19, round.wave);
                        brood.hp = foe.hp * 0.05;
                        for (int b = 0; b < 5; ++b) arriving.emplace_back(t + 0.9, brood);
                    }
                }
            }
        }
        for (auto it = arriving.begin(); it != arriving.end();) {
            if (it->first <= t) {
                alive.push_back(it->second);
                it = arriving.erase(it);
            } else {
                ++it;
            }
        }
        // The timer sits behind the wave test, so it starts running with wave 10. Each firing
        // strengthens the monsters alive at that moment; those that arrive later start at their
        // plain dps.
        if (wave >= 10 && (bonusTimer += dt) >= 5 && bonuses < 67) {  // long fights make monsters stronger
            bonusTimer = 0;
            ++bonuses;
            for (Foe& foe : alive) foe.dps *= 1.1;
        }
        // The damage of one tick carries over from a dead monster to the next. A hero of 1000 dps
        // deals 1000 * 0.7 * 0.05 = 35: if the front monster has 20 health left, the second loses
        // 15.
        for (double damage = hero.dps * kBattleAim * dt; damage > 0 && !alive.empty();) {
            Foe& target = alive.front();
            const double dealt = std::min(damage, target.hp);
            target.hp -= dealt;
            damage -= dealt;
            if (target.hp > 0) continue;
            // A copy, because the erase below invalidates target while the fields of the dead
            // monster are still needed.
            const Foe dead = target;
            alive.erase(alive.begin());
            heroHp = std::min(hero.hp, heroHp + hero.hp * 0.05 * 0.5);  // half the hearts are picked up
            // The boss's death ends the fight at once, whatever else is alive. The hero's shots
            // come before the monsters' hits within a tick, so if both would fall in the same tick
            // the hero wins.
            if (dead.boss) {
                result.won = true;
                result.seconds = t;
                result.hpLeft = heroHp / hero.hp;
                return result;
            }
            for (int c = 0; c < dead.splits; ++c) {
                // A child keeps its parent's dps but has to approach again, and it cannot split,
                // which ends the chain after one generation.
                Foe child = dead;
                child.hp = dead.childHp;
                child.splits = 0;
                child.since = 0;
                alive.push_back(child);
            }
        }
        for (Foe& foe : alive) {
            foe.since += dt;
            if (foe.since >= kApproachSeconds) heroHp -= foe.dps * dt;
        }
        result.seconds = t;
        if (heroHp <= 0) return result;
        // All three conditions are needed: with the arena empty and the last round started,
        // monsters may still be on their way in.
        if (next == rounds.size() && alive.empty() && arriving.empty()) {
            result.won = !hasBoss;
            result.hpLeft = heroHp / hero.hp;
            return result;
        }
    }
    return result;
}

Battle FightStage(int map, const HeroStats& hero) {
    return Fight(CfgReward::Instance().GetData(map)->grow, hero, StageRounds(map), 0);
}

// Challenge modes: 1 Horde, 2 Slime, 3 Duel, 4 Boss; each opens at a star level.
constexpr int kChallengeStar[] = {0, 9, 11, 13, 15};
constexpr const char* kChallengeNames[] = {"", "horde", "slime", "duel", "boss"};

// The duel opponent: the hero row in the challenge row's outfit, carrying its six weapons.
HeroStats DuelOpponent(int level) {
    const ChallengeData* row = CfgChallenge::Instance().GetData(level);
    const HeroData* hero = CfgHero::Instance().GetData(1);
    int atk = 0, hp = 0;
    for (int part = 1; part <= 6; ++part) {
        const ClothAttrData* attr = CfgClothAttr::Instance().GetData(part, row->clothQuality);
        // The row's quality is used as it stands, and a level above the table's maximum is held to
        // it. With num 10, growth 3 and level 5 a piece gives 10 + 3 * 4 = 22.
        const int value = attr->num + attr->growth * (std::min(row->clothLevel, attr->levelMax) - 1);
        (attr->type == 1 ? atk : hp) += value;
    }
    HeroStats stats;
    stats.atk = hero->atk + atk;
    // Duel health is 200 times the normal figure. WinsChallenge scales the hero's by the same
    // factor, so the two must change together.
    stats.hp = (hero->hp + hp) * 200.0;
    stats.dps = stats.atk / std::max(0.2, hero->cd - 0.3);
    for (int id : Ints(row->weaponIds)) {
        stats.dps += (CfgWeapon::Instance().GetAtk(id, row->weaponLevel) + stats.atk) /
                     CfgWeapon::Instance().GetData(id)->cd * kWeaponEffects;
    }
    return stats;
}

// Whether the hero wins a challenge level of a mode.
bool WinsChallenge(int mode, int level, const HeroStats& hero) {
    const ChallengeData* row = CfgChallenge::Instance().GetData(level);
    const double dps = hero.dps * kBattleAim;
    switch (mode) {
        case 1:
            return Fight(CfgReward::Instance().GetData(level)->grow, hero, HordeRounds(level), 2).won;
        case 2:  // sixty fleeing slimes before the 30 s run out; the last arrive at 10.9 s
            // The hero's aimed dps counts half here. With 100 health per slime and 1000 dps before
            // aim, 6000 / (700 * 0.5) is about 17.1 s, inside the 30.
            return std::max(10.9, 60.0 * row->slime / (dps * 0.5)) <= 30;
        case 3: {  // at the bell the one with more of its health left wins
            const HeroStats opponent = DuelOpponent(level);
            // Both shares are taken after 60 s and may fall below zero. An opponent brought to
            // zero loses outright, even if the hero's share is negative too, and a tie goes to the
            // hero.
            const double heroLeft = 1 - opponent.dps * kRangedExposure * 60 / (hero.hp * 200);
            const double opponentLeft = 1 - dps * 60 / opponent.hp;
            return opponentLeft <= 0 || heroLeft >= opponentLeft;
        }
        case 4:
            return row->bossHp <= dps * 30;  // any hit kills: the hero shoots while it dodges
        default:
            return false;
    }
}

// The highest challenge level of a mode the hero wins, 0 for none.
int ChallengeReach(int mode, const HeroStats& hero) {
    // Stops at the first level that is lost, so a later one that could be won does not count, and
    // looks no further than level 50.
    int reached = 0;
    for (int level = 1; level <= 50 && WinsChallenge(mode, level, hero); ++level) reached = level;
    return reached;
}

// A new game, played task by task.
class Player {
public:
    // All random draws of the game come from this one generator, so the same seed replays the same
    // game.
    explicit Player(unsigned seed) : random_(seed) {}

    bool Play() {
        // The game stops at the first island that fails, so the challenge summary and the feature
        // check below are reached only with all islands played. Failures that did not stop play,
        // such as a forge with nothing to offer, still make the result false.
        machines_.fill({});
        for (int island = 1; island <= Islands(); ++island) {
            if (!PlayIsland(island)) return false;
        }
        std::string reach = "challenges reached at the end:";
        for (int mode = 1; mode <= 4; ++mode) {
            reach += std::string(" ") + kChallengeNames[mode] + " " + std::to_string(ChallengeReach(mode, Hero()));
        }
        Log(reach);
        for (int f = 0; f < kFeatureCount; ++f) {
            // Express is left out because no step of the model unlocks it.
            if (f != static_cast<int>(FeatureIds::Express) && !features_[f])
                Fail(std::string("feature ") + kFeatureNames[f] + " never unlocks");
        }
        return failures_.empty();
    }

    const std::vector<std::string>& Failures() const { return failures_; }
    const std::string& Timeline() const { return log_; }

private:
    // The last chapter row is not played as an island. GainStar takes its star ceiling from the
    // row after the current island's, and on the final island that is this extra row.
    static int Islands() { return CfgChapter::Instance().RowCount() - 1; }

    // --- the island ------------------------------------------------------------------------------

    bool PlayIsland(int island) {
        // A new island starts with an empty purse, gather speed 1 and machine 1 built; on the
        // first, machine 3 is added. Stars, copper, partners, weapons, gear, research and the
        // clock carry over.
        circulate_ = island - 1;
        pence_ = 0;
        gatherSpeed_ = 1;
        machines_.fill({});
        machines_[1].built = true;
        if (island == 1) {
            // the tutorial builds the first blender and serves the first customer
            Unlock(FeatureIds::Harvester);
            machines_[3].built = true;
            GainStar(3);
            Unlock(FeatureIds::Task);
            smithBuilt_ = false;
        } else {
            smithBuilt_ = true;
            mineOffice_ = true;
            workerOffice_ = true;
            // Islands 2 and 3 begin without the airport, so traders add nothing to Income there
            // until a type 14 task sets the flag; later islands begin with it.
            airport_ = island >= 4;
            pierBuilt_ = true;
        }
        const double start = minutes_;
        Log("island " + std::to_string(island) + ": arrives at " + Clock(minutes_) + ", star " + std::to_string(star_));
        // Stops at the first id with no row, so task ids must run from 1 without a gap. The tasks
        // of an island are done in the order of their ids.
        for (int id = 1; const TaskData* task = CfgTask::Instance().GetData(id); ++id) {
            if (task->map != island) continue;
            const double before = minutes_;
            if (!DoTask(*task)) return false;
            Claim(*task);
            if (minutes_ - before >= kNotableMinutes) {
                Log("  " + Clock(minutes_) + "  task " + std::to_string(task->id) + " (type " +
                    std::to_string(task->type) + ", " + task->num + ") took " + Clock(minutes_ - before) + ", income " +
                    Amount(Income()) + "/min");
            }
        }
        if (island < Islands()) {
            const double need = rules::LeaveRequirement(circulate_);
            const double before = minutes_;
            if (!WaitForPence(need, "leave island " + std::to_string(island))) return false;
            Log("  " + Clock(minutes_) + "  saving " + Amount(need) + " pence to leave took " +
                Clock(minutes_ - before));
        }
        const HeroStats hero = Hero();
        Log("  hero: attack " + Amount(hero.atk) + ", health " + Amount(hero.hp) + ", " +
            std::to_string(clothes_.size()) + " clothes (equipped" + GearSummary() + "), research " +
            std::to_string(techLevel_) + ", partners at level 1+: " + std::to_string(PartnersAtLeast(1)) +
            ", blueprints left " + std::to_string(blueprints_));
        Log("island " + std::to_string(island) + ": done after " + Clock(minutes_ - start) + ", star " +
            std::to_string(star_) + " (" + std::to_string(starExpGained_) + " star exp gained), income " +
            Amount(Income()) + "/min, weapons " + WeaponSummary());
        starExpGained_ = 0;
        return true;
    }

    // --- income -------------------------------------------------------------------------------------

    double PartnerRate(int duty) const {
        // The duty decides which column of the partner row is read. Duties 2 to 15 belong to
        // machines 1 to 14, which is why Profit passes id + 1. Levels start at 0, so the table
        // needs a row for level 0 too.
        const PartnerData* row = CfgPartner::Instance().GetData(partnerLevel_[duty]);
        if (duty == 32) return row->traveler6;
        if (duty == 17) return row->tradeLeafRate;
        if (duty == 20) return row->tradeRate;
        if (duty == 21) return row->customerRate;
        return row->rate;
    }

    double Tech(int type) const { return techValues_[type - 1]; }

    double MachineTechBonus(int id) const { return 1 + techValues_[MachineRules::TechValue(id)]; }

    // The island's profit per minute at full work, as the game computes it.
    double Profit() const {
        // At gather speed 1 this is 20^1.1 / 15.5 * 60, about 104 pence a minute. The divisor
        // reaches zero at speed 32, so gather speed must stay below that.
        const double mine = std::pow(20.0, 0.1 * gatherSpeed_ + 1) / (16 - 0.5 * gatherSpeed_) * 60;
        double sum = mine;
        for (int id = 1; id <= 14; ++id) {
            const Machine& m = machines_[id];
            if (!m.built) continue;
            sum += rules::Pay(id, m.level) * PartnerRate(id + 1) * PartnerRate(32) * kBoostRate * MachineTechBonus(id) *
                   rules::PerMinute(id, m.speed);
        }
        return sum * (1 + Tech(1));
    }

    double BoatMinutes() const {
        // The cooldown is in seconds and research shortens it: 150 s less 30 s makes 2 minutes,
        // and 0.7 for serving gives 2.7 minutes per boat.
        return (CfgPartner::Instance().GetData(partnerLevel_[18])->tradeCd - Tech(10)) / 60.0 + kServeMinutes;
    }
    double PlaneMinutes() const {
        return (CfgPartner::Instance().GetData(partnerLevel_[23])->customerCd - Tech(11)) / 60.0 + kServeMinutes;
    }

    // Pence a minute: the machines at their uptime, boat customers (each pays ten minutes of profit
    // per hundred goods) and traders.
    double Income() const {
        const double profit = Profit();
        // A boat takes 30 goods, more with partner 19, but at most 60. At ten minutes of profit
        // per hundred, 30 goods pay 3 minutes' worth: with a profit of 1000, rate 1 and 2.7
        // minutes per boat they add about 1111 to the machines' 600.
        const double boatGoods =
            std::min(30.0 * (1 + CfgPartner::Instance().GetData(partnerLevel_[19])->tradeRequire / 100.0), 60.0);
        double income = profit * kMachineUptime + profit * boatGoods * 0.1 * PartnerRate(20) / BoatMinutes();
        if (airport_) {
            const double goods = CfgPartner::Instance().GetData(partnerLevel_[22])->customerRequire;
            income += profit * goods * 0.1 * PartnerRate(21) / PlaneMinutes();
        }
        return income;
    }

    // --- waiting and investing ----------------------------------------------------------------------

    // Passes game time: pence and the side incomes accrue, research and tickets advance.
    void PassTime(double minutes) {
        // Pays at the income held at the start of the span, so the waiting loops pass ten minutes
        // at most and then look again.
        pence_ += Income() * minutes;
        const double boats = minutes / BoatMinutes();
        copper_ += boats * 150 * PartnerRate(17);
        boatsServed_ += boats;
        if (airport_) {
            const double planes = minutes / PlaneMinutes();
            const PartnerData* row = CfgPartner::Instance().GetData(partnerLevel_[22]);
            leaf_ += planes * row->customerRequire *
                     (1 + CfgPartner::Instance().GetData(partnerLevel_[24])->customerLeafRate / 100.0);
            tradesServed_ += planes;
        }
        if (smithBuilt_) tickets_ += minutes * 0.5;  // a pile of five every ten minutes
        if (Has(FeatureIds::Advance)) {  // idle rewards: honor by the hour, a chance of a cloth card every ten minutes
            const LevelData* idle = CfgLevel::Instance().GetData(levelAdv_);
            honor_ += minutes / 60 * idle->shortHonor * CfgPartner::Instance().GetData(partnerLevel_[36])->traveler10;
            idleCards_ += minutes / 10 * idle->shortRollRate;
            for (; idleCards_ >= 1; idleCards_ -= 1) ++clothCards_[1 + random_() % 6];
        }
        minutes_ += minutes;
        AdvanceResearch(minutes);
        Forge();
        LevelPartners();
    }

    // The machine upgrade that pays back fastest, as (machine, is speed, cost, income gained).
    struct Upgrade {
        int id = 0;
        bool speed = false;
        double cost = 0;
        // Serves the choices in BestUpgrade and Invest. Apply does not read it, so the other
        // callers pass 0.
        double gain = 0;
    };

    // Tries each possible raise on the real machine, measures Income and takes the raise back, so
    // nothing may return between the two. The best is the most gain per pence: 50 more for 1000
    // beats 80 more for 4000. The result is empty when every built machine is capped or nothing
    // raises income.
    std::optional<Upgrade> BestUpgrade() {
        std::optional<Upgrade> best;
        const double now = Income();
        for (int id = 1; id <= 14; ++id) {
            Machine& m = machines_[id];
            if (!m.built) continue;
            for (bool speed : {false, true}) {
                Upgrade up{id, speed, 0, 0};
                if (speed) {
                    if (m.speed >= MachineRules::SpeedCap(id, m.step)) continue;
                    up.cost = rules::SpeedCost(id, m.speed);
                    ++m.speed;
                } else {
                    if (m.level >= MachineRules::LevelCap(circulate_)) continue;
                    up.cost = rules::LevelCost(id, m.level);
                    ++m.level;
                }
                up.gain = Income() - now;
                if (speed)
                    --m.speed;
                else
                    --m.level;
                if (up.gain > 0 && (!best || up.gain / up.cost > best->gain / best->cost)) best = up;
            }
        }
        return best;
    }

    // Steps a machine up at speed 25 or 50 when its partner allows; the step is free.
    bool StepUp(int id) {
        Machine& m = machines_[id];
        // Three things must hold: fewer than two steps so far, speed at the present cap, and the
        // machine's partner at the level the table asks. tierUps_ feeds the goal of task type 140.
        if (m.step >= 2 || m.speed < MachineRules::SpeedCap(id, m.step)) return false;
        const int need = CfgMachine::Instance().GetRequireStar(circulate_, id, m.step);
        if (partnerLevel_[id + 1] < need) return false;
        ++m.step;
        ++tierUps_;
        return true;
    }

    void Apply(const Upgrade& up) {
        Machine& m = machines_[up.id];
        // Takes the price without a check, so the caller must make sure of the pence.
        pence_ -= up.cost;
        if (up.speed) {
            ++m.speed;
            // Star experience comes with the last speed of the last step and, in the other branch,
            // with a level that crosses a star bound.
            if (m.step == 2 && m.speed == MachineRules::SpeedCap(up.id, 2)) GainStar(3);
        } else {
            const int before = MachineRules::Star(m.level);
            ++m.level;
            if (MachineRules::Star(m.level) > before) GainStar(3);
        }
    }

    // Spends pence on upgrades that pay back within the horizon.
    void Invest(double horizonMinutes) {
        for (int guard = 0; guard < 100000; ++guard) {
            // Free steps come first, since a higher speed cap can open a better upgrade.
            for (int id = 1; id <= 14; ++id) {
                while (StepUp(id)) {
                }
            }
            const std::optional<Upgrade> up = BestUpgrade();
            // Stops when the best upgrade is too dear instead of buying a lesser one. Cost over
            // gain is the payback in minutes: 600 pence for 20 more a minute takes 30.
            if (!up || up->cost > pence_ || up->cost / up->gain > horizonMinutes) return;
            Apply(*up);
        }
    }

    // Waits until the wallet holds `amount`, investing what pays back well before that.
    bool WaitForPence(double amount, const std::string& what) {
        // Leaves the amount in the purse for the caller to take, and returns at once when the
        // purse already holds it.
        const double start = minutes_;
        while (pence_ < amount) {
            const double income = Income();
            const double wait = (amount - pence_) / income;
            // Investing lowers the purse but raises income. With 9000 still to earn at 100 a
            // minute the wait is 90, so upgrades that pay back within 30 minutes are bought; near
            // the goal the horizon stays at 5.
            Invest(std::max(5.0, wait / 3));
            // Purse and income are read anew because Invest may have changed both. The lower bound
            // keeps the last steps from shrinking to nothing; the upper one gives Invest another
            // turn after ten minutes at most.
            PassTime(std::clamp((amount - pence_) / Income(), 0.05, 10.0));
            if (minutes_ - start > kLongestWaitMinutes) {
                return Fail(what + ": needs " + Amount(amount) + " pence, earning " + Amount(Income()) + "/min after " +
                            Clock(minutes_ - start));
            }
        }
        return true;
    }

    // Waits for a condition that time alone brings (visitors, tickets, research, leaf).
    template <class Done>
    bool WaitUntil(Done done, const std::string& what) {
        // The condition is tested before any time passes, so a goal already met costs nothing.
        // Some conditions also spend cards or pence when tested, which is how new income turns
        // into progress during the wait.
        const double start = minutes_;
        while (!done()) {
            Invest(30);
            PassTime(1);
            if (minutes_ - start > kLongestWaitMinutes)
                return Fail(what + ": not reached after " + Clock(minutes_ - start));
        }
        return true;
    }

    // --- stars, features and rewards ---------------------------------------------------------------------

    void GainStar(int exp) {
        const int cap =
            CfgChapter::Instance().GetData(circulate_ + 2) ? CfgChapter::Instance().GetData(circulate_ + 2)->starLv : 0;
        // The ceiling comes from the chapter row after the current island's, or is 0 without such
        // a row. Experience gained at the ceiling is dropped, not saved for the next island.
        if (star_ >= cap) return;
        starExpGained_ += exp;
        starExp_ += exp;
        const StarData* row = CfgStar::Instance().GetData(star_);
        if (row && starExp_ >= row->exp) {
            // The surplus is kept: 8 plus 3 against a need of 10 leaves 1. One call raises the
            // star by one at most, so the tests for exact stars below miss none.
            starExp_ -= row->exp;
            ++star_;
            diamonds_ += 10 + row->gem;
            if (star_ == 3) Unlock(FeatureIds::OrderEvent);
            if (star_ == 5) Unlock(FeatureIds::Empire);
            if (star_ == 9) Unlock(FeatureIds::Challenge);
            if (star_ == 10) Unlock(FeatureIds::Fund);
            for (int mode = 1; mode <= 4; ++mode) {
                // A challenge lost here is recorded but play goes on, as the result of Fail is not
                // used.
                if (star_ == kChallengeStar[mode] && !WinsChallenge(mode, 1, Hero())) {
                    Fail(std::string("the ") + kChallengeNames[mode] +
                         " challenge opens and its first level cannot be won");
                }
            }
        }
    }

    bool Has(FeatureIds feature) const { return features_[static_cast<int>(feature)]; }

    void Unlock(FeatureIds feature) {
        if (Has(feature)) return;
        features_[static_cast<int>(feature)] = true;
        Log(std::string("  ") + Clock(minutes_) + "  feature " + kFeatureNames[static_cast<int>(feature)] +
            " (island " + std::to_string(circulate_ + 1) + ", star " + std::to_string(star_) + ")");
    }

    void GainAdventure(int exp) {
        expAdv_ += exp;
        const LevelData* row = CfgLevel::Instance().GetData(levelAdv_);
        while (row && expAdv_ >= row->exp) {
            expAdv_ -= row->exp;
            ++levelAdv_;
            OpenClothBags(1);  // the free card of the level-up screen
            row = CfgLevel::Instance().GetData(levelAdv_);
        }
    }

    void Reward(int kind, const std::string& amount) {
        const double n = std::stod(amount);
        switch (kind) {
            case 1:
                pence_ += n;
                break;
            case 2:
                diamonds_ += n;
                break;
            case 3:
                honor_ += n;
                break;
            case 4:
                // Boxes of two cards here and of 4.5 in kind 9, which OpenPartnerBoxes rounds to
                // 5.
                OpenPartnerBoxes(static_cast<int>(n), 2);
                break;
            case 5:
                copper_ += n;
                break;
            case 6:
                tickets_ += n;
                break;
            case 7:
                // Here the number is not an amount but the duty of the partner that gets one card.
                AddPartnerCards(static_cast<int>(n), 1);
                break;
            case 8:
                break;  // ad cards
            case 9:
                OpenPartnerBoxes(static_cast<int>(n), 4.5);
                break;
            case 10:
                OpenClothBags(static_cast<int>(n));
                break;
            case 11:
                break;  // engine bags: the economy model leaves engines out
            case 12:
                leaf_ += n;
                break;
            default:
                break;
        }
    }

    void Claim(const TaskData& task) {
        Reward(task.rewardType, task.reward);
        GainStar(3);
    }

    // --- partners ------------------------------------------------------------------------------------

    // Cards of a machine partner of this island; boxes spread theirs over the island's machines.
    void OpenPartnerBoxes(int boxes, double cardsPerBox) {
        // Collects the partners of machines whose first step asks for a partner level on this
        // island. The list must not be empty once the first box is open, since the draw takes a
        // remainder by its size.
        std::vector<int> duties;
        for (int id = 1; id <= 14; ++id) {
            if (CfgMachine::Instance().GetRequireStar(circulate_, id, 0) > 0) duties.push_back(id + 1);
        }
        for (int b = 0; b < boxes; ++b) {
            for (int c = 0; c < static_cast<int>(std::round(cardsPerBox)); ++c) {
                // The first box of the game goes whole to duty 2, the partner of machine 1.
                const int duty = firstBoxDone_ ? duties[random_() % duties.size()] : 2;
                AddPartnerCards(duty, 1);
            }
            firstBoxDone_ = true;
            copper_ += 150;
            pence_ += Profit() * 3;
        }
    }

    void AddPartnerCards(int duty, int count) {
        // Duties above 26 start locked at level 0, and the first card unlocks them at level 1
        // instead of joining the pile.
        if (duty > 26 && partnerLevel_[duty] == 0) {
            partnerLevel_[duty] = 1;
            --count;
        }
        partnerCards_[duty] += count;
        LevelPartners();
    }

    // Raises every partner whose cards and copper allow, cheapest first.
    void LevelPartners() {
        // Passes over the duties repeat until one raises nobody. A pass gives a partner one level
        // at most, and lower duty numbers get at the shared copper first.
        for (bool raised = true; raised;) {
            raised = false;
            for (int duty = 2; duty <= 38; ++duty) {
                // Duties 2 to 15 pay by the first card and leaf columns, 16 to 26 by the second
                // and 27 to 38 by the third.
                const int quality = duty < 16 ? 0 : duty <= 26 ? 1 : 2;
                if (partnerLevel_[duty] >= 15 || (duty > 26 && partnerLevel_[duty] == 0)) continue;
                const PartnerData* row = CfgPartner::Instance().GetData(partnerLevel_[duty]);
                const int cards = quality == 0 ? row->card1 : quality == 1 ? row->card2 : row->card3;
                const int copper = quality == 0 ? row->leaf1 : quality == 1 ? row->leaf2 : row->leaf3;
                if (partnerCards_[duty] >= cards && copper_ >= copper) {
                    partnerCards_[duty] -= cards;
                    copper_ -= copper;
                    ++partnerLevel_[duty];
                    raised = true;
                }
            }
        }
    }

    int PartnersAtLeast(int level) const {
        int count = 0;
        for (int duty = 1; duty <= 26; ++duty) count += partnerLevel_[duty] >= std::max(level, 1);
        return count;
    }

    // --- weapons, gear and research ---------------------------------------------------------------------

    void Forge() {
        if (!smithBuilt_) return;
        // Tickets go first, 100 a forging. Diamonds cost 150 but are touched only from 600 up,
        // which keeps a reserve: 900 buys three forgings, at 900, 750 and 600, and leaves 450.
        while (tickets_ >= 100 || diamonds_ >= 600) {
            if (tickets_ >= 100) {
                tickets_ -= 100;
            } else {
                diamonds_ -= 150;
            }
            const SmithData* row = CfgSmith::Instance().GetData(forgeRound_ % 20 + 1);
            forgeRound_++;
            const auto qualities = Ints(row->quality);
            std::vector<double> weights;
            std::stringstream in(row->rate);
            std::string item;
            while (std::getline(in, item, ';')) weights.push_back(std::stod(item));
            // The weights are relative and need not add up to 1, but they must match the quality
            // list in length and order.
            std::discrete_distribution<int> pick(weights.begin(), weights.end());
            const int quality = qualities[pick(random_)];
            std::vector<int> open;
            for (int id = 1; id <= 50; ++id) {
                const WeaponData* w = CfgWeapon::Instance().GetData(id);
                if (w->quality == quality && w->open <= star_) open.push_back(id);
            }
            if (open.empty()) {
                Fail("the forge has no weapon of quality " + std::to_string(quality) + " at star " +
                     std::to_string(star_));
                return;
            }
            const int weapon = open[random_() % open.size()];
            const auto [least, most] = rules::kForgeCards[quality];
            // Both ends count: quality 1 gives 6 plus 0 to 4 cards. Indexing the map adds the
            // weapon at level 1 when it is new.
            weapons_[weapon].cards += least + static_cast<int>(random_() % (most - least + 1));
            ++weaponCardGrants_;
        }
    }

    // The equipped weapons: the strongest the slots hold.
    std::vector<int> Equipped() const {
        std::vector<std::pair<float, int>> ranked;
        for (const auto& [id, w] : weapons_) ranked.emplace_back(CfgWeapon::Instance().GetAtk(id, w.level), id);
        std::sort(ranked.rbegin(), ranked.rend());
        std::vector<int> equipped;
        for (const auto& [atk, id] : ranked) {
            if (static_cast<int>(equipped.size()) < rules::WeaponSlots(star_)) equipped.push_back(id);
        }
        return equipped;
    }

    // Spends cards and copper on the equipped weapons, or on every owned one (a quest that asks
    // for level-ups takes any weapon's).
    void LevelWeapons(bool anyOwned = false) {
        for (bool raised = true; raised;) {
            raised = false;
            // Worked out again each pass, as a new level can change which weapons are strongest.
            // With anyOwned the owned ones are appended behind the equipped ones, which therefore
            // get first claim on the copper.
            std::vector<int> ids = Equipped();
            if (anyOwned) {
                for (const auto& [id, w] : weapons_) ids.push_back(id);
            }
            for (int id : ids) {
                OwnedWeapon& w = weapons_[id];
                if (w.level >= 100) continue;
                const WeaponLevelData* row = CfgWeaponLevel::Instance().GetData(w.level);
                if (w.cards >= row->card && copper_ >= row->copper) {
                    w.cards -= row->card;
                    copper_ -= row->copper;
                    ++w.level;
                    ++weaponLevelUps_;
                    raised = true;
                }
            }
        }
    }

    void OpenClothBags(int bags) {
        for (int b = 0; b < bags; ++b) {
            const int kind =
                clothes_.empty() ? 17 + static_cast<int>(random_() % 4) : 1 + static_cast<int>(random_() % 24);
            const int quality = std::uniform_real_distribution<double>(0, 1)(random_) < 0.15 ? 1 : 0;
            clothes_.push_back({kind, CfgCloth::Instance().GetPart(kind), quality, 1});
            for (int c = 0; c < 2; ++c) ++clothCards_[1 + random_() % 6];
        }
    }

    // The best cloth of each part, as indexes of clothes_.
    std::map<int, std::size_t> EquippedClothes() const {
        std::map<int, std::size_t> best;
        for (std::size_t i = 0; i < clothes_.size(); ++i) {
            const auto found = best.find(clothes_[i].part);
            // Only a higher quality replaces, so of two equal pieces the earlier is kept; level
            // plays no part. The indexes hold until clothes_ changes.
            if (found == best.end() || clothes_[found->second].quality < clothes_[i].quality)
                best[clothes_[i].part] = i;
        }
        return best;
    }

    // Fuses what the fusion rules allow: two pieces of the same kind and quality raise a third up
    // to quality 3, one piece of the same quality raises another at qualities 3 and 4.
    void FuseGear() {
        for (bool fused = true; fused;) {
            fused = false;
            // Each fusion starts the search over, because erasing shifts the indexes. Three pieces
            // of one kind at quality 0 become one at quality 1, which keeps the target's level.
            for (std::size_t target = 0; target < clothes_.size() && !fused; ++target) {
                const Cloth& t = clothes_[target];
                if (t.quality > 4) continue;
                const int needed = t.quality <= 2 ? 2 : 1;
                std::vector<std::size_t> materials;
                for (std::size_t i = 0; i < clothes_.size() && static_cast<int>(materials.size()) < needed; ++i) {
                    const Cloth& m = clothes_[i];
                    if (i != target && m.quality == t.quality && (t.quality > 2 || m.kind == t.kind))
                        materials.push_back(i);
                }
                if (static_cast<int>(materials.size()) < needed) continue;
                // Raised before the erasing, which may move the target to a lower index. The
                // materials then go from the highest index down, so those still to be erased keep
                // their places.
                ++clothes_[target].quality;
                for (auto it = materials.rbegin(); it != materials.rend(); ++it) clothes_.erase(clothes_.begin() + *it);
                fused = true;
            }
        }
    }

    void LevelGear() {
        // Fusing first keeps honor and cards from going into pieces about to be used up. It must
        // stay out of the loop below, which holds a reference into clothes_.
        FuseGear();
        for (bool raised = true; raised;) {
            raised = false;
            for (const auto& [part, index] : EquippedClothes()) {
                Cloth& c = clothes_[index];
                const ClothAttrData* attr = CfgClothAttr::Instance().GetData(c.part, c.quality + 1);
                if (c.level >= attr->levelMax) continue;
                const ClothLevelData* row = CfgClothLevel::Instance().GetData(c.level);
                // The row's copper column is paid in honor here, and the cards come from the pile
                // of the piece's own part.
                if (honor_ >= row->copper && clothCards_[part] >= row->prop) {
                    honor_ -= row->copper;
                    clothCards_[part] -= row->prop;
                    ++c.level;
                    ++gearLevelUps_;
                    raised = true;
                }
            }
        }
    }

    void AdvanceResearch(double minutes) {
        if (!Has(FeatureIds::Tech)) return;
        // Research is one chain of nodes: techLevel_ is the last finished one and techLevel_ + 1
        // the next. A call finishes one node at most, and time left over is not credited to the
        // one that follows.
        researchLeft_ -= minutes;
        if (researching_ && researchLeft_ <= 0) {
            const TechData* node = CfgTech::Instance().GetData(techLevel_ + 1);
            techValues_[node->type - 1] += static_cast<float>(node->num);
            ++techLevel_;
            ++researchDone_;
            researching_ = false;
        }
        if (!researching_ && Has(FeatureIds::Tech)) {
            const TechData* next = CfgTech::Instance().GetData(techLevel_ + 1);
            if (next && star_ >= next->star && leaf_ >= next->leaf) {
                leaf_ -= next->leaf;
                // Research type 9 shortens the time: 60 minutes at 0.5 become 40. The leaf is paid
                // at the start, before the node has any effect.
                researchLeft_ = next->time / (1 + Tech(9));
                researching_ = true;
            }
        }
    }

    HeroStats Hero() const {
        const HeroData* hero = CfgHero::Instance().GetData(1);
        int clothAtk = 0, clothHp = 0;
        for (const auto& [part, index] : EquippedClothes()) {
            const Cloth& c = clothes_[index];
            const ClothAttrData* attr = CfgClothAttr::Instance().GetData(c.part, c.quality + 1);
            const int value = attr->num + attr->growth * (c.level - 1);
            (attr->type == 1 ? clothAtk : clothHp) += value;
        }
        const PartnerData* atkPartner = CfgPartner::Instance().GetData(partnerLevel_[33]);
        const PartnerData* hpPartner = CfgPartner::Instance().GetData(partnerLevel_[34]);
        HeroStats stats;
        // Flat bonuses add up first, then the partner's percentage raises the sum: 100 in all and
        // a traveler7 of 20 give 120.
        stats.atk = (Tech(2) + hero->atk + clothAtk) * (1 + atkPartner->traveler7 / 100.0);
        stats.hp = (Tech(3) + hero->hp + clothHp) * (1 + hpPartner->traveler8 / 100.0);
        stats.dps = stats.atk / hero->cd;
        for (int id : Equipped()) {
            const WeaponData* w = CfgWeapon::Instance().GetData(id);
            // The hero's own attack is added to each weapon's, so it counts once for the gun and
            // once more per equipped weapon.
            stats.dps += (CfgWeapon::Instance().GetAtk(id, weapons_.at(id).level) + stats.atk) / w->cd * kWeaponEffects;
        }
        return stats;
    }

    std::string GearSummary() const {
        std::string text;
        for (const auto& [part, index] : EquippedClothes()) {
            text += " q" + std::to_string(clothes_[index].quality) + "/lv" + std::to_string(clothes_[index].level);
        }
        return text + ", honor " + Amount(honor_);
    }

    std::string WeaponSummary() const {
        std::string text = std::to_string(weapons_.size()) + " owned, levels";
        for (int id : Equipped()) text += " " + std::to_string(weapons_.at(id).level);
        return text;
    }

    // --- tasks ---------------------------------------------------------------------------------------

    bool DoTask(const TaskData& task) {
        // A false result comes with a reason recorded by Fail and ends the game. The target is a
        // count, a level, a stage or a sum of pence, depending on the type.
        const int type = task.type;
        const double target = std::stod(task.num);
        const std::string what = "task " + std::to_string(task.id) + " (type " + std::to_string(type) + ")";
        // Done before the machine table is searched, because type 50 is also machine 1's speed
        // task and returns from the loop below.
        if (type == 6) Unlock(FeatureIds::Shop);
        if (type == 50) Unlock(FeatureIds::DoubleProfit);
        for (const auto& [id, types] : kMachineTaskTypes) {
            if (type == types[0]) return BuyMachine(id, what);
            if (type == types[1]) return RaiseMachine(id, static_cast<int>(target), false, what);
            if (type == types[2]) return RaiseMachine(id, static_cast<int>(target), true, what);
        }
        switch (type) {
            case 3:
                return PassGather(target);
            case 5:
                return RaiseGatherSpeed(static_cast<int>(target), what);
            case 6:
                OpenPartnerBoxes(static_cast<int>(target), 2);
                return true;  // the shop's free daily chests
            case 10:
                return EarnPence(target, what);
            case 11:
                return BuyStation(type, mineOffice_, what);
            case 12:
                return BuyStation(type, workerOffice_, what);
            case 14: {
                const bool ok = BuyStation(type, airport_, what);
                Unlock(FeatureIds::Tech);  // the first trader's reward announces the tech tree
                return ok;
            }
            case 111: {
                const bool ok = BuyStation(type, pierBuilt_, what);
                Unlock(FeatureIds::Chapter);
                return ok;
            }
            case 112: {
                const bool ok = BuyStation(type, smithBuilt_, what);
                Unlock(FeatureIds::Equip);
                return ok;
            }
            case 135:
            case 136:
            case 137:
            case 138: {
                // A fresh flag makes each robot task pay its price; nothing else in the model
                // looks at robots.
                bool robot = false;
                return BuyStation(type, robot, what);
            }
            case 18: {
                // The goal counts from where the total stands now, so visitors served before the
                // task do not help. The forging, level-up and research tasks below work the same
                // way.
                const double goal = boatsServed_ + target;
                return WaitUntil([&] { return boatsServed_ >= goal; }, what);
            }
            case 19: {
                if (!airport_) return Fail(what + ": trade orders need the airport");
                const double goal = tradesServed_ + target;
                return WaitUntil([&] { return tradesServed_ >= goal; }, what);
            }
            case 21:
            case 22:
            case 23:
            case 24: {
                const int level = type == 21 ? 1 : type - 20;
                return WaitUntil(
                    [&] {
                        LevelPartners();
                        return PartnersAtLeast(level) >= target;
                    },
                    what);
            }
            case 29:
                return ClearStage(static_cast<int>(target), what);
            case 104:
                if (!Has(FeatureIds::Advance)) return Fail(what + ": idle rewards open with the adventure feature");
                PassTime(10);
                return true;
            case 109: {
                const int goal = weaponCardGrants_ + static_cast<int>(target);
                return WaitUntil([&] { return weaponCardGrants_ >= goal; }, what);
            }
            case 110:
                return RaiseStar(static_cast<int>(target), what);
            case 114: {
                const int goal = weaponLevelUps_ + static_cast<int>(target);
                return WaitUntil(
                    [&] {
                        LevelWeapons(true);
                        return weaponLevelUps_ >= goal;
                    },
                    what);
            }
            case 117:
                if (clothes_.empty()) return Fail(what + ": no gear to equip");
                return true;
            case 134: {
                const int goal = researchDone_ + static_cast<int>(target);
                return WaitUntil([&] { return researchDone_ >= goal; }, what);
            }
            case 139: {
                const int goal = gearLevelUps_ + static_cast<int>(target);
                return WaitUntil(
                    [&] {
                        LevelGear();
                        return gearLevelUps_ >= goal;
                    },
                    what);
            }
            case 140: {
                const int goal = static_cast<int>(target);
                const int startTiers = tierUps_;
                // Steps taken by Invest during the wait count too; TierUpNow buys toward one with
                // the pence at hand.
                return WaitUntil([&] { return tierUps_ - startTiers >= goal || TierUpNow(); }, what);
            }
            default:
                if (type >= 77 && type <= 87) return true;  // travel: done by leaving the island before
                return Fail(what + ": the model does not know this task type");
        }
    }

    bool TierUpNow() {
        for (int id = 1; id <= 14; ++id) {
            if (!machines_[id].built) continue;
            // Buys speed up to the cap as far as the purse allows. What is bought stays, so the
            // next call goes on from there. A machine that cannot be afforded ends the search, so
            // those with higher ids must wait.
            while (machines_[id].speed < MachineRules::SpeedCap(id, machines_[id].step)) {
                if (pence_ < rules::SpeedCost(id, machines_[id].speed)) return false;
                Apply({id, true, rules::SpeedCost(id, machines_[id].speed), 0});
            }
            if (StepUp(id)) return true;
        }
        return false;
    }

    bool BuyStation(int type, bool& built, const std::string& what) {
        if (built) return true;
        if (!WaitForPence(rules::StationPrice(type), what)) return false;
        // Taken here because WaitForPence does not deduct the amount it waits for.
        pence_ -= rules::StationPrice(type);
        built = true;
        GainStar(3);
        return true;
    }

    bool BuyMachine(int id, const std::string& what) {
        Machine& m = machines_[id];
        if (m.built) return true;
        // the site opens when the machine before it in the opening order reaches level 25
        const int* order = std::find(std::begin(rules::kOpeningOrder), std::end(rules::kOpeningOrder), id);
        // the first blender's site stands open on every island after the first
        const bool openAtStart = id == 3;
        if (!openAtStart && order != std::begin(rules::kOpeningOrder) && machines_[*(order - 1)].level < 25) {
            return Fail(what + ": machine " + std::to_string(id) + "'s site is not open yet");
        }
        const ChapterData* chapter = CfgChapter::Instance().GetData(circulate_ + 1);
        // The machines a chapter introduces need a blueprint, which ClearStage hands out for a
        // reward guest of 100.
        if (id == chapter->newMac1 || id == chapter->newMac2 || id == chapter->newMac3) {
            if (blueprints_ <= 0) return Fail(what + ": machine " + std::to_string(id) + " waits for a blueprint");
            --blueprints_;
        }
        if (!WaitForPence(rules::BuildPrice(id), what)) return false;
        pence_ -= rules::BuildPrice(id);
        m = Machine{};
        m.built = true;
        GainStar(3);
        return true;
    }

    bool RaiseMachine(int id, int target, bool speed, const std::string& what) {
        Machine& m = machines_[id];
        if (!m.built) return Fail(what + ": machine " + std::to_string(id) + " is not built");
        while ((speed ? m.speed : m.level) < target) {
            // StepUp stands last in the test because it changes the machine: it runs only when the
            // speed is at its cap, and its success lets the loop go on.
            if (speed && m.speed >= MachineRules::SpeedCap(id, m.step) && !StepUp(id)) {
                return Fail(what + ": machine " + std::to_string(id) + " needs its partner (level " +
                            std::to_string(partnerLevel_[id + 1]) + ") to step up");
            }
            if (!speed && m.level >= MachineRules::LevelCap(circulate_)) return Fail(what + ": level cap");
            const double cost = speed ? rules::SpeedCost(id, m.speed) : rules::LevelCost(id, m.level);
            if (!WaitForPence(cost, what)) return false;
            Apply({id, speed, cost, 0});
        }
        return true;
    }

    bool RaiseGatherSpeed(int target, const std::string& what) {
        while (gatherSpeed_ < target) {
            // The first raise, from speed 1, costs 100 + 50^1.21, about 214.
            const double cost = 100 + std::pow(50.0, 0.21 * gatherSpeed_ + 1);
            if (!WaitForPence(cost, what)) return false;
            pence_ -= cost;
            ++gatherSpeed_;
        }
        return true;
    }

    bool PassGather(double slimes) {
        PassTime(slimes * 4 / 60);
        return true;
    }

    bool EarnPence(double amount, const std::string& what) {
        const double start = minutes_;
        // Counts what comes in from the start of the task, so pence already in the purse do not
        // help. There is no investing here, which keeps the purse rising.
        double earned = 0;
        while (earned < amount) {
            const double before = pence_;
            PassTime(std::clamp((amount - earned) / Income(), 0.05, 10.0));
            earned += std::max(0.0, pence_ - before);
            if (minutes_ - start > kLongestWaitMinutes)
                return Fail(what + ": earning " + Amount(amount) + " takes too long");
        }
        return true;
    }

    bool RaiseStar(int goal, const std::string& what) {
        const double start = minutes_;
        while (star_ < goal) {
            // machine levels past a star bound pay star experience
            int bestId = 0;
            double bestCost = 0;
            for (int id = 1; id <= 14; ++id) {
                Machine& m = machines_[id];
                if (!m.built || m.level >= MachineRules::LevelCap(circulate_)) continue;
                // upper_bound finds the first star level above the present one: with bounds at 10
                // and 25, level 10 gives 25. A bound must exist for each level below the cap, as
                // the result is read unchecked.
                const int bound =
                    *std::upper_bound(MachineRules::kStarLevels.begin(), MachineRules::kStarLevels.end(), m.level);
                double cost = 0;
                for (int l = m.level; l < bound && l < MachineRules::LevelCap(circulate_); ++l)
                    cost += rules::LevelCost(id, l);
                if (!bestId || cost < bestCost) {
                    bestId = id;
                    bestCost = cost;
                }
            }
            const int cap = CfgChapter::Instance().GetData(circulate_ + 2)->starLv;
            // At the ceiling GainStar drops experience, so more machine levels could not help.
            if (!bestId || star_ >= cap) return Fail(what + ": star " + std::to_string(goal) + " is out of reach");
            Machine& m = machines_[bestId];
            const int bound = *std::upper_bound(MachineRules::kStarLevels.begin(), MachineRules::kStarLevels.end(), m.level);
            while (m.level < bound) {
                const double cost = rules::LevelCost(bestId, m.level);
                if (!WaitForPence(cost, what)) return false;
                Apply({bestId, false, cost, 0});
            }
            if (minutes_ - start > kLongestWaitMinutes)
                return Fail(what + ": star " + std::to_string(goal) + " takes too long");
        }
        return true;
    }

    bool ClearStage(int stage, const std::string& what) {
        // Stages are played strictly in order; map_ is the next one to clear.
        if (stage != map_)
            return Fail(what + ": stage " + std::to_string(stage) + " comes before map " + std::to_string(map_));
        // before a fight the player spends its cards on its weapons and gear
        LevelWeapons();
        LevelGear();
        const HeroStats hero = Hero();
        const Battle battle = FightStage(stage, hero);
        char line[320];
        std::snprintf(line, sizeof line,
                      "  %s  stage %2d: %s in %3.0f s, monsters %s hp, hero dps %s hp %s, %2.0f%% hp left, weapons %s",
                      Clock(minutes_).c_str(), stage, battle.won ? "won " : "LOST", battle.seconds,
                      Amount(battle.spawnedHp).c_str(), Amount(hero.dps).c_str(), Amount(hero.hp).c_str(),
                      battle.hpLeft * 100, WeaponSummary().c_str());
        Log(line);
        if (!battle.won) return Fail(what + ": the hero cannot win stage " + std::to_string(stage));
        PassTime(battle.seconds / 60 + 1);
        // the stage result and the rewards at home
        const RewardData* reward = CfgReward::Instance().GetData(stage);
        // Raised before the unlock tests at the end, so map_ == 5 there means stage 4 was just
        // won.
        ++map_;
        honor_ += reward->honor;
        if (stage > 5) GainAdventure(reward->exp);
        OpenPartnerBoxes(1, 2);
        const auto bags = Ints(reward->equipNum);
        // From stage 4 on the equipNum cell must hold at least one number, since front is read
        // without a test.
        if (stage >= 4) OpenClothBags(bags.front());
        // The guest field has two uses: 100 is a blueprint, and 1 to 12 stand for the partner
        // duties 27 to 38.
        if (reward->guest == 100) ++blueprints_;
        if (reward->guest >= 1 && reward->guest <= 12) {
            AddPartnerCards(reward->guest + 26, 1);
            if (circulate_ == 0) Unlock(FeatureIds::Traveler);
        }
        if (stage == 1) Unlock(FeatureIds::Partner);
        if (map_ == 5) Unlock(FeatureIds::Cloth);
        if (map_ == 7) Unlock(FeatureIds::Advance);
        if (map_ == 17) Unlock(FeatureIds::Engine);
        return true;
    }

    // --- record --------------------------------------------------------------------------------------

    bool Fail(const std::string& why) {
        // Returning false lets callers write return Fail(...). GainStar and Forge ignore it, so
        // their failures do not stop the game, though Play's result is still false.
        failures_.push_back("island " + std::to_string(circulate_ + 1) + ", " + Clock(minutes_) + ": " + why);
        Log("  FAIL " + failures_.back());
        return false;
    }

    void Log(const std::string& line) { log_ += line + "\n"; }

    std::mt19937 random_;
    // Slot 0 is a filler in the arrays for machines, partners and cloth cards, so ids, duties and
    // parts index directly. techValues_ differs: Tech reads type 1 from slot 0.
    std::array<Machine, 15> machines_{};
    std::array<int, 39> partnerLevel_{};
    std::array<int, 39> partnerCards_{};
    std::array<float, 30> techValues_{};
    std::array<bool, kFeatureCount> features_{};
    std::array<int, 7> clothCards_{};
    std::map<int, OwnedWeapon> weapons_;
    std::vector<Cloth> clothes_;
    // Island number less one; the island's own chapter row is circulate_ + 1.
    int circulate_ = 0;
    double minutes_ = 0;
    double pence_ = 0, copper_ = 0, leaf_ = 0, honor_ = 0, diamonds_ = 0, tickets_ = 0;
    double boatsServed_ = 0, tradesServed_ = 0, idleCards_ = 0;
    int star_ = 1, starExp_ = 0, starExpGained_ = 0, levelAdv_ = 1, expAdv_ = 0, map_ = 1;
    int gatherSpeed_ = 1, blueprints_ = 0, forgeRound_ = 0, weaponCardGrants_ = 0;
    int weaponLevelUps_ = 0, gearLevelUps_ = 0, tierUps_ = 0;
    int techLevel_ = 0, researchDone_ = 0;
    double researchLeft_ = 0;
    bool researching_ = false;
    bool smithBuilt_ = false, mineOffice_ = false, workerOffice_ = false, airport_ = false, pierBuilt_ = false;
    bool firstBoxDone_ = false;
    std::vector<std::string> failures_;
    std::string log_;
};

}  // namespace

Playthrough PlayNewGame(unsigned seed) {
    Player player(seed);
    Playthrough game;
    game.done = player.Play();
    // Copied in either case, so a stopped game still shows how far it came.
    game.failures = player.Failures();
    game.timeline = player.Timeline();
    return game;
}

}  // namespace balance
