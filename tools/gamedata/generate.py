#!/usr/bin/env python3
"""Writes the game's 27 configuration tables (assets/Config/cfg_*.json) and its translation table
(assets/Localization/terms.json) from the plan in this folder.

    python3 tools/gamedata/generate.py

The files are committed with the game, so the game never needs this script. It also writes
terms_used.json here: every term the game looks up and where, which the data tests read. The
data tests check what it wrote through the game's own tables and play it through:

    isleforge_tests --gtest_filter='GameData*:Progression*'
"""

import argparse
import collections
import json
import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import curves  # noqa: E402
import dialogs  # noqa: E402
import gear  # noqa: E402
import monsters  # noqa: E402
import plan  # noqa: E402
import tasks  # noqa: E402
import terms  # noqa: E402
import weapons  # noqa: E402
from schema import LANG_SUFFIXES, TABLES, expanded_fields  # noqa: E402
from textconv import to_traditional, unknown_chars  # noqa: E402

REPO = HERE.parent.parent
TRANSLATION_DIR = HERE / "translations"
# The languages a translation file can fill: each code is both the column suffix and the term code.
TRANSLATABLE = ["fr", "de", "es", "pt", "it", "ru", "ja", "ko"]


def read_translations(folder=TRANSLATION_DIR):
    """{code: {"terms": {term: text}, "texts": {English text: text}}} for each file there is; a
    member the file lacks is empty. A file that is no such object stops the script."""
    books = {}
    for code in TRANSLATABLE:
        path = folder / f"{code}.json"
        if not path.exists():
            continue
        try:
            doc = json.loads(path.read_text(encoding="utf-8"))
        except (UnicodeDecodeError, json.JSONDecodeError) as error:
            sys.exit(f"{path}: {error}")
        members = {member: doc.get(member, {}) if isinstance(doc, dict) else None for member in ("terms", "texts")}
        if not all(isinstance(texts, dict) and all(isinstance(t, str) for t in texts.values())
                   for texts in members.values()):
            sys.exit(f"{path}: expected {{\"terms\": {{name: text}}, \"texts\": {{English text: text}}}}")
        books[code] = members
    return books


TRANSLATIONS = read_translations()
# Every English text lang() has filled columns with, and the first column it filled.
_config_texts = {}


def lang(prefix, en, zh, zh_tw=None):
    """The eleven language columns of one text: English and simplified Chinese written out,
    traditional Chinese converted, the languages with a translation file taken from it; the
    others carry the English text."""
    _config_texts.setdefault(en, prefix)
    texts = {"en": en, "zh": zh, "zhTW": zh_tw if zh_tw is not None else to_traditional(zh)}
    texts.update({code: book["texts"][en] for code, book in TRANSLATIONS.items() if en in book["texts"]})
    return {f"{prefix}_{s}": texts.get(s, en) for s in LANG_SUFFIXES}


def joined(items):
    return ";".join(str(i) for i in items) if items else "0"


# --- tables ---------------------------------------------------------------------------------------

def build_weapon():
    rows = []
    for w in weapons.weapons():
        row = dict(id=w["id"])
        row.update(lang("name", *w["name"]))
        row.update(open=w["open"], quality=w["quality"], tag=w["tag"], type=w["type"], atk=w["atk"],
                   growth=w["growth"], range=float(w["range"]), cd=float(w["cd"]), repel=float(w["repel"]))
        for key in ("desc1", "desc3", "desc5"):
            row.update(lang(key, *w[key]))
        rows.append(row)
    return rows


def build_weapon_level():
    return [dict(id=lv, card=c, copper=cu) for lv in range(1, 100) for c, cu in [curves.weapon_level(lv)]]


def _kinds(kinds):
    rows = []
    for k in kinds:
        row = dict(id=k["id"])
        row.update(lang("name", *k["name"]))
        row["part"] = k["part"]
        row.update({f"crt{i + 1}": t for i, t in enumerate(k["crts"])})
        rows.append(row)
    return rows


def _attrs(attr):
    rows = []
    for part in range(1, 7):
        for q in range(1, 16):
            t, num, growth = attr(part, q)
            rows.append(dict(id=len(rows) + 1, part=part, quality=q, levelMax=gear.level_max(q), type=t,
                             num=num, growth=growth))
    return rows


