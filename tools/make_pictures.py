#!/usr/bin/env python3
"""Draws the score panel's nine target-class pictures, the program's icon and the
progress window's artwork into res/ (class_*.png, icon.png and progress.png), and the
icon for the desktop's launchers in the sizes of the icon theme (res/icons/).

The class pictures are dark silhouettes on a transparent ground (PNG with alpha,
written by hand with zlib), so the panel's colour shows around them. The artwork is
drawn the same way and given the look of a JPEG by ImageMagick's `convert`, then kept
as a PNG of those very pixels, so the program needs no JPEG decoder to show it.

Run from anywhere: python3 tools/make_pictures.py [TREE]
"""

import math
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

# The tree whose res/ they go into: this source tree, or the one named on the command line.
TREE = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent
RES = TREE / "res"
SUPERSAMPLING = 4
SILHOUETTE = (28, 28, 28)
STAR_RED = (204, 0, 0)
ERASE = None  # a shape drawn with ERASE cuts a hole into what lies below


# --- shapes: predicates over a point in picture coordinates (pixels, y down), each
# also carrying the same shape as an SVG element in its attribute `svg` ---

def number(value):
    return f"{value:.3f}".rstrip("0").rstrip(".")


def drawn(inside, svg):
    inside.svg = svg
    return inside


def polygon(*points):
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            (x1, y1), (x2, y2) = points[i], points[(i + 1) % n]
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
        return hit
    corners = " ".join(f"{number(x)},{number(y)}" for x, y in points)
    return drawn(inside, f'<polygon points="{corners}" fill="currentColor"/>')


def ellipse(cx, cy, rx, ry):
    return drawn(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0,
                 f'<ellipse cx="{number(cx)}" cy="{number(cy)}" rx="{number(rx)}" ry="{number(ry)}"'
                 ' fill="currentColor"/>')


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def rect(x0, y0, x1, y1):
    return drawn(lambda x, y: x0 <= x <= x1 and y0 <= y <= y1,
                 f'<rect x="{number(x0)}" y="{number(y0)}" width="{number(x1 - x0)}" height="{number(y1 - y0)}"'
                 ' fill="currentColor"/>')


def line(x1, y1, x2, y2, width):
    """A stroke with round ends."""
    dx, dy = x2 - x1, y2 - y1
    length2 = dx * dx + dy * dy or 1e-9
    half = width / 2.0

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / length2))
        px, py = x1 + t * dx, y1 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= half * half
    return drawn(inside, f'<line x1="{number(x1)}" y1="{number(y1)}" x2="{number(x2)}" y2="{number(y2)}"'
                         f' stroke="currentColor" stroke-width="{number(width)}" stroke-linecap="round"/>')


def star(cx, cy, outer, inner, tips=5):
    points = []
    for k in range(2 * tips):
        radius = outer if k % 2 == 0 else inner
        angle = -math.pi / 2 + k * math.pi / tips
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return polygon(*points)


def placed(shape, scale=1.0, degrees=0.0, dx=0.0, dy=0.0):
    """The shape scaled and turned about its origin, then moved by dx, dy."""
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))

    def inside(x, y):
        x, y = x - dx, y - dy
        return shape((c * x + s * y) / scale, (-s * x + c * y) / scale)
    transform = f"translate({number(dx)} {number(dy)}) rotate({number(degrees)}) scale({number(scale)})"
    return drawn(inside, f'<g transform="{transform}">{shape.svg}</g>')


def group(layers, **placement):
    """Layers [(shape, colour)] placed together."""
    return [(placed(shape, **placement), colour) for shape, colour in layers]


# --- rendering ---

def render(width, height, layers):
    """RGBA rows; later layers lie on earlier ones, ERASE layers cut holes."""
    rows = []
    n = SUPERSAMPLING
    for py in range(height):
        row = []
        for px in range(width):
            r = g = b = covered = 0
            for sy in range(n):
                for sx in range(n):
                    x, y = px + (sx + 0.5) / n, py + (sy + 0.5) / n
                    for shape, colour in reversed(layers):
                        if shape(x, y):
                            if colour is not ERASE:
                                r, g, b, covered = r + colour[0], g + colour[1], b + colour[2], covered + 1
                            break
            if covered:
                row.append((round(r / covered), round(g / covered), round(b / covered),
                            round(255 * covered / (n * n))))
            else:
                row.append((255, 255, 255, 0))  # the white ground, transparent
        rows.append(row)
    return rows


