from common import *
BR = '#5b3a1e'; CREAM = '#fff4dc'
UI = 'sprites/ui/'

def E(tag, **a):
    """element factory: returns fn(fill, extra) -> svg string"""
    attrs = ' '.join('%s="%s"' % (k.replace('_', '-'), f(v) if isinstance(v, (int, float)) else v) for k, v in a.items())
    return lambda fill, extra='': '<%s %s fill="%s"%s/>' % (tag, attrs, fill, extra)
def P(ps): return E('polygon', points=pts(ps))
def D(d): return E('path', d=d)
def R(x, y, w, h, rx=0): return E('rect', x=x, y=y, width=w, height=h, rx=rx)
def C(x, y, r): return E('circle', cx=x, cy=y, r=r)

def glyph(parts, fill, out=BR, ow=6):
    """union outline: all strokes first, then all fills, so parts merge into one silhouette"""
    return ''.join(p(out, stroke(out, ow)) for p in parts) + ''.join(p(fill) for p in parts)
def sline(d, col, w, out=BR, ow=6):
    return ('<path d="%s" fill="none"%s/>' % (d, stroke(out, w + ow)) +
            '<path d="%s" fill="none"%s/>' % (d, stroke(col, w)))

def panel(fill, outc, hi, sh, name, opacity=1.0):
    op = ' fill-opacity="%s"' % f(opacity) if opacity < 1 else ''
    s = rect(3, 3, 186, 186, fill, 24, op + ' stroke="%s" stroke-width="6"' % outc)
    s += rect(12, 10, 168, 8, hi, 4, op) + rect(12, 174, 168, 8, sh, 4, op)
    write(UI + name, svg(192, 192, s))

def button(base, name):
    o = dark(base, 0.55)
    s = rect(3, 3, 186, 90, o, 22) + rect(7, 7, 178, 82, dark(base, 0.3), 18) + rect(7, 7, 178, 70, base, 18)
    s += rect(18, 13, 156, 8, light(base, 0.45), 4)
    write(UI + name, svg(192, 96, s))

def round_button(base, name):
    o = dark(base, 0.55)
    s = circ(48, 48, 45, o) + circ(48, 48, 41, dark(base, 0.3)) + circ(48, 45, 38, base)
    s += path('M24,34 A28,28 0 0 1 56,18', 'none', stroke(light(base, 0.5), 6))
    write(UI + name, svg(96, 96, s))

W = '#ffffff'
def star_pts(cx, cy, r1, r2, n=5, rot=-90):
    ps = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n); r = r1 if i % 2 == 0 else r2
        ps.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return ps
def gear_pts(cx, cy, r1, r2, n=8):
    ps = []
    for i in range(n):
        a0 = 2 * math.pi * i / n
        for da, r in ((-0.2, r2), (-0.12, r1), (0.12, r1), (0.2, r2)):
            pass
        for da, r in ((-0.24, r2), (-0.14, r1), (0.14, r1), (0.24, r2)):
            ps.append((cx + r * math.cos(a0 + da), cy + r * math.sin(a0 + da)))
    return ps

HEART = 'M48,82 C30,68 12,56 12,36 C12,22 22,14 32,14 C40,14 45,19 48,25 C51,19 56,14 64,14 C74,14 84,22 84,36 C84,56 66,68 48,82 Z'
def speaker(): return [P([(14, 36), (30, 36), (50, 18), (50, 78), (30, 60), (14, 60)])]

