#!/usr/bin/env python3
"""Writes QLab 5 shaped workspaces for the import tests and benchmarks.

The files are keyed archives in binary property lists, made here with plistlib: an
outer archive whose root holds, under "cueLists", the bytes of an inner archive with
the cue lists. Nothing is copied from another program.

  make_workspaces.py OUT_DIR              the test fixtures, one file each
  make_workspaces.py --cues N OUT_FILE    a workspace of N cues in one list
"""
import datetime
import plistlib
import struct
import sys
from pathlib import Path

UID = plistlib.UID


class Archive:
    """An object table being filled, with one class record per class name."""

    def __init__(self):
        self.objects = ["$null"]
        self.classes = {}

    def add(self, value):
        self.objects.append(value)
        return UID(len(self.objects) - 1)

    def reserve(self):
        """A place whose object is set later, for cycles."""
        return self.add(None)

    def set(self, uid, value):
        self.objects[uid.data] = value

    def cls(self, name):
        if name not in self.classes:
            self.classes[name] = self.add({"$classname": name, "$classes": [name, "NSObject"]})
        return self.classes[name]

    def obj(self, class_name, fields):
        record = dict(fields)
        if class_name is not None:
            record["$class"] = self.cls(class_name)
        return self.add(record)

    def value(self, v):
        """A Python value as archived objects: dicts, lists and texts become objects."""
        if isinstance(v, UID):
            return v
        if isinstance(v, dict):
            keys = [self.value(k) for k in v]
            values = [self.value(x) for x in v.values()]
            return self.obj("NSDictionary", {"NS.keys": keys, "NS.objects": values})
        if isinstance(v, list):
            return self.obj("NSArray", {"NS.objects": [self.value(x) for x in v]})
        if isinstance(v, str):
            return self.add(v)
        if isinstance(v, bytes):
            return self.obj("NSData", {"NS.data": v})
        return v  # numbers and booleans stay inline

    def dumps(self, root):
        return plistlib.dumps({"$version": 100000, "$archiver": "NSKeyedArchiver", "$top": {"root": root},
                               "$objects": self.objects}, fmt=plistlib.FMT_BINARY, sort_keys=False)


def cue(a, number, name, cls="MemoCue", **fields):
    base = {"uniqueID": f"id-{number or name}", "number": number, "name": name, "notes": "",
            "preWait": 0.0, "postWait": 0.0, "armed": True, "flagged": False, "continueMode": 0}
    base.update(fields)
    return a.obj(cls, {k: a.value(v) for k, v in base.items()})


def bookmark(components):
    """A "book" blob naming a path, with its one table of contents."""
    data = bytearray()

    def record(kind, content):
        offset = len(data)
        data.extend(struct.pack("<II", len(content), kind) + content)
        while len(data) % 4:
            data.append(0)
        return offset

    data.extend(b"\0" * 4)  # T, set below
    parts = [record(0x0101, c.encode()) for c in components]
    array = record(0x0601, b"".join(struct.pack("<I", p) for p in parts))
    toc = len(data)
    data.extend(struct.pack("<IIIII", 32, 0xFFFFFFFE, 1, 0, 1) + struct.pack("<III", 0x1004, array, 0))
    data[0:4] = struct.pack("<I", toc)
    header = b"book" + b"\0" * 8 + struct.pack("<I", 48) + b"\0" * 32
    return header + bytes(data)


def workspace(lists, name="Rain", version="5.4.3", settings=None, inner_root=None, extra=None):
    """The two-level workspace; lists is a function that fills the inner archive."""
    inner = Archive()
    root = inner_root(inner) if inner_root else inner.obj("QLabCueListsArchive", {"cues": inner.obj(
        "NSArray", {"NS.objects": lists(inner)})})
    outer = Archive()
    fields = {"cueLists": inner.dumps(root)}
    if name is not None:
        fields["workspaceName"] = outer.value(name)
    if version is not None:
        fields["QLabShortVersionString"] = outer.value(version)
    if settings is not None:
        fields["settings"] = outer.value(settings)
    fields.update(extra or {})
    return outer.dumps(outer.obj("QLabWorkspace", fields))


