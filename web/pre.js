// The page's side of the game, run before it starts: the save folder in the
// browser's storage and the one tab that keeps it, the options a link may
// carry, what kind of device this is and how it is held, the sound started
// by the first tap, and the frame figures.
var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  var saveFolder = '/save';
  var query = new URLSearchParams(location.search);

  // A phone or tablet: a finger is the pointer, or the browser says it is
  // a mobile one with a touch screen. It plays as the phone game does.
  var touchDevice = matchMedia('(pointer: coarse)').matches ||
      (navigator.maxTouchPoints > 0 && /Android|iPhone|iPad|iPod|Mobile/i.test(navigator.userAgent));
  Module.kivraTouchDevice = touchDevice;

  // A link may fix what a headless run fixes, so a page can show the same
  // frames: ?seed=7&clock=2026-12-24T18:30:00&os=android, and go straight to
  // a room as `--room` does (&room=gameplay&mission=0).
  var args = ['--data-dir', saveFolder];
  ['seed', 'clock', 'os', 'room', 'mission'].forEach(function (name) {
    var value = query.get(name);
    if (value !== null && /^[0-9A-Za-z:.\-]+$/.test(value)) args.push('--' + name, value);
  });
  if (query.get('os') === null && touchDevice) args.push('--os', 'android');
  Module.arguments = args;
  Module.kivraStartHeld = query.get('hold') === '1';

  // One tab at a time plays and keeps the saves: it holds the lock named
  // here for as long as it does. Another tab shows the game's card and
  // starts no game; its "Play here" asks the holder to hand over, which it
  // does once its last save is stored, and then starts afresh on the saves.
  var lockName = 'kivra-saves';
  var channel = typeof BroadcastChannel !== 'undefined' ? new BroadcastChannel(lockName) : null;
  var here = false;     // this tab keeps the saves
  var release = null;   // lets the lock go
  var gaveUp = false;
  var stolen = false;   // the lock was taken without a hand-over: store nothing more
  var takeOverKey = 'kivra-take-over';

  // The save folder is IndexedDB: read in once this tab keeps it, written
  // out after every frame that saved. A write asked for while one runs
  // waits for it and then runs once more, so the last save is the one kept.
  var saving = false, again = false, scheduled = false, whenIdle = [];
  Module.kivraSaved = 0;
  function storeSaves(tries) {
    saving = true;
    FS.syncfs(false, function (error) {
      // A file removed while the copy ran (a reset) is gone by the next one.
      if (error && tries < 2) { storeSaves(tries + 1); return; }
      saving = false;
      if (error) {
        console.error('kivra: the save folder could not be written to the browser storage', error);
        var full = error && /quota/i.test(String(error.name || '') + ' ' + String(error.message || ''));
        if (Module._kivra_storage_failed) Module._kivra_storage_failed(full ? 1 : 0);
      } else {
        Module.kivraSaved++;
      }
      if (again && !stolen) { again = false; storeSaves(0); return; }
      again = false;
      while (whenIdle.length) whenIdle.shift()();
    });
  }
  // Called by the game after each save file it writes whole. The copy starts
  // once the frame is over, when every save of the frame is made: a copy
  // started in between would list a temporary file that is renamed before
  // the copy reads it.
  Module.kivraSaveStorage = function () {
    if (!here || scheduled) return;
    scheduled = true;
    Promise.resolve().then(function () {
      scheduled = false;
      if (saving) again = true;
      else storeSaves(0);
    });
  };
  Module.kivraSaveIdle = function () { return !saving && !again && !scheduled; };
  function afterSaves(then) {
    if (Module.kivraSaveIdle()) then();
    else whenIdle.push(then);
  }

  // The sideways and elsewhere state, to the game.
  var sideways = false;
  function tellCover() {
    if (Module.calledRun && Module._kivra_page_cover) Module._kivra_page_cover(sideways ? 1 : 0, here ? 0 : 1);
  }
  Module.kivraSavesHere = function () { return here; };

  // Another tab takes the saves: this one stops at once (the game stands
  // under the card and saves nothing more), stores what it saved, and only
  // then lets the lock go. A lock taken from it without asking (this tab
  // did not answer) is another's already: nothing more is stored over it.
  function giveUp() {
    if (gaveUp) return;
    gaveUp = true;
    here = false;
    tellCover();
    if (stolen) return;
    afterSaves(function () {
      var done = function () { if (release) release(); release = null; };
      if (typeof FS !== 'undefined' && Module.calledRun) FS.syncfs(false, done);
      else done();
    });
  }
  if (channel) channel.onmessage = function (event) { if (event.data === 'take over' && here) giveUp(); };

  function hold(lock) {
    if (!lock) return null;
    here = true;
    return new Promise(function (resolve) { release = resolve; });
  }
  // The lock, as this tab may have it; `then` runs once that is known.
  function askForSaves(then) {
    if (!navigator.locks) { here = true; then(); return; }
    var lost = function () { if (!here) return; stolen = true; giveUp(); };
    if (sessionStorage.getItem(takeOverKey) === '1') {
      sessionStorage.removeItem(takeOverKey);
      // The holder hands over once its saves are stored; one that does not
      // answer (a frozen tab) has the lock taken from it.
      var waiting = new AbortController();
      var granted = false;
      var timer = setTimeout(function () {
        if (granted) return;
        waiting.abort();
        navigator.locks.request(lockName, { steal: true }, function (lock) { var held = hold(lock); then(); return held; })
          .catch(lost);
      }, 5000);
      navigator.locks.request(lockName, { signal: waiting.signal }, function (lock) {
        granted = true;
        clearTimeout(timer);
        var held = hold(lock);
        then();
        return held;
      }).catch(function (error) { if (!granted && error && error.name === 'AbortError') return; lost(); });
      if (channel) channel.postMessage('take over');
    } else {
      navigator.locks.request(lockName, { ifAvailable: true }, function (lock) {
        var held = hold(lock);
        then();
        return held;
      }).catch(lost);
    }
  }
  Module.kivraPlayHere = function () {
    if (here) return;
    sessionStorage.setItem(takeOverKey, '1');
    location.reload();
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(saveFolder);
    FS.mount(IDBFS, {}, saveFolder);
    addRunDependency('kivra-save-folder');
    askForSaves(function () {
      if (!here) { removeRunDependency('kivra-save-folder'); return; }
      FS.syncfs(true, function (error) {
        if (error) console.error('kivra: the browser storage could not be read', error);
        removeRunDependency('kivra-save-folder');
      });
    });
  });

  // A phone held sideways: the game stands under a card asking for it
  // upright. A desktop window of any shape shows the game letterboxed.
  function updateSideways() {
    var now = touchDevice && innerWidth > innerHeight;
    if (now === sideways) return;
    sideways = now;
    tellCover();
  }
  sideways = touchDevice && innerWidth > innerHeight;
  addEventListener('resize', updateSideways);
  if (screen.orientation) screen.orientation.addEventListener('change', updateSideways);

  // Only a cancelable touch can be cancelled; asking for more only warns.
  if (typeof TouchEvent !== 'undefined') {
    var cancel = TouchEvent.prototype.preventDefault;
    TouchEvent.prototype.preventDefault = function () { if (this.cancelable) cancel.call(this); };
  }

  // The browser lets sound start only on a gesture that counts as the
  // player's own: the end of a tap, a click, a key. A touch beginning does
  // not count, so every one of these tries until the sound runs.
  // The sound device opens at the first of them (the game keeps its sounds
  // until then), inside the handler, where the browser lets it start.
  var soundAsked = false;
  function startSound() {
    if (!soundAsked) {
      soundAsked = true;
      if (runtimeReady) Module._kivra_open_sound();
    }
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state !== 'running' && context.state !== 'closed') context.resume().catch(function () {});
  }
  ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (name) {
    document.addEventListener(name, startSound, true);
  });

  // The game's picture onto the canvas, at the canvas's own pixels: the
  // view's pixels (width x height, red-green-blue-opacity from `address`)
  // into the letterbox from (left, top) to (right, bottom), black bars
  // around it. Only the bands of rows the frame changed go up (`count`
  // pairs of top and bottom rows from `bands`); `whole`: all of it, bars
  // too (the canvas is new or has a new size).
  // `counts`: the frames that went up whole and in bands, and the rows those
  // bands held (a frame that changed nothing does not come here).
  var shown = { counts: { whole: 0, banded: 0, rows: 0 } };
  Module.kivraShownCounts = shown.counts;
  function showView(address, width, height, left, top, right, bottom, bands, count, whole) {
    var canvas = Module.canvas;
    if (shown.canvas !== canvas) {
      shown.canvas = canvas;
      shown.ctx = canvas.getContext('2d', { alpha: false });
      // A canvas the browser dropped and gave back is blank.
      canvas.addEventListener('contextrestored', function () { Module.kivraShowWhole(); });
      whole = true;
    }
    shown.last = [address, width, height, left, top, right, bottom];
    var ctx = shown.ctx, w = canvas.width, h = canvas.height;
    // The pixels are read where they lie, with no copy in between.
    var image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, address, width * height * 4), width, height);
    var rows = whole ? [0, height] : HEAP32.subarray(bands >> 2, (bands >> 2) + 2 * count);
    var i;
    if (whole) {
      shown.counts.whole++;
    } else {
      shown.counts.banded++;
      for (i = 0; i < rows.length; i += 2) shown.counts.rows += rows[i + 1] - rows[i];
    }
    if (whole) {
      ctx.fillStyle = '#000';
      if (top > 0) ctx.fillRect(0, 0, w, top);
      if (bottom < h) ctx.fillRect(0, bottom, w, h - bottom);
      if (left > 0) ctx.fillRect(0, top, left, bottom - top);
      if (right < w) ctx.fillRect(right, top, w - right, bottom - top);
    }
    // The letterbox has the view's own size: the rows go straight onto the canvas.
    if (right - left === width && bottom - top === height) {
      for (i = 0; i < rows.length; i += 2) ctx.putImageData(image, left, top, 0, rows[i], width, rows[i + 1] - rows[i]);
      return;
    }
    // Scaled: through a canvas of the view's size, smoothed into the letterbox.
    if (!shown.view || shown.view.width !== width || shown.view.height !== height) {
      shown.view = document.createElement('canvas');
      shown.view.width = width;
      shown.view.height = height;
      shown.viewCtx = shown.view.getContext('2d', { alpha: false });
      rows = [0, height];
      whole = true;
    }
    for (i = 0; i < rows.length; i += 2) shown.viewCtx.putImageData(image, 0, 0, 0, rows[i], width, rows[i + 1] - rows[i]);
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'high';
    if (whole) {
      ctx.drawImage(shown.view, left, top, right - left, bottom - top);
      return;
    }
    // A band is the whole picture drawn again, clipped to the canvas rows
    // the band's rows reach through the smoothing (more view rows to a
    // canvas row when the picture is made smaller): the same drawing as a
    // whole one there, to the pixel, and no work anywhere else.
    var scale = (bottom - top) / height;
    var reach = Math.ceil(3 / Math.min(1, scale));
    for (i = 0; i < rows.length; i += 2) {
      var clipTop = Math.max(top, Math.floor(top + (rows[i] - reach) * scale));
      var clipBottom = Math.min(bottom, Math.ceil(top + (rows[i + 1] + reach) * scale));
      ctx.save();
      ctx.beginPath();
      ctx.rect(left, clipTop, right - left, clipBottom - clipTop);
      ctx.clip();
      ctx.drawImage(shown.view, left, top, right - left, bottom - top);
      ctx.restore();
    }
  }
  Module.kivraShowView = showView;
  // The last picture again, whole: for a canvas that lost its picture, and
  // for the test that a picture drawn band by band is the whole one.
  Module.kivraShowWhole = function () {
    if (shown.last) showView.apply(null, shown.last.concat([0, 0, 1]));
  };

  // Frame figures, in ms from the page's start (performance.now()): for
  // each display frame that made any, its start, its work and the game
  // steps it made (more than one when the display fell behind).
  var timing = { loopStartMs: null, firstFrameMs: null, frames: 0, starts: [], works: [], steps: [] };
  Module.kivraTiming = timing;
  Module.kivraLoopStarted = function () { timing.loopStartMs = performance.now(); };
  Module.kivraFrameDone = function (start, end, steps) {
    timing.frames++;
    if (timing.firstFrameMs === null) {
      timing.firstFrameMs = end;
      // The first picture is up: the loading line goes.
      if (Module.setStatus) Module.setStatus('');
    }
    timing.starts.push(start);
    timing.works.push(end - start);
    timing.steps.push(steps);
    if (timing.starts.length > 3600) { timing.starts.shift(); timing.works.shift(); timing.steps.shift(); }
  };
  Module.kivraState = function () { return JSON.parse(UTF8ToString(Module._kivra_state_json())); };

  var runtimeReady = false;
  Module.onRuntimeInitialized = function () {
    runtimeReady = true;
    // A gesture made while the page loaded opens the device as the game starts.
    if (soundAsked) Module._kivra_open_sound();
    document.addEventListener('visibilitychange', function () {
      Module._kivra_page_visible(document.hidden ? 0 : 1);
    });
    Module._kivra_page_cover(sideways ? 1 : 0, here ? 0 : 1);
  };
})();
