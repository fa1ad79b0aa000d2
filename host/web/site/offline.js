// SPDX-License-Identifier: MIT
// Makes a visited page playable offline: registers the service worker beside this file, which
// keeps the page's files of this build in the browser's cache and serves them from there.
if ('serviceWorker' in navigator) {
  navigator.serviceWorker.register('service-worker.js').catch((error) => {
    // Served from a file: URL or a host the browser does not trust: the page works online only.
    console.warn(`Kestrance: no offline copy of the page: ${error.message}`);
  });
}
