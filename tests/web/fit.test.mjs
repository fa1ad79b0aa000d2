// SPDX-License-Identifier: MIT
// The table fitted to the screen as the desktop's Fit fits it, at a scale the sheets are drawn
// at, and laid out again with the game kept when the screen turns.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { STOCK, board, click, gripOf, openPage, pileOf, startServer, topOf } from './page_driver.mjs';

const kFitWidth = 640;
const kFitHeight = 460;
const piles = (table) => table.piles.map((p) => p.cards.map((c) => `${c.id}${c.faceUp ? '+' : '-'}`));

async function withPage(options, body) {
  const server = await startServer();
  const session = await openPage(server.address, options);
  try {
    await body(session.page, session);
  } finally {
    await session.close();
    server.stop();
  }
  assert.deepEqual(session.errors, [], 'console errors or uncaught exceptions');
  assert.deepEqual(session.foreign, [], 'requests outside the page\'s folder');
}

// The table at the largest zoom that fits, drawn pixel for pixel from a sheet of its scale.
async function checkFit(page, ratio) {
  const view = await page.evaluate(() => window.kestrance.view());
  const box = await page.evaluate(() => {
    const r = document.getElementById('table').getBoundingClientRect();
    return { width: r.width, height: r.height };
  });
  const scales = await page.evaluate(() => fetch('cards.json').then((r) => r.json())
    .then((m) => m.sheets.map((s) => s.scale)));
  assert.equal(view.canvasWidth, Math.round(box.width * ratio));
  assert.ok(scales.includes(view.scale), `a sheet is drawn at scale ${view.scale}`);
  const room = Math.min(box.width / kFitWidth, box.height / kFitHeight) * ratio;
  assert.ok(view.scale <= room + 1e-9, 'the table fits');
  const larger = scales.filter((s) => s > view.scale);
  assert.ok(larger.length === 0 || Math.min(...larger) > room, 'and is as large as fits');
  const table = await board(page);
  const seventh = pileOf(table, 7).slot;
  // The seven columns span the width: the last ends within a column gap of the edge.
  const right = (seventh.x + 71) * view.zoom;
  assert.ok(right <= box.width && right > box.width - (box.width / 7), `column 7 ends at ${right}`);
  return view;
}

test('a 1920 x 1080 screen shows the table at the desktop\'s Fit', async () => {
  await withPage({ viewport: { width: 1920, height: 1080 } }, async (page) => {
    const view = await checkFit(page, 1);
    assert.ok(view.zoom >= 2, `zoom ${view.zoom} (1 before)`);
  });
});

test('a 390 x 844 phone at ratio 3 shows the table across its width, and keeps the game when ' +
  'turned', async () => {
  const options = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
    hasTouch: true };
  await withPage(options, async (page) => {
    await checkFit(page, 3);
    await click(page, gripOf(topOf(await board(page), STOCK)));
    const played = piles(await board(page));
    await page.setViewportSize({ width: 844, height: 390 });
    await page.waitForFunction(() => window.kestrance.view().canvasWidth === 844 * 3);
    const turned = await checkFit(page, 3);
    assert.deepEqual(piles(await board(page)), played, 'the same game, every card in place');
    assert.ok(turned.tableWidth > 0);
    assert.equal(pileOf(await board(page), STOCK).cards.length, 23);
    assert.equal(await page.isDisabled('#undo'), false);
  });
});
