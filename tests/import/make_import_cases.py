#!/usr/bin/env python3
"""Writes workspaces of cue records for the conversion tests, with plistlib through the
archive writer of make_workspaces.py. Every cue's "uniqueID" is the key by which a test
finds it; nothing else is added to the records, so an absent field stays absent.

  make_import_cases.py common OUT_FILE        damaged and unusual common and playback fields
  make_import_cases.py media ROOT OUT_FILE    media targets naming files under ROOT
  make_import_cases.py kinds OUT_FILE         two lists holding every cue kind, groups of
                                              every mode and targets across the lists
  make_import_cases.py hostile OUT_FILE       names written as markup
  make_import_cases.py peers PORT OUT_FILE    a sound, an OSC cue to 127.0.0.1:PORT, a MIDI cue
                                              out of bounds and a start cue in a second list
  make_import_cases.py doubling N OUT_FILE    a group holding the same group twice, N times
                                              over: 2**(N+1) - 1 cues from one object a level
  make_import_cases.py deep N OUT_FILE        N groups, each inside the one before
  make_import_cases.py bookmark BYTES N OUT_FILE  a sound whose bookmark points N times at
                                              one path component of BYTES bytes
  make_import_cases.py texts BYTES OUT_FILE   8 cues sharing a name, a number and notes of
                                              BYTES bytes each, in a workspace of that name
  make_import_cases.py long BYTES N OUT_FILE  N audio cues sharing one relative path of BYTES
                                              bytes, then N OSC cues sharing one address of as much
  make_import_cases.py doubling-media N OUT_FILE  the doubling chain, a sound with its media target
                                              at the bottom instead of a wait
  make_import_cases.py numbers OUT_FILE       cues after numbers of 64 and 62 characters, and
                                              after numbers whose next one is already taken
  make_import_cases.py twolists BYTES OUT_FILE  two lists, "A" and "B", of a workspace named with
                                              BYTES characters
  make_import_cases.py dropped OUT_FILE       a video cue moved and turned, a cue of an unknown
                                              class holding cues, and an object shared by an
                                              inline list and a field
  make_import_cases.py --cues N OUT_FILE      N audio cues for the benchmarks, each with
                                              a relative path, a bookmark and a last known path
"""
import os
import plistlib
import sys
from pathlib import Path

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_workspaces import bookmark, workspace  # noqa: E402
import struct  # noqa: E402

NAN = float("nan")
INF = float("inf")
INT64_MAX = 2**63 - 1


def record(a, cls, **fields):
    return a.obj(cls, {k: a.value(v) for k, v in fields.items()})


def common_cases():
    A = "AudioCue"
    return [
        (A, {"uniqueID": "texts", "number": "12", "name": " Pluie ", "notes": "douce", "preWait": 1.5,
             "postWait": 2, "armed": False, "flagged": 1, "continueMode": 1, "color": "red"}),
        (A, {"uniqueID": "types", "number": 3, "name": "   ", "notes": [], "preWait": "2", "postWait": True,
             "armed": 0, "flagged": "", "continueMode": True}),
        (A, {"uniqueID": "nan-waits", "preWait": NAN, "postWait": INF, "name": "w"}),
        (A, {"uniqueID": "negative-waits", "preWait": -3.0, "postWait": -INF, "continueMode": 2}),
        (A, {"uniqueID": "mode-3", "continueMode": 3}),
        (A, {"uniqueID": "mode-real", "continueMode": 1.0}),
        (A, {"uniqueID": "end-at-duration", "endTime": 12.0, "lastSeenFileDuration": 12.004}),
        (A, {"uniqueID": "end-before", "startTime": 2.0, "endTime": 12.0, "lastSeenFileDuration": 11.5}),
        (A, {"uniqueID": "end-alone", "endTime": 12}),
        (A, {"uniqueID": "end-infinite", "endTime": INF, "lastSeenFileDuration": NAN}),
        (A, {"uniqueID": "negative-times", "startTime": -5.0, "endTime": -2.0}),
        ("VideoCue", {"uniqueID": "nan-start", "startTime": NAN, "endTime": 0}),
        (A, {"uniqueID": "infinite-loop", "infiniteLoop": True, "playCount": 3}),
        ("VideoCue", {"uniqueID": "plays-3", "playCount": 3}),
        (A, {"uniqueID": "plays-2.7", "playCount": 2.7}),
        (A, {"uniqueID": "plays-1", "playCount": 1, "infiniteLoop": 0}),
        (A, {"uniqueID": "plays-limit", "playCount": 10000}),
        (A, {"uniqueID": "plays-1e300", "playCount": 1e300}),
        (A, {"uniqueID": "plays-int64", "playCount": INT64_MAX}),
        (A, {"uniqueID": "plays-inf", "playCount": INF}),
        (A, {"uniqueID": "rate-half", "rate": 0.5}),
        (A, {"uniqueID": "rate-0", "rate": 0}),
        ("VideoCue", {"uniqueID": "rate-negative", "rate": -2.0}),
        (A, {"uniqueID": "rate-nan", "rate": NAN}),
        (A, {"uniqueID": "fade-and-plays", "doFade": True, "playCount": 20000}),
        (A, {"uniqueID": "fade-0", "doFade": 0}),
        ("WaitCue", {"uniqueID": "wait", "number": "3", "doFade": True, "playCount": 1e300, "preWait": 0.25}),
    ]