def _enhance():
    return [dict(id=lv, copper=h, prop=p) for lv in range(1, gear.MAX_GEAR_LEVEL + 1) for h, p in [gear.enhance(lv)]]


def build_hero():
    return [dict(id=1, name="Captain", element=0, quality=1, atk=10, atkGrowth=0, hp=400, hpGrowth=0,
                 range=4.5, cd=0.5, repel=0.3, desc1="", desc2="", desc3="")]


def build_home():
    # Not read by the game; kept as a record of the home levels.
    return [dict(id=i, level=i, pence=str(1000 * 10 ** i), crown=10 * i, machine=str(i), partner=i, customer=i,
                 box=i) for i in range(1, 6)]


def build_level():
    rows = []
    for lv in range(1, plan.ADVENTURE_LEVELS + 1):
        row = dict(id=lv)
        row.update(curves.level_row(lv))
        rows.append(row)
    return rows


def build_star():
    rows = []
    for lv in range(1, plan.STAR_ROWS + 1):
        row = dict(id=lv)
        row.update(curves.star_row(lv))
        rows.append(row)
    return rows


def build_chapter():
    rows = []
    for n in range(1, plan.PLAYABLE_ISLANDS + 2):
        isl = plan.ISLANDS[n]
        new = isl["new"] + [0, 0, 0]
        prev_cap = plan.ISLANDS[n - 1]["star_cap"] if n > 1 else 1
        rows.append(dict(id=n, ship=n, starLv=prev_cap, honor=0, newMac1=new[0], newMac2=new[1], newMac3=new[2],
                         newPartner=joined(isl["partners"]), newCustomer=0, box=0, newWeapon=joined(isl["weapons"]),
                         Battle=joined(plan.stage_ids(n))))
    return rows


def build_machine():
    rows = []
    for n in range(1, plan.PLAYABLE_ISLANDS + 2):
        stands = set(plan.ISLANDS[n]["machines"])
        row = dict(id=n, airport=0)
        for column in ["machine11", "machine21", "machine22", "machine23", "machine12", "machine24", "machine31",
                       "machine32", "machine33", "machine34", "machine41", "machine42", "machine43", "machine44"]:
            mid = next(m for m, c in plan.MACHINE_COLUMNS.items() if c == column)
            row[column] = plan.MACHINE_STEP_LEVELS if mid in stands else "0"
        rows.append(row)
    return rows


def build_monster():
    return [dict(m) for m in monsters.monsters()]


def build_reward():
    guests, hards = {}, set()
    for n in range(1, plan.PLAYABLE_ISLANDS + 1):
        guests.update(plan.ISLANDS[n]["guests"])
        hards.update(plan.ISLANDS[n]["hard"])
    rows = []
    for m in range(1, plan.REWARD_MAPS + 1):
        row = dict(id=m)
        r = curves.reward_row(m)
        row.update(honor=r["honor"], exp=r["exp"], equipNum=r["equipNum"], gem=r["gem"], guest=guests.get(m, 0),
                   guestGold=r["guestGold"], grow=plan.map_grow(m), hard=m in hards, element=r["element"])
        rows.append(row)
    return rows


