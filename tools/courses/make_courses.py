#!/usr/bin/env python3
"""Writes the ten challenge courses as Tiled maps (assets/courses/<scene>.tmj) from the recipes
below, and checks that each one is fair before it writes it.

Recipes speak world units, as the game does: x to the right (the ball waits at -3.5, the first
screen spans about -9 to 9), y up, 0 the middle of the screen, the borders' spikes start about
4.3 from the middle. The maps use the loader's scale: 32 pixels a unit, map x 0 at world x -14,
the map 10 tiles of 32 pixels high with its middle at world y 0.

    python3 tools/courses/make_courses.py          # write all ten
    python3 tools/courses/make_courses.py --check  # only check and print the estimates

After an edit in Tiled, a course is the .tmj file; rerunning this script overwrites the ten files
with the recipes, so carry lasting edits back here.
"""

import json
import math
import os
import sys

PIXELS_PER_UNIT = 32
MAP_ORIGIN_X = -14.0
MAP_TILES_HIGH = 10
TILE = 32

BALL_START_X = -3.5
# The hoop template's size, for the rectangle the map shows; the game uses only its centre.
HOOP_SIZE = (1.2, 2.4)
# A mover swings 2 above or below its start at 2 units a second; with one flag it turns back at
# its start.
SWING = 2.0
# Where a hoop's centre may be, so that its opening stays clear of the borders' spikes.
HOOP_Y_LIMIT = 2.9
BORDER_HEIGHT = 0.9
# The borders run past the finish far enough to catch the ball's finish hops.
BORDER_PAST_FINISH = 24.0


class Course:
    def __init__(self, scene, title, speed, jump=7.0, gravity=2.0):
        self.scene, self.title = scene, title
        self.speed, self.jump, self.gravity = speed, jump, gravity
        self.hoops, self.obstacles = [], []
        self.finish_x = None

    def hoop(self, x, y, up=False, down=False, rotate=False):
        self.hoops.append(dict(x=x, y=y, up=up, down=down, rotate=rotate))
        return self

    def obstacle(self, x, y, shape, w, h=None):
        self.obstacles.append(dict(x=x, y=y, shape=shape, w=w, h=w if h is None else h))
        return self

    def finish(self, x):
        self.finish_x = x
        return self


def hoop_range(h):
    """Lowest and highest centre a hoop reaches."""
    y = h["y"]
    return y - (SWING if h["down"] else 0.0), y + (SWING if h["up"] else 0.0)


# --- the ten courses --------------------------------------------------------------------------


def pass_all_hoops():
    c = Course("1_pass_all_hoop", "Pass all hoops!", speed=3.5)
    heights = [0, 0.8, 1.4, 0.6, -0.6, -1.3, -0.5, 0.7, 1.6, 0.9, -0.2, -1.0]
    for i, y in enumerate(heights):
        c.hoop(6 + 7 * i, y)
    return c.finish(6 + 7 * len(heights) + 4)


def long_path():
    c = Course("2_pass_all_hoop", "Long path, Pass all hoops!", speed=3.5)
    x = 6.0
    heights = [0, 1.2, 2.2, 1.0, -0.4, -1.8, -2.4, -1.2, 0.3, 1.8, 2.6, 1.5, 0.0, -1.5, -2.6,
               -1.6, -0.2, 1.0, 2.3, 2.6, 1.1, -0.8, -2.2, -1.0, 0.6, 2.0, 0.8, -0.6, -1.9, -0.7,
               0.5, 0.0]
    for i, y in enumerate(heights):
        c.hoop(x, y)
        # Spikeballs keep the far edges lively without standing on the way between hoops.
        if i % 5 == 2 and i + 1 < len(heights):
            nxt = heights[i + 1]
            c.obstacle(x + 3.25, -3.3 if min(y, nxt) > -0.5 else 3.3, "spikeball", 1.0)
        x += 6.5
    return c.finish(x - 2)