def write_svg(path, width, height, layers):
    """The layers as SVG; an ERASE layer masks everything drawn before it, as in render."""
    masks, body = [], ""
    for shape, colour in layers:
        if colour is ERASE:
            name = f"cut{len(masks) + 1}"
            masks.append(f'<mask id="{name}" maskUnits="userSpaceOnUse" x="0" y="0" width="{width}" height="{height}">'
                         f'<rect width="{width}" height="{height}" fill="#fff"/>'
                         f'<g color="#000">{shape.svg}</g></mask>')
            body = f'<g mask="url(#{name})">{body}</g>'
        else:
            body += f'<g color="#{colour[0]:02x}{colour[1]:02x}{colour[2]:02x}">{shape.svg}</g>'
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}"'
                    f' viewBox="0 0 {width} {height}"><defs>{"".join(masks)}</defs>{body}</svg>\n')


def write_png(path, rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + bytes(v for pixel in row for v in pixel) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    png = (b"\x89PNG\r\n\x1a\n"
           + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 9))
           + chunk(b"IEND", b""))
    path.write_bytes(png)


# --- the eight target classes, each facing right ---

def aircraft_side(gear):
    """A single-engine fighter from the side, level, nose at x = 44, belly at y = 11."""
    layers = [
        (polygon((44, 5), (40, 3.6), (33, 3.4), (20, 5.2), (7, 7.6), (3, 8.6), (3, 10), (8, 11),
                 (22, 11.4), (36, 11.2), (44, 9.6), (45.5, 7.4)), SILHOUETTE),
        (ellipse(28, 4.0, 6, 2.6), SILHOUETTE),                  # canopy
        (polygon((2, 9), (1.5, 2.2), (4.5, 1.2), (7.5, 3.2), (9.5, 7.6)), SILHOUETTE),  # fin
        (ellipse(6, 9.4, 5, 1.1), SILHOUETTE),                   # tailplane
        (ellipse(32, 11.2, 9, 1.7), SILHOUETTE),                 # wing
        (line(46.4, 0.8, 46.4, 13.8, 1.0), SILHOUETTE),          # propeller disc edge on
        (ellipse(45.6, 7.3, 1.6, 1.3), SILHOUETTE),              # spinner
        (line(24, 4.6, 32, 4.0, 0.6), ERASE),                    # canopy frame glint
    ]
    if gear:
        layers += [
            (line(35, 11.5, 36.5, 16.5, 1.3), SILHOUETTE),
            (circle(36.5, 17, 2.6), SILHOUETTE),
            (circle(36.5, 17, 0.8), ERASE),
            (line(4.5, 10, 4.5, 12.2, 0.9), SILHOUETTE),
            (circle(4.5, 12.6, 1.2), SILHOUETTE),
        ]
    return layers


def red_star():
    """A fin with the red star, standing for the aircraft shot down."""
    return [
        (polygon((1, 46), (11.5, 46), (11.5, 16), (10, 6), (7, 1), (3.5, 1.5), (1, 7)), SILHOUETTE),
        (line(8.2, 4, 8.2, 45.5, 0.5), ERASE),                   # rudder hinge
        (star(6.2, 24, 5.6, 2.3), STAR_RED),
    ]


def parked_aircraft():
    # A tail-dragger on the ground: the fuselage tilts nose up, both wheels on the ground.
    return group(aircraft_side(gear=False), scale=0.9, degrees=-8, dx=3, dy=6) + [
        (line(33, 13, 34, 16.5, 1.3), SILHOUETTE),
        (circle(34, 16.9, 2.7), SILHOUETTE),
        (circle(34, 16.9, 0.8), ERASE),
        (line(7, 14, 7, 17.5, 1.0), SILHOUETTE),
        (circle(7, 18.4, 1.4), SILHOUETTE),
    ]


