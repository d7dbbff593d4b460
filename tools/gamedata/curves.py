"""Curves and small tables of the economy, the pass and the forge: the numbers a designer tunes.
The progression check (progression.py) reports what they add up to island by island.
"""

# --- partners: one row per level 0-15 ------------------------------------------------------------
# Row L holds the cost of L -> L + 1 and every duty's value at level L; level 0 is the value while
# the partner is not owned, so it carries the economy's base values. The level-15 row's costs are
# out of reach: the partner is at its end there.
UNREACHABLE = 999999
PARTNER_CARDS = {  # by partner quality: machine, service, traveler
    0: [1, 2, 3, 5, 8, 12, 16, 20, 25, 30, 36, 42, 50, 60, 70, UNREACHABLE],
    1: [2, 3, 5, 8, 12, 16, 20, 25, 30, 36, 42, 50, 60, 70, 80, UNREACHABLE],
    2: [1, 2, 3, 4, 6, 8, 10, 12, 15, 18, 21, 25, 30, 35, 40, UNREACHABLE],
}
PARTNER_COPPER = {
    0: [50, 120, 250, 450, 700, 1000, 1500, 2200, 3000, 4000, 5500, 7000, 9000, 12000, 15000, UNREACHABLE],
    1: [80, 180, 350, 600, 900, 1300, 1900, 2700, 3600, 4800, 6500, 8500, 11000, 14000, 18000, UNREACHABLE],
    2: [60, 150, 300, 500, 800, 1200, 1700, 2400, 3200, 4200, 5600, 7200, 9200, 12000, 15000, UNREACHABLE],
}
# Machine income multiplier of a machine partner (duties 2-15).
MACHINE_RATE = [1, 3, 6, 10, 16, 25, 38, 55, 80, 115, 160, 220, 300, 400, 530, 700]


def partner_row(level):
    L = level
    return dict(
        card1=PARTNER_CARDS[0][L], leaf1=PARTNER_COPPER[0][L],
        card2=PARTNER_CARDS[1][L], leaf2=PARTNER_COPPER[1][L],
        card3=PARTNER_CARDS[2][L], leaf3=PARTNER_COPPER[2][L],
        rate=float(MACHINE_RATE[L]),
        wareCapacity=36 + 9 * L,
        tradeLeafRate=round(1.0 + 0.2 * L, 2),
        tradeCd=[60, 57, 54, 51, 48, 45, 42, 40, 38, 36, 34, 32, 30, 28, 26, 25][L],
        tradeRequire=10 * L,
        tradeRate=round(1.0 + 0.25 * L, 2),
        customerRate=round(1.0 + 0.25 * L, 2),
        customerRequire=20 + 2 * L,
        customerCd=[180, 170, 160, 150, 140, 130, 120, 112, 105, 98, 92, 86, 80, 75, 70, 65][L],
        customerLeafRate=10 * L,
        hotTime=30 * L,
        crazyTime=20 * L,
        # hours between claims of the claim partners
        traveler1=float([24, 12, 11, 10, 9, 8, 7.5, 7, 6.5, 6, 5.5, 5, 4.5, 4, 3.5, 3][L]),
        traveler2=[24, 16, 15, 14, 13, 12, 11, 10, 9, 8, 8, 7, 7, 6, 6, 5][L],
        traveler3=[24, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6][L],
        traveler4=[24, 12, 11, 10, 9, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3][L],
        traveler5=[24, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6][L],
        traveler6=float([1, 3, 5, 8, 12, 17, 23, 30, 38, 47, 57, 68, 80, 93, 107, 122][L]),  # every machine's income
        traveler7=5 * L,  # hero attack, percent
        traveler8=5 * L,  # hero health, percent
        traveler9=[24, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6][L],
        traveler10=round(1.0 + 0.2 * L, 2),  # idle honor
        traveler11=15 * L,  # offline minutes
        traveler12=15 * L,  # idle cap minutes
    )


# --- star levels ----------------------------------------------------------------------------------
def star_row(level):
    from plan import star_exp
    fund = level % 2 == 0  # every second star level is a row of the star fund ladder
    return dict(map=0, level=level, exp=star_exp(level), gem=20 + 5 * level,
                box=1 if fund else 0, diamond=60 + 10 * level if fund else 0, box1=1 if fund else 0)