def keep_patience():
    c = Course("3_keep_patience", "Keep_patience!", speed=1.5)
    heights = [0, 0.8, -0.4, 1.2, 0.2, -1.0, 0.0, 1.0, -0.2, 0.4]
    for i, y in enumerate(heights):
        c.hoop(4 + 4.5 * i, y)
    # Pillars from the ground and from the ceiling between some hoops: slow, careful climbing.
    c.obstacle(8.5 + 4.5 * 1 - 2.25, -3.4, "pillar", 0.8, 2.4)
    c.obstacle(4 + 4.5 * 4 + 2.25, 3.4, "pillar", 0.8, 2.4)
    c.obstacle(4 + 4.5 * 7 + 2.25, -3.4, "pillar", 0.8, 2.4)
    return c.finish(4 + 4.5 * len(heights) + 2)


def pass_mad_hoop():
    c = Course("4_pass_mad_hoop", "Pass mad hoop!", speed=3.5)
    x = 6.0
    plan = [
        dict(y=0),
        dict(y=0.5, up=True, down=True),
        dict(y=-0.5),
        dict(y=0, rotate=True),
        dict(y=1.5, down=True),
        dict(y=-0.75, up=True),
        dict(y=0.5, rotate=True),
        dict(y=0, up=True, down=True),
        dict(y=-1.5, up=True),
        dict(y=0.5, rotate=True),
        dict(y=1.5, down=True),
        dict(y=0, up=True, down=True, rotate=True),
        dict(y=0),
    ]
    for p in plan:
        c.hoop(x, p["y"], p.get("up", False), p.get("down", False), p.get("rotate", False))
        x += 7.5
    return c.finish(x - 3)


def high_jump():
    c = Course("5_strong_wings", "High jump!", speed=3.5, jump=10.0)
    x = 6.0
    heights = [0, 2.6, -2.4, 2.6, -1.0, 2.8, -2.6, 2.4, 0.0, -2.6, 2.7, 0.5]
    for i, y in enumerate(heights):
        c.hoop(x, y)
        # A pillar between a low hoop and the next high one: jump over it.
        if y < -2 and i + 1 < len(heights) and heights[i + 1] > 2:
            c.obstacle(x + 3.5, -3.0, "pillar", 0.8, 3.2)
        x += 7.0
    return c.finish(x - 3)


def dont_miss_mad_hoop():
    c = Course("6_don't_miss_mad_hoop", "Don't miss mad hoop!", speed=3.5)
    x = 6.0
    plan = [
        dict(y=0, rotate=True),
        dict(y=0, up=True, down=True, rotate=True),
        dict(y=1.5, down=True, rotate=True),
        dict(y=-1.5, up=True, rotate=True),
        dict(y=0, up=True, down=True),
        dict(y=0.5, rotate=True),
        dict(y=-0.5, up=True, down=True, rotate=True),
        dict(y=1.5, down=True),
        dict(y=0, rotate=True),
        dict(y=-1.5, up=True, rotate=True),
        dict(y=0, up=True, down=True, rotate=True),
        dict(y=0.75, down=True, rotate=True),
        dict(y=0, rotate=True),
    ]
    for i, p in enumerate(plan):
        c.hoop(x, p["y"], p.get("up", False), p.get("down", False), p.get("rotate", False))
        if i % 4 == 1:
            c.obstacle(x + 3.5, 3.4, "spikeball", 0.9)
        elif i % 4 == 3:
            c.obstacle(x + 3.5, -3.4, "spikeball", 0.9)
        x += 7.5
    return c.finish(x - 3)


def heavy_animal():
    c = Course("7_heavy_gravity", "Heavy Animal", speed=3.5, gravity=3.8)
    x = 6.0
    heights = [0, -0.8, 0.6, 1.6, 0.4, -1.2, -2.0, -0.8, 0.8, 2.0, 1.0, -0.4, 0.2]
    for i, y in enumerate(heights):
        c.hoop(x, y)
        if i in (3, 9):
            c.obstacle(x + 3.5, -3.3, "block", 1.1)
        x += 7.0
    return c.finish(x - 3)


def sleepy_rings():
    c = Course("8_sleepy_ring", "Sleepy rings", speed=3.5)
    x = 6.0
    plan = [
        dict(y=0),
        dict(y=0.0, up=True),
        dict(y=0.75, down=True),
        dict(y=-0.75, up=True),
        dict(y=1.5, down=True),
        dict(y=0.0, up=True),
        dict(y=-1.5, up=True),
        dict(y=0.75, down=True),
        dict(y=0.0, up=True),
        dict(y=1.5, down=True),
        dict(y=0),
    ]
    for p in plan:
        c.hoop(x, p["y"], p.get("up", False), p.get("down", False))
        x += 8.0
    return c.finish(x - 4)


