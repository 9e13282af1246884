#!/usr/bin/env python3
"""Times the pictures a start of the game shows in a real window (under Xvfb).

    bench/first-picture.py [--until COLOURS] BINARY DISPLAY [ARGS...]

Starts BINARY with ARGS on DISPLAY (an Xvfb server of 1280x720x24 already running), reads the
screen every few milliseconds and prints, for each new picture, the seconds since the start and its
number of colours (in a sample of every 16th pixel); each picture is saved as picture-N.png in the
current folder so that it can be told apart (boot screen, privacy window, map, level). Stops 3 s
after the start, or with --until at the first picture of at least COLOURS colours, printing only
its time (the boot screen has about 550, the privacy window 690, the map and levels thousands).
"""
import ctypes
import struct
import zlib
import os
import subprocess
import sys
import time

args = sys.argv[1:]
until = None
if args[:1] == ["--until"] and len(args) > 1:
    until, args = int(args[1]), args[2:]
if len(args) < 2:
    sys.exit(__doc__)
binary, display, rest = args[0], args[1], args[2:]
x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XFree.argtypes = [ctypes.c_void_p]
dpy = x11.XOpenDisplay(display.encode())
if not dpy:
    sys.exit("cannot open display " + display)
root = x11.XDefaultRootWindow(dpy)
W, H = 1280, 720


def grab():
    img = x11.XGetImage(dpy, root, 0, 0, W, H, 0xFFFFFFFF, 2)  # ZPixmap
    if not img:
        return None
    data = ctypes.c_void_p.from_address(img + 16).value
    bpl = ctypes.c_int.from_address(img + 44).value
    raw = ctypes.string_at(data, bpl * H)
    x11.XFree(ctypes.c_void_p(data))
    x11.XFree(ctypes.c_void_p(img))
    return raw, bpl


def png(rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    head = struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(bytes(rows), 1)) + chunk(b"IEND", b"")


env = dict(os.environ, DISPLAY=display)
start = time.monotonic()
proc = subprocess.Popen([binary] + rest, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
last = None
n = 0
while time.monotonic() - start < 3.0:
    t = time.monotonic() - start
    g = grab()
    if g is None:
        continue
    raw, bpl = g
    sample = raw[::64]  # every 16th pixel
    if sample != last:
        last = sample
        colours = len({sample[i:i + 3] for i in range(0, len(sample) - 3, 4)})
        if until is not None:
            if colours >= until:
                print(f"{t:.3f}", flush=True)
                break
            continue
        print(f"{t:.3f} s  picture {n}  {colours} colours", flush=True)
        rows = bytearray()
        for y in range(H):
            row = raw[y * bpl:y * bpl + W * 4]
            rgb = bytearray(W * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = row[2::4], row[1::4], row[0::4]
            rows += b"\0" + rgb
        with open(f"picture-{n}.png", "wb") as f:
            f.write(png(rows))
        n += 1
    time.sleep(0.004)
proc.terminate()
proc.wait()
