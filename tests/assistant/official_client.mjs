// The official client against the server named by MCP_URL with MCP_TOKEN: initialize,
// list the tools, ping, call "probe" twice (once failing), close. Prints one JSON
// summary line; any failure prints {"failure": text} and exits 1.
import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StreamableHTTPClientTransport } from "@modelcontextprotocol/sdk/client/streamableHttp.js";

const url = new URL(process.env.MCP_URL);
const transport = new StreamableHTTPClientTransport(url, {
  requestInit: { headers: { Authorization: `Bearer ${process.env.MCP_TOKEN}` } },
});
const client = new Client({ name: "torvaline-test", version: "1.0.0" });
try {
  await client.connect(transport);
  const tools = await client.listTools();
  const pong = await client.ping();
  const call = await client.callTool({ name: "probe", arguments: { n: 3 } });
  const failed = await client.callTool({ name: "probe", arguments: { n: -1 } });
  const summary = {
    protocolVersion: transport.protocolVersion ?? null,
    server: client.getServerVersion(),
    capabilities: client.getServerCapabilities(),
    tools: tools.tools,
    pong,
    call,
    failed,
  };
  await client.close();
  console.log(JSON.stringify(summary));
} catch (error) {
  console.log(JSON.stringify({ failure: String(error?.stack ?? error) }));
  process.exit(1);
}
