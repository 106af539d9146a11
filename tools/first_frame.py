#!/usr/bin/env python3
"""Starts the built game in a window on a private Xvfb display (or headless) several times and
reports the median time to its first presented frame (the loading view, or the hub when the game
loaded before the window opened), to the end of its start-up frames and to the play state,
the peak memory (RSS) of each run, and (with --idle SECONDS) the CPU the window costs while the
game plays.

Times are read two ways: from the program's own log lines ("... N ms after the program
started") and from the outside, from just before the process is spawned to the moment the line
arrives on its standard error. The main thread's CPU time up to the start-up's end is read too:
on a busy machine the wall times grow with the load, that figure much less.

    tools/first_frame.py [--game build/release/app/idlegame] [--runs 10] [--idle 5] [--headless]
"""

import argparse
import os
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

FIRST_FRAME = "SdlBackend: first frame presented"
START_UP_DONE = "SdlBackend: start-up frames done"
# The game has loaded and the battle stage is being made: the play state.
START_SCREEN_OPEN = "GamePlayState....Entry"
IN_PROCESS_MS = re.compile(r"(\d+(?:\.\d+)?) ms after the program started")
START_UP_FRAME = re.compile(r"start-up frames done at frame (\d+)")
CLOSED_AFTER = re.compile(r"window closed after (\d+) frames")


def start_xvfb():
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return xvfb, ":" + number.decode().strip()


def peak_rss_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return None


def thread_cpu_ms(pid):
    """CPU time of the process's main thread so far (the scheduler's count, in nanoseconds)."""
    try:
        with open(f"/proc/{pid}/task/{pid}/schedstat") as stat:
            return int(stat.read().split()[0]) / 1e6
    except (OSError, ValueError, IndexError):
        return None


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    # utime and stime, fields 14 and 15 of the whole line.
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class Run:
    def __init__(self, game, display, data, extra):
        self.lines = []  # (seconds since spawn, text)
        self.main_cpu_ms = {}  # marker -> main thread CPU when its line arrived
        self.seen = threading.Condition()
        env = dict(os.environ, DISPLAY=display)
        self.spawned = time.monotonic()
        self.process = subprocess.Popen([game, "--data", data] + extra, env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE, text=True)
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()

    def read(self):
        for line in self.process.stderr:
            for marker in (FIRST_FRAME, START_UP_DONE):
                if marker in line and marker not in self.main_cpu_ms:
                    self.main_cpu_ms[marker] = thread_cpu_ms(self.process.pid)
            with self.seen:
                self.lines.append((time.monotonic() - self.spawned, line.rstrip("\n")))
                self.seen.notify_all()
        with self.seen:
            self.seen.notify_all()

    def wait_for(self, text, timeout):
        deadline = time.monotonic() + timeout
        with self.seen:
            while True:
                for at, line in self.lines:
                    if text in line:
                        return at, line
                left = deadline - time.monotonic()
                if left <= 0 or (self.process.poll() is not None and not self.reader.is_alive()):
                    return None
                self.seen.wait(left)

    def stop(self):
        self.signalled = time.monotonic() - self.spawned
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.reader.join(timeout=5)


def in_process_ms(line):
    found = IN_PROCESS_MS.search(line)
    return float(found.group(1)) if found else None


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def show(name, values):
    m = median(values)
    shown = [f"{v:.0f}" if v >= 100 else f"{v:.1f}" for v in values if v is not None]
    print(f"  {name:38s} median {m:7.1f}   ({' '.join(shown)})" if m is not None else f"  {name:38s} -")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default="build/release/app/idlegame")
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--headless", action="store_true", help="no window: time the play state only")
    parser.add_argument("--settle", type=float, default=3.0, help="seconds of play before the peak memory is read")
    parser.add_argument("--idle", type=float, default=0.0, help="seconds of idle CPU to sample per run")
    parser.add_argument("--timeout", type=float, default=20.0)
    parser.add_argument("--show-log", action="store_true", help="print the last run's log with arrival times")
    parser.add_argument("extra", nargs="*", help="more arguments for the game (after --)")
    options = parser.parse_args()

    xvfb, display = (None, os.environ.get("DISPLAY", "")) if options.headless else start_xvfb()
    extra = options.extra + (["--headless"] if options.headless else [])
    figures = {key: [] for key in ("first", "screen", "open", "first_in", "screen_in", "screen_cpu", "cpu", "rate", "rss")}
    failed = 0
    shown = ""
    try:
        for _ in range(options.runs):
            with tempfile.TemporaryDirectory(prefix="first-frame-") as data:
                run = Run(options.game, display, data, extra)
                first = None if options.headless else run.wait_for(FIRST_FRAME, options.timeout)
                opened = run.wait_for(START_SCREEN_OPEN, options.timeout)
                screen = None if options.headless else run.wait_for(START_UP_DONE, options.timeout)
                if opened is None:
                    failed += 1
                    print("a run did not reach the play state:\n" + "\n".join(l for _, l in run.lines),
                          file=sys.stderr)
                    run.stop()
                    continue
                figures["open"].append(opened[0] * 1000)
                if first is not None:
                    figures["first"].append(first[0] * 1000)
                    figures["first_in"].append(in_process_ms(first[1]))
                if screen is not None:
                    figures["screen"].append(screen[0] * 1000)
                    figures["screen_in"].append(in_process_ms(screen[1]))
                    figures["screen_cpu"].append(run.main_cpu_ms.get(START_UP_DONE))
                if options.settle > 0:
                    time.sleep(options.settle)
                    figures["rss"].append(peak_rss_mb(run.process.pid))
                if options.idle > 0:
                    # Let the start settle, then count the CPU the window takes doing nothing.
                    time.sleep(1.0)
                    before = cpu_seconds(run.process.pid)
                    began = time.monotonic()
                    time.sleep(options.idle)
                    used = cpu_seconds(run.process.pid) - before
                    figures["cpu"].append(100.0 * used / (time.monotonic() - began))
                run.stop()
                closed = run.wait_for("window closed after", 1.0)
                if options.idle > 0 and screen is not None and closed is not None:
                    # Frames a second once paced: from the end of the start-up to the stop.
                    frames = int(CLOSED_AFTER.search(closed[1]).group(1)) - int(START_UP_FRAME.search(screen[1]).group(1))
                    figures["rate"].append(frames / (run.signalled - screen[0]))
                if options.show_log:
                    shown = "\n".join(f"{at * 1000:8.1f}  {line}" for at, line in run.lines)
    finally:
        if xvfb is not None:
            xvfb.terminate()
            xvfb.wait()

    if shown:
        print(shown)
    where = "headless" if options.headless else f"on Xvfb {display}"
    print(f"{options.runs - failed} of {options.runs} runs of {options.game} {where} (ms unless noted):")
    if not options.headless:
        show("first frame shown (log)", figures["first_in"])
        show("first frame shown (spawn)", figures["first"])
        show("start-up frames done (spawn)", figures["screen"])
        show("main thread CPU until then", figures["screen_cpu"])
    show("play state entered (from spawn)", figures["open"])
    show(f"peak RSS after {options.settle:g} s of play, MB", figures["rss"])
    if options.idle > 0:
        show("idle CPU, % of a core", figures["cpu"])
        show("frames a second once paced", figures["rate"])
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