def icons():
    I = {}
    I['pause'] = glyph([R(22, 18, 18, 60, 5), R(56, 18, 18, 60, 5)], W)
    I['play'] = glyph([P([(30, 16), (80, 48), (30, 80)])], W)
    I['restart'] = (sline('M66,26 A28,28 0 1 0 76,50', W, 12) + glyph([P([(56, 12), (82, 18), (68, 40)])], W))
    I['home'] = glyph([P([(48, 12), (86, 46), (74, 46), (74, 82), (22, 82), (22, 46), (10, 46)])], W) + rect(40, 56, 16, 26, BR, 3)
    I['close'] = glyph([D('M20,30 L30,20 L48,38 L66,20 L76,30 L58,48 L76,66 L66,76 L48,58 L30,76 L20,66 L38,48 Z')], W)
    I['next'] = glyph([P([(14, 38), (46, 38), (46, 16), (82, 48), (46, 80), (46, 58), (14, 58)])], W)
    I['sound_on'] = glyph(speaker(), W) + sline('M60,34 Q68,48 60,62', W, 6) + sline('M70,24 Q86,48 70,72', W, 6)
    I['sound_off'] = glyph(speaker(), W) + glyph([D('M56,38 L62,32 L70,40 L78,32 L84,38 L76,46 L84,54 L78,60 L70,52 L62,60 L56,54 L64,46 Z')], '#e8502a')
    I['settings'] = glyph([P(gear_pts(48, 48, 40, 30, 8))], W) + circ(48, 48, 12, BR)
    I['shop'] = (sline('M34,38 V28 A14,14 0 0 1 62,28 V38', W, 6) + glyph([P([(18, 36), (78, 36), (84, 84), (12, 84)])], '#ff9800')
                 + rect(22, 42, 52, 6, light('#ff9800', 0.4), 3) + circ(34, 48, 4, BR) + circ(62, 48, 4, BR))
    I['quests'] = (glyph([R(18, 12, 60, 74, 8)], CREAM) + rect(34, 6, 28, 14, BR, 4) +
                   ''.join(line([(28, y), (34, y + 6), (44, y - 4)], '#4caf50', 5) + rect(50, y - 1, 20, 5, BR, 2)
                           for y in (34, 52, 70)))
    I['leaderboard'] = glyph([R(10, 48, 24, 36, 3), R(36, 24, 24, 60, 3), R(62, 58, 24, 26, 3)], W) + glyph(
        [P(star_pts(48, 40, 9, 4))], '#ffd23f', ow=3)
    I['info'] = glyph([C(48, 48, 38)], '#2196f3') + circ(48, 28, 7, W) + rect(41, 40, 14, 34, W, 4)
    I['video'] = (glyph([R(10, 18, 76, 54, 8), R(38, 72, 20, 8), R(26, 78, 44, 8, 3)], W) + rect(16, 24, 64, 42, '#2b2d6e', 4)
                  + poly([(40, 32), (60, 45), (40, 58)], '#ffd23f'))
    I['lock'] = sline('M30,44 V30 A18,18 0 0 1 66,30 V44', '#c7c7c7', 8) + glyph([R(16, 42, 64, 44, 8)], '#ffd23f') + (
        circ(48, 58, 6, BR) + rect(45, 60, 6, 14, BR, 2) + rect(22, 48, 52, 6, light('#ffd23f', 0.5), 3))
    I['heart'] = glyph([D(HEART)], '#e8502a') + path('M22,34 C22,26 28,22 34,23', 'none', stroke(light('#e8502a', 0.5), 6))
    I['heart_empty'] = glyph([D(HEART)], '#6d5a4a')
    I['coin'] = (glyph([C(48, 48, 36)], '#ffd23f') + circ(48, 48, 25, dark('#ffd23f', 0.2)) + circ(48, 48, 21, '#ffd23f')
                 + rect(42, 32, 12, 32, dark('#ffd23f', 0.2), 5) + path('M24,40 A26,26 0 0 1 40,22', 'none', stroke(W, 5)))
    cry = '#9b6bff'
    I['crystal'] = (glyph([P([(30, 14), (66, 14), (86, 38), (48, 86), (10, 38)])], cry) +
                    poly([(30, 14), (40, 38), (10, 38)], light(cry, 0.35)) + poly([(40, 38), (56, 38), (48, 86)], light(cry, 0.2)) +
                    poly([(66, 14), (86, 38), (56, 38)], dark(cry, 0.25)) + poly([(56, 38), (86, 38), (48, 86)], dark(cry, 0.3)) +
                    poly([(30, 14), (66, 14), (56, 38), (40, 38)], light(cry, 0.5)))
    I['skull'] = glyph([D('M48,12 C26,12 14,28 14,46 C14,58 20,64 28,68 V82 H68 V68 C76,64 82,58 82,46 C82,28 70,12 48,12 Z')],
                       '#f4efe2') + ell(34, 46, 9, 10, BR) + ell(62, 46, 9, 10, BR) + poly([(48, 56), (54, 66), (42, 66)], BR) + (
        rect(38, 72, 4, 10, BR) + rect(46, 72, 4, 10, BR) + rect(54, 72, 4, 10, BR))
    I['clock'] = (glyph([C(48, 50, 36), R(40, 6, 16, 10, 3)], W) + circ(48, 50, 28, '#e6f4ff') +
                  line([(48, 50), (48, 30)], BR, 6) + line([(48, 50), (62, 58)], BR, 6) + circ(48, 50, 5, '#e8502a'))
    I['star'] = glyph([P(star_pts(48, 50, 40, 18))], '#ffd23f') + poly(star_pts(48, 50, 40, 18)[7:10] + [(48, 50)], light('#ffd23f', 0.4))
    b = '#c0603a'
    I['brick'] = glyph([R(12, 16, 72, 64, 4)], BR) + ''.join(
        rect(x, y, w, 26, b, 2) + rect(x, y, w, 6, light(b, 0.3), 2) + rect(x, y + 20, w, 6, dark(b, 0.3), 2)
        for x, y, w in ((16, 20, 30, ), (50, 20, 30), (16, 50, 12), (32, 50, 32), (68, 50, 12)))
    I['upgrade'] = glyph([P([(48, 10), (84, 48), (62, 48), (62, 86), (34, 86), (34, 48), (12, 48)])], '#4caf50')
    I['exclamation'] = glyph([C(48, 48, 38)], '#e8502a') + rect(41, 20, 14, 36, W, 5) + circ(48, 70, 8, W)
    I['mark'] = glyph([D('M14,50 L28,36 L42,50 L70,20 L84,34 L42,78 Z')], W)
    I['checkpoint'] = glyph([R(20, 10, 10, 76, 4), R(12, 80, 28, 8, 4)], '#c7c7c7') + glyph(
        [D('M30,14 C46,8 58,24 80,16 V48 C58,56 46,40 30,46 Z')], '#4caf50')
    for k, v in I.items(): write(UI + '%s.svg' % k, svg(96, 96, v))
    return I

