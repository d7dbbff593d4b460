"""The monsters. Each battle map takes its monsters from the roster of its tier; bosses are the
big kinds (type 2 and above) that the last wave of a stage brings.

Some ids are fixed by the battle code: 1 is the Slime challenge's slime, 15 splits into three of
id 16 when it dies (its skill 10), a skill-16 monster broods five of id 19, and a skill-11
monster summons id 39. The figure names the model template "Monster_" + figure.

Columns: id, name, type, hpInit, hpGrowth, atkInit, atkGrowth, moveDistance, interval,
atkInterval, range, actType (1 track, 2 keep away, 3 stand, 4 flee), isWarning, skill.
"""

M = [
    # challenge slime: flees, never attacks; its health comes from the challenge row
    (1, "Slime", 0, 20, 0, 0, 0, 1.0, 1.0, 2.0, 5, 4, False, 0),
    # tier A (the first island)
    (2, "Green Blob", 0, 12, 3, 3, 0.15, 1.0, 0.8, 1.5, 2, 1, False, 0),
    (3, "Mushroom", 0, 15, 4, 4, 0.2, 0.8, 1.0, 1.5, 2, 1, False, 0),
    (4, "Bat", 0, 9, 2, 3, 0.15, 1.4, 0.6, 1.2, 2, 1, False, 0),
    (5, "Crab", 0, 13, 3, 4, 0.2, 0.8, 1.2, 2.0, 6, 2, False, 8),
    # tier B (the second island)
    (6, "Wolf", 0, 14, 4, 5, 0.2, 1.4, 0.6, 1.2, 2, 1, False, 0),
    (7, "Cactus", 1, 18, 5, 5, 0.2, 0.6, 1.5, 2.0, 5, 3, False, 14),
    (8, "Bee", 0, 11, 3, 4, 0.2, 1.2, 0.7, 1.6, 5, 1, False, 8),
    (9, "Rock Golem", 1, 20, 6, 6, 0.25, 0.7, 1.4, 2.4, 4, 2, False, 9),
    (10, "Archer", 0, 12, 3, 5, 0.2, 0.9, 1.0, 2.0, 7, 2, False, 8),
    # tier C (the third island)
    (11, "Wizard", 0, 16, 4, 8, 0.3, 0.8, 1.2, 2.4, 4, 2, True, 3),
    (12, "Bomber", 0, 17, 4, 8, 0.3, 0.8, 1.2, 2.6, 6, 2, True, 5),
    (13, "Shaman", 0, 14, 3, 7, 0.25, 0.8, 1.2, 3.0, 6, 2, False, 6),
    (14, "Turret", 1, 20, 5, 8, 0.3, 0.5, 1.6, 2.4, 5, 3, True, 12),
    # splits into three Jellylings (id 16) when it dies
    (15, "Jelly King", 1, 20, 5, 6, 0.25, 1.0, 1.0, 1.6, 2, 1, False, 10),
    (16, "Jellyling", 0, 8, 2, 4, 0.2, 1.2, 0.8, 1.4, 2, 1, False, 0),
    # broods five Sporelings (id 19) when it appears and shoots fans of three
    (17, "Spore Mother", 1, 18, 4, 8, 0.3, 0.7, 1.2, 2.4, 6, 2, False, 16),
    (18, "Cross Mage", 0, 18, 4, 12, 0.24, 0.8, 1.2, 2.6, 6, 2, True, 13),
    # hurts the hero by contact
    (19, "Sporeling", 0, 6, 1, 6, 0.2, 0.0, 2.0, 1.5, 1, 3, False, 0),
    (20, "Mortar", 1, 22, 5, 14, 0.27, 0.5, 1.6, 3.0, 8, 3, True, 15),
    (21, "Ice Imp", 0, 15, 4, 8, 0.3, 1.2, 0.7, 1.4, 2, 1, False, 0),
    # tier D (the fourth island)
    (22, "Fire Imp", 0, 17, 4, 12, 0.24, 1.0, 0.9, 2.0, 5, 2, True, 4),
    (23, "Thunder Imp", 0, 17, 4, 12, 0.24, 1.0, 0.9, 2.0, 4, 2, True, 7),
    (24, "Ghost", 0, 14, 3, 11, 0.21, 1.6, 0.6, 1.2, 2, 1, False, 0),
    (25, "Yeti", 1, 24, 6, 14, 0.27, 0.8, 1.1, 1.8, 2, 1, False, 0),
    # summons Skeletons (id 39)
    (26, "Necromancer", 1, 20, 5, 12, 0.24, 0.7, 1.2, 2.4, 6, 2, False, 11),
    # bosses
    (27, "Blob King", 2, 100, 30, 8, 0.3, 1.0, 1.0, 1.6, 2, 1, False, 0),
    (28, "Mushroom Lord", 2, 120, 34, 9, 0.3, 0.8, 1.2, 2.2, 6, 2, True, 17),
    (29, "Alpha Wolf", 2, 110, 32, 12, 0.4, 1.4, 0.7, 1.4, 2, 1, False, 0),
    (30, "Crab Lord", 2, 130, 36, 13, 0.4, 0.8, 1.2, 2.0, 6, 2, False, 14),
    (31, "Golem Titan", 3, 140, 38, 18, 0.5, 0.6, 1.4, 2.6, 7, 2, True, 18),
    (32, "Bee Queen", 2, 130, 36, 17, 0.5, 1.0, 1.0, 2.0, 6, 2, False, 16),
    (33, "Frost Yeti", 2, 150, 40, 20, 0.55, 1.0, 1.0, 1.6, 2, 1, False, 0),
    (34, "Lava Lord", 3, 160, 42, 26, 0.36, 0.7, 1.3, 2.4, 7, 2, True, 17),
    (35, "Storm Dragon", 3, 170, 44, 28, 0.39, 0.8, 1.2, 2.6, 7, 2, True, 18),
    (36, "Lich", 2, 150, 40, 25, 0.36, 0.7, 1.2, 2.4, 6, 2, False, 11),
    # challenge hordes
    (37, "Goblin", 0, 12, 3, 4, 0.15, 1.2, 0.7, 1.4, 2, 1, False, 0),
    (38, "Orc", 0, 16, 4, 6, 0.2, 1.0, 0.8, 1.6, 2, 1, False, 0),
    # summoned by the Necromancer and the Lich
    (39, "Skeleton", 0, 12, 3, 10, 0.18, 1.1, 0.8, 1.6, 2, 1, False, 0),
    (40, "Troll", 1, 22, 6, 9, 0.3, 0.8, 1.0, 1.8, 2, 1, False, 0),
]