def common_lists(a):
    cues = [record(a, cls, **fields) for cls, fields in common_cases()]
    return [a.obj("CueList", {"name": a.value("Cases"), "cues": a.value(cues)})]


def media_lists(root):
    def at(relative):
        return str(Path(root) / relative)

    def mark(relative):
        return bookmark([p for p in Path(at(relative)).parts if p != "/"])

    cases = [
        ("beside", {"relativePath": "Audio/intro.wav"}),
        ("backslashes", {"relativePath": "Audio\\intro.wav"}),
        ("climbs-out", {"relativePath": "../Shared/./up.wav"}),
        ("bookmark", {"relativePath": "Moved/book.wav", "bookmark": mark("Mac/book.wav"),
                      "lastKnownPath": at("Mac/last.wav")}),
        ("last-known", {"relativePath": "Moved/last.wav", "bookmark": b"nope", "lastKnownPath": at("Mac/last.wav")}),
        ("second-folder", {"relativePath": "Audio/second.wav", "lastKnownPath": "/Volumes/Show/Audio/second.wav"}),
        ("case-only", {"relativePath": "Sons/caseonly.wav"}),
        ("case-folder", {"relativePath": "sons/pluie.WAV"}),
        ("case-twins", {"relativePath": "twin.wav"}),
        ("missing", {"relativePath": "Audio/absent.wav", "bookmark": mark("Mac/absent.wav")}),
        ("missing-no-relative", {"bookmark": mark("Mac/absent.wav"), "lastKnownPath": "/Volumes/Show/absent.wav"}),
        ("no-path", {"relativePath": 3}),
    ]

    def lists(a):
        cues = [a.obj("AudioCue", {"uniqueID": a.value(key), "fileTarget": a.obj(
            "QFileTarget", {k: a.value(v) for k, v in target.items()})}) for key, target in cases]
        cues.append(record(a, "AudioCue", uniqueID="not-a-record", fileTarget="Audio/intro.wav"))
        cues.append(record(a, "AudioCue", uniqueID="no-target"))
        return [a.obj("CueList", {"name": a.value("Media"), "cues": a.value(cues)})]
    return lists


