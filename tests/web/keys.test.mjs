// SPDX-License-Identifier: MIT
// Play by keyboard and the right button, as the desktop window plays: the frame over the piles,
// Enter on the stock, a card picked up and put down, F to send a card home, a right-click home.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  COLUMNS, STOCK, WASTE, board, dealUntil, gripOf, isRed, pageForFile, pagePoint, pileOf, topOf,
  valueOf,
} from './page_driver.mjs';

const shared = pageForFile({ viewport: { width: 1024, height: 700 } });
const kFocusOrder = [8, 9, 10, 11, 12, 13, 1, 2, 3, 4, 5, 6, 7];

// Moves the frame to a pile with the right arrow, from the stock.
async function focusOn(page, pile) {
  await page.focus('#table');
  let keys = await page.evaluate(() => window.kestrance.keys());
  if (keys.focus === 0) await page.keyboard.press('ArrowRight');
  for (let i = 0; i < 13; ++i) {
    keys = await page.evaluate(() => window.kestrance.keys());
    if (keys.focus === pile) return;
    await page.keyboard.press('ArrowRight');
  }
  throw new Error(`the frame never reached pile ${pile}`);
}

const aceOnTop = (t) => {
  const c = COLUMNS.find((k) => valueOf(topOf(t, k).id) === 1);
  return c ? { column: c, ace: topOf(t, c) } : null;
};

test('Enter on the stock deals, and the frame shows where the keys act', async () => {
  const { page } = shared;
  await page.focus('#table');
  await page.keyboard.press('Enter'); // the first Enter shows the frame on the stock
  assert.equal((await page.evaluate(() => window.kestrance.keys())).focus, STOCK);
  assert.equal(await page.isHidden('#focus-frame'), false);
  await page.keyboard.press('Enter');
  assert.equal(pileOf(await board(page), WASTE).cards.length, 1);
  await page.keyboard.press('Space');
  assert.equal(pileOf(await board(page), WASTE).cards.length, 2);
  await page.keyboard.press('Shift+Tab');
  assert.equal((await page.evaluate(() => window.kestrance.keys())).focus, kFocusOrder[12]);
});

test('F sends the framed column\'s ace home', async () => {
  const { page } = shared;
  const { column, ace } = await dealUntil(page, aceOnTop);
  await focusOn(page, column);
  await page.keyboard.press('f');
  assert.ok(pileOf(await board(page), column).cards.every((c) => c.id !== ace.id));
});

test('Enter picks a card up and Enter on a column that takes it puts it there', async () => {
  const { page } = shared;
  const { from, to, card } = await dealUntil(page, (t) => {
    for (const a of COLUMNS) {
      for (const b of COLUMNS) {
        const x = topOf(t, a);
        const y = topOf(t, b);
        if (a !== b && valueOf(y.id) === valueOf(x.id) + 1 && isRed(y.id) !== isRed(x.id)) {
          return { from: a, to: b, card: x };
        }
      }
    }
    return null;
  });
  await focusOn(page, from);
  await page.keyboard.press('Enter');
  assert.equal((await page.evaluate(() => window.kestrance.keys())).held, from);
  assert.equal(await page.isHidden('#held-frame'), false);
  await focusOn(page, to);
  await page.keyboard.press('Enter');
  assert.equal(topOf(await board(page), to).id, card.id);
  assert.equal((await page.evaluate(() => window.kestrance.keys())).held, 0);
  assert.equal(await page.isDisabled('#undo'), false, 'a move as any other');
});

test('a right-click sends a card home, and on a card no foundation takes does nothing',
  async () => {
    const { page } = shared;
    const { column, ace } = await dealUntil(page, aceOnTop);
    const before = await board(page);
    const notHome = COLUMNS.find((k) => valueOf(topOf(before, k).id) > 2);
    const grip = gripOf(topOf(before, notHome));
    const p = await pagePoint(page, grip.x, grip.y);
    await page.mouse.click(p.x, p.y, { button: 'right' });
    assert.deepEqual(await board(page), before, 'nothing moves');
    const a = await pagePoint(page, gripOf(ace).x, gripOf(ace).y);
    await page.mouse.click(a.x, a.y, { button: 'right' });
    assert.ok(pileOf(await board(page), column).cards.every((c) => c.id !== ace.id));
  });
