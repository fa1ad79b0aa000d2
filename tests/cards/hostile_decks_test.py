#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Hostile card decks are refused with the reason, in bounded time and memory: nested <use>
elements doubling 30 times, 500,000 gradient stops, a 1 MB .svgz that inflates to a gigabyte, an
<image> naming a FIFO, and a deck file that is a FIFO. Each is drawn by `kestrance cards` under a
time limit; the children's peak memory is read back. Usage: hostile_decks_test.py
path/to/kestrance [folder to keep the gigabyte's .svgz in between runs, for its 4 s of packing]"""
import os
import resource
import subprocess
import sys
import tempfile
import zlib

KESTRANCE = sys.argv[1]
KEPT = sys.argv[2] if len(sys.argv) > 2 else None
SECONDS = 60  # a refusal takes well under a second; the limit only stops a hang
PEAK_BYTES = 1 << 30  # before the mend: 1.07 GB for the .svgz alone, hours for the <use> deck

HEAD = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
        'width="100" height="100">')


def nested_uses(folder):
    parts = [HEAD, '<defs><rect id="u0" width="1" height="1"/>']
    for n in range(1, 31):
        parts.append(f'<g id="u{n}"><use xlink:href="#u{n-1}"/><use xlink:href="#u{n-1}"/></g>')
    parts.append('</defs><g id="back"><use xlink:href="#u30"/></g></svg>')
    return write(folder, "uses.svg", "".join(parts).encode())


def gradient_stops(folder):
    stops = '<stop offset="1"/>' * 500_000
    text = f'{HEAD}<linearGradient id="g">{stops}</linearGradient><rect id="back" fill="url(#g)" width="9" height="9"/></svg>'
    return write(folder, "stops.svg", text.encode())


def inflating(folder):
    kept = os.path.join(KEPT, "huge.svgz") if KEPT else None
    if kept and os.path.exists(kept):
        return kept
    packer = zlib.compressobj(9, zlib.DEFLATED, 16 + zlib.MAX_WBITS)
    chunk = b" " * (1 << 24)
    packed = [packer.compress((HEAD + "<!--").encode())]
    packed += [packer.compress(chunk) for _ in range(64)]  # a gigabyte of comment
    packed.append(packer.compress(b"--></svg>") + packer.flush())
    if kept:
        os.makedirs(KEPT, exist_ok=True)
    return write(KEPT if kept else folder, "huge.svgz", b"".join(packed))


def image_of_fifo(folder):
    fifo = os.path.join(folder, "pipe")
    os.mkfifo(fifo)
    text = f'{HEAD}<image id="back" xlink:href="pipe" width="9" height="9"/></svg>'
    return write(folder, "image.svg", text.encode())


def fifo_deck(folder):
    fifo = os.path.join(folder, "deck-pipe.svg")
    os.mkfifo(fifo)
    return fifo


def write(folder, name, data):
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(data)
    return path


CASES = [
    (nested_uses, "its <use> elements draw more than 1000000 elements"),
    (gradient_stops, "it holds more than 200000 elements"),
    (inflating, "it inflates to more than 50331648 bytes"),
    (image_of_fifo, "an <image> names another file (pipe)"),
    # Never opened: a FIFO is no deck file.
    (fifo_deck, "and no deck file is there"),
]


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        for make, reason in CASES:
            deck = make(folder)
            try:
                run = subprocess.run(
                    [KESTRANCE, "cards", "--card-deck", deck, "-o", os.path.join(folder, "x.png")],
                    capture_output=True, text=True, timeout=SECONDS,
                    env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
            except subprocess.TimeoutExpired:
                print(f"{make.__name__}: still drawing after {SECONDS} s")
                failures += 1
                continue
            # The largest of any child so far: every case is under the bound.
            peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss * 1024
            said = run.stderr.strip()
            if run.returncode != 1 or reason not in said:
                print(f"{make.__name__}: exit {run.returncode}, said: {said[:300]}")
                failures += 1
            elif peak > PEAK_BYTES:
                print(f"{make.__name__}: {peak} bytes at the peak")
                failures += 1
            else:
                print(f"{make.__name__}: refused ({reason}), peak {peak >> 20} MB")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
