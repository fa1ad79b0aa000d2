// SPDX-License-Identifier: MIT
// Quick presses: a press after a press that turned or moved something is a press, never the
// second half of a double-click; two presses on one card with nothing changed still are one.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  COLUMNS, board, dealUntil, gripOf, isRed, load, pageForFile, pagePoint, pileOf, topOf, valueOf,
} from './page_driver.mjs';

const shared = pageForFile({ viewport: { width: 1024, height: 700 } });

const goesOn = (card, target) => target && target.faceUp &&
  valueOf(target.id) === valueOf(card.id) + 1 && isRed(target.id) !== isRed(card.id);

// A column whose top card goes on another column's top, with a face-down card under it that,
// once turned, goes on a column's top too (the moved card's new place counts).
function turnThenDrag(table) {
  for (const a of COLUMNS) {
    const cards = pileOf(table, a).cards;
    if (cards.length < 2 || cards.at(-2).faceUp) continue;
    const moved = cards.at(-1);
    const hidden = cards.at(-2);
    const b = COLUMNS.find((c) => c !== a && goesOn(moved, topOf(table, c)));
    if (!b) continue;
    const tops = (c) => (c === b ? moved : topOf(table, c));
    const c = COLUMNS.find((k) => k !== a && goesOn(hidden, tops(k)));
    if (c) return { a, b, c, moved, hidden };
  }
  return null;
}

test('a drag right after the click that turned its card moves the card', async () => {
  const { page } = shared;
  const { a, b, c, hidden } = await dealUntil(page, turnThenDrag);
  const start = await board(page);
  await dragNow(page, gripOf(topOf(start, a)), gripOf(topOf(start, b)));
  const turned = topOf(await board(page), a);
  assert.equal(turned.id, hidden.id);
  assert.equal(turned.faceUp, false);
  // The click turns the card; the drag's press follows it at once, within the time and the
  // distance of a double-click.
  const at = await pagePoint(page, gripOf(turned).x, gripOf(turned).y);
  const target = gripOf(topOf(await board(page), c));
  const to = await pagePoint(page, target.x, target.y);
  const started = Date.now();
  await page.mouse.click(at.x, at.y);
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, { steps: 6 });
  await page.mouse.up();
  const took = Date.now() - started;
  assert.ok(took < 400, `the click and the drag took ${took} ms`);
  const table = await board(page);
  assert.equal(topOf(table, c).id, hidden.id, 'the card turned is on its new column');
  assert.equal(topOf(table, c).faceUp, true);
});

test('deal 136: the solver\'s first five moves, a click on column 7\'s card and a drag to the red ten',
  async () => {
    const { page, server } = shared;
    await load(page, server.address, '?deal=136');
    // The solver's first five moves of deal 136 (`kestrance solve --deal 136`; the window's test
    // asks the solver itself): AS c2>f1, turn c2, TS c7>c6, turn c7, AC c7>f2, each made as a
    // player makes it, at once after the one before.
    const top = async (c) => topOf(await board(page), c);
    const at = async (c) => {
      const g = gripOf(await top(c));
      return pagePoint(page, g.x, g.y);
    };
    const doubleClickTop = async (c) => {
      const p = await at(c);
      await page.mouse.dblclick(p.x, p.y);
    };
    const clickTop = async (c) => {
      const p = await at(c);
      await page.mouse.click(p.x, p.y);
    };
    assert.equal(valueOf((await top(2)).id), 1);
    await doubleClickTop(2);
    await clickTop(2);
    await dragNow(page, gripOf(await top(7)), gripOf(await top(6)));
    await clickTop(7);
    assert.equal(valueOf((await top(7)).id), 1);
    await doubleClickTop(7);
    const hidden = await top(7);
    assert.equal(hidden.faceUp, false, 'column 7 shows a face-down card');
    const ten = await top(2);
    assert.equal(valueOf(ten.id), 10);
    assert.ok(isRed(ten.id), 'column 2 ends in a red ten');

    const from = await at(7);
    const toGrip = gripOf(ten);
    const to = await pagePoint(page, toGrip.x, toGrip.y);
    const started = Date.now();
    await page.mouse.click(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, { steps: 6 });
    await page.mouse.up();
    const took = Date.now() - started;
    assert.ok(took < 400, `the click and the drag took ${took} ms`);
    const moved = await top(2);
    assert.equal(moved.id, hidden.id, 'the card turned lies on the red ten');
    assert.equal(valueOf(moved.id), 9);
  });

test('two clicks on one card with nothing changed between them are a double-click', async () => {
  const { page } = shared;
  const { column } = await dealUntil(page, (t) => {
    const c = COLUMNS.find((k) => valueOf(topOf(t, k).id) === 1);
    return c ? { column: c } : null;
  });
  const ace = topOf(await board(page), column);
  const p = await pagePoint(page, gripOf(ace).x, gripOf(ace).y);
  await page.mouse.dblclick(p.x, p.y);
  assert.ok(pileOf(await board(page), column).cards.every((card) => card.id !== ace.id));
});

// A press, a straight move and a release, with no pause between them.
async function dragNow(page, from, to) {
  const a = await pagePoint(page, from.x, from.y);
  const b = await pagePoint(page, to.x, to.y);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.mouse.move(b.x, b.y, { steps: 6 });
  await page.mouse.up();
}
