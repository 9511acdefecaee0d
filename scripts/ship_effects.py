"""The visible life of the ship templates, for scripts/gen_ship_templates: engine flames and the
boost flame behind the engines, the build-up reveal on the hull, the hologram silhouette's object,
the hit marks' hull material and the hit-mark parameters of each projectile kind (a point-defence
round leaves a speck, a shell or a bolt a spot, a missile a scorch).

Flames: every engine glow of the avatar (a part named "engine ... glow") gets a flame object
"<engine> flame" right behind it (the scale EngineFalme grows it to), holding an additive cone;
EngineFalme on the ship's root scales it from (1, 1, 0.2) by the thrust. The ship's boost flame
("avatar/boost") sits behind the middle of the engines with its fire and glow emitters.
"""


def _r(v):
    v = round(float(v), 4)
    return int(v) if v == int(v) else v


def _v(vec):
    return [_r(x) for x in vec]


def _comp(kind, **fields):
    c = {"type": kind}
    if fields:
        c["fields"] = fields
    return c


def _obj(name, pos=(0, 0, 0), euler=(0, 0, 0), scale=(1, 1, 1), components=None, children=None):
    o = {"name": name}
    t = {}
    if any(pos):
        t["localPosition"] = _v(pos)
    if any(euler):
        t["localEulerAngles"] = _v(euler)
    if tuple(scale) != (1, 1, 1):
        t["localScale"] = _v(scale)
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def _ref(path):
    return {"ref": path}


FLAME_REST = (1, 1, 0.2)  # the flame's share of its full length at no thrust


def flame_material(fac):
    return "ships/flame_" + fac


def hull_marks_material(fac):
    return "ships/hull_marks_" + fac


def boost_particles_material(fac):
    return "ships/boost_particles_" + fac


def materials(palette):
    """The flame and boost materials per faction, from the engine glow colour, and the hull body's
    material, which draws the hit marks in the faction's hull colour. The boost's emitters draw soft
    dots: a bare white texture would make each particle a hard square."""
    out = {}
    for fac, colours in palette.items():
        glow = colours[2]
        out[hull_marks_material(fac)] = {"shader": "FX/Hull Marks", "colors": {"_Color": list(colours[0])},
                                         "floats": {"_Glossiness": 0.35}}
        # A cone is seen through two or three of its faces at once, each adding its colour: faint
        # faces keep the flame coloured rather than white.
        out[flame_material(fac)] = {"shader": "Particles/Additive",
                                    "colors": {"_TintColor": [_r(c * 0.5) for c in glow] + [0.15]},
                                    "textures": {"_MainTex": "white"}}
        boost = [_r(c * 0.4 + 0.1) for c in glow]
        out["ships/boost_" + fac] = {"shader": "Particles/Additive", "colors": {"_TintColor": boost + [0.12]}}
        out[boost_particles_material(fac)] = {"shader": "Particles/Additive", "colors": {"_TintColor": boost + [0.35]},
                                              "textures": {"_MainTex": "Default-Particle"}}
    return out


def _engines(parts):
    """(name, position, radius) of every engine glow of the avatar."""
    out = []
    for p in parts:
        name = p["name"]
        if name.startswith("engine") and name.endswith(" glow"):
            pos = p["transform"]["localPosition"]
            radius = p["transform"]["localScale"][0] / 1.7
            out.append((name[:-len(" glow")], pos, radius))
    return out


def ship(parts, fac, L):
    """What a ship template gains: avatar children, root children and root components."""
    engines = _engines(parts)
    avatar, components = [], []
    for name, (x, y, z), radius in engines:
        length = 4 * radius + 0.05 * L
        cone = _obj("cone", (0, 0, -length / 2), (-90, 0, 0), (1.4 * radius, length, 1.4 * radius),
                    components=[_comp("MeshFilter", sharedMesh="Cone"),
                                _comp("MeshRenderer", materials=[flame_material(fac)])])
        avatar.append(_obj(name + " flame", (x, y, z), children=[cone]))
        components.append(_comp("EngineFalme", shipMove=_ref(""), inputAxis=2, minFalmeScale=list(FLAME_REST),
                                falme=_ref("avatar/" + name + " flame")))
    if engines:
        n = len(engines)
        cx = sum(e[1][0] for e in engines) / n
        cy = sum(e[1][1] for e in engines) / n
        cz = min(e[1][2] for e in engines)
        size = max(e[2] for e in engines)
        # Some six fire and five glow particles overlap at full boost: each is faint, so that together
        # they glow rather than add up to white.
        fire = _comp("ParticleSystem", main={"startLifetime": 0, "startSpeed": _r(6 * size), "startSize": _r(2.2 * size),
                                             "startColor": [1, 0.8, 0.55, 0.3], "maxParticles": 40},
                     emission={"rateOverTime": 30},
                     shape={"shapeType": 2, "angle": 8, "radius": _r(0.5 * size)},
                     sizeOverLifetime={"enabled": True, "sizeAtStart": 1, "sizeAtEnd": 0.3},
                     materials=[boost_particles_material(fac)])
        light = _comp("ParticleSystem", main={"startLifetime": 0.15, "startSpeed": 0, "startSize": _r(5 * size),
                                              "startColor": [1, 1, 1, 0.12], "maxParticles": 8},
                      emission={"rateOverTime": 0}, shape={"enabled": False},
                      materials=[boost_particles_material(fac)])
        # The fire streams backwards: the emitter's forward is the ship's back.
        boost = _obj("boost", (cx, cy, cz), children=[
            _obj("flame", children=[_obj("cone", (0, 0, -1.5 * size), (-90, 0, 0), (1.2 * size, 3 * size, 1.2 * size),
                                         components=[_comp("MeshFilter", sharedMesh="Cone"),
                                                     _comp("MeshRenderer", materials=["ships/boost_" + fac])])]),
            _obj("fire", euler=(0, 180, 0), components=[fire]),
            _obj("glow", components=[light])])
        avatar.append(boost)
        components.append(_comp("EngineChongfeng", shipMove=_ref(""), inputAxis=2, minFalmeScale=list(FLAME_REST),
                                maxStar=30, chongfengEffect=_ref("avatar/boost/flame"),
                                chongfengfire=_ref("avatar/boost/fire"), chongfengLight=_ref("avatar/boost/glow")))
    # The silhouette for the hologram view: merged from the hull parts 0.1 s after the ship starts.
    children = [_obj("map mesh", components=[_comp("ShipSetMapMesh")])]
    return avatar, children, components


def reveal_hull(parts):
    """The build-up reveal on the hull, the body a ship's death and its hit marks also use."""
    for p in parts:
        if p["name"] == "hull":
            p["components"].append(_comp("MaterialBuild"))


def mark_hull(parts, fac):
    """The hull body keeps the ship's hit marks and draws them with its own material."""
    for p in parts:
        if p["name"] == "hull":
            for c in p["components"]:
                if c["type"] == "MeshRenderer":
                    c["fields"]["materials"] = [hull_marks_material(fac)]
            p["components"].append(_comp("ShipShaderDirt"))


def bullet_dirt(kind):
    """The hit marks a projectile kind leaves (radius in world units)."""
    radius = {"BulletVulcan": 1.2, "BulletPlasmaGun": 2.0, "BulletVulcanFkong": 0.6, "Missile": 3.0}[kind]
    return _comp("BulletDirt", HitRadius=radius, Dirt=1, BurnWith=1, BurnTime=1, Clip=0.7)
