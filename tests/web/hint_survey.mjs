// SPDX-License-Identifier: MIT
// How often the page's Hint finds a move on a fresh deal: deals FIRST to LAST (0 to 99 unless
// given), each asked once through the page's worker as a player asks it, four pages side by side.
// Prints a line per deal and the count of each verdict; a measurement, not a test.
//   node hint_survey.mjs [FIRST LAST]
import { load, openPage, startServer } from './page_driver.mjs';

const first = Number(process.argv[2] ?? 0);
const last = Number(process.argv[3] ?? 99);
const pages = 4;

const server = await startServer();
const sessions = await Promise.all(Array.from({ length: pages }, () => openPage(server.address)));
const results = [];
let next = first;
await Promise.all(sessions.map(async ({ page }) => {
  while (next <= last) {
    const deal = next++;
    await load(page, server.address, `?deal=${deal}`);
    const started = Date.now();
    await page.click('#hint');
    await page.waitForFunction(() => window.kestrance.lastHint() !== null, null,
      { timeout: 120000 });
    const { verdict } = await page.evaluate(() => window.kestrance.lastHint());
    const took = Date.now() - started;
    results.push({ deal, verdict, took });
    console.log(`deal ${deal}: ${verdict} in ${took} ms`);
  }
}));
await Promise.all(sessions.map((s) => s.close()));
server.stop();

const count = (verdict) => results.filter((r) => r.verdict === verdict).length;
const times = results.map((r) => r.took).sort((a, b) => a - b);
console.log(`deals ${first} to ${last}: ${count('winnable')} hints found, ` +
  `${count('unwinnable')} no winning line, ${count('undecided')} none found in the budget; ` +
  `answer times median ${times[Math.floor(times.length / 2)]} ms, longest ${times.at(-1)} ms`);
