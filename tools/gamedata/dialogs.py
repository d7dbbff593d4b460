"""The story dialog lines, by the dialog id the game opens them with. Rows 7 and 15 are the
templates of the farewell and the welcome: "{0}" takes an island's name.

Each row: speaker (en, zh), emoji (the bubble over the speaker, 1-based), line (en, zh),
figure (portrait: 0 the captain, 100 and up the picture figure - 99 of the dialog screen).
"""

SPIRIT = ("Pip the Spirit", "精灵皮普")
CAPTAIN = ("Captain", "船长")
SMITH = ("Smith Bram", "铁匠布拉姆")

DIALOGS = {
    1: (CAPTAIN, 1, ("What a lovely island! Someone over there is waving at me.", "好美的岛屿！那边好像有人在向我挥手。"), 0),
    2: (SPIRIT, 2, ("Welcome, Captain! Slimes roam this island. Take this harvester and gather their goo.",
                    "欢迎你，船长！这座岛上到处都是史莱姆。拿上这台收割器去收集它们吧。"), 100),
    3: (SMITH, 3, ("The forge is lit! Bring me tickets and I will forge you fine weapons.",
                   "熔炉点燃了！带来锻造券，我就为你打造精良的武器。"), 105),
    4: (("Miner Robot", "采矿机器人"), 4, ("Beep! Miner online. I will gather slimes for you.",
                                          "哔！采矿机器人已启动，我来帮你收集史莱姆。"), 101),
    5: (("Refiner Robot", "精炼机器人"), 4, ("Refiner online. I will carry goods between the machines.",
                                           "精炼机器人已启动，我来在机器之间运送货物。"), 102),
    6: (("Mia", "米娅"), 5, ("Thank you for freeing me! Let me help you run your machines.",
                            "谢谢你救了我！让我来帮你打理机器吧。"), 106),
    7: (SPIRIT, 6, ("Everyone is aboard! Next stop: {0}!", "大家都上船了！下一站：{0}！"), 100),
    8: (("Factory Robot", "工厂机器人"), 4, ("Factory robot ready. I will bring finished goods to the warehouse.",
                                            "工厂机器人准备就绪，我来把成品送到仓库。"), 103),
    9: (SPIRIT, 2, ("A customer is coming by boat! Fill the warehouse with juice and serve them at the cashier.",
                    "有顾客乘船来了！把果汁存进仓库，然后在收银台招待他们。"), 100),
    10: (("Market Robot", "市场机器人"), 4, ("Market robot reporting. I will help serve our customers.",
                                            "市场机器人报到，我来帮忙招待顾客。"), 104),
    11: (("Traveler", "旅行者"), 5, ("You saved me! I will join your crew and lend you my skills.",
                                    "你救了我！我愿意加入你的队伍，为你效力。"), 0),
    12: (SPIRIT, 6, ("Well done, Captain! Follow the quests to build up your island.",
                     "做得好，船长！跟着任务一步步把岛屿建设起来吧。"), 100),
    15: (SPIRIT, 6, ("Welcome to {0}! Let us build everything up again, even better than before.",
                     "欢迎来到{0}！让我们重新建设一切，比以前更好。"), 100),
    16: (SPIRIT, 1, ("You have earned it! Keep up the good work.", "这是你应得的！继续加油。"), 100),
}

# The dialog ids the game opens: the tutorial, the robots' first day, the rescues, the smith house,
# the farewell and welcome templates and the spirit's thanks.
USED_IDS = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16]
TEMPLATE_IDS = [7, 15]
