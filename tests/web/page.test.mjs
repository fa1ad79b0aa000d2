// SPDX-License-Identifier: MIT
// The page at a desktop size with a mouse: the deal, the stock, a valid and a refused drag, the
// double-click of an ace, the Instructions and Settings dialogs and the pixels of the table.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { extname, join } from 'node:path';
import { test } from 'node:test';
import {
  COLUMNS, FOUNDATIONS, STOCK, WASTE, board, click, deal, dealUntil, doubleClick, drag, facePicture,
  load,
  drawnPoint, gripOf, isRed, BACK_PICTURE, looksLikeFelt, pageForFile, pagePoint, pageSheet,
  pictureShare, pileOf, pixel, screenshot, site, topOf, valueOf,
} from './page_driver.mjs';

const shared = pageForFile({ viewport: { width: 1024, height: 700 } });

const piles = (table) => table.piles.map((p) => p.cards.map((c) => `${c.id}${c.faceUp ? '+' : '-'}`));

// A column's top card that another column's top accepts, or refuses.
function columnMove(table, accepts) {
  for (const from of COLUMNS) {
    const card = topOf(table, from);
    for (const to of COLUMNS) {
      const target = topOf(table, to);
      if (to === from || !card || !target) continue;
      const fits = valueOf(target.id) === valueOf(card.id) + 1 && isRed(target.id) !== isRed(card.id);
      if (fits === accepts) return { from, to, card, target };
    }
  }
  return null;
}

test('the first deal lays out seven columns, the stock and empty piles', async () => {
  const table = await board(shared.page);
  assert.deepEqual(COLUMNS.map((c) => pileOf(table, c).cards.length), [1, 2, 3, 4, 5, 6, 7]);
  assert.equal(pileOf(table, STOCK).cards.length, 24);
  for (const p of [WASTE, ...FOUNDATIONS]) assert.equal(pileOf(table, p).cards.length, 0);
  for (const c of COLUMNS) {
    assert.deepEqual(pileOf(table, c).cards.map((card) => card.faceUp),
      [...Array(c - 1).fill(false), true], `column ${c}`);
  }
  // The table is laid out at the desktop's Fit, at a scale the sheets are drawn at: 1024 x 667
  // CSS pixels hold 1.45 times its room, so 1.25, and 820 table pixels across.
  const view = await shared.page.evaluate(() => window.kestrance.view());
  assert.equal(view.zoom, 1.25);
  assert.equal(view.tableWidth, 820);
  // The columns share the width of the table: 820 pixels give gaps of 40.375.
  assert.equal(pileOf(table, 1).slot.x, 40);
  assert.equal(pileOf(table, 7).slot.x, 709);
});

test('the canvas shows the renderer\'s own pictures of the dealt table', async () => {
  const { page } = shared;
  const table = await board(page);
  const shot = await screenshot(page);
  const sheet = await pageSheet(page);
  for (const c of [1, 4, 7]) {
    const card = topOf(table, c);
    const at = await drawnPoint(page, card.x, card.y);
    const share = pictureShare(shot, at.x, at.y, sheet, facePicture(card.id));
    assert.ok(share > 0.98, `column ${c}'s top card ${card.id} matches the sheet (${share})`);
  }
  const stockTop = topOf(table, STOCK);
  const stockAt = await drawnPoint(page, stockTop.x, stockTop.y);
  const backShare = pictureShare(shot, stockAt.x, stockAt.y, sheet, BACK_PICTURE);
  assert.ok(backShare > 0.98, `the stock's top shows the sheet's card back (${backShare})`);
  // Above column 3 the table is bare.
  const bare = pileOf(table, 3).slot;
  const bareAt = await pagePoint(page, bare.x + 35, 50);
  assert.ok(looksLikeFelt(pixel(shot, bareAt.x, bareAt.y)));
});

test('a click on the stock deals its top card face up onto the waste', async () => {
  const { page } = shared;
  const before = await board(page);
  const top = topOf(before, STOCK);
  await click(page, gripOf(top));
  const table = await board(page);
  assert.equal(pileOf(table, STOCK).cards.length, 23);
  assert.deepEqual(pileOf(table, WASTE).cards.map((c) => [c.id, c.faceUp]), [[top.id, true]]);
});

test('a card dragged onto a column that takes it moves there; the picture follows', async () => {
  const { page } = shared;
  const found = await dealUntil(page, (table) => {
    const move = columnMove(table, true);
    return move && { move };
  });
  const { from, to, card, target } = found.move;
  await drag(page, gripOf(card), gripOf(target));
  const table = await board(page);
  assert.deepEqual(pileOf(table, to).cards.at(-1).id, card.id);
  assert.equal(pileOf(table, to).cards.length, pileOf(found.table, to).cards.length + 1);
  assert.equal(pileOf(table, from).cards.length, pileOf(found.table, from).cards.length - 1);
  const moved = topOf(table, to);
  assert.deepEqual([moved.x, moved.y], [target.x, target.y + 16]);

  const shot = await screenshot(page, 'web.png');
  const movedAt = await drawnPoint(page, moved.x, moved.y);
  const share = pictureShare(shot, movedAt.x, movedAt.y, await pageSheet(page),
    facePicture(card.id));
  assert.ok(share > 0.98, `the moved card is drawn at its new place (${share})`);
  // Where it lay, the card under it shows: face down, or the bare column's picture.
  const under = topOf(table, from);
  if (under && !under.faceUp) {
    const underAt = await drawnPoint(page, under.x, under.y);
    const share = pictureShare(shot, underAt.x, underAt.y, await pageSheet(page), BACK_PICTURE);
    assert.ok(share > 0.98, `the uncovered card shows the sheet's card back (${share})`);
  }
});

