"""Every term the game looks up in the translation table, with its English and simplified
Chinese text and where the game shows it. Traditional Chinese is converted from the simplified
text (textconv.py) unless an entry gives its own. Placeholders ({0}, {1}, {2}, {t}) must stand in
every language's text.

The generator writes these into assets/Localization/terms.json; the validator checks that every
term here exists in every complete language.
"""

from textconv import to_traditional

_T = []


def term(name, en, zh, where, zh_tw=None):
    _T.append((name, en, zh, zh_tw, where))


def group(where, rows):
    for row in rows:
        term(row[0], row[1], row[2], where, row[3] if len(row) > 3 else None)


# --- scenes ----------------------------------------------------------------------------------
term("Loading", "Loading", "加载中", "loading screens: the text that gains dots", "載入中")
group("tutorial screens", [
    ("Comic", "Story", "故事"), ("TapToContinue", "Tap to continue", "点击继续"),
    ("NewFeatureUnlocked", "New feature unlocked!", "新功能解锁！"),
])
term("TapToCut", "Tap to cut the ribbon", "点击剪断彩带", "new island screen: the tip under the ribbon")

# --- feature announcements --------------------------------------------------------------------
group("feature announcement name", [
    ("Shop", "Shop", "商店"), ("Partner", "Partners", "伙伴"), ("Character", "Character", "角色"),
    ("AdventureMedal", "Adventure Rewards", "冒险奖励"), ("Fund", "Fund", "基金"),
    ("EfficientOperation", "Double Income", "双倍收益"), ("Traveler", "Travelers", "旅行者"),
    ("Quests", "Quests", "任务"), ("IslandMap", "Island Map", "岛屿地图"), ("TechTree", "Tech Tree", "科技树"),
    ("Engine", "Engines", "引擎"), ("SnailExpress", "Snail Express", "蜗牛快递"),
    ("Harvester", "Harvester", "收割器"), ("Gear", "Gear", "装备"), ("OrderEvent", "Order Event", "订单活动"),
    ("EmpirePass", "Empire Pass", "帝国通行证"), ("DailyChallenge", "Daily Challenge", "每日挑战"),
])

# --- islands ---------------------------------------------------------------------------------
ISLAND_NAMES = [
    ("Tarnwick", "塔恩维克"), ("Coral Cove", "珊瑚湾"), ("Frostholm", "霜屿"), ("Emberreach", "余烬岭"),
    ("Mistral Isle", "米斯特拉岛"), ("Sunspire", "日塔岛"), ("Moonharbor", "月港"), ("Thornvale", "荆棘谷"),
    ("Glimmerdeep", "微光深渊"), ("Cinderpeak", "灰烬峰"), ("Stormwatch", "风暴哨"), ("Starfall", "星落岛"),
]
for n, (en, zh) in enumerate(ISLAND_NAMES, start=1):
    term(f"IslandName{n}", en, zh, "island name: ribbon screen, island map, farewell, travel quest, name sign")
group("new island unlock screen title", [
    ("NewMachineUnlocked", "New Machines", "新机器解锁"), ("NewPartnerUnlocked", "New Partners", "新伙伴解锁"),
    ("NewWeaponUnlocked", "New Weapons", "新武器解锁"),
])

