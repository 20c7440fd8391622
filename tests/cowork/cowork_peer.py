#!/usr/bin/python3
"""A collaborator for the host server's tests, written apart from the program's code.

Reads a JSON script (argv[1]) of steps, runs them over one wss connection and prints
each event as one JSON line on stdout: "open" (with the fingerprint of the certificate
the host showed), "recv" (a message; one over 4 KiB only by its type, size and
revision), "timeout" (no message within a "recv" step's time, counted while the
process runs), "closed" (the close code), "rejected" (the opening handshake was refused).
With "watch" (a list of texts), each "recv" also lists those found in the raw text.
A "stall" step stops reading the socket until a file appears; "relay" puts a
TLS-terminating relay between the peer and the host. "deep" nests a member that many
lists deep: in a hello (its "deep" member), or in a "deep" step's text where "@"
stands (the text is made here: it is too long for a command line), "times" times. The proofs are computed here
with hmac and hashlib from the session code and the certificate this peer saw.
With "pongs": false, the host's pings are never answered. With "clock": true, each
clock probe met in a "recv" step is answered at once from this peer's steady clock; a
"stand_clock" step holds that clock back so many ms (as a machine asleep), and a
"send" step with "stamped" stamps its message's "sent_ms" from it.
"""
import asyncio
import hashlib
import hmac
import json
import os
import socket
import ssl
import sys
import time

import websockets


def emit(event, **fields):
    fields["event"] = event
    print(json.dumps(fields), flush=True)


def proof(label, code, fingerprint, nonce):
    return hmac.new(code.encode(), label + fingerprint + nonce, hashlib.sha256).hexdigest()


SLICE_S = 0.1
STOPPED_S = 1.0  # a slice this much late: the process was stopped, not slow


async def within(awaitable, timeout):
    """What `awaitable` gives, or asyncio.TimeoutError after `timeout` seconds of this
    process running: time spent stopped (SIGSTOP) does not count. With wait_for, the
    timer that ran out while stopped fires on the first turn after the thaw, before
    the bytes waiting in the socket are read."""
    loop = asyncio.get_running_loop()
    task = asyncio.ensure_future(awaitable)
    left = timeout
    try:
        while left > 0:
            began = loop.time()
            done, _ = await asyncio.wait({task}, timeout=min(left, SLICE_S))
            if done:
                return task.result()
            gone = loop.time() - began
            left -= gone if gone < SLICE_S + STOPPED_S else SLICE_S
        raise asyncio.TimeoutError
    finally:
        task.cancel()


def client_context():
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
    context.check_hostname = False
    context.verify_mode = ssl.CERT_NONE  # the fingerprint is checked through the proofs
    return context


async def one_handshake(script, flood, waits):
    """One connection of a flood: its hello, then what the host did within `hold`. A
    connection left waiting adds its span (hello sent, given up) to `waits`."""
    try:
        ws = await websockets.connect(script["url"], ssl=client_context(), ping_interval=None, open_timeout=5)
    except Exception:
        return "rejected"
    try:
        seen = hashlib.sha256(ws.transport.get_extra_info("ssl_object").getpeercert(binary_form=True)).digest()
        nonce = os.urandom(16)
        hello = dict(flood["hello"], type="hello")
        hello["pair"] = {"nonce": nonce.hex(),
                         "proof": proof(b"tvx-pair-1", flood.get("code", script.get("code", "")), seen, nonce)}
        await ws.send(json.dumps(hello))
        sent = asyncio.get_running_loop().time()
        message = json.loads(await asyncio.wait_for(ws.recv(), flood.get("hold", 2)))
        return message.get("type", "") + ":" + message.get("reason", "")
    except websockets.exceptions.ConnectionClosed:
        return "closed"
    except asyncio.TimeoutError:
        waits.append((sent, asyncio.get_running_loop().time()))
        return "waiting"
    finally:
        await ws.close()


async def run_flood(script):
    flood = script["flood"]
    tasks, waits = [], []
    for _ in range(flood["count"]):
        tasks.append(asyncio.ensure_future(one_handshake(script, flood, waits)))
        await asyncio.sleep(1.0 / flood["rate"])
    outcomes = {}
    for outcome in await asyncio.gather(*tasks):
        outcomes[outcome] = outcomes.get(outcome, 0) + 1
    # The most connections left waiting at one moment (an end before a start at a tie).
    most, now = 0, 0
    for _, step in sorted([(a, 1) for a, _ in waits] + [(b, -1) for _, b in waits]):
        now += step
        most = max(most, now)
    emit("flood", outcomes=outcomes, most_waiting=most)


async def start_relay(script):
    """A relay in the middle: terminates TLS with its own certificate, opens its own
    TLS link to the host and forwards the bytes both ways; the peer connects to it."""
    host, port = script["url"].split("//")[1].rsplit(":", 1)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(script["relay"]["cert"], script["relay"]["key"])

    async def pipe(reader, writer):
        try:
            while data := await reader.read(65536):
                writer.write(data)
                await writer.drain()
        except Exception:
            pass
        finally:
            writer.close()

    async def forward(peer_reader, peer_writer):
        host_reader, host_writer = await asyncio.open_connection(host, int(port), ssl=client_context())
        await asyncio.gather(pipe(peer_reader, host_writer), pipe(host_reader, peer_writer))

    relay = await asyncio.start_server(forward, "127.0.0.1", 0, ssl=context)
    script["url"] = "wss://127.0.0.1:%d" % relay.sockets[0].getsockname()[1]
    return relay


