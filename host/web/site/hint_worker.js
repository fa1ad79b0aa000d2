// SPDX-License-Identifier: MIT
// The hint's search, away from the page: a second instance of the game's module that replays the
// game it is sent (the saved-game text, checked as any) and runs the solver on it, so the page
// answers every press while it searches. The page ends the worker when a move makes the question
// stale.
'use strict';

importScripts('kestrance-game.js');

// The module draws nowhere here: its table is never shown.
const quiet = {
  begin() {},
  picture() {},
  end() {},
  tableWidth: () => 1024,
  tableHeight: () => 700,
  showMessage() {},
  setBusyPointer() {},
  reportError(message) {
    console.error(`kestrance hint worker: ${message}`);
  },
};

const module = createKestranceGame({ page: quiet }).then((game) => {
  game._kestrance_start();
  return game;
});

self.onmessage = async ({ data }) => {
  const game = await module;
  const refused = game.UTF8ToString(game.ccall('kestrance_resume', 'number', ['string'],
    [data.game]));
  if (refused !== '') {
    self.postMessage({ id: data.id, error: refused });
    return;
  }
  self.postMessage({ id: data.id, hint: JSON.parse(game.UTF8ToString(game._kestrance_hint())) });
};
