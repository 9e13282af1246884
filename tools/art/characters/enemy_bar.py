"""The health bar over a boss: a dark rounded frame and a red-orange fill (sliced, so any width
draws with round ends; the fill's pivot is its left end, so it empties towards the left)."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'assets', 'sprites', 'ui')

FRAME = ('<svg xmlns="http://www.w3.org/2000/svg" width="96" height="24" viewBox="0 0 96 24">\n'
         '<rect x="2" y="2" width="92" height="20" rx="10" fill="#3d2a1c" stroke="#2b1a12" stroke-width="3"/>'
         '<rect x="6" y="14" width="84" height="4" rx="2" fill="#2a1c12"/>\n</svg>\n')
FILL = ('<svg xmlns="http://www.w3.org/2000/svg" width="96" height="24" viewBox="0 0 96 24">\n'
        '<rect x="2" y="4" width="92" height="16" rx="8" fill="#a2381d"/>'
        '<rect x="2" y="4" width="92" height="12" rx="6" fill="#e8502a"/>'
        '<rect x="10" y="6" width="76" height="3" rx="1.5" fill="#f29f8a"/>\n</svg>\n')


def main():
    for name, text, pivot in (('enemy_bar_frame', FRAME, [0.5, 0.5]), ('enemy_bar_fill', FILL, [0, 0.5])):
        with open(os.path.join(ROOT, name + '.svg'), 'w') as f:
            f.write(text)
        with open(os.path.join(ROOT, name + '.svg.json'), 'w') as f:
            f.write(json.dumps({"pivot": pivot, "border": [11, 11, 11, 11]}) + '\n')


if __name__ == '__main__':
    main()
