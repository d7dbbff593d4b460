"""The main task chain, written per island. The generator numbers the rows and puts each island's
travel task at the head of the next island's rows, so the chain's rules (a clear-stage task for
every stage, the travel tasks, contiguous segments) come from the plan rather than by hand.

A task is (type, target, reward kind, reward). Machine tasks name the machine by its id (1-14)
and are turned into the task type of that machine; see MACHINE_TASK_TYPES.
"""

# Reward kinds (the task row's rewardType).
PENCE, DIAMOND, HONOR, BOX, COPPER, TICKET, PARTNER, ADCARD, BOX1, CLOTHBAG, ENGINEBAG, LEAF = range(1, 13)

# Task types per machine id: buy, upgrade (level), speed.
MACHINE_TASK_TYPES = {
    1: (49, 52, 50), 2: (51, 53, 121),
    3: (54, 58, 107), 4: (55, 59, 118), 5: (56, 60, 119), 6: (57, 61, 120),
    7: (62, 66, 122), 8: (63, 67, 123), 9: (64, 68, 124), 10: (65, 69, 125),
    11: (70, 74, 126), 12: (71, 75, 127), 13: (72, 76, 128), 14: (73, 77, 129),
}


def buy(machine, kind, reward):
    return (MACHINE_TASK_TYPES[machine][0], 1, kind, reward)


def up(machine, level, kind, reward):
    return (MACHINE_TASK_TYPES[machine][1], level, kind, reward)


def speed(machine, level, kind, reward):
    return (MACHINE_TASK_TYPES[machine][2], level, kind, reward)


def stage(stage_id, kind, reward):
    return (29, stage_id, kind, reward)


def task(task_type, target, kind, reward):
    return (task_type, target, kind, reward)


GATHER, GATHER_SPEED, OPEN_CHEST, MAKE3, MAKE4, MAKE5, EARN = 3, 5, 6, 7, 8, 9, 10
MINE_OFFICE, WORKER_OFFICE, AIRPORT = 11, 12, 14
SERVE_BOAT, SERVE_TRADE, RECRUIT, OWN2, OWN3, OWN4 = 18, 19, 21, 22, 23, 24
IDLE, UPGRADE_REFINER, FORGE, RAISE_STAR, PIER, SMITH = 104, 106, 109, 110, 111, 112
ENHANCE_WEAPON, EQUIP_GEAR, SELL, RESEARCH = 114, 117, 130, 134
HIRE_MINER, HIRE_REFINER, HIRE_FACTORY, HIRE_MARKET, ENHANCE_GEAR, TIER_UP = 135, 136, 137, 138, 139, 140

