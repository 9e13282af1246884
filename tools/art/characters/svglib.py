"""Small helpers to write flat-shaded outlined SVG shapes that nanosvg renders."""
import math
import os

OUT = '#2b1a12'

# When set, shapes draw only as a thick outline-coloured underlay of this stroke width: a figure
# drawn once in this mode and then normally gets a heavy outer contour and thin inner lines.
UNDER = [0.0]


def under(s, tf=None):
    a = 'fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (OUT, OUT, n(UNDER[0]))
    body = s.el(a)
    return '<g transform="%s">%s</g>' % (tf, body) if tf else body


def _rgb(h):
    h = h.lstrip('#')
    return [int(h[i:i + 2], 16) for i in (0, 2, 4)]


def _hex(c):
    return '#%02x%02x%02x' % tuple(max(0, min(255, int(round(v)))) for v in c)


def dark(h, f=0.30):
    return _hex([v * (1 - f) for v in _rgb(h)])


def light(h, f=0.25):
    return _hex([v + (255 - v) * f for v in _rgb(h)])


def n(v):
    s = ('%.2f' % v).rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s


def about(px, py, k):
    """Transform that scales by k about (px, py)."""
    return 'translate(%s %s) scale(%s) translate(%s %s)' % (n(px), n(py), n(k), n(-px), n(-py))


class Shape:
    """One primitive: kind is ellipse, rect, poly or path; bbox is (x0, y0, x1, y1)."""

    def __init__(self, kind, geom, bbox):
        self.kind = kind
        self.geom = geom
        self.bbox = bbox

    def el(self, attrs):
        return '<%s %s %s/>' % (self.kind, self.geom, attrs)


def ellipse(cx, cy, rx, ry):
    return Shape('ellipse', 'cx="%s" cy="%s" rx="%s" ry="%s"' % (n(cx), n(cy), n(rx), n(ry)),
                 (cx - rx, cy - ry, cx + rx, cy + ry))


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def rect(x, y, w, h, r=0):
    return Shape('rect', 'x="%s" y="%s" width="%s" height="%s" rx="%s" ry="%s"' %
                 (n(x), n(y), n(w), n(h), n(r), n(r)), (x, y, x + w, y + h))


def poly(pts):
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return Shape('polygon', 'points="%s"' % ' '.join('%s,%s' % (n(x), n(y)) for x, y in pts),
                 (min(xs), min(ys), max(xs), max(ys)))


def path(d, bbox):
    return Shape('path', 'd="%s"' % d, bbox)


def shaded(s, base, sw, hi=True, shadow=True, k=0.84, kh=0.42, pb=(0.22, 0.2), ph=(0.26, 0.22),
           outline=OUT, tf=None, opacity=None, hicol=None, shcol=None):
    """Shape with a shadow tone below-right, base tone, highlight above-left and a round outline.

    The inner tones are copies of the shape scaled about a point near its top-left corner, so for a
    convex shape they stay inside the outline without clip paths."""
    if UNDER[0]:
        return under(s, tf)
    x0, y0, x1, y1 = s.bbox
    w, h = x1 - x0, y1 - y0
    parts = []
    if shadow:
        parts.append(s.el('fill="%s"' % (shcol or dark(base))))
        bx, by = x0 + w * pb[0], y0 + h * pb[1]
        parts.append(s.el('fill="%s" transform="%s"' % (base, about(bx, by, k))))
    else:
        parts.append(s.el('fill="%s"' % base))
    if hi:
        hx, hy = x0 + w * ph[0], y0 + h * ph[1]
        parts.append(s.el('fill="%s" transform="%s"' % (hicol or light(base), about(hx, hy, kh))))
    if sw > 0:
        parts.append(s.el('fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round" '
                          'stroke-linecap="round"' % (outline, n(sw))))
    body = ''.join(parts)
    attrs = []
    if tf:
        attrs.append('transform="%s"' % tf)
    if opacity is not None:
        attrs.append('opacity="%s"' % n(opacity))
    if attrs:
        return '<g %s>%s</g>' % (' '.join(attrs), body)
    return body