def kinds_lists(a):
    def target(path):
        return a.obj("QFileTarget", {"relativePath": a.value(path)})

    def matrix(key, level):
        return a.obj("QLevelsMatrix", {"entries": a.value([{"row": 0, "column": 0, key: level}])})

    def cue(cls, uid, **fields):
        return a.obj(cls, {"uniqueID": a.value(uid), **{k: v if isinstance(v, plistlib.UID) else a.value(v)
                                                          for k, v in fields.items()}})

    main = [
        cue("AudioCue", "a1", number="1", name="Tone", fileTarget=target("media/tone.wav"),
            levels=matrix("initialLevel", 0.5)),
        cue("VideoCue", "v1", number="2", fileTarget=target("media/film.mov"), opacity=0.5),
        cue("OSCCue", "o1", number="3", oscString='/go 1 2.5 "hi"', networkPatchID="patch-1"),
        cue("OSCCue", "o2", number="4", oscString="", networkPatchID="nope"),
        cue("MIDICue", "m1", number="5", messageType=1, command=4, channel=2, byte1=7, byte2=100),
        cue("MIDICue", "m2", number="6", messageType=1, command=1, channel=0, byte1=200, byte2=-5),
        cue("MIDICue", "m3", number="7", messageType=1, command=2, channel=17, byte1=60, byte2=64),
        cue("MIDICue", "m4", number="8", messageType=1, command=5),
        cue("MIDICue", "m5", number="9", messageType=2, command=1),
        cue("MIDICue", "m6", number="10", messageType=1, command=7, channel=3, byte1=20000),
        cue("FadeCue", "f1", number="11", cueTargetUniqueID="a1", fade=matrix("endValue", 0.25), duration=3.0,
            stopTargetWhenDone=True),
        cue("FadeCue", "f2", number="12", cueTargetUniqueID="nowhere"),
        cue("FadeCue", "f3", number="13", cueTargetUniqueID="v1", doOpacity=True),
        cue("GroupCue", "g1", number="14", name="Dissolved", groupMode=1, cues=[
            cue("WaitCue", "w1", number="14.5", duration=2.0),
            cue("MemoCue", "memo1", name="Backstage note")]),
        cue("GroupCue", "g2", number="15", name="Together", groupMode=3, cues=[
            cue("AudioCue", "a2", fileTarget=target("media/tone.wav"))]),
        cue("GroupCue", "g3", number="16", name="Playlist", groupMode=2, cues=[
            cue("GroupCue", "g3in", groupMode=1, cues=[cue("WaitCue", "w2", duration=1.0)])]),
        cue("GroupCue", "g4", number="17", groupMode=1, cues=[]),
        cue("FadeCue", "f4", number="18", cueTargetUniqueID="g4", doOpacity=True, opacity=0.5),
        cue("StopCue", "s1", number="19", cueTargetUniqueID="b1"),
        cue("MysteryCue", "x1", number="20", name="Odd", notes="hello"),
        cue("Cue", "x2", number="21"),
        cue("GotoCue", "go1", number="22", cueTargetUniqueID="b1"),
        cue("GotoCue", "go2", number="23", cueTargetUniqueID="a1"),
        cue("PauseCue", "p1", number="24", cueTargetUniqueID="g1"),
        cue("WaitCue", "w3"),
    ]
    second = [
        cue("AudioCue", "b1", number="1", name="Other", fileTarget=target("media/gone.wav")),
        cue("StartCue", "st1", number="2", cueTargetUniqueID="a1"),
        cue("StartCue", "st2", number="3", cueTargetUniqueID=""),
    ]
    return [a.obj("CueList", {"name": a.value("Main Cue List"), "cues": a.value(main)}),
            a.obj("CueList", {"name": a.value("Second"), "cues": a.value(second)})]


def hostile_lists(a):
    cue = a.obj("AudioCue", {"uniqueID": a.value("h1"), "number": a.value("1"), "name": a.value("<img src=x>"),
                             "fileTarget": a.obj("QFileTarget", {"relativePath": a.value("<b>x</b>.wav")})})
    return [a.obj("CueList", {"name": a.value("<i>list</i>"), "cues": a.value([cue])})]


