#!/usr/bin/env python3
"""Writes the game's sound effects into assets/sounds/ as 16-bit mono WAV files.

Every effect is synthesised here from sine waves, simple envelopes and seeded noise, so the files
are reproducible: run this again after changing a number and commit its output. Standard library
only.
"""

import math
import random
import struct
import wave
from pathlib import Path

import music

RATE = 22050
OUT = Path(__file__).resolve().parents[2] / "assets" / "sounds"
GRADES = 20


def envelope(i, n, attack, release):
    """A linear attack over `attack` samples and an exponential-ish fall to zero at n."""
    if i < attack:
        return i / attack
    left = (n - i) / max(1, n - attack)
    return left ** release


def sweep(f0, f1, seconds, attack=0.004, release=2.0, harmonics=((1, 1.0),), noise=0.0,
          seed=0):
    """A tone gliding from f0 to f1 Hz (exponentially), with the given harmonics and noise."""
    n = int(seconds * RATE)
    rng = random.Random(seed)
    phase = 0.0
    out = []
    low = 0.0
    for i in range(n):
        t = i / n
        f = f0 * (f1 / f0) ** t
        phase += 2 * math.pi * f / RATE
        v = sum(a * math.sin(k * phase) for k, a in harmonics)
        if noise:
            # Noise through a one-pole low-pass: a soft thud rather than hiss.
            low += 0.15 * (rng.uniform(-1, 1) - low)
            v += noise * low * 4
        out.append(v * envelope(i, n, max(1, int(attack * RATE)), release))
    return out


def notes(sequence, gap=0.0):
    """Tones one after another: (frequency, seconds, harmonics) each, `gap` seconds apart."""
    out = []
    for f, seconds, harmonics in sequence:
        out += sweep(f, f, seconds, attack=0.006, release=1.6, harmonics=harmonics)
        out += [0.0] * int(gap * RATE)
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def delayed(track, seconds):
    return [0.0] * int(seconds * RATE) + track


def write(name, samples, peak=0.85, rate=RATE):
    top = max(1e-9, max(abs(s) for s in samples))
    scale = peak / top * 32767
    OUT.mkdir(parents=True, exist_ok=True)
    with wave.open(str(OUT / name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(round(s * scale))) for s in samples))


BELL = ((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.06))
BRASS = ((1, 1.0), (2, 0.6), (3, 0.4), (4, 0.25), (5, 0.15))


def main():
    # A pop per grade: small objects give a short high pop, big ones a longer, deeper thump.
    for g in range(1, GRADES + 1):
        s = (g - 1) / (GRADES - 1)
        f0 = 900 * (140 / 900) ** s
        seconds = 0.07 + 0.28 * s
        write(f"pop_{g:02d}.wav",
              sweep(f0, f0 * 0.45, seconds, harmonics=((1, 1.0), (2, 0.25 * (1 - s))),
                    noise=0.35 * s, seed=g),
              peak=0.55 + 0.35 * s)
    # A hole eaten: a deep gulp that wobbles down.
    gulp = sweep(320, 70, 0.5, attack=0.01, release=1.3, harmonics=((1, 1.0), (1.5, 0.3)))
    gulp = [v * (0.75 + 0.25 * math.sin(2 * math.pi * 9 * i / RATE)) for i, v in enumerate(gulp)]
    write("gulp.wav", gulp)
    # A level gained: a rising bell arpeggio.
    write("level_up.wav",
          notes([(523.25, 0.12, BELL), (659.25, 0.12, BELL), (783.99, 0.12, BELL),
                 (1046.5, 0.35, BELL)]))
    # The countdown: a tick for each second and a brighter, longer tone at the start.
    write("countdown_tick.wav", sweep(660, 640, 0.12, harmonics=BELL), peak=0.7)
    write("countdown_go.wav", sweep(1320, 1300, 0.4, harmonics=BELL), peak=0.8)
    # The last five seconds: a dry woodblock click.
    write("final_tick.wav", sweep(1250, 900, 0.06, attack=0.001, release=3.0,
                                  harmonics=((1, 1.0), (2.7, 0.4))), peak=0.7)
    # The end: a rising major fanfare for a win, a falling minor one otherwise.
    win = notes([(392.0, 0.16, BRASS), (523.25, 0.16, BRASS), (659.25, 0.16, BRASS)], gap=0.02)
    win += notes([(783.99, 0.7, BRASS)])
    write("fanfare_win.wav", mix(win, delayed(notes([(392.0, 0.7, BRASS)]), 0.54)))
    lose = notes([(392.0, 0.25, BRASS), (369.99, 0.25, BRASS), (349.23, 0.25, BRASS)], gap=0.03)
    lose += notes([(261.63, 0.8, BRASS)])
    write("fanfare_lose.wav", lose)
    # The lobby's and the panels' buttons.
    write("ui_click.wav", mix(sweep(2400, 1800, 0.025, attack=0.0005, release=3.0),
                              sweep(600, 420, 0.05, attack=0.001, release=2.5)), peak=0.45)
    write("ui_toggle.wav", mix(sweep(1500, 1500, 0.03, attack=0.0005, release=3.0),
                               delayed(sweep(2250, 2250, 0.04, attack=0.0005, release=3.0),
                                       0.045)), peak=0.45)
    write("ui_card.wav", mix(sweep(300, 1400, 0.09, attack=0.03, release=1.2,
                                   harmonics=((1, 0.2),), noise=0.5, seed=7),
                             delayed(sweep(880, 700, 0.08, harmonics=BELL), 0.05)), peak=0.5)
    music.write_all(write)


if __name__ == "__main__":
    main()
