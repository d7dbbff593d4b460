// What a ranged monster's regular and boss attacks deliver, by its skill: beams from its facing
// or on the warned points, aimed, facing, fanned and volleyed bullets, lobbed shells with what
// they leave where they land, the empowering and armouring auras, the summons of a summoner and
// the boss's falling object. Every shot is a pooled copy of one of the monster's templates;
// beams and planes take the monster's attack at the moment they land.
#pragma once

class EnemyController;

class MonsterShots {
public:
    MonsterShots() = delete;

    static constexpr float kLobSeconds = 0.2f;
    static constexpr float kLobHeight = 2.f;
    static constexpr float kShellLinger = 0.5f;
    static constexpr float kBarrageLinger = 0.2f;
    static constexpr float kBarrageStagger = 0.02f;
    static constexpr int kBarrageShells = 8;
    static constexpr float kAuraReach = 2.f;
    static constexpr float kAuraShare = 0.5f;
    static constexpr float kEmpowerAtk = 0.25f;
    static constexpr float kEmpowerMove = 0.3f;
    static constexpr float kFanSpread = 3.f;
    static constexpr float kShotLift = 0.5f;

    // The regular hit of a monster that fights from a distance.
    static void Fire(EnemyController& monster);
    // The boss hit of skills 11, 17 and 18.
    static void FireBoss(EnemyController& monster);
};
