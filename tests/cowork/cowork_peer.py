#!/usr/bin/python3
"""A collaborator for the host server's tests, written apart from the program's code.

Reads a JSON script (argv[1]) of steps, runs them over one wss connection and prints
each event as one JSON line on stdout: "open" (with the fingerprint of the certificate
the host showed), "recv" (a message), "closed" (the close code), "rejected" (the
opening handshake was refused). The proofs are computed here with hmac and hashlib
from the session code and the certificate this peer saw.
"""
import asyncio
import hashlib
import hmac
import json
import os
import ssl
import sys

import websockets


def emit(event, **fields):
    fields["event"] = event
    print(json.dumps(fields), flush=True)


def proof(label, code, fingerprint, nonce):
    return hmac.new(code.encode(), label + fingerprint + nonce, hashlib.sha256).hexdigest()


async def run(script):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
    context.check_hostname = False
    context.verify_mode = ssl.CERT_NONE  # the fingerprint is checked through the proofs
    headers = {"Origin": script["origin"]} if script.get("origin") else None
    try:
        ws = await websockets.connect(
            script["url"], ssl=context, extra_headers=headers, max_size=None, ping_interval=None,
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
    nonce = None
    code = script.get("code", "")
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
                await ws.send(json.dumps(hello))
            elif "send" in step:
                text = json.dumps(step["send"])
                for _ in range(step.get("times", 1)):
                    await ws.send(text)
            elif "raw" in step:
                await ws.send(step["raw"])
            elif "big" in step:
                await ws.send("x" * step["big"])
            elif "sleep" in step:
                await asyncio.sleep(step["sleep"])
            elif "recv" in step:
                # Messages until `recv` of them came, the link closed, or the time is up.
                count, timeout = step["recv"], step.get("timeout", 5)
                try:
                    for _ in range(count):
                        message = json.loads(await asyncio.wait_for(ws.recv(), timeout))
                        if message.get("type") == "paired" and nonce is not None:
                            expected = proof(b"tvx-host-1", code, seen, nonce)
                            message["host_proof_ok"] = hmac.compare_digest(expected, message.get("host_proof", ""))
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
