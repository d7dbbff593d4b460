"""Gear kinds: 24 clothes (battle) and 24 engines (economy), four kinds per part, with the trait
each of their five slots grants (slots open at qualities 1, 2, 3, 6 and 10).

Cloth traits (ids 1-74): 1-2 attack, 3-5 health, 6 damage reduction, 7-14 element damage,
15-18 element speed, 19-22 element crit, 23-26 element restore, 27-42 tag damage, 43-58 tag
speed, 59-66 tag crit, 67-74 tag restore (elements 0-3, tags 1-8).
Engine traits (ids 1-20): speeds 1-3, hot-sale time 4-6, gathering 7-8, offline time 9-10,
offline cash 11, traveler cash 12-13, traveler coins 14-15, trade cash 16, trade credits 17,
goods value 18-19, ad boost 20.
"""

CLOTH_PARTS = {1: ("Helmet", "头盔"), 2: ("Armor", "护甲"), 3: ("Gloves", "手套"),
               4: ("Belt", "腰带"), 5: ("Amulet", "护符"), 6: ("Boots", "靴子")}
ENGINE_PARTS = {1: ("Gearbox I", "一号齿轮箱"), 2: ("Gearbox II", "二号齿轮箱"),
                3: ("Gearbox III", "三号齿轮箱"), 4: ("Gearbox IV", "四号齿轮箱"),
                5: ("Pump", "泵"), 6: ("Scale", "秤")}

# (theme en, theme zh, cloth traits crt1..crt5)
CLOTH_THEMES = [
    ("Iron", "铁", [1, 27, 35, 3, 2]),      # blunt
    ("Ember", "余烬", [8, 16, 20, 12, 2]),   # fire
    ("Frost", "寒霜", [9, 17, 21, 13, 4]),   # ice
    ("Storm", "风暴", [10, 18, 22, 14, 5]),  # lightning
]
# Per part, the theme traits are mixed with the part's own line (tags by part).
PART_TAGS = {1: 1, 2: 2, 3: 3, 4: 4, 5: 5, 6: 8}

ENGINE_THEMES = [
    ("Copper", "黄铜", [1, 4, 7, 12, 18]),
    ("Steel", "精钢", [2, 5, 8, 14, 19]),
    ("Silver", "白银", [3, 9, 11, 16, 20]),
    ("Golden", "黄金", [12, 13, 15, 17, 19]),
]


def cloth_kinds():
    out = []
    for part in range(1, 7):
        part_en, part_zh = CLOTH_PARTS[part]
        tag = PART_TAGS[part]
        for k, (theme_en, theme_zh, traits) in enumerate(CLOTH_THEMES):
            crts = list(traits)
            # the second slot follows the part's weapon tag: tag damage, speed or crit
            crts[1] = [26 + tag, 42 + tag, 58 + tag, 66 + tag][k]
            out.append(dict(id=4 * part - 3 + k, part=part, name=(f"{theme_en} {part_en}", theme_zh + part_zh),
                            crts=crts))
    return out


def engine_kinds():
    out = []
    for part in range(1, 7):
        part_en, part_zh = ENGINE_PARTS[part]
        for k, (theme_en, theme_zh, traits) in enumerate(ENGINE_THEMES):
            out.append(dict(id=4 * part - 3 + k, part=part, name=(f"{theme_en} {part_en}", theme_zh + part_zh),
                            crts=list(traits)))
    return out


def level_max(quality_row):
    """Level cap at attribute quality row 1-15 (gear quality + 1)."""
    return 10 + 5 * (quality_row - 1)


MAX_GEAR_LEVEL = level_max(15)


def cloth_attr(part, quality_row):
    """(type, num, growth): parts 1, 3, 5 give attack, the others health."""
    atk = round(4 * 1.32 ** (quality_row - 1))
    if part in (1, 3, 5):
        return 1, atk, max(1, round(atk / 5))
    return 2, atk * 15, max(3, round(atk * 3))


def engine_attr(part, quality_row):
    """(type, num, growth) in percent of the part's income slot."""
    return part, 2 * quality_row, 1 if quality_row < 7 else 2


def enhance(level):
    """(honor, cards of the part) for the step from `level` to the next."""
    return 20 + 10 * level + level * level, 1 + level // 5
