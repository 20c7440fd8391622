#!/usr/bin/env python3
"""An mDNS / DNS-SD peer written apart from the program, on Python's zeroconf.

  mdns_peer.py ADDRESS browse TYPE
      prints one JSON line per service resolved ({"event": "found", "name", "port",
      "addresses", "txt"}) and per service withdrawn ({"event": "removed", "name"}).
  mdns_peer.py ADDRESS announce SPEC.json
      announces the services of SPEC (a list of {"label": hex bytes of the instance
      label, "port", "txt": [hex bytes of each entry], "resolvable", "withdraw"}) from
      ADDRESS, once a second; prints {"event": "announced", "t": monotonic seconds
      when the first round went} after it. On
      SIGUSR1 sends the goodbyes of those marked "withdraw" and prints
      {"event": "withdrawn"}. On SIGTERM, says goodbye for the rest and ends.

The labels go on the wire as given, bytes for bytes (zeroconf would split a label at
its dots and refuse one over 63 bytes): names with dots, backslashes, invalid UTF-8,
NULs, or longer than a label may be, all as a hostile peer would send them. A record
that is not "resolvable" is announced by its pointer alone, and nobody answers for it.
"""
import json
import signal
import socket
import sys
import threading
import time

from zeroconf import IPVersion, ServiceBrowser, Zeroconf
from zeroconf._dns import DNSAddress, DNSPointer, DNSService, DNSText
from zeroconf._protocol.outgoing import DNSOutgoing
from zeroconf.const import _CLASS_IN, _FLAGS_AA, _FLAGS_QR_RESPONSE, _TYPE_A, _TYPE_PTR, _TYPE_SRV, _TYPE_TXT

RAW_LABELS = {}  # placeholder label -> the bytes to write in its place
_write_name = DNSOutgoing.write_name


def write_name(self, name):
    head, _, rest = name.partition(".")
    raw = RAW_LABELS.get(head)
    if raw is None:
        return _write_name(self, name)
    self._write_byte(len(raw) & 0xFF)  # a length over 63 is written as it stands
    self.write_string(raw)
    return _write_name(self, rest)


DNSOutgoing.write_name = write_name


def emit(event):
    print(json.dumps(event), flush=True)


def browse(zc, service_type):
    class Listener:
        def add_service(self, zc, type_, name):
            info = zc.get_service_info(type_, name, timeout=3000)
            if info is None:
                return
            emit({"event": "found", "name": name, "port": info.port,
                  "addresses": info.parsed_addresses(),
                  "txt": {k.decode(errors="replace"): (v or b"").decode(errors="replace")
                          for k, v in info.properties.items()}})

        def update_service(self, zc, type_, name):
            self.add_service(zc, type_, name)

        def remove_service(self, zc, type_, name):
            emit({"event": "removed", "name": name})

    ServiceBrowser(zc, service_type, Listener())
    threading.Event().wait()


def records(service, index, address, ttl):
    service_type = "_torvaline._tcp.local."
    placeholder = "\ue000%d" % index
    RAW_LABELS[placeholder] = bytes.fromhex(service["label"])
    name = placeholder + "." + service_type
    server = "peer%d.local." % index
    out = [DNSPointer(service_type, _TYPE_PTR, _CLASS_IN, ttl, name)]
    if service.get("resolvable", True):
        txt = b"".join(bytes([len(e)]) + e for e in (bytes.fromhex(h) for h in service.get("txt", [])))
        out += [DNSService(name, _TYPE_SRV, _CLASS_IN, ttl, 0, 0, service["port"], server),
                DNSText(name, _TYPE_TXT, _CLASS_IN, ttl, txt or b"\x00"),
                DNSAddress(server, _TYPE_A, _CLASS_IN, ttl, socket.inet_aton(address))]
    return out


def send(zc, recs):
    out = DNSOutgoing(_FLAGS_QR_RESPONSE | _FLAGS_AA)
    for r in recs:
        out.add_answer_at_time(r, 0)
    zc.send(out)


def announce(zc, spec_path, address):
    with open(spec_path, encoding="utf-8") as f:
        spec = json.load(f)
    live = {i: s for i, s in enumerate(spec)}
    withdraw = threading.Event()
    ending = threading.Event()
    signal.signal(signal.SIGUSR1, lambda *_: withdraw.set())
    signal.signal(signal.SIGTERM, lambda *_: ending.set())
    first = True
    while not ending.is_set():
        sent_at = time.monotonic()  # the clock of the program's steady_clock
        for i, s in live.items():
            send(zc, records(s, i, address, 120))
        if first:
            emit({"event": "announced", "t": sent_at})
            first = False
        if withdraw.wait(1.0):
            withdraw.clear()
            gone = [i for i, s in live.items() if s.get("withdraw")]
            for i in gone:
                send(zc, records(live.pop(i), i, address, 0))
            emit({"event": "withdrawn"})
    for i, s in live.items():  # goodbyes for what still stands
        send(zc, records(s, i, address, 0))


def main():
    address, mode, arg = sys.argv[1:4]
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    zc = Zeroconf(interfaces=[address], ip_version=IPVersion.V4Only)
    try:
        if mode == "browse":
            browse(zc, arg)
        else:
            announce(zc, arg, address)
    finally:
        zc.close()


if __name__ == "__main__":
    main()