# --- machines and partners ---------------------------------------------------------------------
group("machine group name (followed by the machine's number)", [
    ("Machine1", "Juicer ", "榨汁机"), ("Machine2", "Blender ", "搅拌机"), ("Machine3", "Bottler ", "装瓶机"),
    ("Machine4", "Packer ", "包装机"),
])
PARTNER_NAMES = {
    1: ("Founder", "创始人"),
    2: ("Mia", "米娅"), 3: ("Leo", "利奥"), 4: ("Nora", "诺拉"), 5: ("Finn", "芬恩"), 6: ("Ivy", "艾薇"),
    7: ("Otto", "奥托"), 8: ("Ruby", "露比"), 9: ("Hugo", "雨果"), 10: ("Luna", "露娜"), 11: ("Max", "马克斯"),
    12: ("Zoe", "佐伊"), 13: ("Theo", "西奥"), 14: ("Ella", "艾拉"), 15: ("Jack", "杰克"),
    16: ("Depot Keeper Gus", "仓库管理员格斯"), 17: ("Coin Counter Penny", "数币员佩妮"),
    18: ("Harbor Master Sam", "港务长山姆"), 19: ("Quartermaster Rose", "军需官罗丝"),
    20: ("Merchant Ben", "商人本"), 21: ("Trader Ada", "贸易商艾达"), 22: ("Broker Kai", "经纪人凯"),
    23: ("Pilot Wren", "飞行员雷恩"), 24: ("Scholar Ezra", "学者以斯拉"), 25: ("Crier Pia", "叫卖员皮娅"),
    26: ("Engineer Tobi", "工程师托比"),
    27: ("Gem Hunter Lila", "寻宝者莉拉"), 28: ("Card Sharp Rex", "牌手雷克斯"), 29: ("Mystic Sol", "秘术师索尔"),
    30: ("Forger Dain", "锻造师戴恩"), 31: ("Tailor Mae", "裁缝梅"), 32: ("Tycoon Ward", "大亨沃德"),
    33: ("Warrior Kira", "战士琪拉"), 34: ("Guardian Bo", "守护者波"), 35: ("Tinker Nell", "工匠内尔"),
    36: ("Treasurer Ike", "司库艾克"), 37: ("Dreamer Oona", "梦想家乌娜"), 38: ("Wanderer Vic", "流浪者维克"),
}
for cfg, (en, zh) in PARTNER_NAMES.items():
    term(f"PartnerName{cfg + 1}", en, zh, "partner name (partner id + 1)")
group("partner screens", [
    ("Rarity1", "Rare", "稀有"), ("Rarity2", "Epic", "史诗"), ("Rarity3", "Legendary", "传奇"),
    ("RequireLock", "Build {0} to unlock", "建造{0}后解锁"), ("Unlock@Stage", "Unlocks at stage {0}", "第{0}关解锁"),
    ("Claimable", "Claimable", "可领取"), ("Claim@Intervals", "Claim every few hours", "每隔几小时可领取"),
    ("MarketDepot", "Market Depot", "市场仓库"), ("WarehouseCapacity", "Warehouse capacity", "仓库容量"),
    ("TravelerOrder", "Traveler orders", "旅客订单"), ("CoinEarnings", "Coin earnings", "金币收益"),
    ("WaitTime", "Wait time", "等待时间"), ("GoodsDemand", "Goods demand", "货物需求"),
    ("TravelerWaitTime", "Traveler wait time", "旅客等待时间"),
    ("TravelerItemDemand", "Traveler item demand", "旅客货物需求"),
    ("TradeOrders", "Trade orders", "贸易订单"), ("TradeItemDemand", "Trade item demand", "贸易货物需求"),
    ("TradeWaitTime", "Trade wait time", "贸易等待时间"), ("ForgeTokenEarnings", "Tech credit earnings", "科技点收益"),
    ("HotSale", "Hot Sale", "热卖"), ("Duration", "Duration", "持续时间"),
    ("TurboTime", "Turbo Time", "加速时间"), ("BoostProductionDuration", "Turbo duration", "加速持续时间"),
    ("FreeGems", "Free gems", "免费钻石"), ("FreeRarePartnerCard", "Free rare partner cards", "免费稀有伙伴卡"),
    ("FreeEpicPartnerCard", "Free epic partner cards", "免费史诗伙伴卡"),
    ("FreeForgeTokens", "Free forge tickets", "免费锻造券"), ("FreeGearPack", "Free gear pack", "免费装备包"),
    ("FreeClipBox", "Free engine box", "免费引擎箱"), ("BoostMachineIncome", "All machine income", "所有机器收益"),
    ("ATKBoost", "Attack boost", "攻击加成"), ("IncreaseHeroATK", "Hero attack", "英雄攻击"),
    ("HPBoost", "HP boost", "生命加成"), ("IncreaseHeroHP", "Hero HP", "英雄生命"),
    ("CrystalEarnings", "Honor earnings", "荣誉收益"), ("AdventureIdleCrystals", "Idle honor", "挂机荣誉"),
    ("OfflineTime", "Offline time", "离线时间"), ("ExtendOfflineTime", "Longer offline earnings", "延长离线收益"),
    ("AdventureIdleDuration", "Idle duration", "挂机时长"), ("ExtendIdleTime", "Longer idle rewards", "延长挂机奖励"),
])
group("partner screen tabs, section headers and buttons", [
    ("PartnerTabMachine", "Machines", "机器"), ("PartnerTabService", "Services", "服务"),
    ("PartnerTabTraveler", "Travelers", "旅行者"),
    ("PartnerOwned", "Recruited", "已招募"), ("PartnerObtainable", "Not yet recruited", "未招募"),
    ("PartnerUnavailable", "Not on this island", "本岛不可招募"),
    ("PartnerObtain", "Recruit", "招募"), ("PartnerLevelUp", "Level up", "升级"),
    ("PartnerNotCollected", "Not recruited", "未招募"),
])

