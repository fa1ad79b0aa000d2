// SPDX-License-Identifier: MIT
// A whole game won through mouse gestures, and the winning display that follows it.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { board, deal, load, looksLikeFelt, pageForFile, pixel, screenshot } from './page_driver.mjs';
import { Player } from './player.mjs';

const shared = pageForFile({ viewport: { width: 900, height: 640 } });

// The share of the lower half of the table that is not bare felt.
async function coveredShare(page, name) {
  const shot = await screenshot(page, name);
  const box = await page.evaluate(() => {
    const r = document.getElementById('table').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  let covered = 0;
  let all = 0;
  for (let y = box.top + box.height / 2; y < box.top + box.height - 2; y += 4) {
    for (let x = box.left; x < box.left + box.width; x += 4) {
      all += 1;
      if (!looksLikeFelt(pixel(shot, x, y))) covered += 1;
    }
  }
  return covered / all;
}

test('a game played to the end through gestures is won and the cards cascade', async () => {
  const { page } = shared;
  let result = null;
  let clock = 0;
  // ?deal=N is the same deal every time: the shuffle at N seconds from the ordered deck.
  for (clock = 1; clock <= 60; ++clock) {
    await load(page, shared.server.address, `?deal=${clock}`);
    result = await new Player(page).play();
    if (result.won) break;
  }
  assert.ok(result.won, 'one of the first 60 deals is won by the test\'s player');
  console.log(`won deal ${clock} (?deal=${clock}) in ${result.gestures} gestures`);

  const won = await board(page);
  assert.ok(won.piles.slice(9).every((p) => p.cards.length === 13));
  assert.ok(won.winDisplay, 'the winning display starts');
  // The table's lower half is bare when the last card goes up; the cascade's trails cover it.
  await page.waitForTimeout(1500);
  const share = await coveredShare(page, 'web-win.png');
  assert.ok(share > 0.05, `the cascade covers the lower half of the table (${share})`);

  // The last cards went home by the auto-finish, once all were face up.
  assert.ok(await page.evaluate(() => window.kestrance.finishMoves()) > 0, 'auto-finish played');
  // The win's message: its time, its moves, the record and a new game.
  assert.equal(await page.evaluate(() => document.getElementById('won').open), true);
  assert.match(await page.textContent('#won-text'), /^You won in \d+:\d\d with \d+ moves\.$/);
  const figures = await page.$$eval('#won-figures dt', (dts) => Object.fromEntries(
    dts.map((dt) => [dt.textContent, dt.nextElementSibling.textContent])));
  assert.equal(figures['Games won'], '1');
  assert.equal(figures['Current streak'], '1');

  // Undo after the win un-wins it, and says so; Redo wins again, counted once.
  await page.click('#undo');
  assert.equal(await page.evaluate(() => document.getElementById('won').open), false);
  assert.equal(await page.textContent('#status'),
    'The undo took the win back: the game is not won any more');
  // Where the browser asks for reduced motion, the win is won with no cascade flying.
  await page.emulateMedia({ reducedMotion: 'reduce' });
  await page.click('#redo');
  assert.equal((await board(page)).won, true);
  assert.equal(await page.evaluate(() => window.kestrance.winAnimating()), false, 'no cascade');
  assert.equal(await page.evaluate(() => document.getElementById('won').open), true);
  await page.emulateMedia({ reducedMotion: 'no-preference' });
  assert.equal(JSON.parse(await page.evaluate(() => localStorage.getItem('kestrance.statistics')))
    .won, 1);

  // A new deal ends the display and shows a fresh table.
  const next = await deal(page, 12345);
  assert.equal(next.winDisplay, false);
  assert.equal(next.piles[7].cards.length, 24);
  assert.ok(await coveredShare(page) < 0.01, 'the new table leaves the lower half bare');
});
