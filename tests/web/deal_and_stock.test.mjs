// SPDX-License-Identifier: MIT
// Quick clicks on the stock, Deal asking before it gives up a game in progress, a deal number
// in the address that names no deal, and deal numbers that name the native build's decks.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { COLUMNS, STOCK, WASTE, board, click, gripOf, load, pageForFile, pileOf, topOf } from
  './page_driver.mjs';

const shared = pageForFile({ viewport: { width: 1024, height: 700 } });

const dealShown = (page) => page.evaluate(() => document.getElementById('deal-number').textContent);
const addressDeal = (page) => page.evaluate(() => new URL(location.href).searchParams.get('deal'));
const confirmOpen = (page) => page.evaluate(() => document.getElementById('confirm-deal').open);

test('four clicks on the stock 200 ms apart deal four cards', async () => {
  const { page, server } = shared;
  await load(page, server.address, '?deal=42');
  const stock = pileOf(await board(page), STOCK).slot;
  const dealt = [];
  for (let i = 0; i < 4; ++i) {
    dealt.push(topOf(await board(page), STOCK).id);
    await click(page, gripOf(stock));
    await page.waitForTimeout(200);
  }
  const table = await board(page);
  assert.deepEqual(pileOf(table, WASTE).cards.map((c) => [c.id, c.faceUp]),
    dealt.map((id) => [id, true]));
  assert.equal(pileOf(table, STOCK).cards.length, 20);
});

test('Deal asks before giving up a game with a move, and deals only on Yes', async () => {
  const { page, server } = shared;
  await load(page, server.address, '?deal=42');
  // No move yet: Deal deals at once.
  await page.evaluate(() => window.kestrance.setClock(7));
  await page.click('#deal');
  assert.equal(await confirmOpen(page), false);
  await page.waitForFunction(() => window.kestrance.deals() === 2);
  assert.equal(await dealShown(page), 'Deal 7');

  await click(page, gripOf(pileOf(await board(page), STOCK).slot));
  const played = await board(page);
  await page.evaluate(() => window.kestrance.setClock(9));
  await page.click('#deal');
  assert.equal(await confirmOpen(page), true);
  const text = await page.evaluate(() => {
    const box = document.getElementById('confirm-deal');
    return [box.querySelector('h2').textContent, box.querySelector('p').textContent,
      [...box.querySelectorAll('button')].map((b) => b.textContent)];
  });
  assert.deepEqual(text, ['New deal', 'Give up this game and deal a new one?', ['Yes', 'No']]);
  await page.click('#confirm-deal-no');
  assert.equal(await confirmOpen(page), false);
  assert.deepEqual(await board(page), played);
  assert.equal(await page.evaluate(() => window.kestrance.deals()), 2);
  assert.equal(await dealShown(page), 'Deal 7');
  assert.equal(await page.isDisabled('#undo'), false);

  await page.click('#deal');
  await page.click('#confirm-deal-yes');
  await page.waitForFunction(() => window.kestrance.deals() === 3);
  assert.equal(await dealShown(page), 'Deal 9');
  assert.equal(await addressDeal(page), '9');
  assert.equal(pileOf(await board(page), WASTE).cards.length, 0);
});

test('a deal number in the address that names no deal is refused on the page', async () => {
  const { page, server } = shared;
  for (const text of ['abc', '86400', '-1', '1e3', '42.5', '']) {
    await load(page, server.address, `?deal=${encodeURIComponent(text)}`);
    const shown = await dealShown(page);
    const number = shown.replace('Deal ', '');
    assert.match(number, /^\d+$/, `?deal=${text}: a deal is dealt`);
    assert.equal(await addressDeal(page), number, `?deal=${text}: the address names it`);
    const status = await page.evaluate(() => {
      const s = document.getElementById('status');
      return [s.textContent, s.dataset.kind];
    });
    assert.deepEqual(status, [`No deal "${text}": deal numbers are whole numbers from 0 to 86399;` +
      ` dealt a random deal ${number} instead`, 'error'], `?deal=${text}`);
  }
  // A good number is dealt with nothing said.
  await load(page, server.address, '?deal=86399');
  assert.equal(await dealShown(page), 'Deal 86399');
  assert.equal(await page.evaluate(() => document.getElementById('status').textContent), '');
});

test('deal N in the address lays out the deck of the native build\'s deal N', async () => {
  const { page, server } = shared;
  // The native pins of NumberedDealTest.ANumberNamesTheSameDeckInEveryVersion
  // (tests/hostkit/journal_test.cpp), copied as they are.
  const pinned = {
    0: [39, 48, 47, 45, 18, 35, 40, 36, 8, 27, 11, 31, 24, 37, 26, 1, 22, 19,
      34, 23, 17, 20, 21, 7, 38, 5, 13, 30, 33, 32, 6, 12, 42, 50, 29, 14,
      3, 51, 28, 9, 2, 4, 25, 52, 44, 15, 46, 49, 41, 10, 16, 43],
    1: [1, 50, 45, 42, 20, 9, 32, 22, 52, 24, 5, 14, 23, 17, 30, 46, 47, 51,
      35, 34, 27, 33, 31, 4, 37, 12, 2, 19, 36, 16, 41, 40, 3, 11, 6, 10,
      48, 38, 7, 18, 21, 26, 25, 8, 49, 15, 39, 13, 29, 44, 43, 28],
    86399: [9, 45, 40, 12, 21, 41, 10, 5, 13, 16, 18, 33, 2, 23, 42, 19, 7, 4,
      17, 46, 39, 36, 27, 29, 28, 38, 11, 6, 47, 15, 34, 25, 32, 51, 14, 3,
      8, 44, 52, 1, 43, 48, 35, 20, 49, 30, 31, 26, 50, 37, 24, 22],
  };
  for (const [number, deck] of Object.entries(pinned)) {
    await load(page, server.address, `?deal=${number}`);
    assert.equal(await dealShown(page), `Deal ${number}`);
    // The deal lays the deck out in order: column 1's card, column 2's two, ... column 7's
    // seven, each bottom first, then the other 24 into the stock, bottom first.
    const table = await board(page);
    const laidOut = [...COLUMNS, STOCK].flatMap((pile) => pileOf(table, pile).cards.map((c) => c.id));
    assert.deepEqual(laidOut, deck, `?deal=${number}`);
  }
});

test('four deals within a second are four deals, numbered at random', async () => {
  const { page, server } = shared;
  await load(page, server.address);
  const seen = [await dealShown(page)];
  for (let i = 0; i < 3; ++i) {
    const before = await page.evaluate(() => window.kestrance.deals());
    await page.click('#deal');
    await page.waitForFunction((n) => window.kestrance.deals() > n, before);
    seen.push(await dealShown(page));
    await page.waitForTimeout(200);
  }
  assert.equal(new Set(seen).size, 4, seen.join(', '));
  for (const shown of seen) assert.match(shown, /^Deal \d+$/);
});
