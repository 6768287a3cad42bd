"""The game's music and the city's ambience: seamless loops, synthesised like the effects.

Each loop is rendered into a ring of its exact length, so the tail of a note that rings past the
end comes back in at the start and the loop joins without a click. The match's loop has a second
part of the same length and tempo, denser and brighter, which the game fades in over the first
for the last seconds of a timed match; the two start together and stay in step. A lower rate
than the effects keeps the files small: nothing in them needs the top octave.
"""

import math
import random

RATE = 16000
AMBIENCE_RATE = 11025

A4 = 440.0


def hz(note):
    """The frequency of a MIDI note number."""
    return A4 * 2 ** ((note - 69) / 12)


class Ring:
    """A loop of n samples; what is added past the end wraps round to the start."""

    def __init__(self, seconds, rate=RATE):
        self.rate = rate
        self.n = int(round(seconds * rate))
        self.s = [0.0] * self.n

    def add_bed(self, samples):
        """A continuous sound longer than the loop by a fade: its overhang is faded into the
        start, so the end runs on into the beginning."""
        fade = len(samples) - self.n
        for i in range(self.n):
            v = samples[i]
            if i < fade:
                a = i / fade
                v = v * a + samples[self.n + i] * (1 - a)
            self.s[i] += v

    def add(self, at_seconds, samples, gain=1.0):
        start = int(round(at_seconds * self.rate))
        n = self.n
        s = self.s
        for i, v in enumerate(samples):
            s[(start + i) % n] += gain * v


def decay(seconds, rate, tau):
    """An exponential fall over `seconds` with time constant tau, faded to zero at the end."""
    n = int(seconds * rate)
    k = math.exp(-1.0 / (tau * rate))
    out = []
    e = 1.0
    for i in range(n):
        tail = min(1.0, (n - i) / (0.01 * rate + 1))
        out.append(e * tail)
        e *= k
    return out


def kick(rate):
    env = decay(0.3, rate, 0.09)
    out = []
    phase = 0.0
    for i, e in enumerate(env):
        t = i / rate
        f = 45 + 110 * math.exp(-t / 0.03)
        phase += 2 * math.pi * f / rate
        out.append(math.sin(phase) * e)
    return out


def noise_hit(rate, seconds, tau, seed, bright):
    """Seeded noise, high-passed by `bright` (0 dull .. 1 hiss), falling away."""
    rng = random.Random(seed)
    low = 0.0
    out = []
    for e in decay(seconds, rate, tau):
        x = rng.uniform(-1, 1)
        low += 0.3 * (x - low)
        out.append(((x - low) * bright + low * (1 - bright)) * e)
    return out


def snare(rate, seed):
    body = [math.sin(2 * math.pi * 185 * i / rate) * e
            for i, e in enumerate(decay(0.12, rate, 0.04))]
    hiss = noise_hit(rate, 0.2, 0.06, seed, 0.7)
    return [h + 0.5 * (body[i] if i < len(body) else 0.0) for i, h in enumerate(hiss)]


def hat(rate, seed, length=0.05):
    return noise_hit(rate, length, length / 3, seed, 1.0)


def bass(rate, note, seconds, cutoff=0.12):
    """A soft saw through a one-pole low-pass."""
    f = hz(note)
    phase = 0.0
    low = 0.0
    out = []
    n = int(seconds * rate)
    for i in range(n):
        phase = (phase + f / rate) % 1.0
        low += cutoff * ((2 * phase - 1) - low)
        a = min(1.0, i / (0.005 * rate)) * min(1.0, (n - i) / (0.02 * rate))
        out.append(low * a)
    return out


def ep(rate, note, seconds, index=1.2, tau=0.5):
    """An electric-piano-like tone: a sine phase-modulated at twice its frequency, the
    modulation dying faster than the tone."""
    f = hz(note)
    w = 2 * math.pi * f / rate
    out = []
    for i, e in enumerate(decay(seconds, rate, tau)):
        m = index * e * e
        out.append(math.sin(w * i + m * math.sin(2 * w * i)) * e)
    return out


def pluck(rate, note, seconds, tau=0.12):
    f = hz(note)
    w = 2 * math.pi * f / rate
    return [(math.sin(w * i) + 0.35 * math.sin(2 * w * i) + 0.15 * math.sin(3 * w * i)) * e
            for i, e in enumerate(decay(seconds, rate, tau))]


def pad(rate, notes, seconds):
    """Slightly detuned sines that swell in and out."""
    n = int(seconds * rate)
    ws = [2 * math.pi * hz(m) * d / rate for m in notes for d in (0.997, 1.003)]
    out = []
    for i in range(n):
        a = min(1.0, i / (0.3 * rate)) * min(1.0, (n - i) / (0.4 * rate))
        out.append(a * sum(math.sin(w * i) for w in ws) / len(ws))
    return out


# Chords as MIDI notes, root first.
C_MAJ7 = (48, 64, 67, 71, 76)
A_MIN7 = (45, 64, 67, 72, 76)
F_MAJ7 = (41, 64, 69, 72, 76)
G_6 = (43, 62, 67, 71, 76)