def peers_lists(a):
    def cue(cls, uid, **fields):
        return a.obj(cls, {"uniqueID": a.value(uid), **{k: v if isinstance(v, plistlib.UID) else a.value(v)
                                                          for k, v in fields.items()}})

    tone = a.obj("QFileTarget", {"relativePath": a.value("media/tone.wav")})
    main = [
        cue("AudioCue", "a1", number="1", name="Tone", fileTarget=tone),
        cue("OSCCue", "o1", number="2", oscString='/go 1 2.5 "hi"', networkPatchID="patch-1"),
        cue("MIDICue", "m1", number="3", messageType=1, command=1, channel=0, byte1=200, byte2=-5),
    ]
    second = [cue("StartCue", "st1", number="1", cueTargetUniqueID="a1")]
    return [a.obj("CueList", {"name": a.value("Main Cue List"), "cues": a.value(main)}),
            a.obj("CueList", {"name": a.value("Second"), "cues": a.value(second)})]


def wait_leaf(a):
    return record(a, "WaitCue", uniqueID="leaf", name="Feuille", duration=0.0)


def doubling_lists(levels, leaf=wait_leaf):
    """One list holding one group; each group holds the group below twice, by one
    reference, so the file grows by one object a level while the tree doubles."""
    def lists(a):
        below = leaf(a)
        for level in range(levels):
            below = a.obj("GroupCue", {"uniqueID": a.value(f"g{level}"), "name": a.value(f"Niveau {level}"),
                                       "groupMode": a.value(3), "cues": a.value([below, below])})
        return [a.obj("CueList", {"name": a.value("Main"), "cues": a.value([below])})]
    return lists


def deep_lists(levels):
    """levels groups, each the only cue of the one above, a wait at the bottom."""
    def lists(a):
        below = record(a, "WaitCue", uniqueID="bottom", name="Fond")
        for level in reversed(range(levels)):
            below = a.obj("GroupCue", {"uniqueID": a.value(f"d{level}"), "number": a.value(str(level + 1)),
                                       "groupMode": a.value(2), "cues": a.value([below])})
        return [a.obj("CueList", {"name": a.value("Main"), "cues": a.value([below])})]
    return lists


def hostile_bookmark(component_bytes, offsets):
    """A "book" blob whose path array names one component of component_bytes bytes
    `offsets` times: a path of component_bytes x offsets from a blob of their sum."""
    data = bytearray(b"\0" * 4)
    component = len(data)
    text = b"a" * component_bytes
    data.extend(struct.pack("<II", len(text), 0x0101) + text)
    while len(data) % 4:
        data.append(0)
    array = len(data)
    data.extend(struct.pack("<II", 4 * offsets, 0x0601) + struct.pack("<I", component) * offsets)
    toc = len(data)
    data.extend(struct.pack("<IIIII", 32, 0xFFFFFFFE, 1, 0, 1) + struct.pack("<III", 0x1004, array, 0))
    data[0:4] = struct.pack("<I", toc)
    return b"book" + b"\0" * 8 + struct.pack("<I", 48) + b"\0" * 32 + bytes(data)


def bookmark_lists(component_bytes, offsets):
    def lists(a):
        target = a.obj("QFileTarget", {"bookmark": a.value(hostile_bookmark(component_bytes, offsets))})
        cue = a.obj("AudioCue", {"uniqueID": a.value("huge"), "number": a.value("1"), "name": a.value("Signet"),
                                 "fileTarget": target})
        return [a.obj("CueList", {"name": a.value("Main"), "cues": a.value([cue])})]
    return lists


def texts_lists(size):
    """Eight cues naming one text each for their name, number and notes: the archive
    holds each text once."""
    def lists(a):
        name, number, notes = a.value("N" * size), a.value("7" * size), a.value("x" * size)
        cues = [a.obj("MemoCue", {"uniqueID": a.value(f"t{i}"), "name": name, "number": number, "notes": notes})
                for i in range(8)]
        return [a.obj("CueList", {"name": a.value("L" * size), "cues": a.value(cues)})]
    return lists