# --- quests (main task chain) ---------------------------------------------------------------------
group("quest text", [
    ("GatherSlimes", "Gather slimes", "收集史莱姆"), ("UpgradeGatherer", "Upgrade the miner robot", "升级采矿机器人"),
    ("UpgradeGatherSpd", "Upgrade the gathering speed", "升级采集速度"),
    ("OpenFreeChest", "Open partner chests", "打开伙伴宝箱"), ("ProduceJuice", "Make blended juice", "制作混合果汁"),
    ("ProduceJuice2", "Make bottled juice", "制作瓶装果汁"), ("ProduceJuice3", "Make juice packs", "制作果汁礼包"),
    ("EarnCash", "Earn cash", "赚取现金"), ("BuyStn", "Build {0}", "建造{0}"),
    ("GatherHut", "the Mine Office", "采矿办公室"), ("WorkerHut", "the Worker Office", "工人办公室"),
    ("TradingHut", "the Order Office", "订单办公室"), ("TradingPost", "the Airport", "机场"),
    ("CompleteTravelerOrder", "Serve traveler orders", "完成旅客订单"),
    ("CompleteTradeOrder", "Serve trade orders", "完成贸易订单"), ("RecruitBuddy", "Recruit partners", "招募伙伴"),
    ("OwnBuddy", "Raise partners to level {0}", "将伙伴升至{0}级"), ("ClearStage", "Clear stage {0}", "通过第{0}关"),
    ("UpgradeStn", "Upgrade {0}", "升级{0}"), ("SpeedUpStn", "Speed up {0}", "加速{0}"),
    ("Travel2Island", "Travel to {0}", "前往{0}"), ("CollectIdleRewards", "Collect idle rewards", "领取挂机奖励"),
    ("UpgradePulper", "Upgrade the refiner robot", "升级精炼机器人"), ("ForgeWeapon", "Forge weapons", "锻造武器"),
    ("RaiseStar", "Raise your star level", "提升星级"), ("IslandShip", "the Pier", "码头"),
    ("Blacksmith", "the Smith House", "铁匠铺"), ("DefeatBandits", "Catch slime thieves", "抓住史莱姆小偷"),
    ("EnhanceWeapon", "Level up weapons", "升级武器"), ("EarnCoins", "Earn coins", "赚取金币"),
    ("EarnTechCredits", "Earn tech credits", "获得科技点"), ("EquipGear", "Equip gear", "穿戴装备"),
    ("SellJuiceAmount", "Sell goods", "出售货物"), ("ClaimAdvancementReward", "Visit the spirit", "拜访精灵"),
    ("CompleteAllBounties", "Complete all bounties", "完成所有悬赏"),
    ("CompleteTechResearch", "Complete research", "完成研究"), ("BuyGatherer", "Hire the miner robot", "雇用采矿机器人"),
    ("BuyPulper", "Hire the refiner robot", "雇用精炼机器人"), ("BuyProcessor", "Hire the factory robot", "雇用工厂机器人"),
    ("BuyCashier", "Hire the market robot", "雇用市场机器人"), ("EnhanceGear", "Level up gear", "升级装备"),
    ("AnyMachineTierUp", "Advance a machine", "进阶一台机器"),
])
for n in range(1, 9):
    term(f"Guide{n}", ["Talk to the spirit", "Unlock the harvester", "Gather slimes", "Feed the juicer",
                       "Build the blender", "Make blended juice", "Serve the customer", "Well done"][n - 1],
         ["和精灵交谈", "解锁收割器", "收集史莱姆", "为榨汁机添料", "建造搅拌机", "制作混合果汁", "招待顾客", "做得好"][n - 1],
         "tutorial guide panel title")

