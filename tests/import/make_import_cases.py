#!/usr/bin/env python3
"""Writes workspaces of cue records for the conversion tests, with plistlib through the
archive writer of make_workspaces.py. Every cue's "uniqueID" is the key by which a test
finds it; nothing else is added to the records, so an absent field stays absent.

  make_import_cases.py common OUT_FILE        damaged and unusual common and playback fields
  make_import_cases.py media ROOT OUT_FILE    media targets naming files under ROOT
  make_import_cases.py --cues N OUT_FILE      N audio cues for the benchmarks, each with
                                              a relative path, a bookmark and a last known path
"""
import os
import sys
from pathlib import Path

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_workspaces import bookmark, workspace  # noqa: E402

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
    if len(argv) == 3 and argv[0] == "--cues":
        Path(argv[2]).write_bytes(workspace(bench_lists(int(argv[1]))))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