def flat(s, fill, sw=0, outline=OUT, tf=None, opacity=None):
    if UNDER[0]:
        return ''
    a = 'fill="%s"' % fill
    if sw > 0:
        a += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (outline, n(sw))
    if opacity is not None:
        a += ' opacity="%s"' % n(opacity)
    if tf:
        a += ' transform="%s"' % tf
    return s.el(a)


def line(pts, col, sw, tf=None, opacity=None):
    if UNDER[0]:
        return ''
    d = 'M' + ' L'.join('%s %s' % (n(x), n(y)) for x, y in pts)
    a = 'fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (col, n(sw))
    if opacity is not None:
        a += ' opacity="%s"' % n(opacity)
    if tf:
        a += ' transform="%s"' % tf
    return '<path d="%s" %s/>' % (d, a)


def curve(d, col, sw, tf=None, opacity=None):
    if UNDER[0]:
        return ''
    a = 'fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (col, n(sw))
    if opacity is not None:
        a += ' opacity="%s"' % n(opacity)
    if tf:
        a += ' transform="%s"' % tf
    return '<path d="%s" %s/>' % (d, a)


def g(content, tf=None, opacity=None):
    a = []
    if tf:
        a.append('transform="%s"' % tf)
    if opacity is not None:
        a.append('opacity="%s"' % n(opacity))
    return '<g %s>%s</g>' % (' '.join(a), ''.join(content) if isinstance(content, list) else content)


def capsule(x, y, ang, length, r):
    """Rounded bar from (x, y) along angle ang (degrees, 0 = right, 90 = down) of the given length."""
    return Shape('rect', 'x="%s" y="%s" width="%s" height="%s" rx="%s" ry="%s" transform="translate(%s %s) rotate(%s)"'
                 % (n(-r), n(-r), n(length + 2 * r), n(2 * r), n(r), n(r), n(x), n(y), n(ang)),
                 None)


def end_of(x, y, ang, length):
    a = math.radians(ang)
    return x + math.cos(a) * length, y + math.sin(a) * length


def bar(x, y, ang, length, r, base, sw, hi=True):
    """Capsule with flat shading: shadow along its lower side, highlight along the upper side.

    Shaded in the bar's own frame, so drawn inside a group rotated to the bar's angle."""
    s_outer = rect(-r, -r, length + 2 * r, 2 * r, r)
    if UNDER[0]:
        return '<g transform="translate(%s %s) rotate(%s)">%s</g>' % (n(x), n(y), n(ang), under(s_outer))
    inner = rect(-r, -r, length + 2 * r, 2 * r * 0.78, r * 0.78)
    parts = [s_outer.el('fill="%s"' % dark(base)), inner.el('fill="%s"' % base)]
    if hi:
        hl = rect(-r * 0.6, -r * 0.7, (length + r) * 0.6, r * 0.55, r * 0.27)
        parts.append(hl.el('fill="%s"' % light(base)))
    if sw > 0:
        parts.append(s_outer.el('fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (OUT, n(sw))))
    return '<g transform="translate(%s %s) rotate(%s)">%s</g>' % (n(x), n(y), n(ang), ''.join(parts))


def svg(w, h, body, defs=''):
    d = '<defs>%s</defs>' % defs if defs else ''
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s%s\n</svg>\n'
            % (w, h, w, h, d, body if isinstance(body, str) else '\n'.join(body)))


def write(path_, text):
    os.makedirs(os.path.dirname(path_), exist_ok=True)
    with open(path_, 'w') as f:
        f.write(text)


def radial(id_, stops):
    """Radial gradient in percent units; stops are (offset%, colour, opacity)."""
    s = ''.join('<stop offset="%s%%" stop-color="%s" stop-opacity="%s"/>' % (n(o), c, n(a)) for o, c, a in stops)
    return '<radialGradient id="%s" cx="50%%" cy="50%%" r="50%%" fx="50%%" fy="50%%">%s</radialGradient>' % (id_, s)


def linear(id_, x1, y1, x2, y2, stops):
    s = ''.join('<stop offset="%s%%" stop-color="%s" stop-opacity="%s"/>' % (n(o), c, n(a)) for o, c, a in stops)
    return ('<linearGradient id="%s" x1="%s%%" y1="%s%%" x2="%s%%" y2="%s%%">%s</linearGradient>'
            % (id_, n(x1), n(y1), n(x2), n(y2), s))
