// SPDX-License-Identifier: MIT
// The page installable and offline, served under a sub-path as a static host would: the manifest
// and its icon; a visited page that reloads and plays with the server gone; and a new build's
// service worker that takes over at the next visit, keeping only the new build's cache.
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { after, before, test } from 'node:test';
import { STOCK, WASTE, board, click, gripOf, openPage, pileOf, site } from './page_driver.mjs';

const prefix = '/games/kestrance/';
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.json': 'application/json', '.png': 'image/png',
  '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json', '.txt': 'text/plain' };

// A static server of the site folder under the prefix. `nextBuild` stands for a new build put on
// the host: its service worker differs in its version only.
const host = { nextBuild: false, requests: 0 };
const server = createServer(async (request, response) => {
  host.requests += 1;
  const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
  if (!path.startsWith(prefix)) {
    response.writeHead(404).end();
    return;
  }
  const name = normalize(path.slice(prefix.length) || 'index.html');
  if (name.startsWith('..')) {
    response.writeHead(404).end();
    return;
  }
  try {
    let body = await readFile(join(site, name));
    if (name === 'service-worker.js' && host.nextBuild) {
      body = Buffer.from(body.toString().replace(/const VERSION = '([^']*)'/, "const VERSION = '$1-next'"));
    }
    response.writeHead(200, { 'Content-Type': types[extname(name)] ?? 'application/octet-stream',
      'Cache-Control': 'no-cache' });
    response.end(body);
  } catch {
    response.writeHead(404).end();
  }
});
let address;
let session;

before(async () => {
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  address = `http://localhost:${server.address().port}${prefix}`;
  session = await openPage(address, { query: '?deal=42' });
});
after(async () => {
  await session?.close();
  server.close();
  assert.deepEqual(session?.errors ?? [], [], 'console errors or uncaught exceptions');
});

const cacheNames = (page) => page.evaluate(() => caches.keys());
const controlled = (page) =>
  page.waitForFunction(() => navigator.serviceWorker.controller !== null);
const workerVersion = (page) => page.evaluate(async () => {
  const text = await (await fetch('service-worker.js', { cache: 'no-store' })).text();
  return text.match(/const VERSION = '([^']*)'/)[1];
});

test('the manifest names the app, its colours and icons the host serves as they say', async () => {
  const { page } = session;
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const response = await fetch(link.href);
    const json = await response.json();
    const icons = await Promise.all(json.icons.map(async ({ src }) => {
      const icon = await fetch(new URL(src, link.href));
      // A PNG's width and height are the big-endian words at bytes 16 and 20 (its IHDR chunk).
      const bytes = new DataView(await icon.arrayBuffer());
      return { status: icon.status, type: icon.headers.get('content-type'),
        size: `${bytes.getUint32(16)}x${bytes.getUint32(20)}` };
    }));
    return { json, icons };
  });
  assert.equal(manifest.json.name, 'Kestrance Solitaire');
  assert.equal(manifest.json.start_url, './');
  assert.equal(manifest.json.display, 'standalone');
  assert.match(manifest.json.theme_color, /^#[0-9a-f]{6}$/);
  manifest.json.icons.forEach((declared, i) => {
    const served = manifest.icons[i];
    assert.equal(served.status, 200, declared.src);
    assert.equal(served.type, declared.type, declared.src);
    if (declared.type === 'image/png') assert.equal(served.size, declared.sizes, declared.src);
  });
  // Installing browsers and stores ask for a 192 and a 512 pixel PNG beside the SVG.
  const pngs = manifest.json.icons.filter((icon) => icon.type === 'image/png');
  assert.deepEqual(pngs.map((icon) => icon.sizes).sort(), ['192x192', '512x512']);
  assert.ok(manifest.json.icons.some((icon) => icon.type === 'image/svg+xml'));
});

test('a visited page reloads and plays with the server gone', async () => {
  const { page } = session;
  await controlled(page);
  assert.deepEqual(await cacheNames(page), [`kestrance-${await workerVersion(page)}`]);

  await new Promise((resolve) => server.close(resolve));
  server.closeAllConnections();
  await session.page.context().setOffline(true);
  try {
    await page.reload();
    await page.evaluate(() => window.kestrance.ready);
    await page.waitForFunction(() => window.kestrance.deals() >= 1);
    assert.equal(new URL(page.url()).searchParams.get('deal'), '42');
    const stock = pileOf(await board(page), STOCK);
    assert.equal(stock.cards.length, 24);
    await click(page, gripOf(stock.slot));
    await page.waitForFunction(() => window.kestrance.board().piles[8].cards.length === 1);
    assert.equal(pileOf(await board(page), WASTE).cards.length, 1);
  } finally {
    await session.page.context().setOffline(false);
    await new Promise((resolve) => server.listen(new URL(address).port, '127.0.0.1', resolve));
  }
});

test('a new build takes over at the next visit and the old cache is gone', async () => {
  const { page } = session;
  const old = await workerVersion(page);
  host.nextBuild = true;
  await page.reload();
  await page.evaluate(() => window.kestrance.ready);
  // The browser checks for a new worker at the visit; it installs and activates on its own.
  const wanted = [`kestrance-${old}-next`];
  for (let tries = 0; tries < 100; ++tries) {
    if (JSON.stringify(await cacheNames(page)) === JSON.stringify(wanted)) break;
    await page.waitForTimeout(100);
  }
  assert.deepEqual(await cacheNames(page), wanted);
});
