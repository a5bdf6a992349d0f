"""The end-to-end play-through in one language: runs the desktop host's script mode from the launch
to the finish and back, then a second launch on the same progress, and checks the logs, the
screenshots (against the references of the language, and that every screen changed), and the
stored progress.

    run_playthrough.py --exe picture_match --pack PACK --lang en_US.UTF-8 --references DIR --work DIR
                       [--refresh] [--check-redraws FRAMES]

With --check-redraws every FRAMES-th frame is also drawn whole and compared with the redrawn region;
a difference is logged by the game and fails the run.

The regions that hold numbers and text (the win panels' seconds and stars, the level buttons) are
compared at the run's own size as well (regions.py). With --refresh the reduced screenshots and
the regions' crops replace the references instead of being compared.
Exit status 0 when everything holds, 1 otherwise; every finding is printed.
"""

import argparse
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import time
from pathlib import Path

import imgcompare
import playthrough
import regions

SEED = 20260101
DATE = "2026-06-01"
# Log lines that mean something is missing or broken.
BAD_LINES = [
    re.compile(r"not found|no found", re.IGNORECASE),
    re.compile(r"ERROR: (Address|Leak|Thread|Memory)Sanitizer"),
    re.compile(r"WARNING: ThreadSanitizer"),
    re.compile(r"runtime error:"),
    re.compile(r"SUMMARY: \w+Sanitizer"),
    re.compile(r"differs from a full redraw"),
]


def is_bad_line(line):
    return any(pattern.search(line) for pattern in BAD_LINES)


class Run:
    def __init__(self, args):
        self.args = args
        self.work = Path(args.work)
        self.failures = []

    def fail(self, text):
        self.failures.append(text)
        print("FAIL: " + text)

    def host(self, script, name, data, date):
        """Runs one headless script; returns its log lines."""
        shots = self.work / "shots"
        command = [self.args.exe, "--headless", str(script), "--out", str(shots), "--seed", str(SEED),
                   "--data", str(data), "--size", self.args.size]
        if date:
            command += ["--date", DATE]
        if self.args.check_redraws:
            command += ["--check-redraws-every", str(self.args.check_redraws)]
        env = dict(os.environ, LANG=self.args.lang)
        start = time.monotonic()
        done = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              timeout=self.args.timeout)
        seconds = time.monotonic() - start
        text = done.stdout.decode("utf-8", "replace")
        (self.work / f"{name}.log").write_text(text, encoding="utf-8")
        print(f"{name}: exit status {done.returncode} after {seconds:.1f} s")
        if done.returncode < 0:
            self.fail(f"{name}: the host was killed by signal {-done.returncode}")
        elif done.returncode != 0:
            failed = [line for line in text.splitlines() if line.startswith("Script: failed")]
            self.fail(f"{name}: exit status {done.returncode}: {failed[-1] if failed else 'see the log'}")
        for line in text.splitlines():
            if is_bad_line(line):
                self.fail(f"{name}: log line: {line}")
        return text.splitlines()

    def date_can_be_fixed(self):
        probe = self.work / "date_probe.txt"
        probe.write_text("wait 1\n", encoding="utf-8")
        done = subprocess.run([self.args.exe, "--headless", str(probe), "--date", DATE,
                               "--data", str(self.work / "date_probe_data")],
                              env=dict(os.environ, LANG=self.args.lang), stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=60)
        return done.returncode == 0

    def check_shots(self, names, date_fixed):
        """names: the screenshots of one run, in order; each screen differs from the one before."""
        references = Path(self.args.references)
        diffs = self.work / "diffs"
        previous = None
        for name in names:
            path = self.work / "shots" / f"{name}.png"
            if not path.exists():
                self.fail(f"{name}: no screenshot")
                previous = None
                continue
            reduced = imgcompare.reduce(path)
            if previous is not None:
                change = imgcompare.difference(previous[1], reduced)
                if not change.changed():
                    self.fail(f"{name}: the screen did not change from {previous[0]} ({change})")
            previous = (name, reduced)
            # Numbers and text at the run's own size: the reduced picture cannot see a digit.
            if not self.args.reduced_only:
                for failure in regions.check(name, path, self.values, references, self.args.refresh, diffs):
                    self.fail(failure)
            reference = references / f"{name}.png"
            if self.args.refresh:
                reference.parent.mkdir(parents=True, exist_ok=True)
                reduced.save(reference, optimize=True)
                continue
            if name == "logo" and not date_fixed:
                print("logo: not compared, the date (the year on the logo) could not be fixed")
                continue
            if not reference.exists():
                self.fail(f"{name}: no reference {reference.name} (scripts/refresh-e2e-references)")
                continue
            with imgcompare.Image.open(reference) as stored:
                expected = stored.convert("RGB")
            result, matches = self.compared(name, expected, reduced)
            if not matches:
                diffs.mkdir(exist_ok=True)
                imgcompare.diff_picture(expected, reduced).save(diffs / f"{name}.png")
                self.fail(f"{name}: differs from its reference ({result})")

    def compared(self, name, expected, reduced):
        """The difference of a screenshot from its reference, and whether it passes."""
        result = imgcompare.difference(expected, reduced)
        return result, result.matches()

    def check_progress(self, data, total):
        files = list(Path(data).rglob("settings.sqlite"))
        if not files:
            self.fail("no stored settings after the play-through")
            return
        with sqlite3.connect(files[0]) as db:
            stored = dict(db.execute("SELECT key, value FROM settings"))
        for level in range(1, total + 1):
            stars = stored.get(f"_level_{level}_status_")
            if stars != 3:
                self.fail(f"level {level}: stored progress {stars}, 3 stars expected")

    def main(self):
        if self.work.exists():
            shutil.rmtree(self.work)
        self.work.mkdir(parents=True)
        values = playthrough.read_values(Path(self.args.pack) / "aInfo")
        self.values = values
        first = playthrough.Playthrough(values, SEED).generate()
        second = playthrough.relaunch_script(values)
        playthrough.write(first, self.work / "playthrough.txt")
        playthrough.write(second, self.work / "relaunch.txt")

        date_fixed = self.date_can_be_fixed()
        if not date_fixed:
            print("note: the host cannot fix the date; the run uses today's")
        data = self.work / "data"
        start = time.monotonic()
        self.host(self.work / "playthrough.txt", "playthrough", data, date_fixed)
        self.host(self.work / "relaunch.txt", "relaunch", data, date_fixed)
        print(f"both runs took {time.monotonic() - start:.1f} s")
        self.check_progress(data, values["level.total"])
        self.check_shots(first.shots, date_fixed)
        self.check_shots(second.shots, date_fixed)
        if self.args.refresh:
            print(f"references written to {self.args.references}")
        print(f"{len(self.failures)} failures" if self.failures else "PASS")
        return 1 if self.failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--exe", required=True)
    parser.add_argument("--pack", required=True)
    parser.add_argument("--lang", required=True)
    parser.add_argument("--references", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--timeout", type=int, default=900)
    # Small enough to keep the run short (the references are smaller still).
    parser.add_argument("--size", default="640x384")
    parser.add_argument("--refresh", action="store_true")
    parser.add_argument("--check-redraws", type=int, default=0, metavar="FRAMES")
    # For a run on another rasteriser than the references': its glyph edges differ by a pixel
    # everywhere, which the full-size regions see, so only the reduced screenshots are compared.
    parser.add_argument("--reduced-only", action="store_true")
    sys.exit(Run(parser.parse_args()).main())


if __name__ == "__main__":
    main()
