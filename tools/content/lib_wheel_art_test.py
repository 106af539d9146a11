#!/usr/bin/env python3
"""Tests of the lucky wheel's pictures. Run: python3 tools/content/lib_wheel_art_test.py"""

import math
import sys
import unittest
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, str(Path(__file__).resolve().parent))

import lib_wheel_art as W  # noqa: E402

SIZE = 128


def pixel(picture, x, y):
    i = (int(y) * picture.width + int(x)) * 4
    return tuple(picture.pixels[i:i + 4])


def segment_point(k, count, along=0.5, radius=0.3):
    """A pixel of segment k: a part `along` of its span clockwise from the top, at a part of the radius."""
    angle = math.radians((k + along) * 360.0 / count)
    half = SIZE / 2.0
    return half + radius * half * math.sin(angle), half - radius * half * math.cos(angle)


def near(a, b, tolerance=6):
    """Alike but for the light's slight change with the distance from the hub."""
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


class WheelTest(unittest.TestCase):
    def test_neighbouring_segments_differ_also_round_the_top(self):
        for count in range(2, 21):
            colours = [W.segment_colour(k, count) for k in range(count)]
            for k in range(count):
                self.assertNotEqual(colours[k], colours[(k + 1) % count], f"{count} segments, {k}")

    def test_each_segment_spans_its_share_clockwise_from_the_top(self):
        for count in (3, 6, 8, 12):
            picture = W.wheel(SIZE, count)
            for k in range(count):
                middle = pixel(picture, *segment_point(k, count))
                self.assertEqual(middle[3], 255)
                for along in (0.15, 0.85):
                    self.assertTrue(near(pixel(picture, *segment_point(k, count, along)), middle), f"{count}: {k}")
                self.assertFalse(near(pixel(picture, *segment_point(k, count, 1.15)), middle), f"{count}: {k}")
                self.assertEqual(W.segment_at((k + 0.5) * 360.0 / count, count), k)

    def test_the_rim_closes_the_disc_and_outside_it_is_clear(self):
        picture = W.wheel(SIZE, 8)
        self.assertEqual(pixel(picture, 0, 0)[3], 0)
        rim = pixel(picture, SIZE / 2, SIZE * (1.0 - W.RIM_INNER) / 4)
        self.assertEqual(rim[:3], W.BULB)
        self.assertEqual(pixel(picture, SIZE / 2 + 0.5 * SIZE * 0.95 * math.sin(math.radians(11.25)),
                               SIZE / 2 - 0.5 * SIZE * 0.95 * math.cos(math.radians(11.25)))[:3], W.RIM)

    def test_a_wheel_needs_a_segment(self):
        with self.assertRaises(ValueError):
            W.wheel(SIZE, 0)


if __name__ == "__main__":
    unittest.main()