def tank():
    layers = [
        (rect(6, 14, 42, 22.5), SILHOUETTE),
        (circle(6, 18.2, 4.3), SILHOUETTE),
        (circle(42, 18.2, 4.3), SILHOUETTE),
        (polygon((2.5, 14.2), (8, 10), (41, 10), (46, 14.2)), SILHOUETTE),
        (polygon((14, 10.2), (17, 5), (31, 5), (34, 10.2)), SILHOUETTE),
        (rect(20, 2.8, 25, 5.2), SILHOUETTE),                    # commander's hatch
        (line(32, 7.2, 47.4, 7.2, 1.7), SILHOUETTE),             # gun
        (line(3, 14.4, 45, 14.4, 0.5), ERASE),                   # track guard edge
    ]
    for x in (9, 15, 21, 27, 33, 39):
        layers.append((circle(x, 18.4, 1.3), ERASE))             # road wheel hubs
    return layers


def lorry():
    layers = [
        (polygon((2, 5), (4, 2), (34, 2), (36, 5), (36, 17.5), (2, 17.5)), SILHOUETTE),  # covered bed
        (rect(2, 17, 55, 19.5), SILHOUETTE),                     # chassis
        (polygon((38, 5.5), (47, 5.5), (49.5, 11), (54.5, 12), (55.5, 19.5), (38, 19.5)), SILHOUETTE),
        (polygon((40, 7.5), (46, 7.5), (47.8, 11), (40, 11)), ERASE),  # cab window
        (line(13, 3.4, 13, 16, 0.5), ERASE),                     # canvas ribs
        (line(24, 3.4, 24, 16, 0.5), ERASE),
    ]
    for x in (10, 19.5, 47):
        layers += [(circle(x, 21.5, 4.3), SILHOUETTE), (circle(x, 21.5, 1.4), ERASE)]
    return layers


def spoked_wheel(cx, cy, r, spokes):
    layers = [(circle(cx, cy, r), SILHOUETTE), (circle(cx, cy, r - 1.2), ERASE)]
    for k in range(spokes):
        a = k * math.pi / spokes
        layers.append((line(cx - r * math.cos(a), cy - r * math.sin(a),
                            cx + r * math.cos(a), cy + r * math.sin(a), 0.7), SILHOUETTE))
    layers.append((circle(cx, cy, 1.4), SILHOUETTE))
    return layers


def field_gun():
    return [
        (line(19, 16, 3, 22.5, 2.4), SILHOUETTE),                # trail
        (polygon((0.5, 21), (3.5, 20.5), (3.5, 24.8), (1.5, 24.8)), SILHOUETTE),  # spade
        (line(18, 12.5, 31, 9.2, 3.2), SILHOUETTE),              # recoil cylinder
        (line(18, 11.2, 46.2, 4.2, 1.9), SILHOUETTE),            # barrel
        (line(44.2, 4.7, 46.4, 4.1, 2.8), SILHOUETTE),           # muzzle brake
        (polygon((15, 5.5), (23, 4), (24.5, 15), (16.5, 16.5)), SILHOUETTE),  # shield
    ] + spoked_wheel(20, 19.4, 5.4, 4)


def anti_aircraft_gun():
    layers = [
        (rect(1.5, 26.3, 42.5, 28.2), SILHOUETTE),               # cross base seen from the side
        (circle(2.5, 28.2, 1.7), SILHOUETTE),
        (circle(41.5, 28.2, 1.7), SILHOUETTE),
        (polygon((14, 26.5), (30, 26.5), (26, 18), (18, 18)), SILHOUETTE),  # pedestal
        (circle(22, 16.6, 4.4), SILHOUETTE),                     # cradle
        (line(22, 16.6, 41.2, 1.6, 2.3), SILHOUETTE),            # barrel
        (line(39.2, 3.2, 42.4, 0.7, 3.0), SILHOUETTE),           # flash hider
        (polygon((20.5, 12.5), (25.5, 8.5), (28, 11.5), (23, 15.5)), SILHOUETTE),  # magazine
        (line(16, 22, 11.5, 16.5, 1.2), SILHOUETTE),             # gunner's seat
        (rect(8.5, 14.6, 14, 16.4), SILHOUETTE),
        (line(5, 26.3, 39, 26.3, 0.5), ERASE),
    ]
    return layers