def long_lists(size, count):
    """Cues naming one huge text each: the archive holds it once."""
    def lists(a):
        path = a.value("media/" + "p" * size + ".wav")
        address = a.value("/" + "a" * size + " 1 " + " ".join(["x"] * 300))
        cues = [a.obj("AudioCue", {"uniqueID": a.value(f"s{i}"), "number": a.value(str(i + 1)),
                                   "fileTarget": a.obj("QFileTarget", {"relativePath": path})}) for i in range(count)]
        cues += [a.obj("OSCCue", {"uniqueID": a.value(f"o{i}"), "number": a.value(str(count + i + 1)),
                                  "name": a.value(f"OSC {i}"), "oscString": address}) for i in range(count)]
        return [a.obj("CueList", {"name": a.value("Main"), "cues": a.value(cues)})]
    return lists


def sound_leaf(a):
    """A sound with a media target and a level matrix: what a real audio cue weighs."""
    target = a.obj("QFileTarget", {"relativePath": a.value("Sons/pluie-au-loin-sur-le-toit.wav"),
                                   "lastKnownPath": a.value("/Users/regie/Spectacle/Sons/pluie-au-loin.wav")})
    levels_matrix = a.obj("QLevelsMatrix", {"entries": a.value([{"row": 0, "column": 0, "initialLevel": 0.5}])})
    return a.obj("AudioCue", {"uniqueID": a.value("leaf"), "name": a.value("Pluie"), "fileTarget": target,
                              "levels": levels_matrix, "notes": a.value("Pluie douce, " * 20)})


def numbers_lists(a):
    """Numbers after which no derived number fits, or only some do, and a next number
    already taken further down."""
    long64, long62 = "L" * 64, "M" * 62
    numbers = [long64, None, None, long62] + [None] * 11 + ["5", None, "5.1", None]
    cues = []
    for i, number in enumerate(numbers):
        fields = {"uniqueID": a.value(f"n{i}"), "name": a.value(f"Cue {i}")}
        if number is not None:
            fields["number"] = a.value(number)
        cues.append(a.obj("WaitCue", fields))
    return [a.obj("CueList", {"name": a.value("Main"), "cues": a.value(cues)})]


def two_lists(a):
    cues = lambda key: a.value([a.obj("WaitCue", {"uniqueID": a.value(key), "number": a.value("1")})])
    return [a.obj("CueList", {"name": a.value("A"), "cues": cues("a1")}),
            a.obj("CueList", {"name": a.value("B"), "cues": cues("b1")})]


def dropped_lists(a):
    film = a.obj("QFileTarget", {"relativePath": a.value("media/film.mov")})
    moved = a.obj("VideoCue", {"uniqueID": a.value("moved"), "number": a.value("1"), "name": a.value("Film"),
                               "fileTarget": film, "translationX": a.value(120.0), "translationY": a.value(0.0),
                               "scaleX": a.value(1.0), "scaleY": a.value(1.5), "rotation": a.value(0.0)})
    still = a.obj("VideoCue", {"uniqueID": a.value("still"), "number": a.value("2"), "name": a.value("Fixe"),
                               "fileTarget": film, "translationX": a.value(0.0), "scaleX": a.value(1),
                               "rotation": a.value(0.0)})
    inner = record(a, "WaitCue", uniqueID="held", name="Dedans")
    cart = a.obj("CartCue", {"uniqueID": a.value("cart"), "number": a.value("3"), "name": a.value("Chariot"),
                             "cues": a.value([inner])})
    # One object named by an inline list of references and by a field of another cue.
    shared = a.obj("QFileTarget", {"relativePath": a.value("media/shared.wav")})
    holder = a.obj("AudioCue", {"uniqueID": a.value("holder"), "number": a.value("4"), "refs": [shared],
                                "fileTarget": shared})
    return [a.obj("CueList", {"name": a.value("Main"), "cues": a.value([moved, still, cart, holder])})]


def peers_settings(port):
    return {"Network": {"networkPatches": [{"name": "Console", "data": {
        "uniqueID": "patch-1", "clientStates": [{"host": "127.0.0.1", "port": port}]}}]}}


KINDS_SETTINGS = {"Network": {"networkPatches": [{"name": "Console", "data": {
    "uniqueID": "patch-1", "clientStates": [{"host": "10.0.0.5", "port": 53001}]}}]}}


