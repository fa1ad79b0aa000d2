// SPDX-License-Identifier: MIT
// The hint searches in a worker: the page shows it is thinking, never holds the main thread for
// more than 50 ms, answers presses meanwhile, and drops the question at the next move.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { STOCK, board, click, gripOf, load, pageForFile, pileOf } from './page_driver.mjs';

const shared = pageForFile({ viewport: { width: 1024, height: 700 } });

// Records every long task of the main thread that starts from now on (Chromium reports those
// over 50 ms), once the page has settled after its load.
const watchLongTasks = async (page) => {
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
};

test('a hint on deal 35 holds the page for no task over 50 ms, thinking visibly', async () => {
  const { page, server } = shared;
  await load(page, server.address, '?deal=35');
  await watchLongTasks(page);
  const started = Date.now();
  await page.click('#hint');
  assert.equal(await page.textContent('#hint'), 'Thinking\u2026');
  assert.equal(await page.textContent('#status'), 'Hint: thinking\u2026');
  await page.waitForFunction(() => window.kestrance.lastHint() !== null, null, { timeout: 30000 });
  const took = Date.now() - started;
  await page.waitForTimeout(100); // the observer reports a task after it ends
  const tasks = await page.evaluate(() => window.longTasks);
  const longest = Math.max(0, ...tasks);
  console.log(`hint on deal 35: answered in ${took} ms; longest main-thread task ${longest} ms ` +
    `(${tasks.length} over 50 ms)`);
  assert.deepEqual(tasks, [], `tasks of ${tasks.join(', ')} ms`);
  assert.equal(await page.textContent('#hint'), 'Hint');
  assert.match(await page.textContent('#status'), /^Hint: /);
  assert.doesNotMatch(await page.textContent('#status'), /thinking/);
});

test('a press while the hint thinks is played at once, and the stale answer never shows',
  async () => {
    const { page, server } = shared;
    await load(page, server.address, '?deal=35');
    await page.click('#hint');
    await click(page, gripOf(pileOf(await board(page), STOCK).slot));
    assert.equal(pileOf(await board(page), STOCK).cards.length, 23, 'the press dealt a card');
    assert.equal(await page.textContent('#hint'), 'Hint');
    await page.waitForTimeout(1500);
    assert.equal(await page.evaluate(() => window.kestrance.lastHint()), null);
    assert.doesNotMatch(await page.textContent('#status'), /Hint/);
    // The next question is asked of a new worker and answered.
    await page.click('#hint');
    await page.waitForFunction(() => window.kestrance.lastHint() !== null, null, { timeout: 30000 });
  });