def touch():
    disc = circ(80, 80, 74, '#101018', ' fill-opacity="0.5"') + circ(80, 80, 74, 'none', ' stroke="#ffffff" stroke-opacity="0.7" stroke-width="6"')
    O = '#101018'
    arrow = [P([(118, 68), (82, 68), (82, 40), (38, 80), (82, 120), (82, 92), (118, 92)])]
    write(UI + 'touch_left.svg', svg(160, 160, disc + glyph(arrow, W, O, 8)))
    write(UI + 'touch_right.svg', svg(160, 160, disc + g(glyph(arrow, W, O, 8), 'translate(160,0) scale(-1,1)')))
    write(UI + 'touch_jump.svg', svg(160, 160, disc + g(glyph(arrow, W, O, 8), 'rotate(90 80 80)')))
    axe = [R(70, 24, 16, 116, 7), D('M78,30 C100,16 124,20 134,40 C126,60 126,80 134,100 C114,108 96,98 82,80 Z')]
    head = path('M96,30 C112,26 124,32 128,42 C122,56 122,66 122,78 C114,60 106,44 96,30 Z', '#c9d3de')
    write(UI + 'touch_attack.svg', svg(160, 160, disc + g(glyph(axe, W, O, 8) + head, 'rotate(28 80 80) translate(-16,0)')))

