#!/usr/bin/env python3
"""Checks how the generator reads translation files, fills the languages from them and refuses
an incomplete one:

    python3 tools/gamedata/translations_test.py
"""

import json
import pathlib
import sys
import tempfile
import unittest
from unittest import mock

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import generate  # noqa: E402

TERMS = {"Build": "Build {0} to unlock", "Rank": "{1} {2} guaranteed in {0} opens", "Title": "Settings"}
TEXTS = ["Iron Helmet", "<color=red>Hot</color> Pepper"]
COMPLETE = {
    "terms": {"Build": "Construisez {0} pour débloquer", "Rank": "{0} ouvertures : {1} {2} garanti",
              "Title": "Paramètres"},
    "texts": {"Iron Helmet": "Casque en fer", "<color=red>Hot</color> Pepper": "Piment <color=red>fort</color>"},
}


def changed(member, key, text=None):
    """COMPLETE with one entry replaced, or removed when text is None."""
    book = {m: dict(texts) for m, texts in COMPLETE.items()}
    if text is None:
        del book[member][key]
    else:
        book[member][key] = text
    return book


class TranslationFaults(unittest.TestCase):
    def test_each_fault_names_its_file_and_entry(self):
        cases = [
            ("complete, placeholders and tags moved", COMPLETE, []),
            ("term missing", changed("terms", "Title"), ["fr.json terms: 'Title' is not translated"]),
            ("text left empty", changed("texts", "Iron Helmet", ""),
             ["fr.json texts: 'Iron Helmet' is not translated"]),
            ("placeholder dropped", changed("terms", "Rank", "{0} ouvertures : {1} garanti"),
             ["fr.json terms: 'Rank'"]),
            ("placeholder doubled", changed("terms", "Build", "{0} {0} à construire"), ["fr.json terms: 'Build'"]),
            ("tag dropped", changed("texts", "<color=red>Hot</color> Pepper", "Piment fort"),
             ["fr.json texts: '<color=red>Hot</color> Pepper'"]),
            ("tag added", changed("texts", "Iron Helmet", "<b>Casque</b> en fer"), ["fr.json texts: 'Iron Helmet'"]),
            ("stale entry", changed("terms", "Gone", "Parti"), ["fr.json terms: 'Gone' is no longer in the data"]),
        ]
        for name, book, expected in cases:
            with self.subTest(name):
                faults = generate.translation_faults({"fr": book}, TERMS, TEXTS)
                self.assertEqual(len(faults), len(expected), faults)
                for fault, start in zip(faults, expected):
                    self.assertTrue(fault.startswith(start), fault)

    def test_a_language_without_a_file_is_not_checked(self):
        self.assertEqual(generate.translation_faults({}, TERMS, TEXTS), [])


class FillingTheLanguages(unittest.TestCase):
    def test_a_file_fills_its_column_and_the_others_keep_english(self):
        books = {"de": {"terms": {}, "texts": {"Iron Helmet": "Eisenhelm"}}}
        with mock.patch.object(generate, "TRANSLATIONS", books):
            columns = generate.lang("name", "Iron Helmet", "铁头盔")
        self.assertEqual(columns["name_de"], "Eisenhelm")
        self.assertEqual(columns["name_fr"], "Iron Helmet")
        self.assertEqual(columns["name_zh"], "铁头盔")

    def test_a_file_fills_its_terms_and_the_table_keeps_what_it_held(self):
        books = {"fr": {"terms": {"Comic": "Histoire"}, "texts": {}}}
        existing = {"languages": [], "terms": {"Loading": {"ko": "로딩 중"}}}
        with mock.patch.object(generate, "TRANSLATIONS", books):
            table = json.loads(generate.terms_json(existing))["terms"]
        self.assertEqual(table["Comic"]["fr"], "Histoire")
        self.assertEqual(table["Loading"]["ko"], "로딩 중")
        self.assertNotIn("fr", table["TapToContinue"])


class ReadingTheFiles(unittest.TestCase):
    def read(self, files):
        with tempfile.TemporaryDirectory() as folder:
            for name, content in files.items():
                (pathlib.Path(folder) / name).write_text(content, encoding="utf-8")
            return generate.read_translations(pathlib.Path(folder))

    def test_only_the_eight_languages_are_read_and_a_missing_member_is_empty(self):
        books = self.read({"de.json": '{"terms": {"Comic": "Geschichte"}}', "en.json": '{"terms": {}}'})
        self.assertEqual(books, {"de": {"terms": {"Comic": "Geschichte"}, "texts": {}}})

    def test_a_broken_file_stops_the_script_with_its_name(self):
        for content in ['{"terms": {', '["Histoire"]', '{"terms": {"Comic": 3}}', '{"texts": ["Histoire"]}']:
            with self.subTest(content), self.assertRaises(SystemExit) as stop:
                self.read({"fr.json": content})
            self.assertIn("fr.json", str(stop.exception.code))


if __name__ == "__main__":
    unittest.main()
