"""The physics layer table and its collision matrix (assets/layers.json), with the reason for
every pair that touches.

How a swallow uses it: props rest on OnTable, standing on the Ground. A hole's capture trigger
moves a prop it may swallow to that hole's InHoleK layer, which does not touch the Ground, so the
prop drops through the opening into the hole's pipe (its rim and walls on HoleK) and no other
hole's. Leaving the trigger puts it back on OnTable. The player's hole is slot 11, the bots share
slots 1 to 10.

Two notes hold for the reasons below. The physics world never pairs two bodies that both stand
still or are both moved by code (static ground and walls, kinematic pipes), whatever the matrix
says; such entries are kept as the table has always read. The engine's first five layers are its
defaults and touch everything: every trigger of a hole (capture, pipe bottom, pipe destroy,
pipe core, cannibal) sits on Default, so a trigger sees bodies of every layer.
"""
import json

SLOTS = 11  # hole slots: 1 to 10 for bots, 11 for the player's hole

BUILT_IN = ["Default", "TransparentFX", "Ignore Raycast", "Water", "UI"]

INERT = "never paired: neither side is a dynamic body"


def layer_indices():
    layers = {"Ground": 6, "Wall": 7, "OnTable": 8}
    for k in range(1, SLOTS + 1):
        layers[f"Hole{k}"] = 8 + k
    for k in range(1, SLOTS + 1):
        layers[f"InHole{k}"] = 19 + k
    return layers


def touches_with_reasons():
    """Layer name -> list of (entry, reason); an entry is a layer, "Prefix*" or "*"."""
    rows = {}
    for name in BUILT_IN:
        rows[name] = [("*", "an engine default layer: touches everything, so a hole's "
                            "triggers on Default see bodies of every layer")]
    rows["Ground"] = [
        ("Ground", INERT + " (the ground is static)"),
        ("Wall", INERT + " (ground and walls are static)"),
        ("OnTable", "props stand on the ground, and fall and roll on it when knocked about"),
    ]
    rows["Wall"] = [
        ("Wall", INERT + " (walls are static)"),
        ("OnTable", "props pushed to the arena's edge stay inside the map"),
        ("InHole*", "a prop being swallowed against the arena's edge stays inside the map"),
    ]
    rows["OnTable"] = [("OnTable", "props knock each other over and pile up")]
    for k in range(1, SLOTS + 1):
        rows[f"Hole{k}"] = [
            ("Hole*", INERT + " (pipes are kinematic)"),
            (f"InHole{k}", "a captured prop tips over this hole's rim and falls down its pipe, "
                           "whose walls carry it along as the hole moves"),
        ]
    for k in range(1, SLOTS + 1):
        rows[f"InHole{k}"] = [(f"InHole{k}", "props falling into the same pipe collide there")]
    return rows


def layers_document():
    rows = touches_with_reasons()
    return {
        "layers": layer_indices(),
        "touches": {name: [entry for entry, _ in row] for name, row in rows.items()},
        "why": {name: {entry: reason for entry, reason in row} for name, row in rows.items()},
    }


def layers_text():
    """The document in the file's layout: one line per layer, row or reason."""
    doc = layers_document()
    lines = ["{"]
    sections = list(doc.items())
    for s, (key, section) in enumerate(sections):
        lines.append(f"  {json.dumps(key)}: {{")
        items = list(section.items())
        for i, (name, value) in enumerate(items):
            comma = "," if i + 1 < len(items) else ""
            if isinstance(value, dict):
                lines.append(f"    {json.dumps(name)}: {{")
                reasons = list(value.items())
                for j, (entry, reason) in enumerate(reasons):
                    inner = "," if j + 1 < len(reasons) else ""
                    lines.append(f"      {json.dumps(entry)}: {json.dumps(reason)}{inner}")
                lines.append(f"    }}{comma}")
            else:
                text = json.dumps(value, ensure_ascii=False)
                lines.append(f"    {json.dumps(name)}: {text}{comma}")
        lines.append("  }" + ("," if s + 1 < len(sections) else ""))
    lines.append("}")
    return "\n".join(lines) + "\n"


def write_layers(assets):
    (assets / "layers.json").write_text(layers_text())
