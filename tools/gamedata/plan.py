"""The island plan and the curves the tables are generated from.

Changing the game's shape (more islands, other stages, other unlock points) starts here; the
generator turns it into the tables and the validator and the progression check hold it to the
rules the game code relies on.
"""

# --- Islands -------------------------------------------------------------------------------

# Islands with authored content. The chapter table holds one row more (the next island's star
# cap and the island map's preview), and the reward table holds rows up to REWARD_MAPS because
# challenges use the challenge level as their map.
PLAYABLE_ISLANDS = 4
REWARD_MAPS = 50


def stage_ids(island):
    """Battle stage ids of an island: 1-3 on the first, six consecutive ids on every later one
    (island n: 6n-8 to 6n-3), the rule the avatar's return from a battle maps stages by."""
    if island == 1:
        return [1, 2, 3]
    return list(range(6 * island - 8, 6 * island - 2))


# Refine machine ids (the machine table's numbering): 1, 2 make Gain2; 3-6 Gain3; 7-10 Gain4;
# 11-14 Gain5. A machine's partner duty is its id + 1.
MACHINE_COLUMNS = {  # machine id -> column of the machine table
    1: "machine11", 2: "machine12", 3: "machine21", 4: "machine22", 5: "machine23", 6: "machine24",
    7: "machine31", 8: "machine32", 9: "machine33", 10: "machine34",
    11: "machine41", 12: "machine42", 13: "machine43", 14: "machine44",
}
# The order in which an island opens its machines (each after the previous one reaches level 25).
MACHINE_ORDER = [1, 3, 4, 5, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14]

ISLANDS = {
    # machines: the machines standing on the island, in opening order;
    # new: the machines the island adds, each built from a blueprint (at most three);
    # partners: service partners (18-26) the island enables; 16 and 17 are always enabled;
    # weapons: the weapons the island introduces (its unlock screen shows them; five at most);
    # star_cap: star level at which star experience stops while on this island (chapter row
    #           island + 1 holds it);
    # guests: island reward per stage id: 0 nothing, 1-12 traveler, 100 blueprint;
    # hard: elite stages.
    1: dict(machines=[1, 3, 4], new=[], partners=[18, 20], weapons=[1, 2, 3, 4, 5], star_cap=7,
            guests={1: 0, 2: 1, 3: 0}, hard=[3]),
    2: dict(machines=[1, 3, 4, 5, 2, 6], new=[5, 2, 6], partners=[19, 21, 22], weapons=[11, 7, 14, 8, 17],
            star_cap=12,
            guests={4: 100, 5: 2, 6: 100, 7: 3, 8: 100, 9: 4}, hard=[9]),
    3: dict(machines=[1, 3, 4, 5, 2, 6, 7, 8], new=[7, 8], partners=[23, 24], weapons=[19, 21, 15, 22, 26],
            star_cap=16,
            guests={10: 100, 11: 5, 12: 100, 13: 6, 14: 7, 15: 8}, hard=[15]),
    4: dict(machines=[1, 3, 4, 5, 2, 6, 7, 8, 9], new=[9], partners=[25, 26], weapons=[18, 25, 28, 27, 33],
            star_cap=20,
            guests={16: 9, 17: 100, 18: 10, 19: 11, 20: 12, 21: 0}, hard=[21]),
    # The island after the last playable one: its chapter row gives the last island's star cap
    # and the island map's preview; nothing on it can be played yet.
    5: dict(machines=[1, 3, 4, 5, 2, 6, 7, 8, 9, 10, 11], new=[10, 11], partners=[], weapons=[31, 29, 32, 34, 36],
            star_cap=24,
            guests={}, hard=[]),
}

# Partner level each machine's partner needs for the step-ups at speed 25 and 50 (the third item
# is kept for a later step). The first item above 0 also marks that the machine stands there.
MACHINE_STEP_LEVELS = "1;3;6"

# --- Star levels ------------------------------------------------------------------------------

STAR_ROWS = 60


def star_exp(level):
    """Star experience from `level` to the next one."""
    return 8 + 4 * level + 2 * max(0, level - 6)


# --- Adventure levels -------------------------------------------------------------------------

ADVENTURE_LEVELS = 100
ADVENTURE_TITLES = 10  # terms AdvTitle1 .. AdvTitle10, ten levels each


def adventure_exp(level):
    return 20 + 10 * level + (level * level) // 4


# --- Monsters and stages ----------------------------------------------------------------------

def map_grow(map_id):
    """Monster growth of a battle map (stage or challenge level): monsters gain their health and
    attack growth times this for each wave after the first. Past the last island's stages it
    rises more slowly, for the higher challenge levels."""
    last = 21
    if map_id <= last:
        return round(1.2 ** (map_id - 1), 3)
    return round(1.2 ** (last - 1) * 1.1 ** (map_id - last), 3)


def stage_budget(map_id):
    """Health of a stage's ordinary monsters (the boss comes on top): about forty seconds of the
    damage the hero is expected to deal on that map."""
    return round(900 * map_grow(map_id), -1)