def bench_lists(count):
    """Audio cues of every common and playback field; a quarter without a number and a
    fifth without a name."""
    def lists(a):
        cues = []
        for i in range(count):
            name = f"track-{i}.wav"
            target = a.obj("QFileTarget", {"relativePath": a.value(f"audio/{name}"),
                                           "bookmark": bookmark(["Users", "operator", "Show", "audio", name]),
                                           "lastKnownPath": a.value(f"/Users/operator/Show/audio/{name}")})
            levels = a.obj("QLevelsMatrix", {"entries": a.value([{"row": 0, "column": 0, "initialLevel": 0.5}])})
            fields = {"uniqueID": a.value(f"id-{i}"), "fileTarget": target, "levels": levels,
                      "startTime": a.value(0.5), "endTime": a.value(30.0 + i % 7), "lastSeenFileDuration": a.value(40.0),
                      "playCount": a.value(1 + i % 3), "rate": a.value(1.0), "preWait": a.value(0.0),
                      "continueMode": a.value(i % 3), "notes": a.value(f"Cue {i}")}
            if i % 4 != 0:
                fields["number"] = a.value(str(i + 1))
            if i % 5 != 0:
                fields["name"] = a.value(f"Track {i}")
            cues.append(a.obj("AudioCue", fields))
        return [a.obj("CueList", {"name": a.value("Main"), "cues": a.value(cues)})]
    return lists


def main(argv):
    if len(argv) == 2 and argv[0] == "common":
        Path(argv[1]).write_bytes(workspace(common_lists))
        return 0
    if len(argv) == 3 and argv[0] == "media":
        Path(argv[2]).write_bytes(workspace(media_lists(argv[1])))
        return 0
    if len(argv) == 2 and argv[0] == "kinds":
        Path(argv[1]).write_bytes(workspace(kinds_lists, name="Spectacle", settings=KINDS_SETTINGS))
        return 0
    if len(argv) == 2 and argv[0] == "hostile":
        Path(argv[1]).write_bytes(workspace(hostile_lists, name="<img src=x>", version="<b>5</b>"))
        return 0
    if len(argv) == 3 and argv[0] == "peers":
        Path(argv[2]).write_bytes(workspace(peers_lists, name="Spectacle", settings=peers_settings(int(argv[1]))))
        return 0
    if len(argv) == 3 and argv[0] == "doubling":
        Path(argv[2]).write_bytes(workspace(doubling_lists(int(argv[1]))))
        return 0
    if len(argv) == 3 and argv[0] == "deep":
        Path(argv[2]).write_bytes(workspace(deep_lists(int(argv[1]))))
        return 0
    if len(argv) == 4 and argv[0] == "bookmark":
        Path(argv[3]).write_bytes(workspace(bookmark_lists(int(argv[1]), int(argv[2]))))
        return 0
    if len(argv) == 3 and argv[0] == "texts":
        Path(argv[2]).write_bytes(workspace(texts_lists(int(argv[1])), name="W" * int(argv[1])))
        return 0
    if len(argv) == 4 and argv[0] == "long":
        Path(argv[3]).write_bytes(workspace(long_lists(int(argv[1]), int(argv[2]))))
        return 0
    if len(argv) == 3 and argv[0] == "doubling-media":
        Path(argv[2]).write_bytes(workspace(doubling_lists(int(argv[1]), sound_leaf)))
        return 0
    if len(argv) == 2 and argv[0] == "numbers":
        Path(argv[1]).write_bytes(workspace(numbers_lists))
        return 0
    if len(argv) == 3 and argv[0] == "twolists":
        Path(argv[2]).write_bytes(workspace(two_lists, name="W" * int(argv[1])))
        return 0
    if len(argv) == 2 and argv[0] == "dropped":
        Path(argv[1]).write_bytes(workspace(dropped_lists))
        return 0
    if len(argv) == 3 and argv[0] == "--cues":
        Path(argv[2]).write_bytes(workspace(bench_lists(int(argv[1]))))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