def bars():
    s = rect(3, 3, 250, 42, '#3d2a1c', 20, ' stroke="%s" stroke-width="6"' % BR) + rect(9, 30, 238, 8, '#2a1c12', 4)
    write(UI + 'bar_frame.svg', svg(256, 48, s))
    for name, c in (('red', '#e8502a'), ('green', '#4caf50'), ('blue', '#2196f3'), ('gold', '#ffc21f')):
        s = rect(7, 7, 242, 34, dark(c, 0.3), 17) + rect(7, 7, 242, 28, c, 14) + rect(18, 11, 220, 6, light(c, 0.45), 3)
        write(UI + 'bar_fill_%s.svg' % name, svg(256, 48, s))

def boot_logo():
    parch = '#f3dca6'; o = BR
    s = ''
    # scroll: a sheet with a roll at each end
    s += rect(96, 72, 320, 128, o, 10) + rect(102, 78, 308, 116, parch, 6) + rect(102, 170, 308, 24, dark(parch, 0.2))
    s += rect(102, 78, 308, 12, light(parch, 0.4))
    for x in (96, 416):
        s += rect(x - 26, 56, 52, 160, o, 26) + rect(x - 20, 62, 40, 148, light(parch, 0.1), 20)
        s += rect(x - 8, 62, 16, 148, dark(parch, 0.25), 8) + circ(x, 56 + 8, 0, o)
    for y in (120, 140, 160):
        s += rect(150, y, 140 if y != 160 else 100, 6, dark(parch, 0.35), 3)
    # axe across the scroll
    wood = '#a0713f'; steel = '#cfd8e0'
    axe = (glyph([R(248, 20, 20, 226, 8)], wood, o, 8) + rect(252, 26, 6, 214, light(wood, 0.3), 3) +
           glyph([D('M258,32 C300,10 352,16 372,44 C360,80 360,112 372,146 C340,160 300,140 270,110 Z')], steel, o, 8) +
           path('M290,34 C320,26 346,32 360,48 C352,60 350,72 350,84 C336,60 316,46 290,34 Z', '#ffffff') +
           path('M372,44 C360,80 360,112 372,146 L362,146 C350,112 350,80 362,44 Z', dark(steel, 0.3)))
    s += g(axe, 'rotate(24 256 128)')
    write(UI + 'boot_logo.svg', svg(512, 256, s))

def misc():
    write(UI + 'curtain.svg', svg(64, 64, rect(0, 0, 64, 64, '#141018')))
    s = rect(3, 3, 506, 90, '#2a1c12', 30, ' fill-opacity="0.86" stroke="%s" stroke-width="6"' % BR)
    s += rect(12, 12, 488, 72, 'none', 22, ' stroke="%s" stroke-opacity="0.5" stroke-width="3"' % CREAM)
    write(UI + 'message_strip.svg', svg(512, 96, s))

def focus_ring():
    # the ring round the button the arrow keys or the d-pad chose: the accent gold inside the brown
    # outline, open in the middle; nine-sliced round any button (focus.svg.json gives its border)
    s = rect(6, 6, 84, 84, 'none', 28, ' stroke="%s" stroke-width="11"' % BR)
    s += rect(6, 6, 84, 84, 'none', 28, ' stroke="#ffd23f" stroke-width="6"')
    write(UI + 'focus.svg', svg(96, 96, s))

panel(CREAM, BR, '#fffbf0', '#efd9ae', 'panel.svg')
panel('#3d2a1c', '#24170c', '#5a4230', '#2a1c12', 'panel_dark.svg', 0.9)
for n, c in (('green', '#4caf50'), ('orange', '#ff9800'), ('blue', '#2196f3'), ('grey', '#9e9e9e'), ('green_selected', '#2e7d32')):
    button(c, 'button_%s.svg' % n)
round_button('#4caf50', 'button_round.svg')
icons(); touch(); bars(); boot_logo(); misc(); focus_ring()
