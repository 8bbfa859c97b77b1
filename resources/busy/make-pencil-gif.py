#!/usr/bin/env python3
"""Draws the busy indicator's animation, pencil.gif: 140 x 140 pixels, 31 frames of 1/100 s each,
white as the see-through colour, looping forever. A pencil writes a wavy line from left to right.
Run it from this folder with ImageMagick's `convert` on the PATH; the GIF is committed."""
import math
import subprocess

SIZE, FRAMES = 140, 31
LEFT, RIGHT, BASE = 18, 112, 104


def line_point(t):
    x = LEFT + (RIGHT - LEFT) * t
    return x, BASE - 7 * math.sin(t * math.pi * 3)


def pencil(tip_x, tip_y):
    """Polygons of a pencil leaning 45 degrees up to the right, its point at (tip_x, tip_y)."""
    ux, uy = math.cos(math.radians(-50)), math.sin(math.radians(-50))  # along the pencil
    nx, ny = -uy, ux                                                  # across it
    half = 7

    def at(along, across):
        return f"{tip_x + ux * along + nx * across:.1f},{tip_y + uy * along + ny * across:.1f}"

    lead = f"{at(0, 0)} {at(6, -2.2)} {at(6, 2.2)}"
    cone = f"{at(6, -2.2)} {at(17, -half)} {at(17, half)} {at(6, 2.2)}"
    body = f"{at(17, -half)} {at(72, -half)} {at(72, half)} {at(17, half)}"
    band = f"{at(72, -half)} {at(78, -half)} {at(78, half)} {at(72, half)}"
    rubber = f"{at(78, -half)} {at(88, -half)} {at(88, half)} {at(78, half)}"
    stripe = f"{at(17, -2)} {at(72, -2)} {at(72, 2)} {at(17, 2)}"
    return [("#3a3a3a", lead), ("#e8c89a", cone), ("#f4b400", body), ("#d89a00", stripe),
            ("#9e9e9e", band), ("#f28b9b", rubber)]


frames = []
for i in range(FRAMES):
    t = i / (FRAMES - 1)
    points = [line_point(k / 60 * t) for k in range(61)]
    name = f"frame{i:02d}.png"
    args = ["convert", "-size", f"{SIZE}x{SIZE}", "xc:white", "-fill", "none", "-stroke", "#1f5fbf",
            "-strokewidth", "3", "-draw", "polyline " + " ".join(f"{x:.1f},{y:.1f}" for x, y in points)]
    tip_x, tip_y = points[-1]
    for colour, polygon in pencil(tip_x, tip_y):
        args += ["-stroke", "#5a4a2a", "-strokewidth", "1", "-fill", colour, "-draw", "polygon " + polygon]
    args.append(name)
    subprocess.run(args, check=True)
    frames.append(name)

subprocess.run(["convert", "-delay", "1", "-loop", "0", "-dispose", "Background", *frames,
                "-transparent", "white", "pencil.gif"], check=True)
subprocess.run(["rm", "-f", *frames], check=True)