def swing_rings():
    c = Course("9_swing_ring", "Swing rings", speed=3.5)
    # Every hoop swings 2 up and 2 down in step with the others, a round trip in 4 s. Hoops a
    # second and a bit apart never ask for more than a steady climb or fall between two of them,
    # whenever the player starts.
    x = 6.0
    heights = [0, 0.3, 0, -0.3, 0, 0.5, 0, -0.5, 0, 0.3, 0, -0.3, 0, 0.5, 0, -0.5, 0]
    for y in heights:
        c.hoop(x, y, up=True, down=True)
        x += 4.5
    return c.finish(x - 1)


def full_speed():
    c = Course("10_speed_up", "Full speed", speed=5.8)
    x = 8.0
    heights = [0, 1.0, 1.8, 0.6, -0.8, -1.8, -0.6, 0.8, 1.8, 0.8, -0.4, -1.6, -0.6, 0.6, 1.4,
               0.4, 0.0]
    for i, y in enumerate(heights):
        c.hoop(x, y)
        if i % 4 == 2:
            c.obstacle(x + 5, -3.3 if y > 0 else 3.3, "spikeball", 1.0)
        x += 10.0
    return c.finish(x - 5)


COURSES = [pass_all_hoops, long_path, keep_patience, pass_mad_hoop, high_jump,
           dont_miss_mad_hoop, heavy_animal, sleepy_rings, swing_rings, full_speed]


# --- fairness ---------------------------------------------------------------------------------


def check(c):
    """Problems that would make the course unfair or unreadable; empty when it is fine."""
    problems = []
    if c.finish_x is None:
        return ["no finish"]
    xs = [h["x"] for h in c.hoops]
    if xs != sorted(xs):
        problems.append("hoops are not in order from left to right")
    if xs and xs[0] - BALL_START_X < 6:
        problems.append("the first hoop is too close to the start")
    if xs and c.finish_x <= xs[-1] + 2:
        problems.append("the finish stands before the last hoop is behind the ball")
    for h in c.hoops:
        low, high = hoop_range(h)
        if low < -HOOP_Y_LIMIT or high > HOOP_Y_LIMIT:
            problems.append(f"hoop at x {h['x']} reaches y {low}..{high}, into the borders")
    # The ball climbs about 4 units a second at most when tapped fast (less when heavy) and
    # needs a hoop gap of at least a second and a bit to line up.
    climb = 4.0 * (c.jump / 7.0) * (2.0 / c.gravity) ** 0.5
    for a, b in zip(c.hoops, c.hoops[1:]):
        t = (b["x"] - a["x"]) / c.speed
        if t < 1.2:
            problems.append(f"hoops at x {a['x']} and {b['x']} are too close at this speed")
        a_low, a_high = hoop_range(a)
        b_low, b_high = hoop_range(b)
        worst = max(b_high - a_low, a_high - b_low)
        if worst > climb * t + 1.0:
            problems.append(f"no time to climb from the hoop at x {a['x']} to the next")
    for o in c.obstacles:
        reach = max(o["w"], o["h"]) / 2 + 0.6
        for a, b in zip(c.hoops, c.hoops[1:]):
            if a["x"] <= o["x"] <= b["x"]:
                # The path between the two hoops' ranges, at the obstacle's x.
                f = (o["x"] - a["x"]) / (b["x"] - a["x"])
                a_low, a_high = hoop_range(a)
                b_low, b_high = hoop_range(b)
                low = a_low + (b_low - a_low) * f
                high = a_high + (b_high - a_high) * f
                if low - reach < o["y"] < high + reach:
                    problems.append(f"the {o['shape']} at x {o['x']} stands on the way")
        if o["x"] - o["w"] / 2 < c.hoops[0]["x"]:
            problems.append(f"the {o['shape']} at x {o['x']} is before the first hoop")
    seconds = (c.finish_x - BALL_START_X) / c.speed
    if not 20 <= seconds <= 90:
        problems.append(f"takes about {seconds:.0f} s, not between 20 and 90")
    return problems


