#!/usr/bin/env python3
"""Tests of the table helpers every generator shares. Run: python3 tools/content/lib_tables_test.py"""

import sys
import unittest
from pathlib import Path
from unittest import mock

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, str(Path(__file__).resolve().parent))

import lib_tables as T  # noqa: E402


class ShapeRowsTest(unittest.TestCase):
    def test_a_float_column_refuses_what_is_no_number_in_both_layouts(self):
        for bad in (True, "1.5", None):
            for rounded in (True, False):
                with self.subTest(value=bad, rounded=rounded):
                    with self.assertRaisesRegex(T.ContentError, "column BossHp"):
                        T.shape_rows("GoldInstanceTable", [{"Id": 1, "BossHp": bad}], rounded=rounded)

    def test_floats_are_rounded_only_in_the_indented_layout(self):
        rows = [{"Id": 1, "BossHp": 0.1 + 0.2, "RewardNum": 3}]
        self.assertEqual(T.shape_rows("GoldInstanceTable", rows)[0]["BossHp"], 0.3)
        plain = T.shape_rows("GoldInstanceTable", rows, rounded=False)[0]
        self.assertEqual(plain["BossHp"], 0.1 + 0.2)
        self.assertIsInstance(plain["RewardNum"], float)

    def test_rows_come_out_in_declared_order_with_defaults(self):
        shaped = T.shape_rows("RingLvUpTable", [{"NeedStepNum": 4, "Id": 7}])
        self.assertEqual(list(shaped[0].items()), [("Id", 7), ("RingLv", 0), ("NeedStepNum", 4)])

    def test_bad_rows_are_refused(self):
        cases = [
            ("NoSuchTable", [{"Id": 1}], "no schema"),
            ("RingLvUpTable", [{"RingLv": 1}], "no Id"),
            ("RingLvUpTable", [{"Id": 1}, {"Id": 1}], "duplicate Id 1"),
            ("RingLvUpTable", [{"Id": 1, "Other": 2}], "unknown columns"),
            ("RingLvUpTable", [{"Id": 2**31}], "column Id"),
        ]
        for table, rows, message in cases:
            with self.subTest(message=message):
                with self.assertRaisesRegex(T.ContentError, message):
                    T.shape_rows(table, rows)

    def test_the_row_per_line_layout(self):
        self.assertEqual(T.table_text("RingLvUpTable", []), '{\n "RingLvUpArray": []\n}\n')
        self.assertEqual(T.table_text("RingLvUpTable", [{"Id": 1, "RingLv": 2}]),
                         '{\n "RingLvUpArray": [\n  {"Id": 1, "RingLv": 2, "NeedStepNum": 0}\n ]\n}\n')


class ReferencesTest(unittest.TestCase):
    def test_references_into_this_run_and_into_files(self):
        refs = T.RefChecker()
        refs.add_local("RingLvUpTable", [{"Id": 1}])
        refs.ref("RingLvUpTable", 1, "here")
        refs.ref("RingLvUpTable", 2, "there")
        with self.assertRaisesRegex(T.ContentError, "there: RingLvUpTable has no row 2"):
            refs.check()

    def test_a_missing_file_is_an_error_only_where_strict_names_it(self):
        with mock.patch.object(T, "ids_of", return_value=None):
            for strict, fails in ((False, False), (True, True), ({"RewardTable"}, True), ({"ItemTable"}, False)):
                with self.subTest(strict=strict):
                    refs = T.RefChecker(strict=strict)
                    refs.ref("RewardTable", 1, "a row")
                    if fails:
                        with self.assertRaisesRegex(T.ContentError, "RewardTable.json is not there yet"):
                            refs.check()
                    else:
                        refs.check()

    def test_a_table_set_checks_references_into_its_own_tables(self):
        tables = T.TableSet()
        tables.add("RingLvUpTable", [{"Id": 5}])
        tables.ref("RingLvUpTable", 5, "found")
        tables.check()
        tables.ref("RingLvUpTable", 6, "lost")
        with self.assertRaisesRegex(T.ContentError, "lost: RingLvUpTable has no row 6"):
            tables.check()


if __name__ == "__main__":
    unittest.main()
