// SPDX-License-Identifier: MIT
// The page on a narrow, dense touch screen: the canvas at the screen's pixel density, the table
// shrunk to fit, taps, a finger's jitter that stays a tap, a finger's drag and a double tap.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  COLUMNS, STOCK, WASTE, board, dealUntil, gripOf, isRed, showsBack, spriteSheet, looksLikeFelt,
  pageForFile, pagePoint, pileOf, pixel, screenshot, topOf, valueOf,
} from './page_driver.mjs';

const shared = pageForFile({
  viewport: { width: 400, height: 740 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
});
let touch = null; // the browser's input channel for touches, opened at the first touch

// One finger: down at the first point, through the others, up at the last.
async function finger(points) {
  const page = shared.page;
  touch ??= await page.context().newCDPSession(page);
  const at = [];
  for (const p of points) at.push(await pagePoint(page, p.x, p.y));
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at[0]] });
  for (const p of at.slice(1)) {
    await touch.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [p] });
  }
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

const frames = () => shared.page.evaluate(() => window.kestrance.frameTimes().length);

test('the canvas has the screen\'s device pixels and the table fits the narrow window', async () => {
  const view = await shared.page.evaluate(() => window.kestrance.view());
  const css = await shared.page.evaluate(() => document.getElementById('table').clientWidth);
  assert.equal(view.canvasWidth, css * 3);
  assert.ok(view.zoom < 1 && view.zoom > 0.55, `zoom ${view.zoom}`);
  const table = await board(shared.page);
  const last = pileOf(table, 7).slot;
  assert.ok((last.x + 71) * view.zoom <= css, 'the seventh column lies inside the window');

  const shot = await screenshot(shared.page);
  const stock = topOf(table, STOCK);
  const at = await pagePoint(shared.page, stock.x + 35, stock.y + 48);
  assert.ok(showsBack(shot, at.x * 3, at.y * 3, await spriteSheet(view.scale)),
    'the stock shows the card back');
  const bare = await pagePoint(shared.page, pileOf(table, 3).slot.x + 35, 60);
  assert.ok(looksLikeFelt(pixel(shot, bare.x * 3, bare.y * 3)), 'felt above column 3');
});

test('a tap on the stock deals a card onto the waste', async () => {
  const table = await board(shared.page);
  const grip = gripOf(topOf(table, STOCK));
  await finger([grip]);
  const after1 = await board(shared.page);
  assert.equal(pileOf(after1, STOCK).cards.length, 23);
  assert.equal(pileOf(after1, WASTE).cards.length, 1);
});

test('a finger that trembles within the slop makes a tap, not a drag', async () => {
  const table = await board(shared.page);
  const card = topOf(table, 1);
  const grip = gripOf(card);
  await shared.page.evaluate(() => window.kestrance.resetFrameTimes());
  // Five table pixels, under four CSS pixels at this zoom, stay within the finger's slop of 10.
  await finger([grip, { x: grip.x + 3, y: grip.y + 2 }, { x: grip.x + 5, y: grip.y - 1 }]);
  assert.equal(await frames(), 0, 'no move reached the game');
  assert.deepEqual(await board(shared.page), table);
});

test('a finger drags a card onto a column that takes it', async () => {
  const found = await dealUntil(shared.page, (table) => {
    for (const from of COLUMNS) {
      for (const to of COLUMNS) {
        const card = topOf(table, from);
        const target = topOf(table, to);
        if (from !== to && valueOf(target.id) === valueOf(card.id) + 1 &&
            isRed(target.id) !== isRed(card.id)) {
          return { card, target, to };
        }
      }
    }
    return null;
  });
  const a = gripOf(found.card);
  const b = gripOf(found.target);
  const path = Array.from({ length: 8 }, (_, i) => ({
    x: a.x + ((b.x - a.x) * (i + 1)) / 8, y: a.y + ((b.y - a.y) * (i + 1)) / 8,
  }));
  await finger([a, ...path]);
  const table = await board(shared.page);
  assert.equal(topOf(table, found.to).id, found.card.id);
  await screenshot(shared.page, 'web-phone.png');
});

test('a double tap on an ace sends it to the first foundation', async () => {
  const found = await dealUntil(shared.page, (table) => {
    const column = COLUMNS.find((c) => valueOf(topOf(table, c).id) === 1);
    return column && { column };
  });
  const ace = topOf(found.table, found.column);
  await finger([gripOf(ace)]);
  await finger([gripOf(ace)]);
  const table = await board(shared.page);
  assert.deepEqual(pileOf(table, 10).cards.map((c) => c.id), [ace.id]);
});

// Every button and link of the menu, and of each dialog while it is open (a checkbox's target
// is its label).
const targets = (page, selector) => page.$$eval(selector, (controls) => controls
  .filter((c) => c.getClientRects().length > 0)
  .map((c) => {
    const r = c.getBoundingClientRect();
    return [c.id || c.textContent.trim(), Math.round(r.width), Math.round(r.height)];
  }));

test('every menu button and link, and every dialog\'s, is at least 44 CSS pixels each way',
  async () => {
    const { page } = shared;
    const sizes = await targets(page, '#menu button, #menu a');
    assert.ok(sizes.length >= 11, 'the seven commands and the four links');
    for (const dialog of ['settings', 'statistics', 'instructions']) {
      await page.click(`#${dialog}`);
      sizes.push(...await targets(page, 'dialog[open] button, dialog[open] label'));
      await page.keyboard.press('Escape');
    }
    for (const [id, width, height] of sizes) {
      assert.ok(width >= 44 && height >= 44, `${id}: ${width} x ${height}`);
    }
  });
