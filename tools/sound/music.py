#!/usr/bin/env python3
"""Renders the game's music from the ABC notation below to OGG Vorbis under assets/sounds/music/.

    tools/sound/setup                 # abcmidi, fluidsynth, fluid-soundfont-gm, vorbis-tools
    python3 tools/sound/music.py      # every piece
    python3 tools/sound/music.py boss # only the pieces whose names start so

Each piece is a tune in ABC: a melody with chord names, which abc2midi turns into an accompaniment
(bass and chords by the `gchord` pattern) and a drum pattern. The tune goes through abc2midi and
fluidsynth with the General MIDI sound font, and the result is encoded with oggenc.

Loops end where they begin: the body is rendered three times over and the middle pass is cut out
sample-exactly, so its start already carries the reverb tail of the pass before it and its end runs
straight on into its own start. Tempos are chosen so that a beat is a whole number of microseconds
(the MIDI tempo) and of samples, and a pass a whole number of the synthesiser's 64-sample blocks,
which makes every pass render alike (to within a few per cent, which a short cross-fade at the loop
point hides). Jingles
are rendered once and faded out at the end.
"""
import array
import math
import os
import subprocess
import sys
import tempfile
import wave

RATE = 44100
FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sounds", "music")

# Drum patterns, one character per eighth of a 4/4 bar ("d" strikes, "z" rests), then the GM drum
# notes and velocities of the strikes in order.
KIT_ROCK = "%%MIDI drum dddddddd 36 42 38 42 36 36 38 42 100 50 90 50 90 70 90 50"
KIT_LIGHT = "%%MIDI drum dzdzdzdz 36 44 36 44 70 40 60 40"
KIT_HAND = "%%MIDI drum dddzdddz 63 62 64 62 63 64 80 50 70 50 75 65"
KIT_TOMS = "%%MIDI drum dzzddzdz 45 41 45 41 80 55 70 55"
KIT_SLEIGH = "%%MIDI drum dddddddd 36 54 54 54 38 54 54 54 80 40 50 40 70 40 50 40"
KIT_TAMB = "%%MIDI drum dzdzdzdd 36 54 38 54 54 80 50 70 50 40"
KIT_DANCE = "%%MIDI drum dddddddd 36 42 38 42 36 42 38 46 110 60 100 60 110 60 100 70"
KIT_BOSS = "%%MIDI drum dddddddd 36 42 38 36 36 42 38 49 110 60 100 80 110 60 100 70"

