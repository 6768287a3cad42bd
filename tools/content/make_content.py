#!/usr/bin/env python3
"""Writes the generated content files: the layer table, the hole prefab, the prop and traffic
prefabs, the figures' animation clips and the ArenaTown map scene.

The layouts are generated so that their geometry stays consistent (rings of pipe colliders,
a street grid of props, paths along the streets); run it after changing the numbers in
city.py, props.py or layers.py and commit its output.
"""
import json
import math
from pathlib import Path

from city import arena_town
from common import obj, part
from layers import write_layers
from props import write_props

ASSETS = Path(__file__).resolve().parents[2] / "assets"
RIM_SEGMENTS = 32
RIM_TOP = 0.0  # height of the rim segments' top faces (ground level)


def crown_parts():
    """The leader's crown, four units across, above the opening: a gold band with five points,
    each tipped with a ball; the hole scales and raises it with its level."""
    gold, tip = "F2C230", "FFF1A8"
    parts = [part("Band", "Cylinder", (4.0, 1.0, 4.0), (0, 3.0, 0), gold)]
    for i in range(5):
        a = 2 * math.pi * i / 5
        x, z = 1.7 * math.sin(a), 1.7 * math.cos(a)
        parts.append(part(f"Point{i}", "Box", (0.84, 0.84, 0.84), (x, 3.8, z), gold,
                          rot=(45, math.degrees(a), 0)))
        parts.append(part(f"Tip{i}", "Sphere", (0.44, 0.44, 0.44), (x, 4.5, z), tip))
    return parts


def hole_prefab():
    # Content space: the opening is a disc of diameter 1 centred on the origin at ground level;
    # the content is scaled (L, 1, L) with L the opening's diameter.
    ring = []
    segments = RIM_SEGMENTS
    for i in range(segments):
        a = 360.0 * i / segments
        r = 0.5 + 0.5  # centre of a ring segment, half a diameter outside the rim
        x = r * math.sin(math.radians(a))
        z = r * math.cos(math.radians(a))
        # Wide enough to close the gaps at the outer edge; the top sits just below the ground
        # so that a carried object never catches on a segment's leading face.
        width = 2 * math.pi * 1.5 / segments * 1.05
        ring.append(obj(f"Rim{i}", id=f"rim{i}", position=[round(x, 5), RIM_TOP - 0.5, round(z, 5)],
                        rotation=[0, a, 0],
                        components=[{"type": "BoxCollider", "size": [round(width, 4), 1.0, 1.0]}]))
    walls = []
    for i in range(segments):
        a = 360.0 * i / segments
        r = 0.5 + 0.05
        x = r * math.sin(math.radians(a))
        z = r * math.cos(math.radians(a))
        walls.append(obj(f"Pipe{i}", id=f"pipe{i}", position=[round(x, 5), -6.0, round(z, 5)],
                         rotation=[0, a, 0],
                         components=[{"type": "BoxCollider", "size": [0.22, 11.0, 0.1]}]))
    pipe_ids = [f"@rim{i}" for i in range(segments)] + [f"@pipe{i}" for i in range(segments)]
    content = obj(
        "Content", id="content", scale=[2, 1, 2],
        components=[{"type": "GroundOpening", "radius": 0.5, "depth": 12.0}],
        children=[
            obj("Capture", id="capture",
                components=[{"type": "CylinderCollider", "isTrigger": True, "radius": 0.5,
                             "height": 4.0, "center": [0, 0, 0]},
                            {"type": "ChangeObjectLayer", "TargetTag": "FallingObject",
                             "LayerOnExit": "OnTable"}]),
            # The destroying volume starts below the top of the crediting one and is no wider,
            # so whatever reaches it has passed the credit: a tall thing that dips into the
            # pipe and is lifted out again is neither credited nor lost.
            obj("PipeBottom", tag="PipeBottom", position=[0, -3.0, 0],
                components=[{"type": "BoxCollider", "isTrigger": True, "size": [1.2, 2.0, 1.2]}]),
            obj("PipeDestroy", tag="PipeDestroy", position=[0, -7.5, 0],
                components=[{"type": "BoxCollider", "isTrigger": True, "size": [1.2, 9.0, 1.2]}]),
            obj("Core", tag="PipeCore",
                components=[{"type": "SphereCollider", "isTrigger": True, "radius": 0.05}]),
            obj("Cannibal",
                components=[{"type": "CylinderCollider", "isTrigger": True, "radius": 0.5,
                             "height": 1.0},
                            {"type": "HoleCannibalTrigger"}]),
        ] + ring + walls)
    # Kinematic so that the physics sees how fast the pipe moves: a moving wall then pushes what
    # falls in along with it, where a moved static would only jump into it and lift it out.
    root = obj(
        "Hole",
        components=[{"type": "Rigidbody", "isKinematic": True, "useGravity": False}, {
            "type": "Hole",
            "references": {
                "sensitivity": 8,
                "changeObjectLayer": "@capture",
                "pipeColliders": pipe_ids,
                "skinSprite": "@skin",
                "xpImage": "@xpbar",
                "wallLayer": ["Wall"],
                "holeTransform": "@heading",
                "contentTransform": "@content",
                "pseudoText": "@name",
                "medalSprite": "@medal",
                "deathTimerTransform": "@deathdisc",
                "deathTimerImage": "@deathring",
                "deathTimerText": "@deathtext",
                "directionIndicator": "@arrow",
                "xpCanvas": "@xpcanvas",
                "crown": "@crown",
            }},
            {"type": "HoleRim",
             "references": {"skin": "@skin", "bar": "@xpbar", "opening": "@content"}}],
        children=[
            obj("Heading", id="heading",
                children=[obj("Direction", id="arrow", position=[0, 0.05, 1.4],
                              components=[{"type": "SpriteRenderer", "sprite": "direction"}])]),
            content,
            obj("Skin", id="skin", position=[0, 0.04, 0],
                components=[{"type": "SpriteRenderer", "sprite": ""}]),
            obj("XpCanvas", id="xpcanvas",
                components=[{"type": "Canvas", "renderMode": "WorldSpace"}],
                children=[obj("XpBar", id="xpbar",
                              components=[{"type": "Image", "fillAmount": 0}])]),
            obj("Name", id="name", position=[0, 3, 0],
                components=[{"type": "Text"}, {"type": "LookAtCamera"}]),
            obj("Medal", id="medal", position=[0, 3, -1], components=[{"type": "SpriteRenderer"}]),
            obj("DeathDisc", id="deathdisc", active=False,
                children=[obj("Ring", id="deathring", components=[{"type": "Image"}]),
                          obj("Seconds", id="deathtext", components=[{"type": "Text"}])]),
            obj("Crown", id="crown", active=False,
                components=[{"type": "SpriteRenderer", "sprite": "crown"}],
                children=crown_parts()),
        ])
    return root


def main():
    (ASSETS / "prefabs").mkdir(parents=True, exist_ok=True)
    (ASSETS / "scenes").mkdir(parents=True, exist_ok=True)
    (ASSETS / "prefabs" / "hole.json").write_text(json.dumps(hole_prefab(), indent=1) + "\n")
    write_layers(ASSETS)
    write_props(ASSETS)
    (ASSETS / "scenes" / "ArenaTown.json").write_text(json.dumps(arena_town(), indent=1) + "\n")


if __name__ == "__main__":
    main()