def member_lists(a):
    """Two cue lists holding every decoding rule once."""
    shared = a.value({"relativePath": "audio/rain.wav", "lastKnownPath": "/Users/operator/Show/audio/rain.wav"})
    target = a.obj("QFileTarget", {"relativePath": a.value("audio/rain.wav"),
                                   "bookmark": bookmark(["Users", "operator", "Show", "audio", "rain.wav"]),
                                   "lastKnownPath": a.value("/Users/operator/Show/audio/rain.wav")})
    levels = a.obj("QLevelsMatrix", {"entries": a.value([{"row": 0, "column": 0, "initialLevel": 0.5},
                                                         {"row": 0, "column": 1, "initialLevel": 1.0}])})
    audio = cue(a, "1", "Rain", "AudioCue", fileTarget=target, levels=levels, startTime=1.5, endTime=20.25,
                infiniteLoop=False, playCount=1, rate=1.0, preWait=0.5, continueMode=2)
    selfish = a.reserve()
    a.set(selfish, {"$class": a.cls("MemoCue"), "uniqueID": a.value("id-self"), "number": a.value("2"),
                    "name": a.value("Self"), "loop": selfish, "twice": shared, "again": shared, "nothing": UID(0)})
    keys = [a.value("a"), a.value("b"), a.value("c")]
    odd_dict = a.obj("NSDictionary", {"NS.keys": keys, "NS.objects": [a.value(1), a.value(2)]})
    plain_text = a.obj("NSAttributedString", {"NSString": a.value("Thunder, far")})
    empty_text = a.obj("NSMutableAttributedString", {})
    mutable = a.obj("NSMutableString", {"NS.string": "Wind"})
    raw = a.obj("NSMutableData", {"NS.bytes": b"\x00\x01\xff"})
    classless = a.add({"kind": a.value("loose"), "$version": 3})
    misc = cue(a, "3", "Misc", "MemoCue", odd=odd_dict, attributed=plain_text, empty=empty_text,
               mutable=mutable, raw=raw, classless=classless, when=a.add(datetime.datetime(2001, 1, 2)),
               flagged=True, armed=False)
    child = cue(a, "4.1", "Inside", "MemoCue")
    group = cue(a, "4", "Group", "GroupCue", groupMode=1, cues=[child])
    first = a.obj("CueList", {"name": a.value("Main"), "uniqueID": a.value("list-1"),
                              "cues": a.value([audio, selfish, misc, group])})
    second = a.obj("CueList", {"name": a.value("Effects"), "cues": a.value([])})
    return [first, second, a.value("not a list")]


SETTINGS = {"Network": {"networkPatches": [{"name": "Console", "data": {
    "uniqueID": "patch-1", "clientStates": [{"host": "10.0.0.5", "port": 53000}]}}]}}


def doubling_chain(a, levels):
    """levels lists whose two entries are the next list: 2**levels leaves, levels objects."""
    below = a.value("leaf")
    for _ in range(levels):
        below = a.obj("NSArray", {"NS.objects": [below, below]})
    return below


def nested(a, depth):
    inner = a.obj("Node", {"name": a.value("bottom")})
    for _ in range(depth - 1):
        inner = a.obj("Node", {"child": inner})
    return inner


def big_list(a, count):
    return a.obj("NSArray", {"NS.objects": list(range(count))})


def with_lists(extra_field):
    def lists(a):
        return [a.obj("CueList", {"name": a.value("Main"), "cues": a.value([]), "extra": extra_field(a)})]
    return lists


def patched(data, **trailer):
    """A property list with fields of its 32-byte trailer replaced."""
    head, tail = data[:-32], bytearray(data[-32:])
    fields = {"offset_size": (6, 1), "ref_size": (7, 1), "count": (8, 8), "top": (16, 8), "table": (24, 8)}
    for name, value in trailer.items():
        at, size = fields[name]
        tail[at:at + size] = value.to_bytes(size, "big")
    return head + bytes(tail)


def offset_outside(data):
    """The offset table's first entry points past the end of the file."""
    offset_size, table = data[-26], int.from_bytes(data[-8:], "big")
    out = bytearray(data)
    out[table:table + offset_size] = (len(data) + 100).to_bytes(offset_size, "big")[-offset_size:]
    return bytes(out)


def archive_of(fill):
    a = Archive()
    return a.dumps(fill(a))