# --- tech tree -----------------------------------------------------------------------------------
group("tech value name", [
    ("CashEarnings", "Cash earnings", "现金收益"), ("BaseATK", "Base attack", "基础攻击"),
    ("MaxHP", "Max HP", "最大生命"), ("HeroGatheringSpd", "Gathering speed", "采集速度"),
    ("AvatarSpeed", "Walking speed", "移动速度"), ("HeroCap", "Bag capacity", "背包容量"),
    ("GathererSpeed", "Miner speed", "采矿机器人速度"), ("GathererCap", "Miner capacity", "采矿机器人容量"),
    ("TechResearcSpeed", "Research speed", "研究速度"), ("TravelerBoost", "Boat interval", "船只间隔"),
    ("TradeBoost", "Plane interval", "飞机间隔"), ("PulperSpeed", "Refiner speed", "精炼机器人速度"),
    ("PulperCap", "Refiner capacity", "精炼机器人容量"), ("BountyBoost", "Bounty boost", "悬赏加成"),
    ("ProcessorSpeed", "Factory speed", "工厂机器人速度"), ("ProcessorCap", "Factory capacity", "工厂机器人容量"),
    ("Income", "Income", "收益"), ("Researching", "Researching", "研究中"),
])

# --- engines and gear traits ---------------------------------------------------------------------
group("engine bonus and trait", [
    ("LineIncome", "Line {0} income", "{0}号线收益"), ("PulperIncome", "Juicer income", "榨汁机收益"),
    ("GoodsValue", "Goods value", "货物价值"), ("HotSaleDuration", "Hot sale duration", "热卖持续时间"),
    ("WorkerGatheringSpeed", "Worker gathering speed", "工人采集速度"),
    ("OfflineEarningsTimeMax", "Offline earnings time", "离线收益时长"),
    ("OfflineCashEarnings", "Offline cash", "离线现金"), ("TravelerCashEarnings", "Traveler cash", "旅客现金"),
    ("TravelerCoinEarnings", "Traveler coins", "旅客金币"), ("TradeCashEarnings", "Trade cash", "贸易现金"),
    ("TradeTechCreditsEarnings", "Trade tech credits", "贸易科技点"), ("AdCashBonus", "Ad boost", "广告加成"),
])
group("cloth trait and stats", [
    ("ATK", "ATK", "攻击"), ("HP", "HP", "生命"), ("DamageReduction", "Damage reduction", "伤害减免"),
])
ELEMENTS = [("Physical", "物理"), ("Fire", "火焰"), ("Ice", "寒冰"), ("Lightning", "闪电")]
TAGS = [("Blunt", "钝器"), ("Blade", "刀刃"), ("Food", "食物"), ("Relic", "遗物"), ("Ninja", "忍者"),
        ("Tool", "工具"), ("Staff", "法杖"), ("Gun", "枪械")]
for en, zh in ELEMENTS + TAGS:
    term(f"{en}DMG", f"{en} damage", f"{zh}伤害", "cloth trait; weapon set bonus")
    term(f"{en}SPD", f"{en} attack speed", f"{zh}攻速", "cloth trait")
    term(f"{en}Crit", f"{en} crit chance", f"{zh}暴击率", "cloth trait")
    term(f"{en}Restore", f"{en} kills may heal you" if (en, zh) in ELEMENTS else f"{en} kills may grant armor",
         f"{zh}击杀可能恢复生命" if (en, zh) in ELEMENTS else f"{zh}击杀可能获得护甲", "cloth trait")
for n, (en, zh) in enumerate(ELEMENTS, start=1):
    term(f"Element{n}", en, zh, "weapon element name")
