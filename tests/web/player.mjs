// SPDX-License-Identifier: MIT
// A player for the browser tests: it reads the table that the page exposes and plays only
// through mouse gestures at the places of the cards, as a person would: foundation moves first,
// then turning a face-down top, then column moves that uncover a card or fill an empty column
// with a king, then the waste to a column, else the stock.
import {
  COLUMNS, FOUNDATIONS, STOCK, WASTE, board, gripOf, isRed, pagePoint, pileOf, suitOf, topOf,
  valueOf,
} from './page_driver.mjs';

const kDoubleClickMs = 500;
// Presses nearer than this (page pixels) could be one double-click, as the page tells them.
const kNear = 5;

function foundationFor(table, card) {
  return FOUNDATIONS.find((f) => {
    const top = topOf(table, f);
    return top ? suitOf(top.id) === suitOf(card.id) && valueOf(top.id) === valueOf(card.id) - 1
      : valueOf(card.id) === 1;
  });
}

// Where a card (lowest of its block) may go on a column, as a point to drop it at.
function columnFor(table, card, from) {
  for (const to of COLUMNS) {
    if (to === from) continue;
    const top = topOf(table, to);
    if (!top) {
      if (valueOf(card.id) === 13) return gripOf(pileOf(table, to).slot);
    } else if (top.faceUp && valueOf(top.id) === valueOf(card.id) + 1 &&
        isRed(top.id) !== isRed(card.id)) {
      return gripOf(top);
    }
  }
  return null;
}

function chooseMove(table) {
  const waste = topOf(table, WASTE);
  const tops = COLUMNS.map((c) => topOf(table, c)).filter((c) => c && c.faceUp);
  for (const card of [...tops, ...(waste ? [waste] : [])]) {
    if (foundationFor(table, card)) return { kind: 'double-click', at: gripOf(card) };
  }
  for (const c of COLUMNS) {
    const top = topOf(table, c);
    if (top && !top.faceUp) return { kind: 'click', at: gripOf(top) };
  }
  for (const from of COLUMNS) {
    const cards = pileOf(table, from).cards;
    const k = cards.findIndex((card) => card.faceUp);
    // Only a move that uncovers a card or empties a column for a king is progress.
    if (k < 0 || (k === 0 && valueOf(cards[0].id) === 13)) continue;
    const to = columnFor(table, cards[k], from);
    if (to) return { kind: 'drag', from: gripOf(cards[k], cards[k + 1]), to };
  }
  if (waste) {
    const to = columnFor(table, waste, WASTE);
    if (to) return { kind: 'drag', from: gripOf(waste), to };
  }
  const stock = topOf(table, STOCK);
  if (stock) return { kind: 'stock', at: gripOf(stock) };
  if (waste) return { kind: 'stock', at: gripOf(pileOf(table, STOCK).slot) };
  return null;
}

export class Player {
  constructor(page) {
    this.page = page;
    this.lastPress = null;
    this.stockSpot = 0;
  }

  // The page point of a press that the page must not pair with the one before it into a
  // double-click.
  async pressPoint(at) {
    const p = await pagePoint(this.page, at.x, at.y);
    const last = this.lastPress;
    if (last && Math.hypot(p.x - last.x, p.y - last.y) < kNear) {
      const wait = kDoubleClickMs + 100 - (Date.now() - last.time);
      if (wait > 0) await this.page.waitForTimeout(wait);
    }
    return p;
  }

  async press(at) {
    const p = await this.pressPoint(at);
    await this.page.mouse.move(p.x, p.y);
    await this.page.mouse.down();
    this.lastPress = { ...p, time: Date.now() };
  }

  async perform(move) {
    const { mouse } = this.page;
    if (move.kind === 'double-click') {
      const p = await this.pressPoint(move.at);
      await mouse.dblclick(p.x, p.y);
      // Its second press is the one that the next must not pair with.
      this.lastPress = { ...p, time: Date.now() };
    } else if (move.kind === 'drag') {
      await this.press(move.from);
      const to = await pagePoint(this.page, move.to.x, move.to.y);
      await mouse.move(to.x, to.y, { steps: 3 });
      await mouse.up();
    } else {
      // Stock presses walk across the card, so that two in a row are never a double-click.
      const spot = move.kind === 'stock' ? (this.stockSpot = (this.stockSpot + 1) % 3) : 1;
      await this.press({ x: move.at.x + (spot - 1) * 25, y: move.at.y });
      await mouse.up();
    }
  }

  // Plays the dealt game to a win or until a whole turn of the stock changes nothing.
  async play(maxGestures = 800) {
    let idle = 0;
    for (let gestures = 0; gestures < maxGestures; ++gestures) {
      // The page's auto-finish plays on its own once every card is up: it is let finish.
      await this.page.waitForFunction(() => !window.kestrance.finishing(), null,
        { timeout: 30000 });
      const table = await board(this.page);
      if (table.won) return { won: true, gestures };
      const move = chooseMove(table);
      if (!move) return { won: false, gestures };
      idle = move.kind === 'stock' ? idle + 1 : 0;
      const turn = pileOf(table, STOCK).cards.length + pileOf(table, WASTE).cards.length;
      if (idle > turn + 1) return { won: false, gestures };
      await this.perform(move);
    }
    return { won: false, gestures: maxGestures };
  }
}