CHAIN = {
    1: [
        task(GATHER, 10, PENCE, 60),
        up(1, 5, PENCE, 100),
        up(3, 5, PENCE, 200),
        task(MINE_OFFICE, 1, DIAMOND, 20),
        task(GATHER_SPEED, 3, COPPER, 100),
        task(WORKER_OFFICE, 1, DIAMOND, 20),
        task(HIRE_MINER, 1, COPPER, 200),
        speed(1, 10, ADCARD, 1),
        task(HIRE_REFINER, 1, COPPER, 200),
        task(SERVE_BOAT, 5, COPPER, 300),
        task(SMITH, 1, TICKET, 100),
        task(FORGE, 1, COPPER, 200),
        task(ENHANCE_WEAPON, 1, TICKET, 100),
        stage(1, COPPER, 500),
        task(RECRUIT, 1, COPPER, 300),
        up(3, 25, DIAMOND, 30),
        buy(4, PARTNER, 5),
        task(OPEN_CHEST, 1, DIAMOND, 50),
        task(HIRE_FACTORY, 1, COPPER, 300),
        stage(2, PENCE, 50000),
        speed(3, 15, COPPER, 500),
        up(1, 25, BOX, 1),
        up(4, 25, DIAMOND, 50),
        task(HIRE_MARKET, 1, COPPER, 500),
        task(OWN2, 1, TICKET, 100),
        task(EARN, 5000000, DIAMOND, 50),
        up(4, 75, PARTNER, 5),
        stage(3, DIAMOND, 100),
        task(RAISE_STAR, 5, COPPER, 800),
        task(PIER, 1, DIAMOND, 100),
    ],
    2: [
        buy(3, PENCE, 100),
        up(1, 25, COPPER, 500),
        up(3, 25, DIAMOND, 30),
        buy(4, PARTNER, 5),
        stage(4, TICKET, 100),
        up(4, 25, DIAMOND, 50),
        task(EQUIP_GEAR, 1, HONOR, 200),
        buy(5, PARTNER, 6),
        task(AIRPORT, 1, DIAMOND, 50),
        task(SERVE_TRADE, 3, LEAF, 50),
        task(RESEARCH, 1, COPPER, 800),
        stage(5, BOX, 1),
        up(5, 25, DIAMOND, 50),
        speed(4, 25, COPPER, 1000),
        stage(6, TICKET, 100),
        task(IDLE, 1, HONOR, 300),
        buy(2, PARTNER, 3),
        up(2, 25, DIAMOND, 50),
        task(OWN2, 2, COPPER, 1500),
        stage(7, BOX, 2),
        task(ENHANCE_GEAR, 3, HONOR, 500),
        stage(8, TICKET, 150),
        buy(6, PARTNER, 7),
        up(6, 25, DIAMOND, 80),
        task(TIER_UP, 1, PARTNER, 7),
        up(5, 50, COPPER, 2000),
        stage(9, DIAMOND, 100),
        up(6, 50, PARTNER, 7),
        task(RAISE_STAR, 9, BOX1, 1),
        task(EARN, 10 ** 10, DIAMOND, 100),
    ],
    3: [
        buy(3, PENCE, 100),
        up(3, 25, COPPER, 800),
        task(AIRPORT, 1, DIAMOND, 50),
        task(SERVE_TRADE, 3, LEAF, 100),
        buy(4, PARTNER, 5),
        up(4, 25, COPPER, 1000),
        buy(5, PARTNER, 6),
        stage(10, TICKET, 150),
        up(5, 25, DIAMOND, 50),
        buy(2, PARTNER, 3),
        up(2, 25, COPPER, 1500),
        buy(6, PARTNER, 7),
        up(6, 25, DIAMOND, 80),
        stage(11, BOX, 2),
        buy(7, PARTNER, 8),
        up(7, 25, TICKET, 300),
        task(OWN3, 2, COPPER, 3000),
        stage(12, TICKET, 200),
        speed(6, 50, HONOR, 800),
        buy(8, PARTNER, 9),
        up(8, 25, DIAMOND, 100),
        stage(13, BOX1, 1),
        task(RESEARCH, 1, TICKET, 300),
        up(7, 75, PARTNER, 8),
        stage(14, TICKET, 200),
        task(ENHANCE_WEAPON, 3, COPPER, 4000),
        up(8, 75, PARTNER, 9),
        stage(15, DIAMOND, 150),
        task(RAISE_STAR, 13, BOX1, 2),
        up(8, 120, DIAMOND, 150),
    ],
    4: [
        buy(3, PENCE, 100),
        up(3, 25, COPPER, 1500),
        buy(4, PARTNER, 5),
        up(4, 25, COPPER, 1500),
        buy(5, PARTNER, 6),
        up(5, 25, DIAMOND, 50),
        buy(2, PARTNER, 3),
        up(2, 25, COPPER, 2000),
        stage(16, TICKET, 200),
        buy(6, PARTNER, 7),
        up(6, 25, ENGINEBAG, 1),
        buy(7, PARTNER, 8),
        up(7, 25, TICKET, 300),
        stage(17, BOX1, 2),
        buy(8, PARTNER, 9),
        up(8, 25, DIAMOND, 100),
        stage(18, TICKET, 250),
        buy(9, PARTNER, 10),
        up(9, 25, TICKET, 400),
        task(OWN4, 1, PARTNER, 10),
        stage(19, BOX1, 2),
        task(RESEARCH, 1, TICKET, 400),
        up(9, 75, DIAMOND, 150),
        stage(20, TICKET, 300),
        task(ENHANCE_GEAR, 4, HONOR, 2000),
        up(9, 120, PARTNER, 10),
        stage(21, DIAMOND, 200),
        task(RAISE_STAR, 17, BOX1, 3),
        up(9, 150, TICKET, 500),
        task(EARN, 5 * 10 ** 19, DIAMOND, 300),
    ],
}

# Island-travel task of island n (type n + 77), at the head of island n + 1's rows. Leaving the
# last playable island is not offered: its chain simply ends.
TRAVEL_REWARD = (DIAMOND, 100)
