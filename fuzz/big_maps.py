#!/usr/bin/env python3
"""Writes big but valid course maps (and a few just past the course limits) into a folder, as
seeds that let the course fuzzer reach large inputs: many objects, deep group nesting, objects
piled on one spot, and long property lists. Usage: big_maps.py OUT_DIR"""
import json
import os
import random
import sys


def course(layers):
    return {"type": "map", "version": "1.10", "tiledversion": "1.10.2",
            "orientation": "orthogonal", "width": 600, "height": 10, "tilewidth": 32,
            "tileheight": 32, "layers": layers}


def objects(items):
    return {"type": "objectgroup", "objects": items}


def finish(x):
    return {"id": 99999, "type": "finish", "x": x, "y": 0, "width": 32, "height": 320}


def hoop(i, x, y, rng, plain=False):
    h = {"id": i, "type": "hoop", "x": x, "y": y}
    if not plain:
        h["rotation"] = rng.choice([0, 45, -30])
        h["properties"] = [{"name": n, "type": "bool", "value": rng.random() < 0.3}
                           for n in ("up", "down", "rotate")]
    return h


def obstacle(i, x, y, rng):
    shape = rng.choice(["spikeball", "block", "pillar"])
    return {"id": i, "type": "obstacle", "x": x, "y": y, "width": 32, "height": 64,
            "properties": [{"name": "shape", "type": "string", "value": shape}]}


def nested_text(map_head, inner, depth):
    """The map's text with `inner` (a layer) inside `depth` group layers, written as text: too deep
    for Python's own JSON writer."""
    head = json.dumps(dict(map_head, layers="@"))
    group = '{"type": "group", "offsetx": 1, "offsety": -1, "layers": ['
    return head.replace('"@"', "[" + group * depth + json.dumps(inner) + "]}" * depth + "]")


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    rng = random.Random(7)
    spread = [(hoop if i % 3 else obstacle)(i + 1, 64 * i + 32, 32 + (i * 37) % 256, rng)
              for i in range(1990)]
    maps = {
        "spread_1990.tmj": course([objects(spread + [finish(640)])]),
        "past_2000.tmj": course([objects(spread + spread[:20] + [finish(640)])]),
        "one_spot_20000.tmj": course([objects([hoop(i + 1, 320, 160, rng, True) for i in range(20000)]
                                              + [finish(640)])]),
        "groups_30.tmj": nested_text(course([]), objects(spread[:50] + [finish(640)]), 30),
        "groups_7000.tmj": nested_text(course([]), objects([finish(640)]), 7000),
        "far_away.tmj": course([objects([hoop(1, 900000, 160, rng), finish(640)])]),
        "finish_first.tmj": course([objects(spread[:30] + [finish(32)])]),
    }
    for name, m in maps.items():
        with open(os.path.join(out, name), "w") as f:
            f.write(m if isinstance(m, str) else json.dumps(m))


if __name__ == "__main__":
    main()
