"""The texts that the content-a tables and the code name, keyed by text id.

Each text is written in simplified Chinese, English and Korean; the traditional Chinese column
is derived from the simplified one through the character map of `lib_traditional` unless a text gives
it explicitly. Every Chinese character must be known to that map (converted or marked as the
same in both scripts), so no simplified form slips into the traditional column unnoticed.
"""

from lib_tables import ContentError
from lib_traditional import to_traditional


class Texts:
    """Text id -> {"CN", "TW", "EN", "KR"}; giving one id two different texts is an error."""

    def __init__(self):
        self.rows = {}
        self.origin = {}

    def add(self, text_id, cn, en, kr, tw=None, origin=""):
        if not isinstance(text_id, int) or text_id <= 0:
            raise ContentError(f"text id {text_id!r} ({origin}) is not a positive integer")
        row = {"CN": cn, "TW": tw if tw is not None else to_traditional(cn, f"text {text_id}"),
               "EN": en, "KR": kr}
        for column, value in row.items():
            if not isinstance(value, str):
                raise ContentError(f"text {text_id} ({origin}) column {column} is not text")
        old = self.rows.get(text_id)
        if old is not None and old != row:
            raise ContentError(f"text {text_id} given twice: {self.origin[text_id]} and {origin}")
        self.rows[text_id] = row
        self.origin[text_id] = origin
        return text_id

    def merge(self, other):
        for text_id, row in other.rows.items():
            self.add(text_id, row["CN"], row["EN"], row["KR"], tw=row["TW"],
                     origin=other.origin[text_id])

    def __contains__(self, text_id):
        return text_id in self.rows
