// A static web host on 127.0.0.1 as the hosted page meets one: a folder's files under a path,
// the folder's index.html for the folder itself, a while of HTTP caching. The test can stop it
// (the network gone), start it again on the same port, and point it at another folder (an upload).
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// Serves FOLDER's files at http://127.0.0.1:PORT/PREFIX/ on a port of the system's choosing.
export async function startHost(folder, prefix = '/app/') {
  const host = {
    folder,
    requests: [], // every path asked for, in order
    port: 0,
    get url() { return `http://127.0.0.1:${this.port}${prefix}`; },
    async stop() {
      await new Promise((resolve) => {
        server.close(resolve);
        server.closeAllConnections();
      });
    },
    async start() {
      await new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(host.port, '127.0.0.1', () => {
          server.off('error', reject);
          host.port = server.address().port;
          resolve();
        });
      });
    },
  };
  const server = http.createServer((request, response) => {
    const pathname = new URL(request.url, 'http://host').pathname;
    host.requests.push(pathname);
    const name = pathname === prefix ? 'index.html' : pathname.slice(prefix.length);
    const file = path.join(host.folder, name);
    if (!pathname.startsWith(prefix) || name.includes('/') ||
      !fs.statSync(file, { throwIfNoEntry: false })?.isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': kTypes[path.extname(name)] ?? 'application/octet-stream',
      'Cache-Control': 'max-age=600',
    });
    response.end(fs.readFileSync(file));
  });
  await host.start();
  return host;
}
