#!/usr/bin/env python3
"""Lists every English text a translation must cover, as the JSON a translation file mirrors:

    python3 tools/gamedata/translation_sources.py > /tmp/sources.json

"terms" maps each term of the translation table to its English text and where the game shows it;
"texts" maps each English text the configuration tables carry in their language columns (weapon,
gear and dialog texts) to a place it comes from. A translation file
translations/<code>.json holds the same two members, each English text replaced by its
translation.
"""

import json
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import generate  # noqa: E402
import terms  # noqa: E402


def main():
    doc = {
        "terms": {name: {"en": texts["en"], "where": where} for name, texts, where in terms.terms()},
        "texts": {en: {"field": field} for en, field in generate.build_tables()[1].items()},
    }
    print(json.dumps(doc, ensure_ascii=False, indent=2))


if __name__ == "__main__":
    main()