# --- adventure levels -----------------------------------------------------------------------------
def level_row(level):
    from plan import adventure_exp, ADVENTURE_TITLES
    fund = level % 2 == 0
    return dict(
        exp=adventure_exp(level), diamond=20 + 2 * level, title=min(ADVENTURE_TITLES, (level - 1) // 10 + 1),
        diamond1=20 + level if fund else 0, diamond2=80 + 4 * level if fund else 0,
        diamond3=150 + 8 * level if fund else 0,
        shortHonor=60 + 20 * level, shortExp=0,
        shortEquipRate=round(min(0.3, 0.05 + 0.005 * level), 3),
        shortRollRate=round(min(0.6, 0.2 + 0.01 * level), 3),
        shortEquipNum="1" if level < 10 else "1;2",
        shortRollNum=2 + level // 5,
    )


# --- weapon levels --------------------------------------------------------------------------------
def weapon_level(level):
    """(cards, copper) from `level` to the next."""
    return 1 + level // 4, 20 * level + 2 * level * level


# --- tech tree: one node per row, researched in order ------------------------------------------------
# (star level, tech type, amount). Types: 1 island income, 2 hero attack, 3 hero health,
# 4 gathering, 5 walking, 6 bag, 7-8 miner, 9 research speed, 10 boat interval (s),
# 11 plane interval (s), 12-13 refiner, 15-16 factory, 17-30 machine incomes.
TECH = [
    (3, 1, 0.05), (3, 17, 0.1), (4, 4, 0.1), (4, 19, 0.1), (5, 2, 5), (5, 6, 2), (6, 20, 0.1),
    (6, 10, 3), (7, 3, 50), (7, 7, 0.1), (8, 21, 0.1), (8, 11, 10), (9, 1, 0.05), (9, 18, 0.1),
    (10, 9, 0.1), (10, 22, 0.15), (11, 12, 0.1), (11, 2, 10), (12, 23, 0.15), (12, 5, 0.1),
    (13, 3, 100), (13, 24, 0.15), (14, 1, 0.1), (14, 10, 4), (15, 15, 0.1), (15, 25, 0.2),
    (16, 8, 2), (16, 2, 20), (17, 26, 0.5), (17, 11, 10), (18, 1, 0.2), (18, 13, 2),
    (19, 3, 200), (19, 23, 0.5), (20, 24, 0.5), (20, 16, 2), (21, 25, 0.5), (21, 2, 40),
    (22, 1, 0.3), (22, 10, 5), (23, 22, 0.5), (23, 3, 400), (24, 21, 0.5), (24, 11, 10),
    (25, 26, 0.5), (25, 27, 0.5), (26, 1, 0.3), (26, 28, 0.5), (27, 29, 0.5), (27, 30, 0.5),
]


def tech_row(index):
    star, ttype, num = TECH[index]
    n = index + 1
    return dict(star=star, type=ttype, desc="", num=float(num), leaf=int(round(30 * 1.1 ** index / 5)) * 5,
                copper=0, gainType=0, require=0, time=int(round(5 * 1.1 ** index)))


# --- forge rounds -----------------------------------------------------------------------------------
# Three card qualities and their pick weights per round; a round uses at most three cards of
# quality 1, two of quality 2 or 3 and one of quality 4.
SMITH = [
    ("1;1;2", "0.45;0.35;0.2"), ("1;2;2", "0.5;0.3;0.2"), ("1;1;3", "0.45;0.4;0.15"),
    ("1;2;3", "0.5;0.35;0.15"), ("2;2;3", "0.4;0.4;0.2"), ("1;1;4", "0.5;0.42;0.08"),
    ("1;2;2", "0.4;0.35;0.25"), ("1;3;3", "0.5;0.25;0.25"), ("2;2;4", "0.45;0.45;0.1"),
    ("1;2;3", "0.45;0.35;0.2"), ("1;1;1", "0.34;0.33;0.33"), ("2;3;3", "0.5;0.25;0.25"),
    ("1;2;4", "0.55;0.35;0.1"), ("1;1;2", "0.4;0.4;0.2"), ("2;2;3", "0.35;0.35;0.3"),
    ("1;3;4", "0.6;0.3;0.1"), ("1;2;2", "0.34;0.33;0.33"), ("2;3;4", "0.5;0.35;0.15"),
    ("1;1;3", "0.4;0.4;0.2"), ("3;3;4", "0.45;0.4;0.15"),
]
# Cards a forge card of each quality grants (the forge's own constants), for the checks.
FORGE_CARDS = {1: (6, 10), 2: (13, 16), 3: (26, 34), 4: (46, 49)}


# --- weapon tag bonuses -----------------------------------------------------------------------------
TAG_ROWS = [  # (type, tagId, name)
    (0, 0, "Physical"), (0, 1, "Fire"), (0, 2, "Ice"), (0, 3, "Lightning"),
    (1, 1, "Blunt"), (1, 2, "Blade"), (1, 3, "Food"), (1, 4, "Relic"), (1, 5, "Ninja"), (1, 6, "Tool"),
    (1, 7, "Staff"), (1, 8, "Gun"),
]


# --- empire pass: free and pass reward per level 1-35 -----------------------------------------------
# Reward kinds: 1 copper, 2 diamonds, 3 minutes of island income, 4 smith tickets, 5-8 partner boxes
# of kind 0-3, 9-10 cloth bags, 11-12 engine bags, 13-15 random partner cards of quality 0-2.
def empire_row(level):
    free_cycle = [(1, 300), (4, 30), (3, 10), (5, 1), (13, 3), (2, 20), (9, 1)]
    pass_cycle = [(2, 50), (6, 1), (4, 80), (10, 1), (14, 2), (3, 30), (11, 1)]
    f_kind, f_num = free_cycle[(level - 1) % len(free_cycle)]
    p_kind, p_num = pass_cycle[(level - 1) % len(pass_cycle)]
    grow = 1 + (level - 1) // 7
    if f_kind in (1, 2, 3, 4):
        f_num *= grow
    if p_kind in (2, 3, 4):
        p_num *= grow
    if level == 35:
        p_kind, p_num = 8, 1  # a traveler box to close the season
    return dict(rewardType1=f_kind, num1=f_num, rewardType2=p_kind, num2=p_num)


# --- empire pass daily tasks 1-22: (target, pass exp, completions a day) ----------------------------
DAILY = {
    1: ("Log in", 1, 100, 1), 2: ("Gather slimes", 50, 50, 3), 3: ("Sell goods", 60, 50, 3),
    4: ("Earn coins", 1000, 50, 2), 5: ("Earn tech credits", 30, 50, 2), 6: ("Spend gems", 100, 100, 1),
    7: ("Serve traveler orders", 5, 50, 3), 8: ("Serve trade orders", 3, 50, 3),
    9: ("Open market chests", 1, 100, 1), 10: ("Open gear packs", 1, 50, 2),
    11: ("Open free chests", 1, 50, 3), 12: ("Open engine boxes", 1, 50, 2),
    13: ("Open premium chests", 1, 100, 1), 14: ("Open deluxe gear packs", 1, 100, 1),
    15: ("Open advanced engine boxes", 1, 100, 1), 16: ("Level up partners", 1, 50, 3),
    17: ("Complete research", 1, 100, 1), 18: ("Clear stages", 1, 100, 2),
    19: ("Claim quick idle rewards", 1, 50, 2), 20: ("View the leaderboard", 1, 30, 1),
    21: ("Watch ads", 3, 50, 3), 22: ("Make a purchase", 1, 200, 1),
}


# --- order event levels 1-20 ------------------------------------------------------------------------
# Reward kinds: 1 copper, 2 minutes of island income, 3 machine partner cards, 4 diamonds,
# 5 smith tickets, 6 basic cloth bags, 7 leaf, 8 service partner cards, 9 premium cloth bags,
# 10 premium engine bags, 11-13 partner boxes of kind 1-3.
ORDER_REWARDS = [(1, 500), (2, 10), (3, 3), (4, 30), (5, 50), (6, 1), (7, 30), (2, 20), (8, 2), (4, 50),
                 (1, 2000), (5, 100), (9, 1), (2, 40), (11, 1), (7, 80), (4, 100), (10, 1), (12, 1), (13, 1)]


def order_row(level):
    kind, num = ORDER_REWARDS[level - 1]
    return dict(exp=20 * level + 5 * level * level, rewardType=kind, num=num)


# --- challenges: level 1-50, the same row for all four modes --------------------------------------------
def challenge_row(level):
    from monsters import HORDES
    horde = HORDES[0] if level <= 15 else HORDES[1] if level <= 30 else HORDES[2]
    weapons = ["1;3;5;9;13;16", "4;6;20;24;2;10", "12;23;30;11;7;14", "8;17;19;21;15;22",
               "26;18;25;28;27;33"][min(4, (level - 1) // 10)]
    lo = 2 + level // 10
    return dict(
        deck=horde,
        slime=int(round(20 * 1.09 ** (level - 1))),
        clothId=1 + (level - 1) % 4, clothQuality=min(15, 1 + (level - 1) // 4), clothLevel=1 + (level - 1) // 2,
        weaponIds=weapons, weaponLevel=1 + level,
        bossHp=int(round(1500 * 1.12 ** (level - 1), -1)),
        exp=30 + 10 * level, ticket=20 + 5 * level, clothCard=3 + level // 5, engineCard=3 + level // 5,
        partnerCard=f"{lo};{lo + 2}",
    )


# --- battle rewards per map ---------------------------------------------------------------------------
def reward_row(map_id):
    return dict(honor=30 * map_id + 20, exp=40 + 15 * map_id, equipNum="1" if map_id < 10 else "1;2",
                gem=10 + 2 * map_id, guestGold=0, element=(map_id - 1) % 4)
