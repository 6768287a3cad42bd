"""Small builders shared by the content generators."""


def obj(name, components=(), children=(), **kw):
    o = {"name": name}
    o.update(kw)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def r3(v):
    return [round(float(x), 3) for x in v]


def part(name, mesh, size, pos, color, rot=None, **kw):
    """A drawn piece of a model: one primitive in its own child object."""
    o = obj(name, position=r3(pos),
            components=[{"type": "MeshRenderer", "mesh": mesh, "size": r3(size), "color": color}],
            **kw)
    if rot:
        o["rotation"] = r3(rot)
    return o
