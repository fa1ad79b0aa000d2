// Quick clicks on the stock, Deal asking before it gives up a game in progress, and a deal
// number in the address that names no deal.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { STOCK, WASTE, board, click, gripOf, load, pageForFile, pileOf, topOf } from './page_driver.mjs';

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
