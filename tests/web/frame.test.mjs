// SPDX-License-Identifier: MIT
// How long a drag frame takes in the browser: from the pointer event to the finished drawing of
// the canvas, measured by the page over 500 moves of a held card, at one and at two device pixels
// per CSS pixel. The figures are printed, not asserted: timing belongs to measurements.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { board, gripOf, openPage, pagePoint, startServer, topOf } from './page_driver.mjs';

const kMoves = 500;
let server;

before(async () => {
  server = await startServer();
});

after(() => server?.stop());

function summary(times) {
  const sorted = [...times].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const ms = (v) => `${v.toFixed(2)} ms`;
  return `median ${ms(at(0.5))}, 95th percentile ${ms(at(0.95))}, worst ${ms(sorted.at(-1))}`;
}

for (const ratio of [1, 2]) {
  test(`drag frames at device pixel ratio ${ratio}`, async () => {
    const session = await openPage(server.address, {
      viewport: { width: 1280, height: 800 }, deviceScaleFactor: ratio, query: '?measure=raster',
    });
    try {
      const { page } = session;
      const table = await board(page);
      const grip = gripOf(topOf(table, 7));
      const start = await pagePoint(page, grip.x, grip.y);
      await page.mouse.move(start.x, start.y);
      await page.mouse.down();
      await page.evaluate(() => window.kestrance.resetFrameTimes());
      // Around the table in a wide loop, a new place at every move.
      for (let i = 1; i <= kMoves; ++i) {
        const angle = (2 * Math.PI * i) / 100;
        await page.mouse.move(start.x - 300 + 300 * Math.cos(angle),
          start.y + 150 + 150 * Math.sin(angle));
      }
      const held = await board(page);
      await page.mouse.move(start.x, start.y);
      await page.mouse.up();
      const times = await page.evaluate(() => window.kestrance.frameTimes());
      assert.equal(held.held.length, 1, 'the card was in hand during the moves');
      assert.ok(times.length >= kMoves, `${times.length} frames measured`);
      const moves = times.slice(0, kMoves);
      console.log(`drag frame at ratio ${ratio}, ${kMoves} moves, handler to rasterized ` +
        `canvas: ${summary(moves.map((t) => t.handler))}`);
      console.log(`drag frame at ratio ${ratio}, ${kMoves} moves, pointer event to rasterized ` +
        `canvas: ${summary(moves.map((t) => t.sinceEvent))}`);
      assert.deepEqual(session.errors, []);
    } finally {
      await session.close();
    }
  });
}
