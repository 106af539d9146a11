#!/usr/bin/env python3
"""Tests of check_engine_includes.py on small trees made in a temporary folder."""

import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_engine_includes as checker  # noqa: E402


class CheckEngineIncludesTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name

    def tearDown(self):
        self.folder.cleanup()

    def write(self, path, *includes):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as handle:
            handle.write("#pragma once\n")
            for include in includes:
                handle.write(f"#include {include}\n")

    def run_checker(self):
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            code = checker.main(["check", self.root])
        return code, out.getvalue()

    def test_a_layered_tree_passes_and_prints_its_order(self):
        self.write("engine/core/Log.h")
        self.write("engine/graphics/Sprite.h", '"engine/core/Log.h"')
        self.write("engine/ui/Image.cpp", '"engine/graphics/Sprite.h"', '"engine/core/Log.h"')
        code, out = self.run_checker()
        self.assertEqual(code, 0, out)
        self.assertIn("ui -> core, graphics", out)
        self.assertIn("0: core", out)
        self.assertIn("1: graphics", out)
        self.assertIn("2: ui", out)

    def test_a_cycle_fails_and_names_the_lines_that_close_it(self):
        self.write("engine/core/Runtime.cpp", '"engine/routine/Scheduler.h"')
        self.write("engine/routine/Scheduler.h", '"engine/core/Log.h"')
        self.write("engine/core/Log.h")
        code, out = self.run_checker()
        self.assertEqual(code, 1, out)
        self.assertIn("CYCLE between engine folders: core <-> routine", out)
        self.assertIn("engine/core/Runtime.cpp:2 -> engine/routine/Scheduler.h", out)
        self.assertIn("engine/routine/Scheduler.h:2 -> engine/core/Log.h", out)

    def test_a_longer_cycle_and_relative_includes_are_found(self):
        self.write("engine/a/A.h", '"../b/B.h"')
        self.write("engine/b/B.h", '"engine/c/C.h"')
        self.write("engine/c/C.h", '"engine/a/A.h"')
        code, out = self.run_checker()
        self.assertEqual(code, 1, out)
        self.assertIn("CYCLE between engine folders: a <-> b <-> c", out)

    def test_each_backend_is_a_folder_of_its_own(self):
        # backend/sdl may use backend and ui while ui uses backend: no cycle.
        self.write("engine/backend/IBackend.h")
        self.write("engine/ui/EventSystem.h", '"engine/backend/IBackend.h"')
        self.write("engine/backend/sdl/SdlBackend.cpp", '"engine/backend/IBackend.h"', '"engine/ui/EventSystem.h"')
        code, out = self.run_checker()
        self.assertEqual(code, 0, out)
        self.assertIn("backend/sdl -> backend, ui", out)

    def test_sdl_headers_belong_to_the_sdl_backend_only(self):
        self.write("engine/backend/sdl/SdlWindow.cpp", "<SDL.h>")
        self.write("tests/engine/backend/sdl/SdlTest.cpp", "<SDL_mixer.h>")
        self.assertEqual(self.run_checker()[0], 0)
        self.write("engine/audio/Mixer.cpp", "<SDL_mixer.h>")
        self.write("app/Shell.cpp", '"SDL.h"')
        code, out = self.run_checker()
        self.assertEqual(code, 1, out)
        self.assertIn("SDL outside engine/backend/sdl: engine/audio/Mixer.cpp:2", out)
        self.assertIn("SDL outside engine/backend/sdl: app/Shell.cpp:2", out)


if __name__ == "__main__":
    unittest.main()
