// SPDX-License-Identifier: MIT
// What the browser tests share: the page's server, Debian's Chromium driven by playwright-core,
// the table as the page exposes it, and gestures at the places of its cards.
import { execFileSync, spawn } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import assert from 'node:assert/strict';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';
import { PNG } from 'pngjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');
export const site = resolve(process.env.KESTRANCE_WEB_SITE ?? join(root, 'build/web/host/web/site'));
const chromiumPath = process.env.KESTRANCE_CHROMIUM ?? '/usr/bin/chromium';

// Without the network flags Chromium tries the closed network many times at each start.
const chromiumFlags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// --- Cards as our engine numbers them --------------------------------------------------------

export const valueOf = (id) => ((id - 1) % 13) + 1;
export const suitOf = (id) => Math.floor((id - 1) / 13);
export const isRed = (id) => suitOf(id) === 1 || suitOf(id) === 2;
export const STOCK = 8;
export const WASTE = 9;
export const FOUNDATIONS = [10, 11, 12, 13];
export const COLUMNS = [1, 2, 3, 4, 5, 6, 7];
export const CARD_WIDTH = 71;
export const CARD_HEIGHT = 96;

export const pileOf = (board, pile) => board.piles[pile - 1];
export const topOf = (board, pile) => pileOf(board, pile).cards.at(-1);

// --- Server and browser ----------------------------------------------------------------------

export async function startServer() {
  const server = spawn('python3', [join(root, 'host/web/serve.py'), site, '--port', '0', '--quiet'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const address = await new Promise((resolveAddress, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const line = text.split('\n')[0];
      if (text.includes('\n')) resolveAddress(line.trim());
    });
    server.on('exit', (code) => reject(new Error(`the page's server stopped (${code})`)));
  });
  return { address, stop: () => server.kill() };
}