PIECES = {
    # World 1, the green forest: G and C major, an ocarina and a flute over guitar and marimba.
    "map1": dict(bpm=100, key="G", lead=79, chords=24, bass=32, gchord="fzghfzgh", drums=KIT_LIGHT, body="""
"G"D2 G2 B2 AG|"C"E2 G2 c2 BA|"D"F2 A2 d2 cA|"G"B4 G4|
"G"D2 G2 B2 AG|"C"E2 G2 c2 e2|"D"d2 cB "D7"A2 F2|"G"G6 z2|
"Em"B2 e2 e2 dB|"C"c2 e2 g2 fe|"Am"c2 A2 "D"d2 cB|"G"B4 "D"A4|
"G"G2 B2 d2 g2|"C"e2 c2 "Am"A2 c2|"D"B2 A2 "D7"F2 A2|"G"G8|"""),
    "level1": dict(bpm=125, key="C", lead=73, chords=12, bass=33, gchord="fzczfzcz", drums=KIT_ROCK, body="""
"C"G2 c2 e2 dc|"F"A2 c2 f2 ed|"G"d2 B2 G2 AB|"C"c4 e2 g2|
"C"g2 e2 c2 ec|"F"f2 a2 "Dm"f2 d2|"G"e2 d2 c2 B2|"C"c6 z2|
"Am"e2 a2 a2 ge|"F"f2 c2 A2 c2|"Dm"d2 f2 "G"g2 fd|"C"e4 "G"d4|
"C"c2 e2 g2 c'2|"Am"a2 g2 e2 c2|"F"f2 e2 "G"d2 B2|"C"c8|"""),
    # World 2, the sandy desert: D and A major, oboe and sitar over harp and hand drums.
    "map2": dict(bpm=100, key="D", lead=68, chords=46, bass=32, gchord="fghifghi", drums=KIT_HAND, body="""
"D"A2 d2 f2 ed|"G"B2 d2 g2 fe|"A"e2 c2 A2 Bc|"D"d4 A4|
"D"F2 A2 d2 fa|"Bm"f2 d2 B2 dB|"G"G2 B2 "A"c2 e2|"D"d6 z2|
"G"g2 f2 e2 d2|"D"f2 e2 d2 A2|"Em"B2 e2 "A"c2 A2|"D"d4 "A"c4|
"Bm"B2 d2 f2 b2|"G"a2 g2 f2 e2|"Em"d2 B2 "A"c2 e2|"D"d8|"""),
    "level2": dict(bpm=120, key="A", lead=104, chords=24, bass=32, gchord="fzcfzcfc", drums=KIT_HAND, body="""
"A"e2 c2 A2 ce|"D"f2 a2 f2 d2|"E"e2 B2 G2 Bd|"A"c2 B2 A4|
"A"A2 c2 e2 a2|"F#m"a2 f2 c2 f2|"D"d2 f2 "E"e2 dB|"A"A6 z2|
"D"d2 f2 a2 f2|"A"e2 c2 A2 c2|"Bm"d2 B2 "E"e2 g2|"A"a4 "E"e4|
"F#m"f2 a2 c'2 a2|"D"f2 e2 d2 c2|"Bm"B2 d2 "E"c2 B2|"A"A8|"""),
    # World 3, the winterland: F and D major, celesta and glockenspiel over strings and pizzicato.
    "map3": dict(bpm=80, key="F", lead=8, chords=49, bass=32, gchord="f2c2", drums=None, body="""
"F"c2 f2 a2 gf|"Bb"d2 f2 b2 ag|"C"g2 e2 c2 de|"F"f4 c4|
"F"A2 c2 f2 a2|"Dm"a2 f2 d2 f2|"Bb"b2 a2 "C"g2 e2|"F"f6 z2|
"Dm"d2 f2 a2 d'2|"Bb"c'2 b2 a2 f2|"Gm"g2 b2 "C"e2 g2|"F"a4 "C"g4|
"F"f2 a2 c'2 a2|"Bb"b2 g2 "Gm"d2 g2|"C"f2 e2 "C7"d2 e2|"F"f8|"""),
    "level3": dict(bpm=120, key="D", lead=9, chords=45, bass=32, gchord="fzczfzcz", drums=KIT_SLEIGH, body="""
"D"f2 a2 d'2 a2|"G"b2 g2 d2 g2|"A"a2 e2 c2 e2|"D"d2 f2 a4|
"D"d'2 c'2 b2 a2|"Bm"b2 f2 d2 f2|"G"g2 b2 "A"a2 e2|"D"d6 z2|
"G"g2 b2 d'2 b2|"D"a2 f2 d2 f2|"Em"e2 g2 "A"c2 e2|"D"f4 "A"e4|
"Bm"f2 b2 d'2 b2|"G"g2 b2 "Em"e2 g2|"A"a2 g2 f2 e2|"D"d8|"""),
    # World 4, the Maya ruins: D and E dorian, shakuhachi and pan flute over marimba, kalimba and toms.
    "map4": dict(bpm=75, key="Ddor", lead=77, chords=12, bass=32, gchord="fghifghi", drums=KIT_TOMS, body="""
"Dm"D2 F2 A2 GF|"C"E2 G2 c2 BA|"G"B2 d2 "Dm"A2 F2|"Dm"D4 A,4|
"Dm"D2 A2 d2 cA|"C"G2 E2 C2 EG|"Am"A2 c2 "G"B2 G2|"Dm"A6 z2|
"F"c2 f2 f2 ed|"C"e2 g2 g2 fe|"G"d2 B2 "Am"c2 A2|"Dm"d4 "C"c4|
"Dm"d2 A2 F2 A2|"G"B2 G2 D2 G2|"Am"A2 c2 "C"G2 E2|"Dm"D8|"""),
    "level4": dict(bpm=100, key="Edor", lead=75, chords=108, bass=32, gchord="fzcfzcfc", drums=KIT_TOMS, body="""
"Em"E2 G2 B2 AG|"D"F2 A2 d2 cA|"A"c2 e2 "Em"B2 G2|"Em"E4 B4|
"Em"e2 d2 B2 dB|"D"A2 F2 D2 FA|"G"B2 d2 "A"c2 A2|"Em"B6 z2|
"G"d2 g2 g2 fe|"D"f2 a2 a2 gf|"A"e2 c2 "Bm"d2 B2|"Em"e4 "D"d4|
"Em"e2 B2 G2 B2|"A"c2 A2 E2 A2|"Bm"B2 d2 "D"A2 F2|"Em"E8|"""),
    # World 5, the elven castle: F lydian and A aeolian, flute and violin over harp and harpsichord.
    "map5": dict(bpm=80, key="Flyd", lead=73, chords=46, bass=32, gchord="fghifghi", drums=None, body="""
"F"c2 f2 a2 g2|"G"b2 a2 g2 d2|"F"c2 A2 F2 Ac|"G"B4 d4|
"F"f2 e2 c2 A2|"Em"B2 G2 E2 GB|"Dm"A2 F2 "G"G2 B2|"F"A6 z2|
"Am"e2 a2 a2 ge|"G"d2 g2 g2 fd|"F"c2 f2 "G"d2 B2|"C"c4 "G"B4|
"F"A2 c2 f2 a2|"G"g2 b2 d'2 b2|"Em"g2 e2 "G"d2 B2|"F"c8|"""),
    "level5": dict(bpm=120, key="Am", lead=40, chords=6, bass=32, gchord="fghifghi", drums=KIT_TAMB, body="""
"Am"A2 c2 e2 dc|"F"c2 A2 F2 AB|"G"B2 d2 g2 fd|"Am"e4 A4|
"Am"a2 g2 e2 c2|"Dm"d2 f2 a2 f2|"G"g2 e2 "Em"d2 B2|"Am"A6 z2|
"F"f2 a2 c'2 a2|"G"g2 b2 d'2 b2|"Em"g2 e2 "Am"c2 e2|"Dm"d4 "E"^G4|
"Am"A2 e2 a2 e2|"F"f2 c2 A2 c2|"G"B2 d2 "E"e2 ^G2|"Am"A8|"""),
    # World 6, the bonus levels: bright and fast, square and saw leads over synth bass and a dance kit.
    "map6": dict(bpm=125, key="C", lead=80, chords=4, bass=38, gchord="fzczfzcz", drums=KIT_DANCE, body="""
"C"c2 e2 g2 e2|"G"d2 g2 b2 g2|"Am"c2 e2 a2 e2|"F"f2 a2 c'2 a2|
"C"g2 e2 c2 e2|"G"d2 B2 G2 B2|"F"A2 c2 "G"d2 B2|"C"c4 g4|
"F"a2 a2 g2 f2|"C"g2 g2 e2 c2|"Dm"d2 f2 "G"g2 b2|"C"c'4 g4|
"F"a2 g2 f2 a2|"Em"g2 f2 e2 g2|"Dm"f2 e2 "G"d2 f2|"C"e4 c4|
"Am"e2 a2 "F"f2 a2|"G"g2 b2 d'2 b2|"F"a2 f2 "G"g2 b2|"C"c'6 z2|"""),
    "level6": dict(bpm=150, key="G", lead=81, chords=4, bass=38, gchord="fczcfczc", drums=KIT_DANCE, body="""
"G"G2 B2 d2 g2|"D"f2 d2 A2 d2|"Em"e2 g2 b2 g2|"C"c'2 b2 a2 g2|
"G"g2 d2 B2 d2|"D"a2 f2 d2 f2|"C"e2 g2 "D"f2 a2|"G"g4 d4|
"Em"B2 e2 g2 e2|"C"c2 e2 g2 e2|"Am"A2 c2 "D"d2 f2|"G"g4 b4|
"C"c'2 b2 a2 g2|"Bm"f2 g2 a2 f2|"Am"e2 f2 "D"g2 f2|"G"g4 d4|
"C"e2 g2 "D"f2 a2|"Em"g2 b2 "C"a2 g2|"Am"e2 c2 "D"d2 f2|"G"g6 z2|"""),
    # Bosses: C minor, brass over driving strings and timpani.
    "boss": dict(bpm=150, key="Cm", lead=61, chords=48, bass=47, gchord="fccccccc", drums=KIT_BOSS, body="""
"Cm"C2 E2 G2 c2|"Ab"c2 B2 A2 G2|"Bb"F2 B2 d2 f2|"G"d4 =B4|
"Cm"c2 d2 e2 g2|"Ab"f2 e2 c2 A2|"Fm"A2 c2 "G"=B2 d2|"Cm"c6 z2|
"Ab"e2 e2 f2 e2|"Bb"d2 d2 e2 d2|"Cm"c2 e2 "G"d2 =B2|"Cm"c4 G4|
"Fm"f2 f2 a2 f2|"Cm"e2 e2 g2 e2|"Ab"c2 e2 "G"d2 =B2|"Cm"c4 G4|
"Ab"A2 c2 e2 a2|"Bb"B2 d2 f2 b2|"G"g2 f2 d2 =B2|"G"G4 =B4|"""),
    # Cinematics: F major, a slow flute over harp, with held strings.
    "cinematic": dict(bpm=75, key="F", lead=73, chords=46, bass=32, gchord="fghifghi", drums=None,
                      pad=(49, """
"F"F8|"C"E8|"Dm"D8|"Bb"D8|"F"C8|"Am"C8|"Bb"D4 "C"E4|"F"F8|
"Dm"F8|"Bb"D8|"Gm"D4 "C"E4|"F"F4 "C"E4|"Bb"D8|"F"C8|"Gm"D4 "C"E4|"F"F8|"""), body="""
"F"A4 c4|"C"G4 c4|"Dm"F4 A2 d2|"Bb"d6 c2|
"F"c4 f4|"Am"e4 c4|"Bb"d4 "C"e4|"F"f6 z2|
"Dm"a4 f4|"Bb"g4 d4|"Gm"e2 f2 "C"g2 e2|"F"f4 "C"e4|
"Bb"d4 f4|"F"c4 A4|"Gm"B2 A2 "C"G2 E2|"F"F8|"""),
    # The jingles on the music channel: a level won, a life lost.
    "victory": dict(bpm=132, key="C", lead=56, chords=61, bass=32, gchord="bzbz", drums=None, jingle=True, body="""
"C"G,CEG "F"ce"G"gb|"C"c'8|"""),
    "defeat": dict(bpm=100, key="Cm", lead=71, chords=48, bass=32, gchord="bzbz", drums=None, jingle=True, body="""
"Cm"gfed "Ab"cA"G"=B,D|"Cm"C8|"""),
}


