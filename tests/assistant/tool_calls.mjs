// The official client runs the tool calls of MCP_CALLS (a JSON list of
// {"name", "arguments"} or {"sleep": ms}) in turn against MCP_URL with MCP_TOKEN, after
// listing the tools (the SDK checks that answer against the protocol's own schemas).
// Prints one JSON line: {"tools": [...], "results": [each call's result], "connect_ms",
// "call_ms": [each call's time]}; a failure
// prints {"failure": text} and exits 1.
import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StreamableHTTPClientTransport } from "@modelcontextprotocol/sdk/client/streamableHttp.js";

const transport = new StreamableHTTPClientTransport(new URL(process.env.MCP_URL), {
  requestInit: { headers: { Authorization: `Bearer ${process.env.MCP_TOKEN}` } },
});
const client = new Client({ name: "torvaline-test", version: "1.0.0" });
try {
  const began = performance.now();
  await client.connect(transport);
  const connect_ms = performance.now() - began;
  const { tools } = await client.listTools();
  const results = [];
  const call_ms = [];
  for (const step of JSON.parse(process.env.MCP_CALLS ?? "[]")) {
    if (step.sleep) {
      await new Promise((done) => setTimeout(done, step.sleep));
      continue;
    }
    const from = performance.now();
    results.push(await client.callTool({ name: step.name, arguments: step.arguments ?? {} }));
    call_ms.push(performance.now() - from);
  }
  await client.close();
  console.log(JSON.stringify({ tools, results, connect_ms, call_ms }));
} catch (error) {
  console.log(JSON.stringify({ failure: String(error?.stack ?? error) }));
  process.exit(1);
}
