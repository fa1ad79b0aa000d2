// SPDX-License-Identifier: MIT
// The page's host: it sizes the canvas, draws what the game's card engine asks for from the
// sprite sheet, forwards pointer events and menu commands to the game, shows its message boxes as
// page dialogs and animates the winning display. The game decides everything else.
'use strict';

(() => {
  // The room the table needs at zoom 1, as the desktop's Fit reckons it: the deepest column the
  // game can build with a margin, and gaps of 18 pixels or more between the columns.
  const kFitWidth = 640;
  const kFitHeight = 460;
  // Two presses this close in time and place may be a double-click (the game's host decides).
  const kDoubleClickMs = 500;
  const kDoubleClickSlop = { mouse: 4, pen: 8, touch: 16 };
  // How far a finger may wander before a press becomes a drag: a tap stays a tap.
  const kPressSlop = { mouse: 0, pen: 4, touch: 10 };
  // A card's size in table pixels, the game's contract's, read from the module once it loads.
  let kCardWidth = 0;
  let kCardHeight = 0;
  const kFrameSamples = 2000;

  const canvas = document.getElementById('table');
  const context = canvas.getContext('2d', { alpha: false });
  const status = document.getElementById('status');
  const dialog = document.getElementById('message');
  const confirmDeal = document.getElementById('confirm-deal');
  const params = new URLSearchParams(location.search);
  const measureRaster = params.get('measure') === 'raster';

  const view = {
    zoom: 1, // CSS pixels per table pixel
    ratio: 1, // device pixels per CSS pixel
    scale: 1, // device pixels per table pixel
    tableWidth: 0,
    tableHeight: 0,
  };
  const art = { manifest: null, sheets: new Map(), sheet: null, felt: null, feltCanvas: null };
  let game = null;
  let winFrame = 0;
  let lastHint = null;
  let deals = 0;
  const frameTimes = [];

  // --- Drawing, as the module's renderer asks for it (page_bridge.h) ---------------------------

  function deviceRect(x, y, width, height) {
    const s = view.scale;
    const left = Math.max(0, Math.floor(x * s) - 1);
    const top = Math.max(0, Math.floor(y * s) - 1);
    const right = Math.min(canvas.width, Math.ceil((x + width) * s) + 1);
    const bottom = Math.min(canvas.height, Math.ceil((y + height) * s) + 1);
    return [left, top, Math.max(0, right - left), Math.max(0, bottom - top)];
  }

  const bridge = {
    begin(x, y, width, height) {
      const [left, top, w, h] = deviceRect(x, y, width, height);
      context.save();
      context.beginPath();
      context.rect(left, top, w, h);
      context.clip();
      if (w > 0 && h > 0) context.drawImage(art.feltCanvas, left, top, w, h, left, top, w, h);
    },
    picture(index, x, y) {
      const sheet = art.sheet;
      const columns = art.manifest.columns;
      const s = view.scale;
      context.drawImage(sheet.image,
        (index % columns) * sheet.cellWidth, Math.floor(index / columns) * sheet.cellHeight,
        sheet.cellWidth, sheet.cellHeight,
        Math.round(x * s), Math.round(y * s), Math.round(kCardWidth * s),
        Math.round(kCardHeight * s));
    },
    end() {
      context.restore();
    },
    tableWidth: () => view.tableWidth,
    tableHeight: () => view.tableHeight,
    showMessage(text, caption) {
      document.getElementById('message-caption').textContent = caption;
      document.getElementById('message-text').textContent = text;
      if (dialog.open) dialog.close();
      dialog.showModal();
    },
    setBusyPointer(busy) {
      canvas.style.cursor = busy ? 'wait' : '';
    },
    reportError(message) {
      status.textContent = message;
      status.dataset.kind = 'error';
      console.error(`kestrance: ${message}`);
    },
  };

  // --- Layout: the canvas fills the window below the menu, at the screen's pixel density -------

  // The sheet drawn at a scale (device pixels per table pixel), if there is one.
  function sheetAt(scale) {
    return art.manifest.sheets.find((s) => Math.abs(s.scale - scale) < 1e-6);
  }

  function loadImage(file) {
    return new Promise((resolve, reject) => {
      const image = new Image();
      image.onload = () => resolve(image);
      image.onerror = () => reject(new Error(`cannot load ${file}`));
      image.src = file;
    });
  }

  async function loadSheet(entry) {
    if (!art.sheets.has(entry.file)) {
      art.sheets.set(entry.file, loadImage(entry.file).then((image) => ({ ...entry, image })));
    }
    return art.sheets.get(entry.file);
  }

  // As the desktop's Fit: the largest zoom at which a table of kFitWidth by kFitHeight fits the
  // canvas, but taken at a scale a sprite sheet is drawn at (device pixels per table pixel), so
  // each picture lands pixel for pixel at any device pixel ratio.
  function measure() {
    const cssWidth = Math.max(1, canvas.clientWidth);
    const cssHeight = Math.max(1, canvas.clientHeight);
    const ratio = window.devicePixelRatio || 1;
    const room = Math.min(cssWidth / kFitWidth, cssHeight / kFitHeight) * ratio;
    const scales = art.manifest.sheets.map((s) => s.scale).sort((a, b) => a - b);
    const scale = [...scales].reverse().find((s) => s <= room + 1e-9) ?? scales[0];
    return { cssWidth, cssHeight, zoom: scale / ratio, ratio };
  }

  // Lays the table out for the canvas: a new size or density redraws it, and a new table size
  // lays the game in play out again (every move replayed, the history kept).
  async function layout() {
    const m = measure();
    const sheet = await loadSheet(sheetAt(m.zoom * m.ratio));
    const again = measure(); // the window may have changed while the sheet loaded
    if (again.cssWidth !== m.cssWidth || again.cssHeight !== m.cssHeight ||
        again.zoom !== m.zoom || again.ratio !== m.ratio) {
      return layout();
    }
    const tableWidth = Math.ceil(m.cssWidth / m.zoom - 1e-9);
    const tableHeight = Math.ceil(m.cssHeight / m.zoom - 1e-9);
    // The first notice of the observer, or a resize that the canvas does not see: nothing to do.
    if (art.sheet === sheet && view.ratio === m.ratio && view.zoom === m.zoom &&
        canvas.width === Math.round(m.cssWidth * m.ratio) &&
        canvas.height === Math.round(m.cssHeight * m.ratio) && game) {
      return undefined;
    }
    // A new layout lands the cards on their way, as on the desktop.
    if (game) landSlide();
    const newTable = tableWidth !== view.tableWidth || tableHeight !== view.tableHeight;
    view.zoom = m.zoom;
    view.ratio = m.ratio;
    view.scale = m.zoom * m.ratio;
    view.tableWidth = tableWidth;
    view.tableHeight = tableHeight;
    art.sheet = sheet;
    canvas.width = Math.round(m.cssWidth * m.ratio);
    canvas.height = Math.round(m.cssHeight * m.ratio);
    const felt = document.createElement('canvas');
    felt.width = canvas.width;
    felt.height = canvas.height;
    const feltContext = felt.getContext('2d', { alpha: false });
    feltContext.imageSmoothingQuality = 'high';
    feltContext.drawImage(art.felt, 0, 0, felt.width, felt.height);
    art.feltCanvas = felt;
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = 'high';
    if (!game) return undefined;
    if (newTable && game._kestrance_lay_out_again() === 1) {
      // The replay ends a gesture under way, as a new layout does on the desktop.
      gesture = null;
      hinted = false;
      lastPress = null;
      afterChange();
    } else {
      game._kestrance_canvas_changed();
    }
    return undefined;
  }

  // The canvas's size in device pixels changes with the window and with the screen's density (a
  // window moved to another screen, the browser's zoom); the observer of that box hears both.
  function watchCanvasSize() {
    const observer = new ResizeObserver(queueLayout);
    try {
      observer.observe(canvas, { box: 'device-pixel-content-box' });
    } catch {
      observer.observe(canvas);
    }
  }

  let layoutQueued = false;
  function queueLayout() {
    if (layoutQueued) return;
    layoutQueued = true;
    requestAnimationFrame(() => {
      layoutQueued = false;
      layout().catch((error) => bridge.reportError(error.message));
    });
  }

  // --- Pointer: presses, moves and releases as the game's form events -------------------------

  function tablePoint(event) {
    const box = canvas.getBoundingClientRect();
    return { x: (event.clientX - box.left) / view.zoom, y: (event.clientY - box.top) / view.zoom };
  }

  // The form's Button (1 left, 2 right, 4 middle) and Shift (1 shift, 2 ctrl, 4 alt).
  function buttonOf(event) {
    return [1, 4, 2][event.button] ?? 0;
  }
  function buttonsOf(event) {
    return event.buttons & 7;
  }
  function shiftOf(event) {
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0);
  }

  let gesture = null; // the pointer that pressed, until its release

  let lastPress = null; // for telling a double-click

  // With reduced motion asked for, the won table stays as it is: no cascade flies.
  function startWinDisplayIfWon() {
    if (winFrame || reducedMotion.matches || !game._kestrance_win_display_showing()) return;
    const tick = () => {
      winFrame = game._kestrance_win_display_tick() ? requestAnimationFrame(tick) : 0;
    };
    winFrame = requestAnimationFrame(tick);
  }

  function stopWinDisplay() {
    if (winFrame) cancelAnimationFrame(winFrame);
    winFrame = 0;
  }

  canvas.addEventListener('pointerdown', (event) => {
    if (!game || gesture || !event.isPrimary) return;
    canvas.focus({ preventScroll: true });
    // A press lands the cards on their way first: the press plays on the table as it is.
    landSlide();
    // The right button is the shortcut's alone, as on the desktop: the card under it goes home.
    if (event.button === 2) {
      stopWinDisplay();
      clearHint();
      const p = tablePoint(event);
      game._kestrance_right_click(p.x, p.y);
      lastPress = null;
      afterMove();
      event.preventDefault();
      return;
    }
    canvas.setPointerCapture(event.pointerId);
    stopWinDisplay();
    clearHint();
    const p = tablePoint(event);
    const kind = event.pointerType in kPressSlop ? event.pointerType : 'mouse';
    const near = lastPress && event.timeStamp - lastPress.time <= kDoubleClickMs &&
      lastPress.kind === kind &&
      Math.hypot(event.clientX - lastPress.clientX, event.clientY - lastPress.clientY) <=
        kDoubleClickSlop[kind];
    gesture = { id: event.pointerId, kind, clientX: event.clientX, clientY: event.clientY,
      slop: kPressSlop[kind], moved: false, last: p };
    // The game decides whether the second of two quick presses is the double-click: only on the
    // same card with nothing changed on the table since the first (host/common).
    const doubled = near &&
      game._kestrance_second_press(p.x, p.y, buttonOf(event), shiftOf(event)) === 1;
    if (!near) game._kestrance_mouse_down(p.x, p.y, buttonOf(event), shiftOf(event));
    lastPress = doubled ? null
      : { time: event.timeStamp, kind, clientX: event.clientX, clientY: event.clientY };
    afterMove();
    event.preventDefault();
  });

  canvas.addEventListener('pointermove', (event) => {
    if (!game) return;
    if (gesture) {
      if (event.pointerId !== gesture.id) return;
      if (!gesture.moved) {
        const distance = Math.hypot(event.clientX - gesture.clientX, event.clientY - gesture.clientY);
        if (distance <= gesture.slop && gesture.slop > 0) return;
        gesture.moved = true;
      }
    } else if (event.pointerType !== 'mouse') {
      return;
    }
    const handled = performance.now();
    const p = tablePoint(event);
    if (gesture) gesture.last = p;
    game._kestrance_mouse_move(p.x, p.y, buttonsOf(event), shiftOf(event));
    if (gesture) {
      // The canvas records drawing and rasterizes it for the next frame; reading a pixel back
      // makes it rasterize now, so the time includes the pixels (?measure=raster only).
      if (measureRaster) context.getImageData(0, 0, 1, 1);
      const drawn = performance.now();
      // From the pointer event (the browser may hold it for its next frame) and from the
      // handler's start to the finished drawing.
      frameTimes.push({ sinceEvent: drawn - event.timeStamp, handler: drawn - handled });
      if (frameTimes.length > kFrameSamples) frameTimes.shift();
    }
  });

  function release(event) {
    if (!game || !gesture || event.pointerId !== gesture.id) return;
    const p = event.type === 'pointercancel' ? gesture.last : tablePoint(event);
    gesture = null;
    game._kestrance_mouse_up(p.x, p.y, buttonOf(event), shiftOf(event));
    afterMove();
  }
  // A press anywhere else (the menu, a dialog) parts two presses on the table.
  document.addEventListener('pointerdown', (event) => {
    if (event.target !== canvas) lastPress = null;
  }, true);
  canvas.addEventListener('pointerup', release);
  canvas.addEventListener('pointercancel', release);
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());


  // --- Keeping: the game in play and the statistics in the browser's storage -------------------

  // The texts are the desktop window's files (host/common), read and checked by the module.
  const kSavedGameKey = 'kestrance.saved-game';
  const kStatisticsKey = 'kestrance.statistics';
  const stored = {
    get(key) {
      try {
        return localStorage.getItem(key);
      } catch {
        return null;
      }
    },
    set(key, text) {
      try {
        if (text === null) localStorage.removeItem(key);
        else if (localStorage.getItem(key) !== text) localStorage.setItem(key, text);
        return null;
      } catch (error) {
        return error.message;
      }
    },
  };
  const text = (pointer) => game.UTF8ToString(pointer);
  const gameState = () => JSON.parse(text(game._kestrance_game_json()));

  // After every move and command: the game in progress (nothing once it is won or has no move)
  // and the record, each written only when it changed.
  function keep() {
    const saved = text(game._kestrance_saved_game());
    const failed = stored.set(kSavedGameKey, saved === '' ? null : saved) ??
      stored.set(kStatisticsKey, text(game._kestrance_statistics()));
    if (failed) showStatus(`the game could not be kept in this browser: ${failed}`, 'error');
  }

  // A tab put away (another tab, a phone's home screen, a close) keeps the time played so far:
  // the browser may discard it without another word.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden' && game) keep();
  });
  window.addEventListener('pagehide', () => {
    if (game) keep();
  });

  // A record that cannot be used is never dropped: it is kept under the key's name with a suffix
  // for a look, and the status area says why.
  function setAside(key, suffix, record) {
    const failed = stored.set(key + suffix, record) ?? stored.set(key, null);
    return failed ? `; it could not be set aside (${failed})` : `; it is kept as ${key}${suffix}`;
  }

  function readStatistics() {
    const record = stored.get(kStatisticsKey);
    if (record === null) return null;
    const why = game.UTF8ToString(game.ccall('kestrance_read_statistics', 'number', ['string'],
      [record]));
    if (why === '') return null;
    return `the statistics cannot be used: ${why}${setAside(kStatisticsKey, '.damaged', record)}` +
      ' and the figures start from nothing';
  }

  // The game kept at the last visit, resumed; why not, when it is refused.
  function resumeSavedGame() {
    const record = stored.get(kSavedGameKey);
    if (record === null) return { resumed: false, refused: null };
    const why = game.UTF8ToString(game.ccall('kestrance_resume', 'number', ['string'], [record]));
    if (why === '') return { resumed: true, refused: null };
    // The module's reason reads "the saved game cannot be used: ...", as the desktop shows it.
    return { resumed: false, refused: `${why}${setAside(kSavedGameKey, '.refused', record)}` };
  }

  function formatSeconds(seconds) {
    const whole = Math.round(seconds);
    const m = Math.floor(whole / 60);
    return `${m}:${String(whole % 60).padStart(2, '0')}`;
  }

  function statisticsRows() {
    const s = JSON.parse(text(game._kestrance_statistics()));
    const rate = s.played > 0 ? Math.round((100 * s.won) / s.played) : 0;
    return [
      ['Games played', String(s.played)],
      ['Games won', String(s.won)],
      ['Win rate', `${rate} %`],
      ['Current streak', String(s.currentStreak)],
      ['Best streak', String(s.bestStreak)],
      ['Best time', s.bestSeconds == null ? '-' : formatSeconds(s.bestSeconds)],
      ['Fewest moves', s.fewestMoves == null ? '-' : String(s.fewestMoves)],
    ];
  }

  function fillFigures(list) {
    list.replaceChildren(...statisticsRows().flatMap(([name, value]) => {
      const term = document.createElement('dt');
      term.textContent = name;
      const figure = document.createElement('dd');
      figure.textContent = value;
      return [term, figure];
    }));
  }

  function showStatistics() {
    const box = document.getElementById('statistics-box');
    fillFigures(document.getElementById('statistics-figures'));
    box.showModal();
  }

  // The win: its time, its moves and the record, with a new game a click away. The dialog is not
  // modal, so the cascade plays on behind it and a press on the table still ends it.
  let winShown = false;
  function showWinIfWon() {
    const state = gameState();
    if (!state.won) {
      winShown = false;
      return;
    }
    if (winShown) return;
    winShown = true;
    document.getElementById('won-text').textContent =
      `You won in ${formatSeconds(state.seconds)} with ${state.moves} moves.`;
    fillFigures(document.getElementById('won-figures'));
    const box = document.getElementById('won');
    if (!box.open) box.show();
  }

  // --- Menu ---------------------------------------------------------------------------------

  // The address names the deal on the table, so a link or a reload deals it again.
  function showDealNumber() {
    const number = game._kestrance_current_deal();
    document.getElementById('deal-number').textContent = number >= 0 ? `Deal ${number}` : '';
    const address = new URL(location.href);
    if (number >= 0) address.searchParams.set('deal', String(number));
    else address.searchParams.delete('deal');
    history.replaceState(null, '', address);
  }

  // After every gesture and command: the cards it moved slide, the menu, the storage, the win
  // message.
  function afterChange() {
    slideAfterChange();
    document.getElementById('undo').disabled = !game._kestrance_can_undo();
    document.getElementById('redo').disabled = !game._kestrance_can_redo();
    keep();
    showWinIfWon();
    showKeyFrames();
  }

  // After a move of the player's (a gesture, redo, a key): the win, and the auto-finish.
  function afterMove() {
    afterChange();
    startWinDisplayIfWon();
    maybeFinish();
  }

  // --- Settings, kept in the browser's storage ------------------------------------------------

  const kSettingsKey = 'kestrance.settings';
  const settings = { autoFinish: true, cardSlide: true };
  try {
    Object.assign(settings, JSON.parse(stored.get(kSettingsKey) ?? '{}'));
  } catch {
    // A settings record that is not JSON: the defaults, and it is written over at the next change.
  }
  function showSettings() {
    document.getElementById('setting-auto-finish').checked = settings.autoFinish !== false;
    const slideBox = document.getElementById('setting-card-slide');
    slideBox.checked = settings.cardSlide !== false && !reducedMotion.matches;
    slideBox.disabled = reducedMotion.matches;
    document.getElementById('reduced-motion-note').hidden = !reducedMotion.matches;
    document.getElementById('settings-box').showModal();
  }
  function keepSettings() {
    const failed = stored.set(kSettingsKey, JSON.stringify(settings));
    if (failed) showStatus(`the settings could not be kept in this browser: ${failed}`, 'error');
  }
  document.getElementById('setting-auto-finish').addEventListener('change', (event) => {
    settings.autoFinish = event.target.checked;
    keepSettings();
    if (settings.autoFinish) maybeFinish();
  });
  document.getElementById('setting-card-slide').addEventListener('change', (event) => {
    settings.cardSlide = event.target.checked;
    keepSettings();
    if (!settings.cardSlide) landSlide();
  });

  // The card slide, as the desktop's: the cards the game moves (a deal from the stock, a
  // double-click, undo, redo, a key, a right-click, the auto-finish) slide to their places in
  // 160 ms; cards dropped by hand and a new deal do not (the module decides which cards move and
  // draws them; the page times the frames). Off where the browser asks for reduced motion.
  // A test on a loaded machine slows it down (setSlideMs) so that a card is surely on its way
  // when it looks.
  let slideMs = 160;
  const reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)');
  const slide = { frame: 0, start: 0, slides: 0 };
  const slidesOn = () => settings.cardSlide !== false && !reducedMotion.matches;
  function slideAfterChange() {
    const sliding = game._kestrance_slide_after_change(slidesOn() ? 1 : 0);
    if (sliding === 0) {
      cancelAnimationFrame(slide.frame);
      slide.frame = 0;
      return;
    }
    if (sliding === 2) {
      slide.slides += 1;
      slide.start = performance.now();
    }
    if (!slide.frame) slide.frame = requestAnimationFrame(slideStep);
  }
  function slideStep() {
    const progress = (performance.now() - slide.start) / slideMs;
    game._kestrance_slide_frame(progress);
    slide.frame = progress >= 1 ? 0 : requestAnimationFrame(slideStep);
  }
  // Every card on its way lands at once.
  function landSlide() {
    if (!slide.frame) return;
    cancelAnimationFrame(slide.frame);
    slide.frame = 0;
    game._kestrance_land_slide();
  }
  reducedMotion.addEventListener('change', () => {
    if (reducedMotion.matches) landSlide();
  });

  // The auto-finish, as the desktop's: once no card is face down and the stock is empty, the rest
  // goes home one move every 150 ms along the solver's line (the module decides and moves).
  const kFinishStepMs = 150;
  let finishTimer = 0;
  let finishMoves = 0;
  function maybeFinish() {
    if (finishTimer || settings.autoFinish === false) return;
    finishTimer = setTimeout(function step() {
      finishTimer = 0;
      if (settings.autoFinish === false || gesture) return;
      const made = game._kestrance_finish_step();
      if (made === -1) showStatus('Auto-finish stopped: no winning line found', 'hint');
      if (made !== 1) return;
      finishMoves += 1;
      afterChange();
      startWinDisplayIfWon();
      finishTimer = setTimeout(step, kFinishStepMs);
    }, kFinishStepMs);
  }
  function stopFinish() {
    clearTimeout(finishTimer);
    finishTimer = 0;
  }

  function showStatus(message, kind) {
    status.textContent = message;
    status.dataset.kind = kind;
    status.parentElement.title = message;
  }

  // The deal lays the table out for the canvas as it is now.
  function dealWith(dealIt) {
    stopWinDisplay();
    stopFinish();
    keys.held = 0;
    cancelHint();
    hinted = false;
    lastPress = null;
    return layout().then(() => {
      status.textContent = '';
      document.getElementById('won').close();
      dealIt();
      deals += 1;
      showDealNumber();
      afterChange();
    }).catch((error) => bridge.reportError(error.message));
  }

  // The solver's next move, outlined on the table until the next press or command.
  let hinted = false;
  function clearHint() {
    cancelHint();
    if (!hinted) return;
    hinted = false;
    game._kestrance_canvas_changed();
  }

  function hintRects(table, move) {
    const pile = (p) => table.piles[p - 1];
    const cardRect = (c) => ({ x: c.x, y: c.y, width: kCardWidth, height: kCardHeight });
    const topRect = (p) => cardRect(pile(p).cards.at(-1) ?? pile(p).slot);
    switch (move.kind) {
      case 'turn': return [topRect(move.from)];
      case 'deal': return [topRect(8)];
      case 'recycle': return [cardRect(pile(8).slot)];
      default: {
        const cards = pile(move.from).cards;
        const first = cards[cards.length - move.count];
        const last = cards.at(-1);
        const block = { x: first.x, y: first.y, width: kCardWidth,
          height: last.y - first.y + kCardHeight };
        return [block, topRect(move.to)];
      }
    }
  }

  // The search runs in a worker (hint_worker.js), made at the first hint and kept for the next;
  // the page shows that it is thinking and answers every press meanwhile. A press or a command
  // before the answer ends the worker, so a stale answer never shows.
  let hintWorker = null;
  let hintAsked = 0; // the number of the question in flight, 0 for none
  const hintButton = document.getElementById('hint');

  function cancelHint() {
    if (!hintAsked) return;
    hintAsked = 0;
    hintWorker.terminate();
    hintWorker = null;
    showThinking(false);
    if (status.dataset.kind === 'thinking') showStatus('', '');
  }

  function showThinking(thinking) {
    hintButton.classList.toggle('thinking', thinking);
    hintButton.textContent = thinking ? 'Thinking\u2026' : 'Hint';
    canvas.style.cursor = thinking ? 'progress' : '';
  }

  function showHint() {
    landSlide();
    clearHint();
    if (hintAsked) return;
    hintWorker ??= new Worker('hint_worker.js');
    const id = performance.now() + 1;
    hintAsked = id;
    hintWorker.onmessage = ({ data }) => {
      if (data.id !== hintAsked) return;
      hintAsked = 0;
      showThinking(false);
      if (data.error) {
        bridge.reportError(`hint failed: ${data.error}`);
        return;
      }
      showAnswer(data.hint);
    };
    hintWorker.onerror = (event) => {
      hintAsked = 0;
      showThinking(false);
      bridge.reportError(`hint failed: ${event.message}`);
    };
    showThinking(true);
    showStatus('Hint: thinking\u2026', 'thinking');
    hintWorker.postMessage({ id, game: text(game._kestrance_game_text()) });
  }

  function showAnswer(hint) {
    lastHint = hint;
    const texts = {
      won: 'The game is won',
      unwinnable: 'Hint: no winning line from here',
      undecided: 'Hint: none found in ten seconds of search',
    };
    showStatus(hint.verdict === 'winnable' ? `Hint: ${hint.text}` : texts[hint.verdict], 'hint');
    if (hint.verdict !== 'winnable') return;
    const s = view.scale;
    context.save();
    context.strokeStyle = '#ffd21f';
    context.lineWidth = Math.max(2, Math.round(3 * s));
    for (const r of hintRects(window.kestrance.board(), hint.move)) {
      context.strokeRect(Math.round(r.x * s), Math.round(r.y * s), Math.round(r.width * s),
        Math.round(r.height * s));
    }
    context.restore();
    hinted = true;
  }

  // Moves made and the game not won: a new deal would give it up.
  function gameInProgress() {
    return gameState().inProgress;
  }

  // A number drawn at random, as the desktop deals; with the clock fixed (the tests' hook,
  // setClock), the deal of the clock's second, so a test names the deal it gets.
  let clockFixed = false;
  const newDeal = () => (clockFixed ? game._kestrance_deal() : game._kestrance_deal_random());

  // Deal asks first when it would give up a game in progress, and deals only on Yes.
  function dealAfterAsking(dealIt = newDeal) {
    if (!gameInProgress()) return dealWith(dealIt);
    return new Promise((resolve) => {
      confirmDeal.addEventListener('close', () => {
        resolve(confirmDeal.returnValue === 'yes' ? dealWith(dealIt) : null);
      }, { once: true });
      confirmDeal.returnValue = '';
      confirmDeal.showModal();
    });
  }

  // Deal winnable: a numbered deal the census proved winnable, from the verdict table compiled
  // into the module, at once; it asks first as Deal does.
  function dealWinnable() {
    let dealt = null;  // stays null when the player keeps the game
    return dealAfterAsking(() => { dealt = game._kestrance_deal_winnable(); }).then(() => {
      if (dealt === null) return;
      showStatus(dealt >= 0 ? `Deal ${dealt} is winnable: proven by the census of numbered deals`
        : 'No deal proven winnable ships with this page', 'hint');
    });
  }

  // Each menu command calls the game.
  const commands = {
    deal: dealAfterAsking,
    'deal-winnable': dealWinnable,
    undo() {
      stopWinDisplay();
      stopFinish();
      clearHint();
      const wasWon = gameState().won;
      game._kestrance_undo();
      afterChange();
      if (wasWon && !gameState().won) {
        document.getElementById('won').close();
        showStatus('The undo took the win back: the game is not won any more', 'hint');
      }
    },
    redo() {
      clearHint();
      game._kestrance_redo();
      afterMove();
    },
    hint: showHint,
    statistics: showStatistics,
    instructions: () => document.getElementById('instructions-box').showModal(),
    settings: showSettings,
  };
  // The commands work once the module is ready: until then every button stays disabled.
  for (const [id, command] of Object.entries(commands)) {
    document.getElementById(id).addEventListener('click', () => {
      if (game) command();
    });
  }
  function enableCommands() {
    for (const id of Object.keys(commands)) {
      if (id !== 'undo' && id !== 'redo') document.getElementById(id).disabled = false;
    }
  }
  document.getElementById('won-new-game').addEventListener('click', () => {
    document.getElementById('won').close();
    dealWith(newDeal);
  });
  document.getElementById('statistics-reset').addEventListener('click', () => {
    game._kestrance_reset_statistics();
    keep();
    fillFigures(document.getElementById('statistics-figures'));
  });
  // --- Keys: play without a drag, as the desktop's keys play ------------------------------------

  // The piles in the order the focus visits them: the stock, the waste, the foundations, the
  // columns. The module makes each move (card_keys.h).
  const kFocusOrder = [8, 9, 10, 11, 12, 13, 1, 2, 3, 4, 5, 6, 7];
  const keys = { focus: 0, held: 0 };
  const focusFrame = document.getElementById('focus-frame');
  const heldFrame = document.getElementById('held-frame');

  function frame(element, pile) {
    if (!pile) {
      element.hidden = true;
      return;
    }
    const table = window.kestrance.board();
    const { cards, slot } = table.piles[pile - 1];
    const top = cards.at(-1) ?? slot;
    const box = canvas.getBoundingClientRect();
    element.style.left = `${box.left + top.x * view.zoom - 3}px`;
    element.style.top = `${box.top + top.y * view.zoom - 3}px`;
    element.style.width = `${kCardWidth * view.zoom}px`;
    element.style.height = `${kCardHeight * view.zoom}px`;
    element.hidden = false;
  }
  function showKeyFrames() {
    if (!game) return;
    frame(focusFrame, keys.focus);
    frame(heldFrame, keys.held);
  }

  function tableKey(event) {
    const step = (by) => {
      const at = kFocusOrder.indexOf(keys.focus);
      keys.focus = kFocusOrder[((at < 0 ? 0 : at) + by + 13) % 13];
    };
    switch (event.key) {
      case 'ArrowRight': step(1); break;
      case 'ArrowLeft': step(-1); break;
      case 'Tab':
        if (document.activeElement !== canvas) return false;
        step(event.shiftKey ? -1 : 1);
        break;
      case 'Enter':
      case ' ':
        clearHint();
        if (!keys.focus) {
          keys.focus = 8;
        } else {
          keys.held = game._kestrance_activate(keys.focus, keys.held);
          afterMove();
        }
        break;
      case 'f':
      case 'F':
      case 'ArrowUp':
        if (keys.focus) {
          clearHint();
          game._kestrance_to_foundation(keys.focus);
          afterMove();
        }
        break;
      case 'Escape':
        keys.held = 0;
        break;
      default:
        return false;
    }
    showKeyFrames();
    return true;
  }

  const modalOpen = () => [...document.querySelectorAll('dialog')].some((d) =>
    d.open && d.matches(':modal'));
  document.addEventListener('keydown', (event) => {
    if (!game || modalOpen()) return;
    // A key lands the cards on their way, as a press does.
    landSlide();
    const plain = !event.ctrlKey && !event.metaKey && !event.altKey;
    if (event.key.toLowerCase() === 'h' && plain) {
      commands.hint();
      return;
    }
    // On a menu button its own keys (Enter, Space, Tab) are the button's.
    const onControl = document.activeElement instanceof HTMLButtonElement ||
      document.activeElement instanceof HTMLInputElement ||
      document.activeElement instanceof HTMLAnchorElement;
    if (plain && !onControl && tableKey(event)) {
      event.preventDefault();
      return;
    }
    if (!(event.ctrlKey || event.metaKey)) return;
    const key = event.key.toLowerCase();
    if (key === 'z' && !event.shiftKey) commands.undo();
    else if (key === 'y' || (key === 'z' && event.shiftKey)) commands.redo();
    else return;
    event.preventDefault();
  });

  // --- Start ----------------------------------------------------------------------------------

  // ?deal=N (0 to 86399) deals the numbered deal N; without it, or with anything else there, the
  // page deals the number of the time of day, and for anything else says so in the status area.
  function dealFromAddress() {
    if (!params.has('deal')) return { number: null, refused: null };
    const text = params.get('deal');
    const number = Number(text);
    if (!/^\d+$/.test(text) || number >= 86400) return { number: null, refused: text };
    return { number, refused: null };
  }

  // The deck the sheets show, at the menu's end. A packaged deck's name links to its copyright
  // notice and its licence to the licence's text, each opened in a tab of its own so the game is
  // left as it is; "source" saves the deck's own file, which the sheets are drawn from.
  function showCardCredit(deck) {
    if (!deck) return;
    const credit = document.getElementById('card-credit');
    if (!deck.copyright) {
      credit.textContent = `Cards: ${deck.credit}`;
      return;
    }
    const link = (href, text, title) => {
      const anchor = document.createElement('a');
      anchor.href = href;
      anchor.textContent = text;
      anchor.title = title;
      return anchor;
    };
    const inTab = (anchor) => {
      anchor.target = '_blank';
      anchor.rel = 'noopener';
      return anchor;
    };
    const source = link(deck.source, 'source', 'The card deck\'s own SVG file');
    source.download = '';
    credit.replaceChildren('Cards: ',
      inTab(link(deck.copyright, deck.title, 'The card deck\'s authors and copyright')), ', ',
      inTab(link(deck.licenceText, deck.licence, 'The text of the card deck\'s licence')), ', ',
      source);
  }

  async function loadArt() {
    const response = await fetch('cards.json');
    if (!response.ok) throw new Error(`cannot load cards.json: ${response.status}`);
    art.manifest = await response.json();
    showCardCredit(art.manifest.deck);
    // The felt and the sheet for the screen come together.
    const felt = loadImage(art.manifest.felt);
    const sheet = loadSheet(sheetAt(measure().zoom * measure().ratio));
    art.felt = await felt;
    await sheet;
    await layout();
  }

  async function start() {
    // The module and the pictures load side by side: on a slow link neither waits for the other.
    const module = createKestranceGame({ page: bridge });
    await loadArt();
    game = await module;
    kCardWidth = game._kestrance_card_width();
    kCardHeight = game._kestrance_card_height();
    game._kestrance_start();
    window.addEventListener('resize', queueLayout);
    watchCanvasSize();
    const notes = [];
    const statisticsRefused = readStatistics();
    if (statisticsRefused) notes.push(statisticsRefused);
    // The game kept at the last visit comes back; a link to another deal then deals that one
    // (giving the kept game up, as Deal would).
    const { number, refused } = dealFromAddress();
    const saved = resumeSavedGame();
    if (saved.refused) notes.push(saved.refused);
    if (saved.resumed && (number === null || number === game._kestrance_current_deal()) &&
        refused === null) {
      await dealWith(() => {});
    } else {
      await dealWith(() => (number === null ? game._kestrance_deal_random()
        : game._kestrance_deal_number(number)));
    }
    if (refused !== null) {
      notes.push(`No deal "${refused}": deal numbers are whole numbers from 0 to 86399;` +
        ` dealt a random deal ${game._kestrance_current_deal()} instead`);
    }
    if (notes.length > 0) showStatus(notes.join('. '), 'error');
    enableCommands();
    document.body.classList.remove('loading');
    // When the first table was painted, for the page's tests of a slow link.
    performance.mark('kestrance-table-painted');
  }

  const ready = start();
  ready.catch((error) => bridge.reportError(error.message));

  // For the page's tests, and for anyone curious in the console.
  window.kestrance = {
    ready,
    deals: () => deals,
    board: () => (game ? JSON.parse(game.UTF8ToString(game._kestrance_board_json())) : null),
    view: () => ({ ...view, canvasWidth: canvas.width, canvasHeight: canvas.height }),
    setClock: (seconds) => {
      clockFixed = seconds >= 0;
      game._kestrance_set_clock(seconds);
    },
    frameTimes: () => frameTimes.map((t) => ({ ...t })),
    resetFrameTimes: () => { frameTimes.length = 0; },
    lastHint: () => lastHint,
    keys: () => ({ ...keys }),
    finishing: () => finishTimer !== 0,
    finishMoves: () => finishMoves,
    sliding: () => slide.frame !== 0,
    winAnimating: () => winFrame !== 0,
    slides: () => slide.slides,
    setSlideMs: (ms) => { slideMs = ms; },
  };
})();