def abc(name, p, passes):
    head = ["X:1", "T:" + name, "M:4/4", "L:1/8", "Q:1/4=%d" % p["bpm"]]
    voice1 = ["V:1", "%%%%MIDI program %d" % p["lead"], "%%%%MIDI chordprog %d" % p["chords"],
              "%%%%MIDI bassprog %d" % p["bass"], "%%MIDI chordvol 58", "%%MIDI bassvol 78",
              "%%MIDI gchord " + p["gchord"]]
    if p["drums"]:
        voice1 += [p["drums"], "%%MIDI drumon"]
    lines = head + ["K:" + p["key"]] + voice1 + [p["body"].strip()] * passes
    if "pad" in p:
        program, pad = p["pad"]
        # The held line sounds an octave below the melody, without chords of its own.
        lines += ["V:2", "%%%%MIDI program %d" % program, "%%MIDI gchordoff", "%%MIDI drumoff"]
        lines += [pad.strip()] * passes
    return "\n".join(lines) + "\n"


def bar_count(body):
    return body.strip().count("|")


def render(name, p, tmp):
    passes = 1 if p.get("jingle") else 3
    src = os.path.join(tmp, name + ".abc")
    mid = os.path.join(tmp, name + ".mid")
    wav = os.path.join(tmp, name + ".wav")
    with open(src, "w") as f:
        f.write(abc(name, p, passes))
    out = subprocess.run(["abc2midi", src, "-o", mid], capture_output=True, text=True)
    if out.returncode != 0 or "Error" in out.stdout or "Warning" in out.stdout:
        sys.exit(name + ": abc2midi says\n" + out.stdout + out.stderr)
    subprocess.run(["fluidsynth", "-ni", "-q", "-C0", "-R1", "-g", "0.5", "-r", str(RATE), "-F", wav, FONT, mid],
                   check=True, capture_output=True)
    with wave.open(wav) as w:
        assert w.getnchannels() == 2 and w.getsampwidth() == 2 and w.getframerate() == RATE
        data = array.array("h", w.readframes(w.getnframes()))
    beats = bar_count(p["body"]) * 4
    exact = beats * RATE * 60 / p["bpm"]
    frames = int(round(exact))
    if p.get("jingle"):
        # To where it has died away, then a short fade.
        floor = max(abs(v) for v in data) * 10 ** (-50 / 20)
        last = len(data) // 2
        while last > 0 and max(abs(data[2 * last - 1]), abs(data[2 * last - 2])) < floor:
            last -= 1
        cut = [float(v) for v in data[:2 * last]]
        fade = int(0.3 * RATE)
        for i in range(min(fade, last)):
            g = i / fade
            cut[-2 * i - 1] *= g
            cut[-2 * i - 2] *= g
    else:
        assert 60_000_000 % p["bpm"] == 0, name + ": the MIDI tempo would round"
        assert abs(exact - frames) < 1e-6 and frames % 64 == 0, name + ": a pass is not a whole number of blocks"
        assert len(data) >= 2 * 3 * frames, name + ": the render is shorter than three passes"
        cut = [float(v) for v in data[2 * frames:4 * frames]]
    # Even loudness across pieces: RMS to -20 dBFS, peaks kept under -1 dBFS.
    rms = math.sqrt(sum(v * v for v in cut) / len(cut)) / 32768
    peak = max(abs(v) for v in cut) / 32768
    gain = min(10 ** (-20 / 20) / rms, 10 ** (-1 / 20) / peak)
    out_wav = os.path.join(tmp, name + ".cut.wav")
    with wave.open(out_wav, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(array.array("h", (max(-32767, min(32767, int(round(v * gain)))) for v in cut)).tobytes())
    if not p.get("jingle"):
        # The synthesiser renders the passes alike only to within a few per cent (its voices are not
        # sample-exact), so the cut's last tenth of a second is cross-faded into the end of the pass
        # before it, which runs on exactly into the cut's first sample.
        n = 2 * int(0.1 * RATE)
        jump = max(abs(data[4 * frames + i] - data[2 * frames + i]) for i in range(n))
        assert jump < 0.05 * 32768, name + ": the passes differ by %d at the loop point" % jump
        for i in range(n):
            t = (i // 2) / (n // 2 - 1)
            cut[len(cut) - n + i] = (1 - t) * cut[len(cut) - n + i] + t * data[2 * frames - n + i]
    path = os.path.join(ROOT, name + ".ogg")
    subprocess.run(["oggenc", "-Q", "-q", "0", "--discard-comments", "-o", path, out_wav], check=True)
    return path


def main(prefixes):
    if not os.path.exists(FONT):
        sys.exit("no sound font at " + FONT + ": run tools/sound/setup")
    os.makedirs(ROOT, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for name, p in PIECES.items():
            if prefixes and not any(name.startswith(x) for x in prefixes):
                continue
            path = render(name, p, tmp)
            print("assets/sounds/music/%s.ogg %d bytes" % (name, os.path.getsize(path)))


if __name__ == "__main__":
    main(sys.argv[1:])
