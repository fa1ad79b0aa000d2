#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The kill loop: hundreds of SIGKILLs at random moments during writes of the statistics and the
saved game (the desktop's writer, driven by kestrance_write_loop) and during `kestrance run`
saving a game again and again. After every kill both files must read back whole and sound, and
the statistics must never go back; temporary files a kill left are counted, and after one more
write none may be left. Usage: kill_loop_test.py WRITE_LOOP KESTRANCE [KILLS]"""
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

WRITE_LOOP, KESTRANCE = sys.argv[1], sys.argv[2]
KILLS = int(sys.argv[3]) if len(sys.argv) > 3 else 300
random.seed(20)


def strays(folder, names):
    return [f for f in os.listdir(folder) if f not in names and ".tmp" in f]


def kill_after(command, seconds, **options):
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, **options)
    time.sleep(seconds)
    process.send_signal(signal.SIGKILL)
    _, err = process.communicate()
    return process.returncode, err.decode(errors="replace")


def desktop_files(folder):
    played, seen, failures = -1, 0, 0
    names = {"statistics.json", "saved-game.json"}
    for kill in range(KILLS):
        status, err = kill_after([WRITE_LOOP, folder], random.uniform(0.001, 0.015))
        if status != -signal.SIGKILL:
            print(f"kill {kill}: the writer ended by itself ({status}): {err}")
            failures += 1
        check = subprocess.run([WRITE_LOOP, folder, "check"], capture_output=True, text=True)
        if check.returncode != 0:
            print(f"kill {kill}: {check.stderr.strip()}")
            failures += 1
            continue
        now = int(check.stdout.split()[0])
        if now < played:
            print(f"kill {kill}: played went back from {played} to {now}")
            failures += 1
        played = now
        seen += len(strays(folder, names))
    subprocess.run([WRITE_LOOP, folder, "once"], check=True)
    left = strays(folder, names)
    print(f"desktop's writer: {KILLS} kills, {played} statistics written, "
          f"{seen} temporary files seen between kills, {len(left)} left after the next write")
    return failures + len(left)


def cli_saves(folder):
    script = os.path.join(folder, "saves.kst")
    with open(script, "w") as f:
        f.write("init\ndeal\ndown 75 60\nup 75 60\n" + "save game.json\n" * 2000)
    failures, seen, sound = 0, 0, 0
    game = os.path.join(folder, "game.json")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    for kill in range(KILLS):
        kill_after([KESTRANCE, "run", "--deal", "7", script], random.uniform(0.01, 0.04), cwd=folder,
                   env=env)
        if os.path.exists(game):
            with open(game, "rb") as f:
                text = f.read()
            if not (text.startswith(b'{"') and text.endswith(b"}\n")):
                print(f"kill {kill}: game.json is torn ({len(text)} bytes)")
                failures += 1
            else:
                sound += 1
        seen += len(strays(folder, {"game.json", "saves.kst"}))
    with open(script, "w") as f:
        f.write("init\ndeal\nsave game.json\nload game.json\n")
    subprocess.run([KESTRANCE, "run", "--deal", "7", "--audit", script], cwd=folder, env=env,
                   check=True, stdout=subprocess.DEVNULL)
    left = strays(folder, {"game.json", "saves.kst"})
    print(f"kestrance run saving: {KILLS} kills, game.json whole after {sound}, "
          f"{seen} temporary files seen between kills, {len(left)} left after the next save")
    return failures + len(left)


def main():
    started = time.monotonic()
    with tempfile.TemporaryDirectory() as desktop, tempfile.TemporaryDirectory() as cli:
        failures = desktop_files(desktop) + cli_saves(cli)
    print(f"kill loop: {time.monotonic() - started:.1f} s, {failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
