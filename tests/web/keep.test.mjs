// SPDX-License-Identifier: MIT
// The game in play kept after every move and resumed on the next visit, the statistics, and
// records that cannot be used set aside with the reason shown.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { STOCK, board, click, deal, gripOf, load, pageForFile, pileOf } from './page_driver.mjs';

const shared = pageForFile({ viewport: { width: 1024, height: 700 } });

const statusText = (page) => page.evaluate(() => document.getElementById('status').textContent);
const stored = (page, key) => page.evaluate((k) => localStorage.getItem(k), key);
// Leaves the page (which keeps its game as it goes), puts a record in its storage, and opens it
// again: the page then finds the record as a later visit would.
async function plantAndOpen(page, address, key, text) {
  // A file of the site's own origin that runs no script of the page's (the browser's look for
  // its icon answered, as the page's own link answers it).
  await page.route('**/favicon.ico', (route) => route.fulfill({ status: 204 }));
  await page.goto(`${address}cards.json`);
  await page.evaluate(([k, t]) => localStorage.setItem(k, t), [key, text]);
  await page.unroute('**/favicon.ico');
  await page.goto(address);
  await page.evaluate(() => window.kestrance.ready);
}
const reload = async (page) => {
  await page.reload();
  await page.evaluate(() => window.kestrance.ready);
};
const figures = (page, list) => page.evaluate((id) => Object.fromEntries(
  [...document.querySelectorAll(`#${id} dt`)].map((dt) => [dt.textContent,
    dt.nextElementSibling.textContent])), list);

test('a reload resumes the game with its moves, its undo and its redo', async () => {
  const { page, server } = shared;
  await load(page, server.address, '?deal=42');
  for (let i = 0; i < 3; ++i) {
    await click(page, gripOf(pileOf(await board(page), STOCK).slot));
    await page.waitForTimeout(550);
  }
  await page.click('#undo');
  const played = await board(page);
  const saved = JSON.parse(await stored(page, 'kestrance.saved-game'));
  assert.equal(saved.format, 'kestrance-saved-game');
  assert.equal(saved.deal, 42);
  assert.equal(saved.moves.length, 2);
  assert.equal(saved.undone.length, 1);

  // The time played until the page is left is kept too.
  await page.waitForTimeout(1200);
  await reload(page);
  assert.ok(JSON.parse(await stored(page, 'kestrance.saved-game')).secondsPlayed >= 1.2);
  assert.deepEqual(await board(page), played);
  assert.equal(await statusText(page), '');
  assert.equal(await page.isDisabled('#undo'), false);
  await page.click('#redo');
  assert.equal(pileOf(await board(page), STOCK).cards.length, 21);
  // Without a deal in the address too: a discarded tab comes back to the address it had, a
  // bookmark to the bare page.
  await page.goto(server.address);
  await page.evaluate(() => window.kestrance.ready);
  assert.equal(pileOf(await board(page), STOCK).cards.length, 21);
});

test('a saved game with an illegal move is set aside with the reason, and a deal is dealt',
  async () => {
    const { page, server } = shared;
    await load(page, server.address, '?deal=42');
    await click(page, gripOf(pileOf(await board(page), STOCK).slot));
    const saved = JSON.parse(await stored(page, 'kestrance.saved-game'));
    saved.moves.push({ kind: 'block', from: 1, to: 2, count: 5 });
    const bad = JSON.stringify(saved);
    await plantAndOpen(page, server.address, 'kestrance.saved-game', bad);
    assert.match(await statusText(page),
      /^the saved game cannot be used: move 2 .*; it is kept as kestrance\.saved-game\.refused$/);
    assert.equal(await stored(page, 'kestrance.saved-game.refused'), bad);
    assert.equal(await stored(page, 'kestrance.saved-game'), null);
    assert.equal(pileOf(await board(page), STOCK).cards.length, 24, 'a fresh deal');
  });

test('statistics that cannot be used are set aside, and the figures start from nothing',
  async () => {
    const { page, server } = shared;
    await load(page, server.address, '?deal=42');
    await plantAndOpen(page, server.address, 'kestrance.statistics',
      '{"format":"kestrance-statistics","version":2}');
    assert.match(await statusText(page), /^the statistics cannot be used: .*version 2.*; it is kept as kestrance\.statistics\.damaged and the figures start from nothing$/);
    assert.equal(await stored(page, 'kestrance.statistics.damaged'),
      '{"format":"kestrance-statistics","version":2}');
    await page.click('#statistics');
    assert.equal((await figures(page, 'statistics-figures'))['Games played'], '0');
    await page.click('#statistics-box button[value=close]');
  });

test('a game given up for a new deal counts as played and lost, and is kept across visits',
  async () => {
    const { page, server } = shared;
    await load(page, server.address, '?deal=42');
    await click(page, gripOf(pileOf(await board(page), STOCK).slot));
    await deal(page, 7);
    await reload(page);
    await page.click('#statistics');
    const shown = await figures(page, 'statistics-figures');
    assert.equal(shown['Games played'], '1');
    assert.equal(shown['Games won'], '0');
    assert.equal(shown['Win rate'], '0 %');
    await page.click('#statistics-reset');
    assert.equal((await figures(page, 'statistics-figures'))['Games played'], '0');
    await page.click('#statistics-box button[value=close]');
    assert.equal(JSON.parse(await stored(page, 'kestrance.statistics')).played, 0);
  });