async def run(script):
    if "flood" in script:
        return await run_flood(script)
    relay = await start_relay(script) if "relay" in script else None  # kept open while the steps run
    context = client_context()
    headers = {"Origin": script["origin"]} if script.get("origin") else None
    extra = {}
    if script.get("rcvbuf"):
        # A small receive buffer, so that a peer that stops reading is felt at once.
        sock = socket.socket()
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, script["rcvbuf"])
        host, port = script["url"].split("//")[1].rsplit(":", 1)
        sock.connect((host, int(port)))
        extra = {"sock": sock, "server_hostname": host}
    try:
        ws = await websockets.connect(
            script["url"], ssl=context, extra_headers=headers, max_size=None, ping_interval=None, **extra,
            max_queue=script.get("max_queue", 32), read_limit=script.get("read_limit", 2**16),
            open_timeout=5)
    except websockets.exceptions.InvalidStatusCode as e:
        emit("rejected", status=e.status_code)
        return
    except (OSError, asyncio.TimeoutError, websockets.exceptions.WebSocketException) as e:
        emit("rejected", status=0, why=type(e).__name__)
        return
    seen = hashlib.sha256(ws.transport.get_extra_info("ssl_object").getpeercert(binary_form=True)).digest()
    emit("open", fingerprint=seen.hex())
    if script.get("pongs") is False:
        async def no_pong(data=b""):
            pass
        ws.pong = no_pong
    nonce = None
    code = script.get("code", "")
    held_ms = 0  # how long this peer's clock stood still

    def peer_clock():
        return int(time.monotonic() * 1000) - held_ms
    try:
        for step in script["steps"]:
            if "hello" in step:
                hello = dict(step["hello"])
                hello["type"] = "hello"
                pair = step.get("pair")
                if pair is not None:
                    nonce = bytes.fromhex(pair["nonce"]) if "nonce" in pair else os.urandom(16)
                    fingerprint = bytes.fromhex(pair["fingerprint"]) if "fingerprint" in pair else seen
                    hello["pair"] = {"nonce": nonce.hex(),
                                     "proof": proof(b"tvx-pair-1", pair.get("code", code), fingerprint, nonce)}
                    emit("proof", nonce=nonce.hex(), proof=hello["pair"]["proof"])
                text = json.dumps(hello)
                if step.get("deep"):
                    text = text[:-1] + ', "deep": ' + "[" * step["deep"] + "]" * step["deep"] + "}"
                await ws.send(text)
            elif "deep" in step:
                levels = step["levels"]
                text = step["deep"].replace("@", "[" * levels + "]" * levels)
                for _ in range(step.get("times", 1)):
                    await ws.send(text)
            elif "send" in step:
                message = dict(step["send"])
                if step.get("stamped"):
                    message["sent_ms"] = peer_clock()
                text = json.dumps(message)
                for _ in range(step.get("times", 1)):
                    await ws.send(text)
            elif "raw" in step:
                await ws.send(step["raw"])
            elif "big" in step:
                await ws.send("x" * step["big"])
            elif "stand_clock" in step:
                held_ms += step["stand_clock"]
            elif "sleep" in step:
                await asyncio.sleep(step["sleep"])
            elif "stall" in step:
                # Reads nothing more from the socket until the test creates the file.
                ws.transport.pause_reading()
                deadline = asyncio.get_running_loop().time() + step.get("max", 30)
                while not os.path.exists(step["stall"]) and asyncio.get_running_loop().time() < deadline:
                    await asyncio.sleep(0.02)
                ws.transport.resume_reading()
            elif "recv" in step:
                # Messages until `recv` of them came, the link closed, or the time is up.
                count, timeout = step["recv"], step.get("timeout", 5)
                try:
                    for _ in range(count):
                        text = await within(ws.recv(), timeout)
                        message = json.loads(text)
                        if script.get("clock") and message.get("type") == "clock":
                            await ws.send(json.dumps({"type": "clock", "host_ms": message.get("host_ms"),
                                                      "client_ms": peer_clock()}))
                        found = [word for word in script.get("watch", []) if word in text]
                        if len(text) > 4096:  # the kind is enough; the test's pipe stays small
                            message = {"type": message.get("type", ""), "bytes": len(text),
                                       "revision": message.get("revision")}
                        if message.get("type") == "paired" and nonce is not None:
                            expected = proof(b"tvx-host-1", code, seen, nonce)
                            message["host_proof_ok"] = hmac.compare_digest(expected, message.get("host_proof", ""))
                        if "watch" in script:
                            emit("recv", msg=message, found=found)
                        else:
                            emit("recv", msg=message)
                except asyncio.TimeoutError:
                    emit("timeout")
            elif "close" in step:
                await ws.close()
        await asyncio.wait_for(ws.wait_closed(), script.get("linger", 0.5))
    except websockets.exceptions.ConnectionClosed:
        pass
    except asyncio.TimeoutError:
        pass
    if ws.close_code is not None:
        emit("closed", code=ws.close_code)
    else:
        await ws.close()


if __name__ == "__main__":
    asyncio.run(run(json.loads(sys.argv[1])))