for n, (en, zh) in enumerate(TAGS, start=1):
    term(f"WeaponType{n}", en, zh, "weapon tag name")
group("weapon set bonus", [
    ("RestoreEevery10s", "Restore {0} HP every 10 s", "每10秒恢复{0}生命"), ("CritRate", "Crit rate", "暴击率"),
    ("ATKSPD", "Attack speed", "攻击速度"), ("Dodge", "Dodge", "闪避"), ("ATKRange", "Attack range", "攻击范围"),
])

# --- gear screens -----------------------------------------------------------------------------------
group("gear and weapon screens", [
    ("Quality1", "Common", "普通"), ("Quality2", "Fine", "优良"), ("Quality3", "Rare", "稀有"),
    ("Quality4", "Epic", "史诗"), ("Quality5", "Legendary", "传奇"), ("Quality6", "Mythic", "神话"),
    ("Level", "Level", "等级"), ("Lv", "Lv.", "等级"), ("Full", "Full", "已满"),
    ("SortByRarity", "By rarity", "按稀有度"), ("SortByPart", "By part", "按部位"), ("SortByLevel", "By level", "按等级"),
    ("SortByType", "By type", "按类型"), ("SortByElement", "By element", "按元素"),
    ("FusionTip1", "Fuse two of the same kind and quality", "融合两件同种同品质的装备"),
    ("FusionTip2", "Fuse with any piece of the same quality, or a token", "与任意同品质装备或代币融合"),
    ("FusionTip3", "Fuse with one of the same kind", "与一件同种装备融合"),
    ("FusionTip4", "Fuse with any piece of the same quality, or a high token", "与任意同品质装备或高级代币融合"),
    ("FusionTip5", "Fuse with two of the same kind", "与两件同种装备融合"),
    ("FusionTip6", "Fuse with any piece of the same quality, or a super token", "与任意同品质装备或超级代币融合"),
    ("FusionSuccessful", "Fusion successful", "融合成功"), ("LevelDownSuccessful", "Level reset", "等级已重置"),
    ("RarityDownSuccessful", "Quality reset", "品质已重置"), ("Buy1More", "Buy 1 more", "再买1个"),
    ("Buy10More", "Buy 10 more", "再买10个"),
    ("Guarantee", "{1} {2} guaranteed in {0} opens", "{0}次内必得{1}{2}"), ("Clip", "engine", "引擎"),
])

group("weapon tab and detail frame", [
    ("Equip", "Equip", "装备"), ("WeaponTags", "Tag bonuses", "标签加成"), ("LockedWeapons", "Locked", "未解锁"),
])

# --- battle -----------------------------------------------------------------------------------------
group("battle screens", [
    ("STAGE", "Stage {0}", "第{0}关"), ("WAVE", "Wave {0}", "第{0}波"), ("MISS", "MISS", "未命中"),
    ("Pause", "Paused", "暂停"), ("Continue", "Continue", "继续"), ("Quit", "Quit", "退出"),
    ("Home", "Home", "主页"), ("Retry", "Retry", "重试"),
    ("Victory", "Victory!", "胜利！"), ("Defeat", "Defeated", "失败"), ("TimeUp", "Time's up", "时间到"),
])
group("challenge name", [
    ("ChallengeName1", "Horde", "群怪来袭"), ("ChallengeName2", "Slime Rush", "史莱姆狂潮"),
    ("ChallengeName3", "Duel", "决斗"), ("ChallengeName4", "Boss Fight", "首领之战"),
])
ADV_TITLES = [("Rookie", "新手"), ("Scout", "斥候"), ("Ranger", "游侠"), ("Veteran", "老兵"), ("Champion", "勇士"),
              ("Hero", "英雄"), ("Warlord", "战争领主"), ("Legend", "传奇"), ("Mythic", "神话"), ("Immortal", "不朽")]
for n, (en, zh) in enumerate(ADV_TITLES, start=1):
    term(f"AdvTitle{n}", en, zh, "adventure level title")

