// The page's side of the game, run before it starts: the save folder in the
// browser's storage, the options a link may carry, and the frame figures.
var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  var saveFolder = '/save';

  // A link may fix what a headless run fixes, so a page can show the same
  // frames: ?seed=7&clock=2026-12-24T18:30:00&os=android, and go straight to
  // a room as `--room` does (&room=gameplay&mission=0).
  var args = ['--data-dir', saveFolder];
  var query = new URLSearchParams(location.search);
  ['seed', 'clock', 'os', 'room', 'mission'].forEach(function (name) {
    var value = query.get(name);
    if (value !== null && /^[0-9A-Za-z:.\-]+$/.test(value)) args.push('--' + name, value);
  });
  Module.arguments = args;
  Module.kivraStartHeld = query.get('hold') === '1';

  // The save folder is IndexedDB: read in before the game starts, written
  // out after every save. A write asked for while one runs waits for it and
  // then runs once more, so the last save is the one kept.
  var saving = false, again = false;
  Module.kivraSaved = 0;
  Module.kivraSaveStorage = function () {
    if (saving) { again = true; return; }
    saving = true;
    FS.syncfs(false, function (error) {
      saving = false;
      if (error) console.error('kivra: the save folder could not be written to the browser storage', error);
      else Module.kivraSaved++;
      if (again) { again = false; Module.kivraSaveStorage(); }
    });
  };
  Module.kivraSaveIdle = function () { return !saving && !again; };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(saveFolder);
    FS.mount(IDBFS, {}, saveFolder);
    addRunDependency('kivra-save-folder');
    FS.syncfs(true, function (error) {
      if (error) console.error('kivra: the browser storage could not be read', error);
      removeRunDependency('kivra-save-folder');
    });
  });

  // Frame figures, in ms from the page's start (performance.now()): for
  // each display frame that made any, its start, its work and the game
  // steps it made (more than one when the display fell behind).
  var timing = { loopStartMs: null, firstFrameMs: null, frames: 0, starts: [], works: [], steps: [] };
  Module.kivraTiming = timing;
  Module.kivraLoopStarted = function () { timing.loopStartMs = performance.now(); };
  Module.kivraFrameDone = function (start, end, steps) {
    timing.frames++;
    if (timing.firstFrameMs === null) timing.firstFrameMs = end;
    timing.starts.push(start);
    timing.works.push(end - start);
    timing.steps.push(steps);
    if (timing.starts.length > 3600) { timing.starts.shift(); timing.works.shift(); timing.steps.shift(); }
  };
  Module.kivraState = function () { return JSON.parse(UTF8ToString(Module._kivra_state_json())); };

  Module.onRuntimeInitialized = function () {
    document.addEventListener('visibilitychange', function () {
      Module._kivra_page_visible(document.hidden ? 0 : 1);
    });
  };
})();
