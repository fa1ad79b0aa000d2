// SPDX-License-Identifier: MIT
// Deal winnable: a numbered deal the census proved winnable, from the verdict table compiled into
// the module, dealt at once; checked here against the table file itself.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { STOCK, board, click, gripOf, load, pageForFile, pileOf } from './page_driver.mjs';

const shared = pageForFile({ viewport: { width: 1024, height: 700 } });

// Two bits a deal, deal n in byte n / 4 from bit 2 (n % 4): 1 winnable (docs/solver.md).
const verdicts = readFileSync(new URL('../../src/solver/numbered_deal_verdicts.bin', import.meta.url));
const verdictOf = (deal) => (verdicts[deal >> 2] >> (2 * (deal % 4))) & 3;

const dealShown = (page) => page.evaluate(() => document.getElementById('deal-number').textContent);
const statusShown = (page) => page.evaluate(() => {
  const s = document.getElementById('status');
  return [s.textContent, s.dataset.kind];
});

test('Deal winnable deals a deal the shipped table proves winnable, another each time', async () => {
  const { page, server } = shared;
  await load(page, server.address, '?deal=42');
  assert.equal(await page.textContent('#deal-winnable'), 'Deal winnable');
  const dealt = [];
  for (let i = 0; i < 2; ++i) {
    await page.click('#deal-winnable');
    await page.waitForFunction((n) => window.kestrance.deals() === n, i + 2);
    const number = Number((await dealShown(page)).replace('Deal ', ''));
    assert.ok(Number.isInteger(number) && number >= 0 && number < 86400, await dealShown(page));
    assert.equal(verdictOf(number), 1, `deal ${number} is not winnable in the table`);
    assert.deepEqual(await statusShown(page),
      [`Deal ${number} is winnable: proven by the census of numbered deals`, 'hint']);
    dealt.push({ number, table: await board(page) });
  }
  assert.notEqual(dealt[0].number, dealt[1].number);
  // The table on the page is deal N's, as the address deals it.
  await load(page, server.address, `?deal=${dealt[1].number}`);
  assert.deepEqual(await board(page), dealt[1].table);
});

test('Deal winnable asks first, as Deal does, once a move is made', async () => {
  const { page, server } = shared;
  await load(page, server.address, '?deal=42');
  await click(page, gripOf(pileOf(await board(page), STOCK).slot));
  const played = await board(page);
  await page.click('#deal-winnable');
  assert.equal(await page.evaluate(() => document.getElementById('confirm-deal').open), true);
  await page.click('#confirm-deal-no');
  assert.deepEqual(await board(page), played);
  assert.equal(await dealShown(page), 'Deal 42');
  await page.click('#deal-winnable');
  await page.click('#confirm-deal-yes');
  await page.waitForFunction(() => window.kestrance.deals() === 2);
  assert.equal(verdictOf(Number((await dealShown(page)).replace('Deal ', ''))), 1);
});