def locomotive():
    layers = [
        (rect(12, 6, 40, 15.5), SILHOUETTE),                     # boiler
        (rect(38, 5.2, 42.5, 16), SILHOUETTE),                   # smokebox
        (polygon((34.5, 0.8), (39.5, 0.8), (38.5, 6), (35.5, 6)), SILHOUETTE),  # chimney
        (ellipse(25, 6, 3.2, 2.2), SILHOUETTE),                  # steam dome
        (rect(2, 2.4, 13, 16), SILHOUETTE),                      # cab
        (rect(0.8, 1, 14.2, 2.8), SILHOUETTE),                   # cab roof
        (rect(5, 4.5, 10, 8.5), ERASE),                          # cab window
        (rect(2, 15, 44, 17.3), SILHOUETTE),                     # frame
        (polygon((42, 15), (46.8, 22.3), (41.5, 22.3)), SILHOUETTE),  # cowcatcher
    ]
    for x in (18, 27, 36):
        layers += [(circle(x, 19.4, 4.3), SILHOUETTE), (circle(x, 19.4, 1.1), ERASE)]
    layers += [(circle(6, 21, 2.7), SILHOUETTE), (circle(6, 21, 0.8), ERASE),
               (line(18, 19.4, 36, 19.4, 1.1), SILHOUETTE)]      # coupling rod
    return layers


def ship():
    return [
        (polygon((0.5, 12.6), (46.8, 10.6), (43.5, 18.4), (3, 18.4)), SILHOUETTE),  # hull
        (rect(15, 8, 31, 13), SILHOUETTE),                       # superstructure
        (rect(26, 4.6, 31.5, 9), SILHOUETTE),                    # bridge
        (polygon((18.5, 3.2), (23, 3.2), (22.5, 8.6), (18, 8.6)), SILHOUETTE),  # funnel
        (line(29, 0.5, 29, 6, 0.9), SILHOUETTE),                 # mast
        (line(27.2, 2, 30.8, 2, 0.6), SILHOUETTE),
        (rect(34, 9.2, 38.5, 12), SILHOUETTE),                   # forward turret
        (line(37, 10.2, 42.8, 9.4, 0.9), SILHOUETTE),
        (rect(7.5, 9.8, 12, 12.8), SILHOUETTE),                  # aft turret
        (line(8.5, 10.8, 3.6, 10.4, 0.9), SILHOUETTE),
        (line(2, 15.6, 45, 15.6, 0.5), ERASE),                   # boot topping
        (line(1, 20, 46, 20, 0.8), SILHOUETTE),                  # the sea's surface
    ]


def arc(cx, cy, radius, width, from_degrees, to_degrees):
    """A stroke along a circle, between two directions (0 is right, 90 is up)."""
    def inside(x, y):
        angle = (math.degrees(math.atan2(cy - y, x - cx)) - from_degrees) % 360.0
        return abs(math.hypot(x - cx, y - cy) - radius) <= width / 2.0 and angle <= to_degrees - from_degrees
    return inside


def radio_station():
    layers = [
        (polygon((13, 29), (17.2, 3), (18.8, 3), (23, 29)), SILHOUETTE),  # lattice mast
        (polygon((15.4, 27), (17.6, 8), (18.4, 8), (20.6, 27)), ERASE),
    ]
    for top, bottom in ((8, 13), (13, 19), (19, 27)):          # cross bracing
        layers += [(line(15.6 - (bottom - 8) * 0.12, bottom, 20.2 - (top - 8) * 0.12, top, 0.8), SILHOUETTE),
                   (line(15.8 + (top - 8) * 0.12, top, 20.4 + (bottom - 8) * 0.12, bottom, 0.8), SILHOUETTE)]
    layers += [
        (circle(18, 2.4, 1.6), SILHOUETTE),                      # aerial tip
        (rect(24.5, 21.5, 34.5, 29), SILHOUETTE),                # transmitter hut
        (polygon((23.5, 22), (29.5, 17.8), (35.5, 22)), SILHOUETTE),  # its roof
        (rect(27.5, 24, 30, 29), ERASE),                         # door
        (line(1, 29.3, 35, 29.3, 0.9), SILHOUETTE),              # the ground
    ]
    for radius in (5.5, 9.5):                                    # the signal, both ways
        layers += [(arc(18, 2.4, radius, 1.1, -40, 40), SILHOUETTE), (arc(18, 2.4, radius, 1.1, 140, 220), SILHOUETTE)]
    return layers


def program_icon():
    """The program's icon: a fighter passing a red star on the program's tan ground."""
    tan, dark_tan = (179, 149, 115), (120, 92, 60)
    return [
        (circle(24, 24, 23.5), dark_tan),
        (circle(24, 24, 21.5), tan),
        (star(31, 15, 9.5, 3.9), STAR_RED),
    ] + group(aircraft_side(gear=False), scale=0.92, dx=1.5, dy=22)