def lobby_loop():
    """An easy loop for the lobby: electric piano chords, a soft bass and a light shuffle."""
    beat = 60 / 96
    bar = 4 * beat
    r = Ring(8 * bar)
    chords = [C_MAJ7, A_MIN7, F_MAJ7, G_6] * 2
    for b, chord in enumerate(chords):
        t0 = b * bar
        for hit, length in ((0.0, 1.5), (1.5, 1.0), (2.5, 1.5)):
            for k, m in enumerate(chord[1:]):
                r.add(t0 + (hit + 0.01 * k) * beat, ep(RATE, m, length * beat + 0.4), 0.16)
        root = chord[0]
        for at, m, length in ((0, root, 1.4), (2, root + 7, 0.9), (3, root + 12, 0.9)):
            r.add(t0 + at * beat, bass(RATE, m, length * beat, 0.08), 0.5)
        r.add(t0, kick(RATE), 0.35)
        r.add(t0 + 2.5 * beat, kick(RATE), 0.2)
        for e in range(8):
            r.add(t0 + e * beat / 2 + (0.04 if e % 2 else 0.0), hat(RATE, 100 * b + e, 0.04),
                  0.05 if e % 2 else 0.09)
    # A little tune over the second half, on the pentatonic scale.
    tune = [(0, 76, 1), (1, 79, 1), (2, 81, 1.5), (3.5, 79, 0.5), (4, 76, 2), (6, 74, 1),
            (7, 72, 1), (8, 74, 1.5), (9.5, 76, 0.5), (10, 79, 2), (12, 81, 1), (13, 79, 1),
            (14, 76, 2)]
    for at, m, length in tune:
        r.add(4 * bar + at * beat, pluck(RATE, m, length * beat + 0.3, 0.25), 0.14)
    return r.s


A_MIN = (45, 69, 72, 76)
F_MAJ = (41, 69, 72, 77)
C_MAJ = (48, 67, 72, 76)
G_MAJ = (43, 67, 71, 74)
MATCH_CHORDS = [A_MIN, F_MAJ, C_MAJ, G_MAJ] * 2
MATCH_BEAT = 60 / 128


def match_loop():
    """The match's driving loop: four-on-the-floor, rolling bass, a plucked arpeggio."""
    beat = MATCH_BEAT
    bar = 4 * beat
    r = Ring(8 * bar)
    for b, chord in enumerate(MATCH_CHORDS):
        t0 = b * bar
        for q in range(4):
            r.add(t0 + q * beat, kick(RATE), 0.45)
        for q in (1, 3):
            r.add(t0 + q * beat, snare(RATE, 10 * b + q), 0.22)
        for e in range(8):
            if e % 2:
                r.add(t0 + e * beat / 2, hat(RATE, 1000 + 10 * b + e), 0.08)
            root = chord[0] + (12 if e in (3, 7) else 0)
            r.add(t0 + e * beat / 2, bass(RATE, root, beat / 2 * 0.9, 0.1), 0.38)
        arp = list(chord[1:]) + [chord[2] + 12]
        for e in range(8):
            r.add(t0 + e * beat / 2, pluck(RATE, arp[(e * 3) % len(arp)], 0.35), 0.1)
        r.add(t0, pad(RATE, chord[1:], bar + 0.3), 0.12)
    return r.s


def match_rise():
    """What the match's loop gains for the last seconds: sixteenth hats, a bright arpeggio an
    octave up, a pulsing high bass and a snare roll into every second bar."""
    beat = MATCH_BEAT
    bar = 4 * beat
    r = Ring(8 * bar)
    for b, chord in enumerate(MATCH_CHORDS):
        t0 = b * bar
        for s in range(16):
            r.add(t0 + s * beat / 4, hat(RATE, 5000 + 16 * b + s, 0.03), 0.07 if s % 2 else 0.04)
            r.add(t0 + s * beat / 4,
                  bass(RATE, chord[0] + 12 * (1 + s % 2), beat / 4 * 0.8, 0.2), 0.16)
        arp = [m + 12 for m in chord[1:]]
        for s in range(16):
            r.add(t0 + s * beat / 4, pluck(RATE, arp[s % len(arp)], 0.2, 0.06), 0.08)
        if b % 2:
            for s in range(8):
                r.add(t0 + 2 * beat + s * beat / 4, snare(RATE, 9000 + 8 * b + s),
                      0.06 + 0.02 * s)
    return r.s


def city_ambience():
    """A low city hum: a rumble of far traffic, a mains hum, and a few cars passing at a
    distance, in a loop."""
    rate = AMBIENCE_RATE
    r = Ring(12.0, rate)
    rng = random.Random(24)
    low = 0.0
    lower = 0.0
    rumble = []
    for i in range(r.n + rate // 2):
        low += 0.02 * (rng.uniform(-1, 1) - low)
        lower += 0.1 * (low - lower)
        swell = 0.8 + 0.2 * math.sin(2 * math.pi * i / r.n * 3)
        hum = 0.04 * math.sin(2 * math.pi * 50 * i / rate) + 0.02 * math.sin(
            2 * math.pi * 100 * i / rate)
        rumble.append(lower * 6 * swell + hum)
    r.add_bed(rumble)
    for at, seconds, seed in ((1.0, 4.0, 1), (5.5, 3.0, 2), (8.0, 4.5, 3)):
        car_rng = random.Random(seed)
        n = int(seconds * rate)
        lp = 0.0
        car = []
        for i in range(n):
            x = i / n
            shape = math.sin(math.pi * x) ** 2
            cutoff = 0.03 + 0.05 * shape
            lp += cutoff * (car_rng.uniform(-1, 1) - lp)
            car.append(lp * shape)
        r.add(at, car, 3.0)
    return r.s


def write_all(write):
    write("music_lobby.wav", lobby_loop(), peak=0.8, rate=RATE)
    write("music_match.wav", match_loop(), peak=0.8, rate=RATE)
    write("music_match_rise.wav", match_rise(), peak=0.8, rate=RATE)
    write("ambience_city.wav", city_ambience(), peak=0.7, rate=AMBIENCE_RATE)
