#!/usr/bin/env python3
"""Synthesises every sound effect of the game from the parameters below and writes them as OGG
Vorbis under assets/sounds/effects/ (plain Python 3; needs oggenc, see tools/sound/setup).

    python3 tools/sound/effects.py            # all effects
    python3 tools/sound/effects.py jump coin   # only the effects whose names start so

An effect is a list of layers mixed together. A layer is a tone (sine, triangle, square or saw,
with a pitch sweep from f0 to f1 and an optional vibrato) or filtered noise (a band-pass whose
centre sweeps from f0 to f1), shaped by an envelope: `a` seconds of attack, then an exponential
decay with time constant `d` seconds, cut at `dur`. `at` delays a layer, `g` is its gain. The mix is
low-passed once (soft edges), faded out over its last few milliseconds and normalised to `peak`
(times HEADROOM).
"""
import math
import os
import random
import struct
import subprocess
import sys
import tempfile

RATE = 44100
# Effects sound over the music and over each other (the mixer adds them): each clip keeps this
# much of full scale, so a few at once over the music still stay under it.
HEADROOM = 0.5
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sounds", "effects")


def tone(wave, f0, f1, dur, a=0.005, d=None, at=0.0, g=1.0, curve="exp", vib=0.0, vibrate=0.0, **_):
    n = int(dur * RATE)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        x = t / dur
        f = f0 * (f1 / f0) ** x if curve == "exp" else f0 + (f1 - f0) * x
        if vib:
            f *= 1 + vib * math.sin(2 * math.pi * vibrate * t)
        phase += f / RATE
        p = phase % 1.0
        if wave == "sine":
            s = math.sin(2 * math.pi * p)
        elif wave == "tri":
            s = 4 * abs(p - 0.5) - 1
        elif wave == "square":  # rounded square: bright but not harsh
            s = math.tanh(4 * math.sin(2 * math.pi * p))
        else:  # saw, softened by mixing in its fundamental
            s = 0.6 * (2 * p - 1) + 0.4 * math.sin(2 * math.pi * p)
        out[i] = s * envelope(t, dur, a, d) * g
    return at, out