# --- home screens -----------------------------------------------------------------------------------
group("screen title", [
    ("Refinery", "Machine", "机器"), ("Tasks", "Quests", "任务"), ("Rewards", "Rewards", "奖励"),
    ("Cloth", "Clothes", "服装"), ("Weapon", "Weapon", "武器"), ("Downgrade", "Downgrade", "降级"),
    ("Fusion", "Fusion", "融合"), ("Result", "Result", "结果"), ("Shortage", "Not Enough", "数量不足"),
    ("LevelUp", "Level Up!", "升级！"), ("StarUp", "Star Up!", "星级提升！"), ("NewOffer", "New Offer", "新优惠"),
    ("NewBoost", "New Boost", "新加成"), ("NewIsland", "New Island", "新岛屿"), ("NewUnlocks", "New Unlocks", "新解锁"),
    ("Drop", "Supply Drop", "空投补给"), ("AdBox", "Free Box", "免费宝箱"), ("Box", "Open Box", "开启宝箱"),
    ("OfferPack", "Special Offer", "特惠礼包"), ("NoAds", "No Ads", "免广告"), ("Vip", "VIP", "贵宾"),
    ("NotEnoughDiamonds", "Not enough gems", "钻石不足"), ("Resource", "Resources", "资源"),
])
group("forge screen", [
    ("Forge", "Forge", "锻造"), ("ForgeSkip", "Skip", "跳过"), ("ForgeGiveUp", "Give up", "结束本轮"),
    ("ForgeAgain", "Forge again", "再次锻造"), ("ForgeGot", "Got", "已获得"), ("ForgeNew", "New", "新"),
    ("ForgeRound", "Round", "轮次"), ("ForgeRefresh", "New cards in", "新卡倒计时"),
    ("ShortTickets", "Not enough smith tickets: collect them at the smith house", "锻造券不足：去铁匠铺收取"),
    ("ShortHonor", "Not enough honor: win battles to earn more", "荣誉不足：赢得战斗获取更多"),
    ("ShortResource", "Not enough resources", "资源不足"),
])
group("settings screens", [
    ("Settings", "Settings", "设置"), ("Language", "Language", "语言"), ("Sound", "Sound", "音效"),
    ("Music", "Music", "音乐"), ("PrivacyPolicy", "Privacy Policy", "隐私政策"), ("Feedback", "Feedback", "反馈"),
    ("Community", "Community", "社区"), ("TravellerManual", "Traveller Manual", "旅行者手册"),
    ("MonsterManual", "Monster Manual", "怪物图鉴"),
])
group("HUD button caption", [
    ("HudBoost", "x2", "x2"), ("HudEmpire", "Empire", "帝国"), ("HudChallenge", "Challenge", "挑战"),
    ("HudIdle", "Idle", "挂机"), ("HudExpress", "Express", "快递"), ("HudOffer", "Offer", "特惠"),
    ("HudTech", "Tech", "科技"), ("HudMap", "Map", "地图"),
])
term("Max", "MAX", "最高", "the top of a level: the HUD's star strip at its last level, the weapon screen's top level")
group("home screens", [
    ("StarRequire", "Unlocks at star level {0}", "星级{0}解锁"),
    ("PartnerLvRequired", "Needs partner level {0}", "需要伙伴等级{0}"),
    ("Free", "Free", "免费"), ("Claim", "Claim", "领取"), ("Go", "Go", "前往"), ("Completed", "Completed", "已完成"), ("Try", "Try", "试用"),
    ("IdleLimitTip", "Rewards pile up for {t} h", "奖励最多累积{t}小时"), ("MaxEarnings", "Max earnings", "最大收益"),
    ("Offlined", "Offline", "离线"), ("IncomeRaisedto", "Raise income to", "收益提升至"),
    ("IncomeHasBeenRaisedto", "Income raised to", "收益已提升至"), ("InstantCash", "Instant cash", "立即获得现金"),
    ("EventStartsIn", "Starts in", "开始于"), ("ClaimRankRewards", "Claim rank rewards", "领取排名奖励"),
    ("RankN", "Rank {0}", "第{0}名"), ("DayN", "Day {0}", "第{0}天"),
])
group("daily empire task", [
    ("DailyLogin", "Log in", "登录游戏"), ("SpendGems", "Spend gems", "消费钻石"),
    ("OpenMarketChest", "Open market chests", "打开市场宝箱"), ("OpenClassicPack", "Open gear packs", "打开装备包"),
    ("OpenBasicBox", "Open engine boxes", "打开引擎箱"), ("OpenPremiumChest", "Open premium chests", "打开高级宝箱"),
    ("OpenDeluxePack", "Open deluxe gear packs", "打开豪华装备包"),
    ("OpenAdvancedBox", "Open advanced engine boxes", "打开高级引擎箱"), ("UpgradeBuddy", "Level up partners", "升级伙伴"),
    ("ClearStages", "Clear stages", "通过关卡"), ("ClaimQuickIdleRewards", "Claim quick idle rewards", "领取快速挂机奖励"),
    ("ViewLeaderboard", "View the leaderboard", "查看排行榜"), ("WatchAds", "Watch ads", "观看广告"),
    ("CompleteInAppPurchase", "Make a purchase", "完成一次购买"),
])
group("offers and boosts", [
    ("BigBossSpecial", "Boss Special", "首领特惠"), ("ValuePack", "Value Pack", "超值礼包"),
    ("3DayStarterPack", "3-Day Starter Pack", "三日新手礼包"), ("AdFreeBundle", "Ad-Free Bundle", "免广告礼包"),
    ("VIPCard", "VIP Card", "贵宾卡"), ("PowerValuePack", "Power Pack", "力量礼包"),
    ("SakuraRunners", "Sakura Runners", "樱花跑鞋"), ("SuperEnergyCell", "Super Energy Cell", "超级能量电池"),
    ("BigCashCrate", "Cash Crate", "现金箱"), ("BigGemsCrate", "Gem Crate", "钻石箱"),
    ("SnailFreight", "Snail Freight", "蜗牛货运"),
    ("ShoeTip", "Walk faster for a while", "一段时间内移动更快"),
    ("BatteryTip", "Machines work twice as fast for a while", "一段时间内机器工作速度翻倍"),
    ("SnailTip", "A snail brings goods to your machines", "蜗牛为你的机器运送货物"),
])
for n, (en, zh) in enumerate([
        ("Chests hold partner cards and coins", "宝箱内有伙伴卡和金币"),
        ("Gear packs hold clothes and cards", "装备包内有服装和卡片"),
        ("Engine boxes hold engines and cards", "引擎箱内有引擎和卡片"),
        ("Gems buy everything in the shop", "钻石可以购买商店里的一切"),
        ("No more ads: claim every ad reward for free", "不再观看广告：免费领取所有广告奖励"),
        ("Get 1000 gems at once", "立即获得1000钻石"),
        ("Offers last for a limited time", "优惠限时供应"),
        ("Rewards arrive every day", "每天都能获得奖励"),
], start=1):
    term(f"TipShop{n}", en, zh, "shop and offer tips")
for n, (title, body, title_zh, body_zh) in enumerate([
        ("Your machines are full!", "Come back and collect your juice.", "机器已满！", "快回来收取果汁吧。"),
        ("Customers are waiting", "Boats full of customers want your juice.", "顾客在等待", "满载顾客的船只想要你的果汁。"),
        ("Your island misses you", "Your partners have been busy while you were away.", "你的岛屿想念你",
         "你不在时伙伴们一直很忙碌。"),
        ("Big rewards are ready", "Idle rewards have piled up. Claim them now!", "丰厚奖励已就绪", "挂机奖励已累积，快来领取！"),
], start=1):
    term(f"NotifiTitle{n}", title, title_zh, "reminder title")
    term(f"NotifiBody{n}", body, body_zh, "reminder body")


def terms():
    """[(term, {code: text}, where)] in the order above; duplicates are an error."""
    seen = set()
    out = []
    for name, en, zh, zh_tw, where in _T:
        if name in seen:
            raise ValueError(f"term {name} listed twice")
        seen.add(name)
        out.append((name, {"en": en, "zh-CN": zh, "zh-TW": zh_tw or to_traditional(zh)}, where))
    return out