BOSSES = {27, 28, 29, 30, 31, 32, 33, 34, 35, 36}
# Kinds that only other monsters bring into a battle.
SPAWNED = {16, 19, 39}
HORDES = (37, 38, 40)


def figure(mid, name):
    return f"{mid}_{name.replace(' ', '')}"


def monsters():
    out = []
    for (mid, name, mtype, hp0, hpg, atk0, atkg, move, interval, atk_interval, rng, act, warn, skill) in M:
        out.append(dict(id=mid, name=name, type=mtype, hpInit=hp0, hpGrowth=hpg, atkInit=float(atk0),
                        atkGrowth=float(atkg), soul=1 + mid // 10, moveDistance=move, interval=interval,
                        atkInterval=atk_interval, range=rng, actType=act, isWarning=warn, skill=skill,
                        figure=figure(mid, name), desc=name))
    return out


# Stage rosters: (ordinary monsters by wave band, boss) for each tier of maps.
# A band lists the kinds of waves 1-3, 4-6 and 7-10.
ROSTERS = {
    "A": ([[2, 4], [2, 3, 4], [3, 4, 5]], [27, 28]),
    "B": ([[6, 8], [6, 10, 15], [7, 9, 10, 15]], [29, 30]),
    "C": ([[21, 11], [13, 12, 21], [14, 17, 12, 11]], [31, 32, 33]),
    "D": ([[24, 22], [23, 25, 24], [18, 20, 26, 22]], [34, 35, 36]),
}


def tier_of_map(map_id):
    if map_id <= 3:
        return "A"
    if map_id <= 9:
        return "B"
    if map_id <= 15:
        return "C"
    return "D"
