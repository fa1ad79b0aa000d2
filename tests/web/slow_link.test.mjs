// SPDX-License-Identifier: MIT
// The page on a slow phone link (1.6 Mbit/s down, 750 kbit/s up, 150 ms each way, emulated by
// Chromium's DevTools protocol): a loading message and no command until the module is ready, and
// the first table painted within 2.5 s.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { openPage, startServer } from './page_driver.mjs';

test('on a 1.6 Mbit/s, 150 ms link the table is painted within 2.5 s, after a loading message',
  async () => {
    const server = await startServer();
    const session = await openPage(server.address, { viewport: { width: 390, height: 844 },
      deviceScaleFactor: 3, isMobile: true, hasTouch: true });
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