// A fresh browser profile of its own, the page opened in it, and every error it reports.
export async function openPage(address, { query = '', ...contextOptions } = {}) {
  const profile = await mkdtemp(join(tmpdir(), 'kestrance-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    args: chromiumFlags,
    viewport: { width: 1024, height: 700 },
    ...contextOptions,
  });
  const page = context.pages()[0] ?? await context.newPage();
  const errors = [];
  const foreign = [];
  page.on('console', (message) => {
    // The browser's own look for /favicon.ico on a file with no icon link (the tests open
    // cards.json to plant records) is none of the page's requests.
    if (message.location().url.endsWith('/favicon.ico')) return;
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(`uncaught: ${error.message}`));
  page.on('request', (request) => {
    if (!request.url().startsWith(address)) foreign.push(request.url());
  });
  await load(page, address, query);
  return {
    page,
    errors,
    foreign,
    close: async () => {
      await context.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

// Opens the page afresh, with a new game component and nothing kept from earlier games (the game
// in play and the statistics live in the page's storage); ?deal=N in the query deals deal N.
export async function load(page, address, query = '') {
  if (page.url().startsWith(address)) {
    // Left first (the page keeps its game as it goes), then its origin's storage emptied.
    await page.goto('about:blank');
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Storage.clearDataForOrigin',
      { origin: new URL(address).origin, storageTypes: 'local_storage' });
    await cdp.detach();
  }
  await page.goto(`${address}${query}`);
  await page.evaluate(() => window.kestrance.ready);
  await page.waitForFunction(() => window.kestrance.deals() >= 1);
}

// The server and one page for a whole test file, opened before its first test; after its last,
// the file fails on any console error, uncaught exception or request outside the page's folder.
// The returned object's server, session and page are set once the page is open.
export function pageForFile(contextOptions) {
  const shared = {
    server: null,
    session: null,
    get page() {
      return this.session.page;
    },
  };
  before(async () => {
    shared.server = await startServer();
    shared.session = await openPage(shared.server.address, contextOptions);
  });
  after(async () => {
    await shared.session?.close();
    shared.server?.stop();
    assert.deepEqual(shared.session?.errors ?? [], [], 'console errors or uncaught exceptions');
    assert.deepEqual(shared.session?.foreign ?? [], [], 'requests outside the page\'s folder');
  });
  return shared;
}

// --- The table -------------------------------------------------------------------------------

export const board = (page) => page.evaluate(() => window.kestrance.board());

// Deals with the clock at the given seconds, giving up a game in progress.
export async function deal(page, clock) {
  const before = await page.evaluate((seconds) => {
    window.kestrance.setClock(seconds);
    return window.kestrance.deals();
  }, clock);
  await page.click('#deal');
  // A game in progress is given up only on Yes.
  if (await page.evaluate(() => document.getElementById('confirm-deal').open)) {
    await page.click('#confirm-deal-yes');
  }
  await page.waitForFunction((n) => window.kestrance.deals() > n, before);
  return board(page);
}

// Deals with the clock at 1, 2, 3, ... seconds, which are the deals of those numbers, until the
// deal has what the test needs.
export async function dealUntil(page, wanted, limit = 400) {
  for (let clock = 1; clock <= limit; ++clock) {
    const table = await deal(page, clock);
    const found = wanted(table);
    if (found) return { clock, table, ...found };
  }
  throw new Error(`no deal with the clock at 1 to ${limit} seconds has what the test needs`);
}

// Page coordinates of a point of the table.
export async function pagePoint(page, x, y) {
  const { left, top, zoom } = await page.evaluate(() => {
    const box = document.getElementById('table').getBoundingClientRect();
    return { left: box.left, top: box.top, zoom: window.kestrance.view().zoom };
  });
  return { x: left + x * zoom, y: top + y * zoom };
}

// Where the page draws a point of the table, in device pixels from the canvas's corner plus the
// canvas's place (at ratio 1 the pixels of a screenshot), as the renderer rounds it.
export async function drawnPoint(page, x, y) {
  const { left, top, scale } = await page.evaluate(() => {
    const box = document.getElementById('table').getBoundingClientRect();
    return { left: box.left, top: box.top, scale: window.kestrance.view().scale };
  });
  return { x: left + Math.round(x * scale), y: top + Math.round(y * scale) };
}

// The sprite sheet the page draws from now.
export async function pageSheet(page) {
  return spriteSheet(await page.evaluate(() => window.kestrance.view().scale));
}

// A point of a card that no other card covers: its whole face for the top of a pile, else the
// strip above the next card.
export function gripOf(card, next) {
  const visible = next ? next.y - card.y : CARD_HEIGHT;
  return { x: card.x + CARD_WIDTH / 2, y: card.y + Math.min(visible / 2, CARD_HEIGHT / 2) };
}

export async function click(page, at) {
  const p = await pagePoint(page, at.x, at.y);
  await page.mouse.click(p.x, p.y);
}

export async function doubleClick(page, at) {
  const p = await pagePoint(page, at.x, at.y);
  await page.mouse.dblclick(p.x, p.y);
}

export async function drag(page, from, to, steps = 8) {
  const a = await pagePoint(page, from.x, from.y);
  const b = await pagePoint(page, to.x, to.y);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.mouse.move(b.x, b.y, { steps });
  await page.mouse.up();
}

// --- Pixels ----------------------------------------------------------------------------------

// Takes a screenshot; with a name, also keeps it in $KESTRANCE_WEB_SCREENSHOTS when that names
// a folder (the pictures of docs/web.md).
export async function screenshot(page, name) {
  const folder = process.env.KESTRANCE_WEB_SCREENSHOTS;
  const png = await page.screenshot(name && folder ? { path: join(folder, name) } : {});
  return PNG.sync.read(png);
}

// An image of the site as pixels: a WebP file through Debian's decoder (dwebp), a PNG as it is.
export async function readImage(file) {
  if (!file.endsWith('.webp')) return PNG.sync.read(await readFile(file));
  const folder = await mkdtemp(join(tmpdir(), 'kestrance-webp-'));
  try {
    const png = join(folder, 'image.png');
    execFileSync('dwebp', ['-quiet', file, '-o', png]);
    return PNG.sync.read(await readFile(png));
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
}

// The sprite sheet of the page at a scale, and where a picture (sheet_layout.h) lies in it.
export async function spriteSheet(scale) {
  const manifest = JSON.parse(await readFile(join(site, 'cards.json'), 'utf8'));
  const entry = manifest.sheets.find((s) => s.scale === scale);
  const image = await readImage(join(site, entry.file));
  return {
    image,
    width: entry.cellWidth,
    height: entry.cellHeight,
    cellOf: (index) => ({
      x: (index % manifest.columns) * entry.cellWidth,
      y: Math.floor(index / manifest.columns) * entry.cellHeight,
    }),
  };
}
export const facePicture = (id) => id - 1;
export const BACK_PICTURE = 52; // after the 52 faces (sheet_layout.h)

// The share of the pixels of a picture of the sheet that the screenshot shows with its top-left
// corner at (x, y).
export function pictureShare(shot, x, y, sheet, index) {
  const cell = sheet.cellOf(index);
  return matchingShare(shot, x, y, sheet.image, cell.x, cell.y, sheet.width, sheet.height);
}

export function pixel(image, x, y) {
  const i = (Math.round(y) * image.width + Math.round(x)) * 4;
  return { r: image.data[i], g: image.data[i + 1], b: image.data[i + 2] };
}

export const looksLikeFelt = ({ r, g, b }) => g > r + 30 && g > b + 15;

// The mean colour of a w x h box of an image.
function meanColour(image, x, y, w, h) {
  const sum = { r: 0, g: 0, b: 0 };
  for (let j = 0; j < h; ++j) {
    for (let i = 0; i < w; ++i) {
      const p = pixel(image, x + i, y + j);
      sum.r += p.r;
      sum.g += p.g;
      sum.b += p.b;
    }
  }
  const n = w * h;
  return { r: sum.r / n, g: sum.g / n, b: sum.b / n };
}

// True when the screenshot around (x, y) has the colour of the card back of the sheet, whatever
// deck the sheet was drawn from and whatever the page's zoom: the mean colour of a box of the
// screenshot against that of the middle of the sheet's back picture.
export function showsBack(shot, x, y, sheet, half = 6, tolerance = 24) {
  const cell = sheet.cellOf(BACK_PICTURE);
  const back = meanColour(sheet.image, cell.x + sheet.width / 4, cell.y + sheet.height / 4,
    Math.round(sheet.width / 2), Math.round(sheet.height / 2));
  const seen = meanColour(shot, x - half, y - half, 2 * half, 2 * half);
  return Math.abs(back.r - seen.r) <= tolerance && Math.abs(back.g - seen.g) <= tolerance &&
    Math.abs(back.b - seen.b) <= tolerance;
}

// The share of pixels of a w x h box at (x, y) of the screenshot that match the box at
// (sx, sy) of the sheet, each channel within a tolerance.
export function matchingShare(shot, x, y, sheet, sx, sy, w, h, tolerance = 12) {
  let same = 0;
  for (let j = 0; j < h; ++j) {
    for (let i = 0; i < w; ++i) {
      const a = pixel(shot, x + i, y + j);
      const k = ((sy + j) * sheet.width + sx + i) * 4;
      const alpha = sheet.data[k + 3] / 255;
      // The sheet's transparent corners show the table through them.
      const blend = (c, under) => c * alpha + under * (1 - alpha);
      if (Math.abs(blend(sheet.data[k], a.r) - a.r) <= tolerance &&
          Math.abs(blend(sheet.data[k + 1], a.g) - a.g) <= tolerance &&
          Math.abs(blend(sheet.data[k + 2], a.b) - a.b) <= tolerance) {
        ++same;
      }
    }
  }
  return same / (w * h);
}
