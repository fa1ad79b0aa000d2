// SPDX-License-Identifier: MIT
// The card slide: the cards the game moves slide to their places, a press lands them at once with
// the game as it was, cards dropped by hand do not slide, the setting is kept, the browser's
// reduced motion turns it off, and no main-thread task passes 50 ms while cards slide.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  COLUMNS, STOCK, WASTE, board, click, dealUntil, drag, drawnPoint, facePicture, gripOf, isRed,
  load, pageForFile, pageSheet, pictureShare, pileOf, screenshot, topOf, valueOf,
} from './page_driver.mjs';

const shared = pageForFile({ viewport: { width: 1024, height: 700 } });

const slides = (page) => page.evaluate(() => window.kestrance.slides());
const sliding = (page) => page.evaluate(() => window.kestrance.sliding());

// How much of a card's picture the canvas shows at the card's place now.
async function shownAtPlace(page, card) {
  const at = await drawnPoint(page, card.x, card.y);
  return pictureShare(await screenshot(page), at.x, at.y, await pageSheet(page),
    facePicture(card.id));
}

// Deals the stock's top card onto the waste by a click; the dealt card's place.
async function dealFromStock(page) {
  await click(page, gripOf(topOf(await board(page), STOCK)));
  return topOf(await board(page), WASTE);
}

test('a card dealt from the stock slides to the waste, and a press lands it at once', async () => {
  const { page, server } = shared;
  await load(page, server.address, '?deal=42');
  // Slow, so that the card is surely on its way when the test looks.
  await page.evaluate(() => window.kestrance.setSlideMs(4000));
  const before = await slides(page);
  const dealt = await dealFromStock(page);
  assert.equal(await slides(page), before + 1, 'a slide started');
  assert.ok(await sliding(page));
  const midway = await shownAtPlace(page, dealt);
  assert.ok(midway < 0.9, `the card is not at its place yet (${midway} of its picture there)`);

  // A press on the bare felt below the columns: the card lands, and the game is the same.
  const played = await board(page);
  const { tableHeight } = await page.evaluate(() => window.kestrance.view());
  await click(page, { x: pileOf(played, 4).slot.x + 35, y: tableHeight - 20 });
  assert.equal(await sliding(page), false, 'the press landed it');
  const landed = await shownAtPlace(page, dealt);
  assert.ok(landed > 0.98, `the card is drawn at its place (${landed})`);
  assert.deepEqual(await board(page), played, 'the press changed nothing on the table');

  // Undo slides it back; the next deal from the stock deals it again.
  await page.evaluate(() => window.kestrance.setSlideMs(160));
  const beforeUndo = await slides(page);
  await page.click('#undo');
  assert.equal(await slides(page), beforeUndo + 1, 'undo slides');
  assert.equal(pileOf(await board(page), STOCK).cards.length, 24);
  await page.waitForFunction(() => !window.kestrance.sliding());
  assert.equal((await dealFromStock(page)).id, dealt.id);
});

test('a card dropped by hand does not slide', async () => {
  const { page } = shared;
  const found = await dealUntil(page, (table) => {
    for (const from of COLUMNS) {
      const card = topOf(table, from);
      for (const to of COLUMNS) {
        const target = topOf(table, to);
        if (to !== from && valueOf(target.id) === valueOf(card.id) + 1 &&
            isRed(target.id) !== isRed(card.id)) {
          return { card, target, to };
        }
      }
    }
    return null;
  });
  const before = await slides(page);
  await drag(page, gripOf(found.card), gripOf(found.target));
  assert.equal(topOf(await board(page), found.to).id, found.card.id, 'the drop moved the card');
  assert.equal(await slides(page), before, 'and nothing slid');
});

test('no main-thread task over 50 ms while cards slide', async () => {
  const { page, server } = shared;
  await load(page, server.address, '?deal=42');
  await page.waitForTimeout(300);
  await page.evaluate(() => {
    window.longTasks = [];
    const since = performance.now();
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        if (entry.startTime >= since) window.longTasks.push(entry.duration);
      }
    }).observe({ entryTypes: ['longtask'] });
  });
  const before = await slides(page);
  for (let i = 0; i < 6; ++i) {
    await dealFromStock(page);
    await page.waitForFunction(() => !window.kestrance.sliding());
  }
  for (let i = 0; i < 6; ++i) {
    await page.click('#undo');
    await page.waitForFunction(() => !window.kestrance.sliding());
  }
  await page.waitForTimeout(100); // the observer reports a task after it ends
  assert.equal(await slides(page), before + 12, 'every deal and every undo slid');
  const tasks = await page.evaluate(() => window.longTasks);
  console.log(`12 slides: longest main-thread task ${Math.max(0, ...tasks)} ms ` +
    `(${tasks.length} over 50 ms)`);
  assert.deepEqual(tasks, [], `tasks of ${tasks.join(', ')} ms`);
});

test('Settings > Card slide turns it off, kept across a reload', async () => {
  const { page, server } = shared;
  await load(page, server.address, '?deal=42');
  await page.click('#settings');
  assert.equal(await page.isChecked('#setting-card-slide'), true, 'on by default');
  assert.equal(await page.isVisible('#reduced-motion-note'), false);
  await page.uncheck('#setting-card-slide');
  await page.click('#settings-box button[value="close"]');
  await page.reload();
  await page.evaluate(() => window.kestrance.ready);
  await page.click('#settings');
  assert.equal(await page.isChecked('#setting-card-slide'), false, 'kept');
  await page.click('#settings-box button[value="close"]');
  const before = await slides(page);
  const dealt = await dealFromStock(page);
  assert.equal(await slides(page), before);
  assert.ok(await shownAtPlace(page, dealt) > 0.98, 'the card is at its place at once');
  await page.click('#settings');
  await page.check('#setting-card-slide');
  await page.click('#settings-box button[value="close"]');
});

test('where the browser asks for reduced motion nothing slides', async () => {
  const { page, server } = shared;
  await load(page, server.address, '?deal=42');
  await page.emulateMedia({ reducedMotion: 'reduce' });
  try {
    await page.evaluate(() => window.kestrance.setSlideMs(4000));
    const before = await slides(page);
    const dealt = await dealFromStock(page);
    await page.click('#undo');
    assert.equal(await slides(page), before, 'no slide');
    assert.equal(await sliding(page), false);
    const again = await dealFromStock(page);
    assert.equal(again.id, dealt.id);
    assert.ok(await shownAtPlace(page, again) > 0.98, 'the card is at its place at once');
    await page.click('#settings');
    assert.equal(await page.isDisabled('#setting-card-slide'), true);
    assert.equal(await page.isChecked('#setting-card-slide'), false);
    assert.equal(await page.isVisible('#reduced-motion-note'), true);
    await page.click('#settings-box button[value="close"]');
  } finally {
    await page.emulateMedia({ reducedMotion: 'no-preference' });
    await page.evaluate(() => window.kestrance.setSlideMs(160));
  }
});
