// SPDX-License-Identifier: MIT
// The optimised page on a phone's link: what a ratio-3 phone downloads, and on a slow link
// (1.6 Mbit/s down, 750 kbit/s up, 150 ms each way, emulated by Chromium's DevTools protocol) a
// loading message and no command until the module is ready, and the first table painted within
// 2.5 s. The debug build's module is ten times the size, so these run against the optimised one.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openPage, startServer } from './page_driver.mjs';

// A page of its own for a test, checked for errors and foreign requests after it.
async function withPage(options, body) {
  const server = await startServer();
  const session = await openPage(server.address, options);
  try {
    await body(session.page, session);
  } finally {
    await session.close();
    server.stop();
  }
  assert.deepEqual(session.errors, [], 'console errors or uncaught exceptions');
  assert.deepEqual(session.foreign, [], 'requests outside the page\'s folder');
}

test('on a 1.6 Mbit/s, 150 ms link the table is painted within 2.5 s, after a loading message',
  async () => {
    const server = await startServer();
    // No service worker: it would answer the measured visit from the cache of the first.
    const session = await openPage(server.address, { viewport: { width: 390, height: 844 },
      deviceScaleFactor: 3, isMobile: true, hasTouch: true, serviceWorkers: 'block' });
    const { page } = session;
    try {
      const cdp = await page.context().newCDPSession(page);
      await cdp.send('Network.enable');
      await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
      await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 150,
        downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 });
      await page.goto(`${server.address}?deal=7`, { waitUntil: 'domcontentloaded' });
      const early = await page.evaluate(() => ({
        loading: getComputedStyle(document.getElementById('loading')).display !== 'none',
        disabled: [...document.querySelectorAll('#menu button')].every((b) => b.disabled),
      }));
      assert.deepEqual(early, { loading: true, disabled: true },
        'a loading message, and every command disabled, until the module is ready');
      // A click before then does nothing, and breaks nothing.
      await page.click('#hint', { force: true, timeout: 1000 }).catch(() => {});
      await page.evaluate(() => window.kestrance.ready);
      const painted = await page.evaluate(() =>
        performance.getEntriesByName('kestrance-table-painted')[0].startTime);
      console.log(`first table painted ${Math.round(painted)} ms after the navigation began`);
      assert.ok(painted <= 2500, `${Math.round(painted)} ms`);
      assert.equal(await page.isDisabled('#hint'), false);
      assert.equal(await page.evaluate(() =>
        getComputedStyle(document.getElementById('loading')).display), 'none');
    } finally {
      await session.close();
      server.stop();
    }
    assert.deepEqual(session.errors, [], 'console errors or uncaught exceptions');
  });

test('a ratio-3 phone downloads 600 KB at most', async () => {
  // Neither the service worker nor the browser's cache may answer the reload: every file is sent.
  const options = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
    hasTouch: true, serviceWorkers: 'block' };
  await withPage(options, async (page) => {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    // What goes over the wire (headers and bodies, as sent) for a fresh load, until the game is on
    // the table.
    const requests = [];
    page.on('requestfinished', (request) => requests.push(request));
    await page.reload();
    await page.evaluate(() => window.kestrance.ready);
    await page.waitForTimeout(300);
    const sizes = await Promise.all(requests.map(async (request) => {
      const { responseBodySize, responseHeadersSize } = await request.sizes();
      return [request.url().split('/').pop(), responseBodySize + responseHeadersSize];
    }));
    const total = sizes.reduce((sum, [, n]) => sum + n, 0);
    const list = sizes.map(([name, n]) => `${name} ${n}`).join(', ');
    console.log(`phone at ratio 3: ${total} bytes (${list})`);
    assert.ok(total <= 600 * 1024, `${total} bytes: ${list}`);
  });
});
