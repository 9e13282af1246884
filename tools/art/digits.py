# The map's level numbers (sprites/maps/digits/N.svg): round-capped strokes shaped like the game's
# rounded font (a "1" with its flag, so it never reads as an I), in the signs' outline brown.
from common import *

INK = '#5b3a1e'
W = 6.5

def stroke_path(d): return '<path d="%s" fill="none"%s/>' % (d, stroke(INK, W))
def ring(cx, cy, rx, ry): return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none"%s/>' % (f(cx), f(cy), f(rx), f(ry), stroke(INK, W))

DIGITS = {
    '0': ring(13, 21, 8.5, 16.5),
    '1': stroke_path('M6,11 L15,4.5 V37.5'),
    '2': stroke_path('M5,12 Q5,4.5 13,4.5 Q21,4.5 21,12 Q21,18 5,37.5 H21.5'),
    '3': stroke_path('M5,8 Q8,4.5 13,4.5 Q21,4.5 21,12 Q21,19.5 12,19.5 Q21.5,19.5 21.5,28.5 Q21.5,37.5 13,37.5 Q7,37.5 4.5,34'),
    '4': stroke_path('M17,37.5 V4.5 L4,27 H22'),
    '5': stroke_path('M21,4.5 H8 L6,19 Q9,16.5 13,16.5 Q21.5,16.5 21.5,27 Q21.5,37.5 13,37.5 Q7,37.5 4.5,34'),
    '6': stroke_path('M19,5.5 Q9,5 5.5,22') + ring(13, 28.5, 8.5, 9),
    '7': stroke_path('M4.5,4.5 H21.5 L10,37.5'),
    '8': ring(13, 12, 7, 7.5) + ring(13, 28.5, 8.5, 9),
    '9': ring(13, 13.5, 8.5, 9) + stroke_path('M21.5,14 Q21.5,33 7,37'),
}

for d, body in DIGITS.items():
    write('sprites/maps/digits/%s.svg' % d, svg(26, 42, body))