def build_battle():
    """Each stage's ten waves share the map's health budget (more of it in the later waves); a
    round brings as many monsters of its kind as its share of the budget holds. The last round of
    wave 10 brings the boss."""
    rows = []
    stats = {m["id"]: m for m in monsters.monsters()}
    last_stage = plan.stage_ids(plan.PLAYABLE_ISLANDS)[-1]
    for m in range(1, last_stage + 1):
        tier = monsters.tier_of_map(m)
        bands, bosses = monsters.ROSTERS[tier]
        boss = bosses[(m - 1) % len(bosses)]
        grow = plan.map_grow(m)
        budget = plan.stage_budget(m)
        weights = [wave + 2 for wave in range(1, 11)]
        for wave in range(1, 11):
            kinds = bands[0 if wave <= 3 else 1 if wave <= 6 else 2]
            rounds = 2 if wave <= 3 else 3
            share = budget * weights[wave - 1] / sum(weights) / rounds
            for r in range(1, rounds + 1):
                kind = kinds[(wave + r + m) % len(kinds)]
                s = stats[kind]
                hp = grow * s["hpGrowth"] * (wave - 1) + s["hpInit"]
                hp *= 1.99 if s["skill"] == 10 else 1.25 if s["skill"] == 16 else 1
                count = max(1, round(share / hp))
                ids, counts = [kind], [count]
                if wave == 10 and r == rounds:
                    ids, counts = [boss, kinds[0]], [1, max(1, count // 2)]
                rows.append(dict(id=len(rows) + 1, wave=wave, round=r, monsterId=joined(ids),
                                 count=joined(counts), map=m))
    return rows


def build_challenge():
    rows = []
    for lv in range(1, 51):
        row = dict(id=lv)
        row.update(curves.challenge_row(lv))
        rows.append(row)
    return rows


def build_partner():
    rows = []
    for lv in range(16):
        row = dict(id=lv)
        row.update(curves.partner_row(lv))
        rows.append(row)
    return rows


def build_smith():
    return [dict(id=i + 1, quality=q, rate=r) for i, (q, r) in enumerate(curves.SMITH)]


def build_tag():
    return [dict(id=i + 1, type=t, tagId=tag, name=name, desc1="", desc2="", desc3="", desc4="")
            for i, (t, tag, name) in enumerate(curves.TAG_ROWS)]


def build_task():
    rows = []
    for n in range(1, plan.PLAYABLE_ISLANDS + 1):
        if n > 1:
            kind, reward = tasks.TRAVEL_REWARD
            rows.append(dict(id=len(rows) + 1, desc=f"Travel to island {n}", type=n + 76, num="1",
                             reward=str(reward), rewardType=kind, map=n))
        for ttype, target, kind, reward in tasks.CHAIN[n]:
            rows.append(dict(id=len(rows) + 1, desc="", type=ttype, num=str(target), reward=str(reward),
                             rewardType=kind, map=n))
    return rows


def build_tech():
    rows = []
    for i in range(len(curves.TECH)):
        row = dict(id=i + 1)
        row.update(curves.tech_row(i))
        rows.append(row)
    return rows


def build_daily():
    return [dict(id=i, desc=d, num=num, reward=reward, count=count)
            for i, (d, num, reward, count) in sorted(curves.DAILY.items())]


def build_empire():
    rows = []
    for lv in range(1, 36):
        row = dict(id=lv)
        row.update(curves.empire_row(lv))
        rows.append(row)
    return rows


def build_order():
    rows = []
    for lv in range(1, 21):
        row = dict(id=lv)
        row.update(curves.order_row(lv))
        rows.append(row)
    return rows


def build_dialog():
    rows = []
    for did, (speaker, emoji, line, figure) in sorted(dialogs.DIALOGS.items()):
        row = dict(id=did)
        row.update(lang("name", *speaker))
        row["emoji"] = emoji
        row.update(lang("desc", *line))
        row["figure"] = figure
        rows.append(row)
    return rows


BUILDERS = {
    "CfgBattle": build_battle, "CfgChallenge": build_challenge, "CfgChapter": build_chapter,
    "CfgCloth": lambda: _kinds(gear.cloth_kinds()), "CfgClothAttr": lambda: _attrs(gear.cloth_attr),
    "CfgClothLevel": _enhance, "CfgDaily": build_daily, "CfgDialog": build_dialog, "CfgEmpire": build_empire,
    "CfgEngine": lambda: _kinds(gear.engine_kinds()), "CfgEngineAttr": lambda: _attrs(gear.engine_attr),
    "CfgEngineLevel": _enhance, "CfgHero": build_hero, "CfgHome": build_home, "CfgLevel": build_level,
    "CfgMachine": build_machine, "CfgMonster": build_monster, "CfgOrder": build_order,
    "CfgPartner": build_partner, "CfgReward": build_reward, "CfgSmith": build_smith, "CfgStar": build_star,
    "CfgTag": build_tag, "CfgTask": build_task, "CfgTech": build_tech, "CfgWeapon": build_weapon,
    "CfgWeaponLevel": build_weapon_level,
}


# --- output ---------------------------------------------------------------------------------------

def ordered_row(table, row):
    """The row with its members in declared order; a row naming another member is a fault here."""
    fields = [name for name, _ in expanded_fields(table)]
    extra = set(row) - set(fields)
    missing = [f for f in fields if f not in row]
    if extra or missing:
        raise ValueError(f"{table} row {row.get('id')}: extra {sorted(extra)}, missing {missing}")
    return {f: row[f] for f in fields}


def table_json(table, rows):
    rows = sorted(rows, key=lambda r: r["id"])
    return json.dumps({str(r["id"]): ordered_row(table, r) for r in rows}, ensure_ascii=False, indent=2) + "\n"


def build_tables():
    """Every table's rows, and every English text they put in language columns (with the first
    column it fills), in first-use order."""
    _config_texts.clear()
    rows = {table: BUILDERS[table]() for table in TABLES}
    return rows, dict(_config_texts)


def terms_json(existing):
    """The translation table: the languages as the file lists them, every term of terms.py in
    the complete languages, and what the file holds for terms and languages this data does not
    write (the "Loading" texts of every language)."""
    order = [language["code"] for language in existing["languages"]]
    out_terms = {}
    for name, texts, _where in terms.terms():
        kept = dict(existing.get("terms", {}).get(name, {}))
        kept.update(texts)
        kept.update({code: book["terms"][name] for code, book in TRANSLATIONS.items() if name in book["terms"]})
        # In the languages' order, whichever file or script wrote them first.
        out_terms[name] = {code: kept[code] for code in order if code in kept} | {
            code: text for code, text in kept.items() if code not in order}
    doc = {"languages": existing["languages"], "terms": out_terms}
    return json.dumps(doc, ensure_ascii=False, indent=2) + "\n"


MARK = re.compile(r"\{[0-9t]\}|<[^<>]+>")


def marks(text):
    """The placeholders and rich-text tags of a text, which every translation must keep."""
    return collections.Counter(MARK.findall(text))


def translation_faults(books, term_texts, config_texts):
    """What keeps each translation file from being complete: a term ({name: English}) or config
    text it lacks or leaves empty, one it holds that the data no longer has, and a placeholder or
    tag it drops or adds."""
    english = {"terms": term_texts, "texts": {en: en for en in config_texts}}
    faults = []
    for code, book in books.items():
        for member, sources in english.items():
            done = book.get(member, {})
            for key, en in sources.items():
                text = done.get(key, "")
                if not text:
                    faults.append(f"{code}.json {member}: {key!r} is not translated")
                elif marks(text) != marks(en):
                    faults.append(f"{code}.json {member}: {key!r} needs the placeholders and tags of {en!r}, "
                                  f"not of {text!r}")
            faults.extend(f"{code}.json {member}: {key!r} is no longer in the data"
                          for key in done if key not in sources)
    return faults


def all_texts():
    """Every Chinese text this data writes, for the character check."""
    for w in weapons.weapons():
        for key in ("name", "desc1", "desc3", "desc5"):
            yield f"weapon {w['id']} {key}", w[key][1]
    for k in gear.cloth_kinds() + gear.engine_kinds():
        yield f"gear kind {k['id']}", k["name"][1]
    for did, (speaker, _e, line, _f) in dialogs.DIALOGS.items():
        yield f"dialog {did}", speaker[1] + line[1]
    for name, texts, _w in terms.terms():
        yield f"term {name}", texts["zh-CN"]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=str(REPO), help="repository root (default: this checkout)")
    args = parser.parse_args()
    root = pathlib.Path(args.root)
    config = root / "assets" / "Config"
    terms_path = root / "assets" / "Localization" / "terms.json"

    faults = [f"{where}: characters {''.join(chars)} are in no conversion table"
              for where, text in all_texts() for chars in [unknown_chars(text)] if chars]
    tables, config_texts = build_tables()
    faults += translation_faults(TRANSLATIONS, {name: texts["en"] for name, texts, _w in terms.terms()}, config_texts)
    if faults:
        print("\n".join(faults), file=sys.stderr)
        print("nothing written; `python3 tools/gamedata/translation_sources.py` lists what the translation "
              "files must hold", file=sys.stderr)
        return 1
    config.mkdir(parents=True, exist_ok=True)
    for table, (resource, _fields) in TABLES.items():
        (config / f"{resource}.json").write_text(table_json(table, tables[table]), encoding="utf-8")
    existing = json.loads(terms_path.read_text(encoding="utf-8"))
    terms_path.write_text(terms_json(existing), encoding="utf-8")
    used = {name: where for name, _texts, where in terms.terms()}
    (HERE / "terms_used.json").write_text(json.dumps(used, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")
    print(f"wrote {len(TABLES)} tables and {len(used)} terms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