def fixtures():
    good = workspace(member_lists, settings=SETTINGS)
    list_key = archive_of(lambda a: a.obj("NSDictionary", {"NS.keys": [a.value(["k"])], "NS.objects": [1]}))
    yield "members.qlab5", good
    yield "bare.qlab5backup", workspace(lambda a: [], name=None, version=None, inner_root=lambda a: a.value(
        [{"name": "One", "cues": []}, {"name": "Two"}, {"name": "Three"}, "four"]))
    yield "chain.qlab5", workspace(with_lists(lambda a: doubling_chain(a, 40)))
    yield "depth-256.qlab5", workspace(with_lists(lambda a: nested(a, 250)))
    # Failures: each file and a piece of the message it must give.
    yield "fail-not-plist.qlab5", b"This is a text file, not a workspace.\n" * 3
    yield "fail-no-top.qlab5", plistlib.dumps({"$objects": ["$null"]}, fmt=plistlib.FMT_BINARY)
    yield "fail-no-objects.qlab5", plistlib.dumps({"$top": {"root": UID(0)}}, fmt=plistlib.FMT_BINARY)
    yield "fail-no-cuelists.qlab5", archive_of(lambda a: a.obj("QLabWorkspace", {"workspaceName": a.value("x")}))
    yield "fail-root-not-record.qlab5", archive_of(lambda a: a.value("just a text"))
    yield "fail-cuelists-not-bytes.qlab5", archive_of(lambda a: a.obj("QLabWorkspace", {"cueLists": a.value(3)}))
    yield "fail-inner-not-plist.qlab5", archive_of(lambda a: a.obj("QLabWorkspace", {"cueLists": b"bplist00 cut"}))
    yield "fail-ref-past-table.qlab5", workspace(with_lists(lambda a: UID(9999)))
    yield "fail-class-not-ref.qlab5", archive_of(lambda a: a.add({"$class": 5, "cueLists": b""}))
    yield "fail-class-not-dict.qlab5", archive_of(lambda a: a.add({"$class": a.value("Text"), "cueLists": b""}))
    yield "fail-list-key.qlab5", list_key
    yield "fail-truncated-trailer.qlab5", good[:-10]
    yield "fail-offset-outside.qlab5", offset_outside(good)
    yield "fail-count-too-large.qlab5", patched(good, count=1 << 40)
    yield "fail-ref-size.qlab5", patched(good, ref_size=0)
    yield "fail-depth-300.qlab5", workspace(with_lists(lambda a: nested(a, 300)))
    yield "fail-too-many-nodes.qlab5", workspace(with_lists(lambda a: big_list(a, 1_000_001)))


# Fields a cue carries besides those the import reads, as a saved show has them.
OTHER_FIELDS = {"colorName": "none", "hotkeyTrigger": 0, "midiTrigger": 0, "timecodeTrigger": 0,
                "wallClockTrigger": 0, "autoLoad": False, "secondTriggerAction": 0, "secondTriggerOnRelease": False,
                "duckOthers": False, "fadeAndStopOthers": 0, "fadeAndStopOthersTime": 1.0, "useCueLocalHotkey": False}


def big_workspace(count):
    """One list of count audio and memo cues with the fields a real show fills; each
    cue's number and name carry its index, so a lost or repeated cue shows."""
    def lists(a):
        cues = []
        for i in range(count):
            n = str(i + 1)
            if i % 2 == 0:
                target = a.obj("QFileTarget", {
                    "relativePath": a.value(f"audio/track-{i}.wav"),
                    "bookmark": bookmark(["Users", "operator", "Show", "audio", f"track-{i}.wav"]),
                    "lastKnownPath": a.value(f"/Users/operator/Show/audio/track-{i}.wav")})
                levels = a.obj("QLevelsMatrix", {"entries": a.value(
                    [{"row": 0, "column": c, "initialLevel": 1.0 / (c + 1)} for c in range(3)])})
                cues.append(cue(a, n, f"Track {i}", "AudioCue", fileTarget=target, levels=levels,
                                startTime=0.0, endTime=30.0 + i % 7, lastSeenFileDuration=40.0, infiniteLoop=False,
                                playCount=1, rate=1.0, doFade=False, notes=f"Cue {i}: check the level",
                                **OTHER_FIELDS))
            else:
                cues.append(cue(a, n, f"Memo {i}", "MemoCue", notes=f"Stand by for {i}", postWait=1.5,
                                **OTHER_FIELDS))
        return [a.obj("CueList", {"name": a.value("Main"), "uniqueID": a.value("list-main"), "cues": a.value(cues)})]
    return workspace(lists, settings=SETTINGS)


def main(argv):
    if len(argv) == 3 and argv[0] == "--cues":
        Path(argv[2]).write_bytes(big_workspace(int(argv[1])))
        return 0
    if len(argv) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    out = Path(argv[0])
    out.mkdir(parents=True, exist_ok=True)
    for name, data in fixtures():
        (out / name).write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