test('a card dragged onto a column that refuses it goes back; nothing changes', async () => {
  const { page } = shared;
  const found = await dealUntil(page, (table) => {
    const move = columnMove(table, false);
    return move && { move };
  });
  const { card, target } = found.move;
  await drag(page, gripOf(card), gripOf(target));
  const table = await board(page);
  assert.deepEqual(piles(table), piles(found.table));
  assert.deepEqual(table.held, []);
  const back = table.piles.flatMap((p) => p.cards).find((c) => c.id === card.id);
  assert.deepEqual([back.x, back.y], [card.x, card.y]);
});

test('a double-click on an ace sends it to the first foundation', async () => {
  const { page } = shared;
  const found = await dealUntil(page, (table) => {
    const column = COLUMNS.find((c) => valueOf(topOf(table, c).id) === 1);
    return column && { column };
  });
  const ace = topOf(found.table, found.column);
  await doubleClick(page, gripOf(ace));
  const table = await board(page);
  assert.deepEqual(pileOf(table, 10).cards.map((c) => c.id), [ace.id]);
  assert.equal(pileOf(table, found.column).cards.length, found.column - 1);
  assert.deepEqual(pileOf(table, 10).cards[0].x, pileOf(table, 10).slot.x);
});

test('Instructions give the rules and the controls; Settings keeps auto-finish across visits',
  async () => {
    const { page } = shared;
    const before = piles(await board(page));
    await page.click('#instructions');
    await page.waitForSelector('#instructions-box[open]');
    assert.deepEqual(await page.$$eval('#instructions-box h3', (hs) => hs.map((h) => h.textContent)),
      ['The game', 'Mouse and touch', 'Keyboard', 'Kept for you']);
    assert.match(await page.textContent('#instructions-box'), /alternating colours/);
    await page.click('#instructions-box button[value=close]');
    assert.deepEqual(piles(await board(page)), before, 'the dialog changes nothing');

    await page.click('#settings');
    await page.waitForSelector('#settings-box[open]');
    assert.equal(await page.isChecked('#setting-auto-finish'), true, 'on by default');
    await page.uncheck('#setting-auto-finish');
    await page.click('#settings-box button[value=close]');
    await page.reload();
    await page.evaluate(() => window.kestrance.ready);
    await page.click('#settings');
    assert.equal(await page.isChecked('#setting-auto-finish'), false, 'kept');
    await page.check('#setting-auto-finish');
    await page.click('#settings-box button[value=close]');
  });

test('the menu credits the deck of the sheets with its notice, licence and source', async () => {
  const { page } = shared;
  const { deck } = JSON.parse(await readFile(join(site, 'cards.json'), 'utf8'));
  const credit = await page.textContent('#card-credit');
  if (deck.key === 'kestrance') {
    assert.equal(credit, 'Cards: Kestrance\'s own');
    assert.equal(await page.$('#card-credit a'), null, 'our own deck needs no notice');
    return;
  }
  assert.ok(credit.startsWith(`Cards: ${deck.name}`) && credit.endsWith(`, ${deck.licence}, source`),
    `${credit} names ${deck.name} and ${deck.licence}`);
  const [notice, licence, source] = await page.locator('#card-credit a').all();
  const tabText = async (link) => {
    const [tab] = await Promise.all([page.context().waitForEvent('page'), link.click()]);
    await tab.waitForLoadState();
    assert.ok(tab.url().startsWith(shared.server.address), tab.url());
    // Chromium shows a text file in a <pre> of its own.
    const text = await tab.textContent('pre');
    await tab.close();
    return text;
  };
  // The Debian package that the deck's family (the key's prefix) comes from.
  const [family, stem] = deck.key.split(/:(.*)/);
  const packages = { gnome: 'gnome-cards-data', kde: 'kdegames-card-data-kf5' };
  assert.equal(await tabText(notice),
    await readFile(`/usr/share/doc/${packages[family]}/copyright`, 'utf8'));
  // Debian's text of the licence's version: GPL-3's for "GPL-3+".
  assert.equal(await tabText(licence),
    await readFile(`/usr/share/common-licenses/${deck.licence.replace(/\+$/, '')}`, 'utf8'));
  // The deck's own file, byte for byte: GNOME's by its stem, KDE's as its folder's index names it.
  const href = await source.evaluate((link) => link.href);
  const deckFile = async () => {
    if (family === 'gnome') return `/usr/share/aisleriot/cards/${stem}${extname(href)}`;
    const folder = `/usr/share/carddecks/${stem}`;
    const index = await readFile(join(folder, 'index.desktop'), 'utf8');
    return join(folder, index.match(/^SVG=(.*)$/m)[1].trim());
  };
  const file = await deckFile();
  const served = Buffer.from(await (await fetch(href)).arrayBuffer());
  assert.ok(served.equals(await readFile(file)), `${href} serves ${file} as it is`);
});