PICTURES = [
    ("class_aircraft.png", 12, 46, red_star),
    ("class_static_aircraft.png", 47, 20, parked_aircraft),
    ("class_tank.png", 48, 24, tank),
    ("class_car.png", 57, 26, lorry),
    ("class_artillery.png", 47, 25, field_gun),
    ("class_aaa.png", 44, 30, anti_aircraft_gun),
    ("class_wagon.png", 47, 24, locomotive),
    ("class_ship.png", 47, 21, ship),
    ("class_radio.png", 36, 30, radio_station),                # game versions 4.1x
    ("icon.png", 48, 48, program_icon),
]

# The launcher icon in the icon theme's other sizes, drawn from the 48-pixel design
# (icon.png is the 48-pixel one).
ICON_SIZES = [16, 24, 32, 64, 128, 256]
ICONS = RES / "icons"


# --- the progress window's artwork ---

def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def progress_artwork(width=258, height=158):
    """Evening sky over a low horizon, two fighters passing where no text lies."""
    sky_top, sky_low = (196, 214, 232), (238, 226, 204)
    ground_top, ground_low = (179, 149, 115), (120, 92, 64)
    horizon = 134
    pixels = []
    for y in range(height):
        row = []
        for x in range(width):
            if y < horizon:
                colour = mix(sky_top, sky_low, y / horizon)
                glow = max(0.0, 1.0 - math.hypot(x - 200, (y - horizon) * 1.8) / 90.0)
                colour = mix(colour, (252, 236, 196), glow * 0.7)
            else:
                colour = mix(ground_top, ground_low, (y - horizon) / (height - horizon))
            row.append(colour)
        pixels.append(row)

    def hills(x):
        return horizon - 4 - 3 * math.sin(x / 23.0) - 2 * math.sin(x / 9.0 + 1.3)

    for x in range(width):
        for y in range(int(hills(x)), horizon):
            pixels[y][x] = mix(pixels[y][x], (150, 128, 104), 0.75)

    def paste(sprite_width, sprite_height, layers, left, top):
        sprite = render(sprite_width, sprite_height, layers)
        for y, sprite_row in enumerate(sprite):
            for x, (r, g, b, a) in enumerate(sprite_row):
                pixels[top + y][left + x] = mix(pixels[top + y][left + x], (r, g, b), a / 255.0)

    paste(60, 24, group(aircraft_side(gear=False), scale=1.2, degrees=-8, dx=2, dy=8), 192, 6)
    paste(36, 16, group(aircraft_side(gear=False), scale=0.7, degrees=-4, dx=2, dy=5), 14, 20)

    for x in range(width):  # a thin frame, as the window has no border of its own
        pixels[0][x] = pixels[height - 1][x] = (92, 70, 48)
    for y in range(height):
        pixels[y][0] = pixels[y][width - 1] = (92, 70, 48)
    return pixels


def write_jpeg_look(path, pixels):
    height, width = len(pixels), len(pixels[0])
    ppm = b"P6\n%d %d\n255\n" % (width, height) + bytes(v for row in pixels for pixel in row for v in pixel)
    with tempfile.TemporaryDirectory() as scratch:
        source = Path(scratch) / "artwork.ppm"
        jpeg = Path(scratch) / "artwork.jpg"
        source.write_bytes(ppm)
        subprocess.run(["convert", str(source), "-quality", "92", str(jpeg)], check=True)
        subprocess.run(["convert", str(jpeg), "-strip", f"PNG24:{path}"], check=True)


def main():
    RES.mkdir(parents=True, exist_ok=True)
    for name, width, height, draw in PICTURES:
        write_png(RES / name, render(width, height, draw()))
    for size in ICON_SIZES:
        path = ICONS / f"{size}x{size}" / "aerotally.png"
        path.parent.mkdir(parents=True, exist_ok=True)
        write_png(path, render(size, size, group(program_icon(), scale=size / 48)))
    (ICONS / "scalable").mkdir(parents=True, exist_ok=True)
    write_svg(ICONS / "scalable" / "aerotally.svg", 48, 48, program_icon())
    write_jpeg_look(RES / "progress.png", progress_artwork())


if __name__ == "__main__":
    main()
