// Passes every request on to the server at MCP_TARGET_PORT with the bearer token
// MCP_TOKEN added, for peers that cannot send one. Host and Origin keep their names;
// only this proxy's port in them becomes the server's, as a reverse proxy is set up.
// Prints the port it listens on (loopback, chosen by the system), then serves.
import http from "node:http";

const target = Number(process.env.MCP_TARGET_PORT);
const token = process.env.MCP_TOKEN;
let own = 0;

const server = http.createServer((req, res) => {
  const headers = { ...req.headers, authorization: `Bearer ${token}` };
  for (const name of ["host", "origin"]) {
    if (headers[name]) headers[name] = headers[name].replace(`:${own}`, `:${target}`);
  }
  const upstream = http.request(
    { host: "127.0.0.1", port: target, method: req.method, path: req.url, headers },
    (reply) => {
      res.writeHead(reply.statusCode, reply.headers);
      reply.pipe(res);
    },
  );
  upstream.on("error", (error) => {
    res.writeHead(502);
    res.end(String(error));
  });
  req.pipe(upstream);
});
server.listen(0, "127.0.0.1", () => {
  own = server.address().port;
  console.log(own);
});
