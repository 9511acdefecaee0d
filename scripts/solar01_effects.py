"""Effects of "Solar01": the station's energy lines, jagged, flickering lines (StationFlishLine) from
the tip of the station's spire down to four posts on its ring, lifted a little so they clear the
hull; and a wide haze around every sun, one flat disc that turns to the camera every frame
(LookAtScript), so it reads as round from wherever the sun is seen."""

from scene_common import STAR_OFFSET

RING_RADIUS = 33
SPIRE_TIP = [0, 47, 0]
LIFT = 2


def _line(i):
    return {
        "name": f"energy line {i}",
        "components": [
            {"type": "LineRenderer", "fields": {"startWidth": 0.8, "endWidth": 0.4, "startColor": "#9FE8FF",
                                                "endColor": "#5FB8FF", "materials": ["effects/EnergyLine"]}},
            {"type": "StationFlishLine", "fields": {
                "startGameobStationFlish": {"ref": "Station/body/spire tip"},
                "endGameobStationFlish": {"ref": f"Station/body/ring post {i}"},
                "yOffset": LIFT, "detail": 1, "displacement": 5}},
        ],
    }


def add_station_lines(objects):
    station = next(o for o in objects if o.get("tag") == "Stations")
    body = next(c for c in station["children"] if c["name"] == "body")
    posts = [[RING_RADIUS, 0, 0], [0, 0, RING_RADIUS], [-RING_RADIUS, 0, 0], [0, 0, -RING_RADIUS]]
    body["children"].append({"name": "spire tip", "transform": {"localPosition": SPIRE_TIP}})
    body["children"] += [{"name": f"ring post {i}", "transform": {"localPosition": p}} for i, p in enumerate(posts)]
    station["children"] += [_line(i) for i in range(len(posts))]


HALO_SIZE = 9000  # across, in scene units: wider than the sun's glow and flares


def add_sun_halos(objects):
    solar = next(o for o in objects if o.get("name") == "Solar")
    for sun in solar["children"]:
        if not sun["name"].startswith("Sun ("):
            continue
        sun["children"].append({
            "name": "halo",
            "transform": {"localPosition": STAR_OFFSET, "localScale": [HALO_SIZE, HALO_SIZE, 1]},
            "components": [
                {"type": "MeshFilter", "fields": {"sharedMesh": "Quad"}},
                {"type": "MeshRenderer", "fields": {"materials": ["solar/SunHalo"]}},
                {"type": "LookAtScript"},
            ],
        })
