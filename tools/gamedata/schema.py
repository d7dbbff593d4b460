"""The 27 configuration tables: class, resource file and the row fields in declared order.

A field is (name, kind); kind is "int", "double", "string", "bool" or "lang". A "lang" field
stands for the eleven per-language text fields name_zh ... name_ko, in this order.
"""

LANG_SUFFIXES = ["zh", "zhTW", "en", "fr", "de", "es", "pt", "it", "ru", "ja", "ko"]


def _f(declaration):
    """Fields from "name:kind ..." (i int, d double, s string, b bool, L language columns)."""
    fields = []
    for item in declaration.split():
        name, kind = item.split(":")
        fields.append((name, {"i": "int", "d": "double", "s": "string", "b": "bool", "L": "lang"}[kind]))
    return fields


TABLES = {
    "CfgBattle": ("cfg_battle", _f("id:i wave:i round:i monsterId:s count:s map:i")),
    "CfgChallenge": ("cfg_challenge", _f(
        "id:i deck:i slime:i clothId:i clothQuality:i clothLevel:i weaponIds:s weaponLevel:i bossHp:i "
        "exp:i ticket:i clothCard:i engineCard:i partnerCard:s")),
    "CfgChapter": ("cfg_chapter", _f(
        "id:i ship:i starLv:i honor:i newMac1:i newMac2:i newMac3:i newPartner:s newCustomer:i box:i "
        "newWeapon:s Battle:s")),
    "CfgCloth": ("cfg_cloth_characteristic", _f("id:i name:L part:i crt1:i crt2:i crt3:i crt4:i crt5:i")),
    "CfgClothAttr": ("cfg_cloth_attribute", _f("id:i part:i quality:i levelMax:i type:i num:i growth:i")),
    "CfgClothLevel": ("cfg_cloth_enhance", _f("id:i copper:i prop:i")),
    "CfgDaily": ("cfg_daily", _f("id:i desc:s num:i reward:i count:i")),
    "CfgDialog": ("cfg_dialog", _f("id:i name:L emoji:i desc:L figure:i")),
    "CfgEmpire": ("cfg_empire", _f("id:i rewardType1:i num1:i rewardType2:i num2:i")),
    "CfgEngine": ("cfg_engine_characteristic", _f("id:i name:L part:i crt1:i crt2:i crt3:i crt4:i crt5:i")),
    "CfgEngineAttr": ("cfg_engine_attribute", _f("id:i part:i quality:i levelMax:i type:i num:i growth:i")),
    "CfgEngineLevel": ("cfg_engine_enhance", _f("id:i copper:i prop:i")),
    "CfgHero": ("cfg_hero", _f(
        "id:i name:s element:i quality:i atk:i atkGrowth:i hp:i hpGrowth:i range:d cd:d repel:d "
        "desc1:s desc2:s desc3:s")),
    "CfgHome": ("cfg_home", _f("id:i level:i pence:s crown:i machine:s partner:i customer:i box:i")),
    "CfgLevel": ("cfg_level", _f(
        "id:i exp:i diamond:i title:i diamond1:i diamond2:i diamond3:i shortHonor:i shortExp:i "
        "shortEquipRate:d shortRollRate:d shortEquipNum:s shortRollNum:i")),
    "CfgMachine": ("cfg_machine", _f(
        "id:i airport:i machine11:s machine21:s machine22:s machine23:s machine12:s machine24:s "
        "machine31:s machine32:s machine33:s machine34:s machine41:s machine42:s machine43:s machine44:s")),
    "CfgMonster": ("cfg_monster", _f(
        "id:i name:s type:i hpInit:i hpGrowth:i atkInit:d atkGrowth:d soul:i moveDistance:d interval:d "
        "atkInterval:d range:i actType:i isWarning:b skill:i figure:s desc:s")),
    "CfgOrder": ("cfg_order", _f("id:i exp:i rewardType:i num:i")),
    "CfgPartner": ("cfg_partner", _f(
        "id:i card1:i leaf1:i card2:i leaf2:i card3:i leaf3:i rate:d wareCapacity:i tradeLeafRate:d "
        "tradeCd:i tradeRequire:i tradeRate:d customerRate:d customerRequire:i customerCd:i "
        "customerLeafRate:i hotTime:i crazyTime:i traveler1:d traveler2:i traveler3:i traveler4:i "
        "traveler5:i traveler6:d traveler7:i traveler8:i traveler9:i traveler10:d traveler11:i traveler12:i")),
    "CfgReward": ("cfg_reward", _f(
        "id:i honor:i exp:i equipNum:s gem:i guest:i guestGold:i grow:d hard:b element:i")),
    "CfgSmith": ("cfg_smith", _f("id:i quality:s rate:s")),
    "CfgStar": ("cfg_star", _f("id:i map:i level:i exp:i gem:i box:i diamond:i box1:i")),
    "CfgTag": ("cfg_tag", _f("id:i type:i tagId:i name:s desc1:s desc2:s desc3:s desc4:s")),
    "CfgTask": ("cfg_task", _f("id:i desc:s type:i num:s reward:s rewardType:i map:i")),
    "CfgTech": ("cfg_tech", _f(
        "id:i star:i type:i desc:s num:d leaf:i copper:i gainType:i require:i time:i")),
    "CfgWeapon": ("cfg_weapon", _f(
        "id:i name:L open:i quality:i tag:i type:i atk:i growth:i range:d cd:d repel:d desc1:L desc3:L desc5:L")),
    "CfgWeaponLevel": ("cfg_weapon_level", _f("id:i card:i copper:i")),
}


def expanded_fields(table):
    """The row's JSON members in declared order, each (name, kind) with "lang" expanded."""
    out = []
    for name, kind in TABLES[table][1]:
        if kind == "lang":
            out.extend((f"{name}_{suffix}", "string") for suffix in LANG_SUFFIXES)
        else:
            out.append((name, kind))
    return out