test('the address names the deal, and a link to it deals the same table again', async () => {
  const { page } = shared;
  const dealt = await deal(page, 4321);
  assert.equal(new URL(page.url()).searchParams.get('deal'), '4321');
  assert.equal(await page.textContent('#deal-number'), 'Deal 4321');
  await load(page, shared.server.address, '?deal=4321');
  assert.deepEqual(piles(await board(page)), piles(dealt));
});

test('undo takes moves back one at a time and redo makes them again', async () => {
  const { page } = shared;
  const found = await dealUntil(page, (table) => {
    const move = columnMove(table, true);
    return move && { move };
  });
  assert.ok(await page.isDisabled('#undo'), 'nothing to undo after a deal');
  await click(page, gripOf(topOf(found.table, STOCK)));
  const afterStock = await board(page);
  await drag(page, gripOf(found.move.card), gripOf(found.move.target));
  const afterDrag = await board(page);
  assert.notDeepEqual(piles(afterDrag), piles(afterStock));

  await page.click('#undo');
  assert.deepEqual(piles(await board(page)), piles(afterStock));
  await page.keyboard.press('Control+z');
  assert.deepEqual(piles(await board(page)), piles(found.table));
  assert.ok(await page.isDisabled('#undo'));
  await page.click('#redo');
  assert.deepEqual(piles(await board(page)), piles(afterStock));
  await page.keyboard.press('Control+y');
  assert.deepEqual(piles(await board(page)), piles(afterDrag));
  assert.ok(await page.isDisabled('#redo'));

  // A move of the player's own after an undo leaves nothing to redo.
  await page.click('#undo');
  await click(page, gripOf(topOf(await board(page), STOCK)));
  assert.ok(await page.isDisabled('#redo'));
});

test('Hint outlines the solver\'s next move, until the next press', async () => {
  const { page } = shared;
  // Deal 1 is the one that win.test.mjs plays to the end, so a winning line exists.
  await load(page, shared.server.address, '?deal=1');
  await page.click('#hint');
  await page.waitForFunction(() => window.kestrance.lastHint() !== null);
  const hint = await page.evaluate(() => window.kestrance.lastHint());
  assert.equal(hint.verdict, 'winnable');
  assert.equal(await page.textContent('#status'), `Hint: ${hint.text}`);

  const table = await board(page);
  const from = pileOf(table, hint.move.kind === 'deal' || hint.move.kind === 'recycle' ? STOCK
    : hint.move.from);
  const card = hint.move.kind === 'recycle' ? from.slot
    : from.cards[from.cards.length - (hint.move.kind === 'block' ? hint.move.count : 1)];
  const edge = await pagePoint(page, card.x, card.y + 48);
  const outlined = ({ r, g, b }) => r > 200 && g > 170 && b < 110;
  assert.ok(outlined(pixel(await screenshot(page, 'web-hint.png'), edge.x, edge.y)),
    'the move is outlined');

  // A press on the bare felt below the columns ends the hint.
  const { tableHeight } = await page.evaluate(() => window.kestrance.view());
  await click(page, { x: pileOf(table, 4).slot.x + 35, y: tableHeight - 20 });
  assert.ok(!outlined(pixel(await screenshot(page), edge.x, edge.y)), 'the outline is gone');
});

test('a narrower window lays the game in play out again across it, every move kept', async () => {
  const { page } = shared;
  await load(page, shared.server.address, '?deal=42');
  await click(page, gripOf(topOf(await board(page), STOCK)));
  const played = piles(await board(page));
  await page.setViewportSize({ width: 700, height: 700 });
  await page.waitForFunction(() => window.kestrance.view().canvasWidth === 700);
  const view = await page.evaluate(() => window.kestrance.view());
  const table = await board(page);
  assert.deepEqual(piles(table), played);
  assert.equal(view.tableWidth, Math.ceil(700 / view.zoom - 1e-9));
  const last = pileOf(table, 7).slot;
  const shot = await screenshot(page);
  const corner = await pagePoint(page, last.x + 35, last.y + 48);
  assert.ok((last.x + 71) * view.zoom <= 700, 'the seventh column lies inside the window');
  assert.ok(!looksLikeFelt(pixel(shot, corner.x, corner.y)), 'and is drawn there');
  await page.click('#undo');
  assert.equal(pileOf(await board(page), STOCK).cards.length, 24, 'undo still takes it back');
  await page.setViewportSize({ width: 1024, height: 700 });
});