# --- the map file -----------------------------------------------------------------------------


def px_rect(x, y, w, h):
    """Top left corner and size in map pixels of a rectangle centred at world (x, y)."""
    middle = MAP_TILES_HIGH * TILE / 2
    return ((x - MAP_ORIGIN_X - w / 2) * PIXELS_PER_UNIT,
            middle - (y + h / 2) * PIXELS_PER_UNIT,
            w * PIXELS_PER_UNIT, h * PIXELS_PER_UNIT)


def clean(v):
    """Whole numbers as integers, others rounded to two places, so the files read well."""
    v = round(v, 2)
    return int(v) if v == int(v) else v


def tiled_object(oid, name, kind, x, y, w, h, properties=(), ellipse=False):
    px, py, pw, ph = px_rect(x, y, w, h)
    o = {"id": oid, "name": name, "type": kind, "x": clean(px), "y": clean(py),
         "width": clean(pw), "height": clean(ph), "rotation": 0, "visible": True}
    if ellipse:
        o["ellipse"] = True
    if properties:
        o["properties"] = [{"name": n, "type": t, "value": v} for n, t, v in properties]
    return o


def to_map(c):
    objects = []

    def add(*args, **kwargs):
        objects.append(tiled_object(len(objects) + 1, *args, **kwargs))

    end_x = c.finish_x + BORDER_PAST_FINISH
    width = end_x - MAP_ORIGIN_X
    half = MAP_TILES_HIGH / 2
    add("Border Top", "border", MAP_ORIGIN_X + width / 2, half - BORDER_HEIGHT / 2, width,
        BORDER_HEIGHT)
    add("Border Bottom", "border", MAP_ORIGIN_X + width / 2, -half + BORDER_HEIGHT / 2, width,
        BORDER_HEIGHT)
    for i, h in enumerate(c.hoops, 1):
        add(f"Hoop {i}", "hoop", h["x"], h["y"], *HOOP_SIZE,
            properties=[("up", "bool", h["up"]), ("down", "bool", h["down"]),
                        ("rotate", "bool", h["rotate"])])
    for i, o in enumerate(c.obstacles, 1):
        add(f"{o['shape'].capitalize()} {i}", "obstacle", o["x"], o["y"], o["w"], o["h"],
            properties=[("shape", "string", o["shape"])], ellipse=o["shape"] == "spikeball")
    add("Finish", "finish", c.finish_x, 0, 1.25, MAP_TILES_HIGH)

    return {
        "compressionlevel": -1,
        "height": MAP_TILES_HIGH,
        "infinite": False,
        "layers": [{
            "draworder": "index",
            "id": 1,
            "name": "Course",
            "objects": objects,
            "opacity": 1,
            "type": "objectgroup",
            "visible": True,
            "x": 0,
            "y": 0,
        }],
        "nextlayerid": 2,
        "nextobjectid": len(objects) + 1,
        "orientation": "orthogonal",
        "properties": [
            {"name": "title", "type": "string", "value": c.title},
            {"name": "forward force", "type": "float", "value": c.speed},
        ],
        "renderorder": "right-down",
        "tiledversion": "1.10.2",
        "tileheight": TILE,
        "tilesets": [],
        "tilewidth": TILE,
        "type": "map",
        "version": "1.10",
        "width": math.ceil(width * PIXELS_PER_UNIT / TILE),
    }


def main(argv):
    only_check = "--check" in argv
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out_dir = os.path.join(root, "assets", "courses")
    failed = False
    for make in COURSES:
        c = make()
        problems = check(c)
        seconds = (c.finish_x - BALL_START_X) / c.speed
        print(f"{c.scene}: {len(c.hoops)} hoops, {len(c.obstacles)} obstacles, "
              f"finish at {c.finish_x}, about {seconds:.0f} s")
        for p in problems:
            print(f"  unfair: {p}")
        failed = failed or bool(problems)
        if not only_check and not problems:
            os.makedirs(out_dir, exist_ok=True)
            with open(os.path.join(out_dir, c.scene + ".tmj"), "w", encoding="utf-8") as f:
                json.dump(to_map(c), f, indent=1, ensure_ascii=False)
                f.write("\n")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