def noise(f0, f1, dur, q=1.0, a=0.003, d=None, at=0.0, g=1.0, seed=1, **_):
    rnd = random.Random(seed)
    n = int(dur * RATE)
    out = [0.0] * n
    x1 = x2 = y1 = y2 = 0.0
    for i in range(n):
        t = i / RATE
        fc = f0 * (f1 / f0) ** (t / dur)
        # Band-pass biquad (constant peak gain), recomputed as the centre moves.
        w = 2 * math.pi * min(fc, RATE * 0.45) / RATE
        alpha = math.sin(w) / (2 * q)
        b0, a0 = alpha, 1 + alpha
        a1, a2 = -2 * math.cos(w), 1 - alpha
        x = rnd.uniform(-1, 1)
        y = (b0 * x - b0 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y * envelope(t, dur, a, d) * g * 2.5
    return at, out


def envelope(t, dur, a, d):
    if t < a:
        return t / a
    if d is None:
        return 1.0
    return math.exp(-(t - a) / d)


def mix(layers, peak=0.7, lowpass=9000, tail=0.008):
    n = max(int(at * RATE) + len(s) for at, s in layers)
    out = [0.0] * n
    for at, s in layers:
        o = int(at * RATE)
        for i, v in enumerate(s):
            out[o + i] += v
    # One-pole low-pass: takes the edge off square waves and white noise.
    k = 1 - math.exp(-2 * math.pi * lowpass / RATE)
    y = 0.0
    for i in range(n):
        y += k * (out[i] - y)
        out[i] = y
    m = int(tail * RATE)
    for i in range(min(m, n)):
        out[n - 1 - i] *= i / m
    top = max(abs(v) for v in out) or 1.0
    return [v * peak * HEADROOM / top for v in out]


def loop(samples, fade=0.06):
    """Makes a clip loop without a seam: its last `fade` seconds are cross-faded into its start."""
    m = int(fade * RATE)
    body = samples[:-m]
    for i in range(m):
        t = i / m
        body[i] = body[i] * math.sqrt(t) + samples[len(samples) - m + i] * math.sqrt(1 - t)
    return body


def semis(f, n):
    return f * 2 ** (n / 12)


# ---------------------------------------------------------------- the effects, by parameters

def jump(v):
    base = [300, 320, 285][v]
    return mix([tone("square", base, base * 2.6, 0.16, a=0.004, d=0.09, g=0.55),
                tone("sine", base / 2, base * 1.3, 0.14, a=0.004, d=0.08, g=0.5)], peak=0.55)


def air_jump(v):
    return mix([tone("tri", 520, 1400, 0.14, a=0.003, d=0.08, g=0.6),
                noise(2500, 6000, 0.14, q=1.2, a=0.01, d=0.06, g=0.35, seed=7)], peak=0.5)


def land(v):
    return mix([tone("sine", 150, 60, 0.12, a=0.002, d=0.04, g=1.0),
                noise(900, 300, 0.1, q=0.8, a=0.002, d=0.025, g=0.6, seed=3)], peak=0.55, lowpass=3000)


def wall_slide(v):
    s = mix([noise(1800, 1700, 0.66, q=1.4, a=0.001, g=0.8, seed=11),
             noise(500, 520, 0.66, q=2.0, a=0.001, g=0.35, seed=12)], peak=0.3, lowpass=5000, tail=0)
    return loop(s)


def coin(v):
    f = [988, 1047, 932][v]  # B5, C6, Bb5 then a fourth up
    return mix([tone("square", f, f, 0.07, a=0.002, d=0.05, g=0.5),
                tone("square", semis(f, 5), semis(f, 5), 0.32, a=0.002, d=0.1, at=0.065, g=0.5),
                tone("sine", semis(f, 17), semis(f, 17), 0.3, a=0.002, d=0.08, at=0.065, g=0.2)], peak=0.5)


def coins_spill(v):
    rnd = random.Random(5)
    layers = []
    for i in range(9):
        f = 1100 * 2 ** (rnd.randint(0, 9) / 12)
        layers.append(tone("square", f, f, 0.12, a=0.002, d=0.04, at=i * 0.045 + rnd.uniform(0, 0.015), g=0.35))
    return mix(layers, peak=0.5)


def brick(v):
    return mix([noise(1600 - 200 * v, 350, 0.32, q=0.9, a=0.002, d=0.08, g=1.0, seed=20 + v),
                noise(4000, 1500, 0.18, q=1.5, a=0.001, d=0.03, g=0.4, seed=30 + v),
                tone("sine", 180, 70, 0.12, a=0.002, d=0.04, g=0.6)], peak=0.6, lowpass=6000)


def bonus_block(v):
    return mix([tone("sine", 260, 190, 0.1, a=0.002, d=0.04, g=0.8),
                tone("square", 660, 660, 0.1, a=0.002, d=0.03, at=0.03, g=0.35),
                tone("square", 880, 880, 0.22, a=0.002, d=0.07, at=0.08, g=0.35)], peak=0.55)


def crumble(v):
    return mix([noise(1200 + 300 * v, 500, 0.22, q=1.1, a=0.004, d=0.06, g=1.0, seed=40 + v),
                noise(700, 400, 0.15, q=1.0, a=0.003, d=0.04, at=0.06, g=0.6, seed=50 + v)], peak=0.45, lowpass=5000)


def axe_throw(v):
    return mix([noise(700 + 150 * v, 2600 + 300 * v, 0.24, q=2.5, a=0.05, d=0.08, g=1.0, seed=60 + v),
                noise(2600, 900, 0.2, q=2.5, a=0.04, d=0.05, at=0.06, g=0.5, seed=70 + v)], peak=0.45)


def axe_hit(v):
    return mix([tone("tri", 420, 180, 0.12, a=0.001, d=0.035, g=0.9),
                noise(2500, 900, 0.1, q=1.0, a=0.001, d=0.02, g=0.9, seed=80),
                tone("sine", 1800, 1750, 0.18, a=0.001, d=0.05, g=0.12)], peak=0.6)


def axe_get(v):
    return mix([tone("tri", 660, 660, 0.1, a=0.003, d=0.06, g=0.6),
                tone("tri", 990, 990, 0.3, a=0.003, d=0.1, at=0.07, g=0.6),
                noise(5000, 7000, 0.2, q=3, a=0.02, d=0.05, at=0.07, g=0.15, seed=90)], peak=0.5)


def chest_open(v):
    return mix([tone("saw", 110, 150, 0.22, a=0.02, d=0.1, g=0.4, vib=0.04, vibrate=28),
                noise(600, 300, 0.12, q=1.0, a=0.002, d=0.03, at=0.2, g=0.8, seed=91),
                tone("sine", 784, 784, 0.15, a=0.003, d=0.06, at=0.24, g=0.35),
                tone("sine", 1175, 1175, 0.3, a=0.003, d=0.1, at=0.3, g=0.35)], peak=0.55)


def powerup(v):
    layers = [tone("square", semis(392, s), semis(392, s) * 1.01, 0.1, a=0.003, d=0.06, at=i * 0.055, g=0.4)
              for i, s in enumerate([0, 4, 7, 12, 16])]
    layers.append(tone("sine", 392, 1568, 0.4, a=0.01, d=0.2, g=0.25))
    return mix(layers, peak=0.5)


def checkpoint(v):
    layers = [tone("tri", semis(523, s), semis(523, s), 0.35, a=0.004, d=0.12, at=i * 0.09, g=0.5)
              for i, s in enumerate([0, 7, 12])]
    return mix(layers, peak=0.5)


def hurt(v):
    return mix([tone("square", 520, 180, 0.24, a=0.003, d=0.1, g=0.55, vib=0.05, vibrate=30),
                noise(1200, 500, 0.12, q=1.0, a=0.002, d=0.03, g=0.5, seed=100)], peak=0.55)


def death(v):
    layers = [tone("square", semis(440, s), semis(440, s - 1), 0.16, a=0.004, d=0.1, at=i * 0.13, g=0.5)
              for i, s in enumerate([0, -3, -6])]
    layers.append(tone("tri", 220, 80, 0.45, a=0.01, d=0.2, at=0.38, g=0.6))
    return mix(layers, peak=0.55)


def level_up(v):
    layers = [tone("square", semis(523, s), semis(523, s), 0.14, a=0.003, d=0.09, at=i * 0.08, g=0.4)
              for i, s in enumerate([0, 4, 7, 12])]
    layers += [tone("tri", semis(523, s), semis(523, s), 0.45, a=0.005, d=0.2, at=0.32, g=0.45) for s in (12, 16, 19)]
    return mix(layers, peak=0.55)


def button(v):
    f = [1400, 1250][v]
    return mix([tone("sine", f, f * 0.7, 0.05, a=0.001, d=0.015, g=1.0),
                noise(3000, 3000, 0.03, q=2, a=0.001, d=0.008, g=0.4, seed=110 + v)], peak=0.45)


def window_open(v):
    return mix([noise(600, 2400, 0.2, q=2.0, a=0.04, d=0.08, g=0.6, seed=120),
                tone("sine", 440, 660, 0.18, a=0.02, d=0.08, g=0.4)], peak=0.4)


def window_close(v):
    return mix([noise(2400, 600, 0.2, q=2.0, a=0.02, d=0.08, g=0.6, seed=121),
                tone("sine", 660, 440, 0.16, a=0.01, d=0.07, g=0.4)], peak=0.4)


def shield(v):
    return mix([tone("sine", 330, 660, 0.45, a=0.02, d=0.2, g=0.5, vib=0.02, vibrate=9),
                tone("sine", 495, 990, 0.45, a=0.02, d=0.2, g=0.35, vib=0.02, vibrate=9),
                noise(3000, 6000, 0.4, q=4, a=0.05, d=0.15, g=0.2, seed=130)], peak=0.5)


def magnet(v):
    return mix([tone("saw", 220, 440, 0.4, a=0.01, d=0.2, g=0.4, vib=0.06, vibrate=14),
                tone("sine", 880, 880, 0.3, a=0.01, d=0.1, at=0.12, g=0.3)], peak=0.5, lowpass=5000)


def speed(v):
    return mix([noise(800, 5000, 0.35, q=2.0, a=0.02, d=0.15, g=0.7, seed=140),
                tone("square", 440, 1760, 0.3, a=0.005, d=0.12, g=0.3)], peak=0.5)


def healing(v):
    layers = [tone("sine", semis(659, s), semis(659, s), 0.4, a=0.01, d=0.15, at=i * 0.07, g=0.45)
              for i, s in enumerate([0, 3, 7, 12])]
    return mix(layers, peak=0.5)


def enemy_hurt(v):
    return mix([tone("square", 300, 140, 0.14, a=0.002, d=0.06, g=0.55),
                noise(800, 400, 0.1, q=1.0, a=0.002, d=0.03, g=0.4, seed=150)], peak=0.5)


def enemy_death(v):
    return mix([tone("square", 400, 70, 0.32, a=0.003, d=0.12, g=0.5),
                noise(1500, 200, 0.3, q=0.8, a=0.003, d=0.1, g=0.6, seed=151)], peak=0.55)


def plant_attack(v):
    return mix([noise(400, 900, 0.08, q=1.0, a=0.005, d=0.03, g=0.7, seed=160),
                tone("tri", 200, 90, 0.12, a=0.002, d=0.03, at=0.07, g=0.9),
                noise(2500, 1000, 0.06, q=1.5, a=0.001, d=0.015, at=0.07, g=0.6, seed=161)], peak=0.55)


def arrow_launch(v):
    return mix([tone("tri", 330, 300, 0.25, a=0.001, d=0.08, g=0.6, vib=0.03, vibrate=40),
                noise(2000, 4500, 0.2, q=3.0, a=0.03, d=0.06, g=0.5, seed=170)], peak=0.5)


def acid_spit(v):
    # A wet gulp, then the hiss of the blob leaving the mouth.
    return mix([tone("sine", 180, 420, 0.12, a=0.004, d=0.05, g=0.7),
                noise(3000, 1800, 0.18, q=1.2, a=0.01, d=0.08, at=0.08, g=0.5, seed=190)], peak=0.5)


def spider_drop(v):
    # The thread paying out: a thin falling whistle over a soft rasp.
    return mix([tone("sine", 1400, 700, 0.3, a=0.01, d=0.15, g=0.35, vib=0.02, vibrate=30),
                noise(5000, 3000, 0.3, q=2.5, a=0.02, d=0.12, g=0.35, seed=191)], peak=0.4)


def flyer_flap(v):
    # Two quick wing beats.
    return mix([noise(900, 500, 0.07, q=0.9, a=0.004, d=0.04, g=0.8, seed=192),
                noise(900, 500, 0.07, q=0.9, a=0.004, d=0.04, at=0.11, g=0.7, seed=193)], peak=0.45, lowpass=5000)


def shell_close(v):
    # A hollow knock as the armour shuts.
    return mix([tone("tri", 260, 180, 0.14, a=0.001, d=0.05, g=0.8),
                noise(1200, 700, 0.08, q=1.5, a=0.001, d=0.03, g=0.5, seed=194)], peak=0.55)


def shell_open(v):
    # The armour creaking open again, rising.
    return mix([tone("saw", 150, 300, 0.35, a=0.03, d=0.1, g=0.35, vib=0.04, vibrate=18),
                noise(800, 1600, 0.3, q=1.2, a=0.05, d=0.1, g=0.3, seed=195)], peak=0.45, lowpass=4000)


def boss_cry(v):
    return mix([tone("saw", 140, 95, 0.55, a=0.04, d=0.3, g=0.6, vib=0.05, vibrate=7),
                tone("saw", 210, 140, 0.55, a=0.05, d=0.3, g=0.3, vib=0.05, vibrate=6),
                noise(700, 400, 0.5, q=1.0, a=0.05, d=0.25, g=0.3, seed=180)], peak=0.6, lowpass=3500)


def boss_hit(v):
    return mix([tone("sine", 120, 45, 0.3, a=0.002, d=0.1, g=1.0),
                noise(1400, 250, 0.25, q=0.8, a=0.002, d=0.06, g=0.7, seed=181)], peak=0.65, lowpass=4000)


def boss_damage(v):
    return mix([tone("saw", 260, 130, 0.3, a=0.004, d=0.12, g=0.6, vib=0.08, vibrate=25),
                noise(1000, 500, 0.15, q=1.0, a=0.002, d=0.04, g=0.4, seed=182)], peak=0.55, lowpass=4500)


def boss_fall(v):
    return mix([tone("sine", 90, 35, 0.55, a=0.003, d=0.2, g=1.0),
                noise(600, 120, 0.5, q=0.7, a=0.003, d=0.15, g=0.8, seed=183)], peak=0.7, lowpass=2500)


def boss_death(v):
    layers = [tone("saw", semis(196, s), semis(196, s - 2), 0.25, a=0.01, d=0.15, at=i * 0.17, g=0.45)
              for i, s in enumerate([0, -2, -5, -9])]
    layers.append(noise(800, 150, 0.7, q=0.8, a=0.02, d=0.3, at=0.1, g=0.4, seed=184))
    return mix(layers, peak=0.6, lowpass=4000)


def bear_roar(v):
    # A deep, rough roar rising then falling: the bear is about to charge.
    return mix([tone("saw", 85, 120, 0.7, a=0.08, d=0.35, g=0.6, vib=0.08, vibrate=9),
                tone("saw", 128, 170, 0.7, a=0.1, d=0.35, g=0.3, vib=0.07, vibrate=8),
                noise(500, 300, 0.65, q=0.7, a=0.08, d=0.3, g=0.45, seed=196)], peak=0.65, lowpass=2800)


def bear_crash(v):
    # Head first into the wall: a heavy thud and a crack of ice.
    return mix([tone("sine", 80, 30, 0.5, a=0.002, d=0.2, g=1.0),
                noise(2500, 400, 0.35, q=0.8, a=0.001, d=0.08, g=0.7, seed=197),
                noise(5000, 3000, 0.12, q=2.0, a=0.001, d=0.03, at=0.04, g=0.35, seed=198)], peak=0.75, lowpass=6000)


def maya_cast(v):
    # The sun disk flares: a bright rising shimmer over a low stone hum, then the orb's rush.
    return mix([tone("triangle", 330, 880, 0.5, a=0.08, d=0.3, g=0.5, vib=0.03, vibrate=11),
                tone("sine", 110, 130, 0.55, a=0.05, d=0.3, g=0.5),
                noise(1800, 5000, 0.45, q=1.2, a=0.15, d=0.15, g=0.35, seed=199)], peak=0.6, lowpass=7000)


def elven_draw(v):
    # The bowstring drawn taut: a creak rising in pitch, a bright ring of the enchanted arrow.
    return mix([tone("saw", 180, 420, 0.45, a=0.2, d=0.3, g=0.35, vib=0.02, vibrate=30),
                tone("sine", 1320, 1760, 0.5, a=0.15, d=0.25, g=0.35, vib=0.01, vibrate=6),
                noise(3000, 6000, 0.4, q=2.0, a=0.2, d=0.1, g=0.2, seed=200)], peak=0.55, lowpass=8000)


# name: (function, number of variants)
EFFECTS = {
    "jump": (jump, 3), "air_jump": (air_jump, 1), "land": (land, 1), "wall_slide": (wall_slide, 1),
    "coin": (coin, 3), "coins_spill": (coins_spill, 1), "brick": (brick, 3), "bonus_block": (bonus_block, 1),
    "crumble": (crumble, 2), "axe_throw": (axe_throw, 2), "axe_hit": (axe_hit, 1), "axe_get": (axe_get, 1),
    "chest_open": (chest_open, 1), "powerup": (powerup, 1), "checkpoint": (checkpoint, 1), "hurt": (hurt, 1),
    "death": (death, 1), "level_up": (level_up, 1), "button": (button, 2), "window_open": (window_open, 1),
    "window_close": (window_close, 1), "shield": (shield, 1), "magnet": (magnet, 1), "speed": (speed, 1),
    "healing": (healing, 1), "enemy_hurt": (enemy_hurt, 1), "enemy_death": (enemy_death, 1),
    "plant_attack": (plant_attack, 1), "arrow_launch": (arrow_launch, 1), "boss_cry": (boss_cry, 1),
    "boss_hit": (boss_hit, 1), "boss_damage": (boss_damage, 1), "boss_fall": (boss_fall, 1),
    "boss_death": (boss_death, 1), "acid_spit": (acid_spit, 1), "spider_drop": (spider_drop, 1),
    "flyer_flap": (flyer_flap, 1), "shell_close": (shell_close, 1), "shell_open": (shell_open, 1),
    "bear_roar": (bear_roar, 1), "bear_crash": (bear_crash, 1),
    "maya_cast": (maya_cast, 1), "elven_draw": (elven_draw, 1),
}


def write_ogg(path, samples):
    with tempfile.NamedTemporaryFile(suffix=".wav", delete=False) as f:
        wav = f.name
        data = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples)
        f.write(b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE")
        f.write(b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16))
        f.write(b"data" + struct.pack("<I", len(data)) + data)
    try:
        subprocess.run(["oggenc", "-Q", "-q", "4", "--discard-comments", "-o", path, wav], check=True)
    finally:
        os.unlink(wav)


def main(prefixes):
    os.makedirs(ROOT, exist_ok=True)
    for name, (fn, variants) in EFFECTS.items():
        if prefixes and not any(name.startswith(p) for p in prefixes):
            continue
        for v in range(variants):
            file = name + (str(v + 1) if variants > 1 else "") + ".ogg"
            write_ogg(os.path.join(ROOT, file), fn(v))
            print("assets/sounds/effects/" + file)


if __name__ == "__main__":
    main(sys.argv[1:])
