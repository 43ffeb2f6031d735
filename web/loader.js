// The page's loader: fetches the game's script, its wasm and its data at once,
// counts every byte of the three on the loading bar (and then the game's own
// start: its pictures painted or read back), compiles the wasm while it
// streams in (kept for the painting worker, web/painter.js), and starts the
// game once the script and the data are there.
// Once the first frame shows, the service worker is registered, so the next
// visit (and any visit without a network) starts from the page's own copy.
// The site builder fills in `kivraSite`: the build's name and its files.
(function () {
  var site = window.kivraSite;
  var files = site.files;
  var bar = document.getElementById('loading-fill');
  var label = document.getElementById('loading-text');
  var total = files.script.bytes + files.wasm.bytes + files.data.bytes;
  var received = 0;
  var failed = false;

  // The bar counts the bytes, then the game's own start (its pictures
  // painted, or read back from the browser's storage) as the last part.
  var startShare = 0.3;
  var started = 0;
  Module.kivraStartProgress = function (share) { started = Math.max(started, Math.min(1, share)); show(); };
  function show() {
    if (failed) return;
    var bytes = total > 0 ? Math.min(1, received / total) : 1;
    var share = (1 - startShare) * bytes + startShare * started;
    bar.style.width = (share * 100).toFixed(1) + '%';
    document.getElementById('loading').setAttribute('aria-valuenow', Math.floor(share * 100));
    label.textContent = share < 1 ? 'Loading… ' + Math.floor(share * 100) + ' %' : 'Starting…';
  }

  function fail(error) {
    if (failed) return;
    failed = true;
    label.textContent = navigator.onLine === false
      ? 'KIVRA needs a connection for its first start. Reload once you are online.'
      : 'KIVRA could not load. Reload the page to try again.';
    document.getElementById('loading').classList.add('failed');
    console.error('kivra: loading failed', error);
  }

  // A response whose body is counted onto the bar as it is read.
  function counted(file, type) {
    return fetch(file.url).then(function (response) {
      if (!response.ok) throw new Error(file.url + ': HTTP ' + response.status);
      var reader = response.body.getReader();
      var body = new ReadableStream({
        pull: function (controller) {
          return reader.read().then(function (part) {
            if (part.done) { controller.close(); return; }
            received += part.value.byteLength;
            site.received = received;
            show();
            controller.enqueue(part.value);
          });
        }
      });
      return new Response(body, { headers: { 'Content-Type': type } });
    });
  }

  // The downloads begin once the loading screen is on the screen, so the
  // page's first paint never waits behind them (a hidden tab, which paints
  // nothing, begins after a moment all the same).
  var painted = new Promise(function (begin) {
    requestAnimationFrame(function () { setTimeout(begin, 0); });
    setTimeout(begin, 100);
  });
  var script = painted.then(function () { return counted(files.script, 'text/javascript'); })
    .then(function (r) { return r.blob(); });
  var data = painted.then(function () { return counted(files.data, 'application/octet-stream'); })
    .then(function (r) { return r.arrayBuffer(); });
  var wasm = painted.then(function () {
    return WebAssembly.compileStreaming
      ? WebAssembly.compileStreaming(counted(files.wasm, 'application/wasm'))
      : counted(files.wasm, 'application/wasm').then(function (r) { return r.arrayBuffer(); })
          .then(function (bytes) { return WebAssembly.compile(bytes); });
  });
  [script, data, wasm].forEach(function (part) { part.catch(fail); });

  // The pictures an earlier start kept in the browser's storage (see
  // web/art_cache.js: a size record, then pieces of 512 KB keyed by their
  // place) are read meanwhile, so the game finds them as it starts. Every
  // piece is asked for at once; each answer still comes in a task of its
  // own. Null when there is none, or it is not whole.
  Module.kivraArtCacheRead = painted.then(function () {
    return new Promise(function (done) {
      var piece = 512 * 1024;
      var request;
      if (typeof indexedDB === 'undefined') { done(null); return; }
      try { request = indexedDB.open('kivra-art-cache', 1); } catch (error) { done(null); return; }
      request.onupgradeneeded = function () { request.result.createObjectStore('pieces'); };
      request.onerror = function () { done(null); };
      request.onsuccess = function () {
        var db = request.result;
        var finish = function (bytes) { db.close(); done(bytes); };
        var store;
        try { store = db.transaction('pieces', 'readonly').objectStore('pieces'); } catch (error) { finish(null); return; }
        var sized = store.get('size');
        sized.onerror = function () { finish(null); };
        sized.onsuccess = function () {
          var size = sized.result;
          if (typeof size !== 'number' || size <= 0) { finish(null); return; }
          var bytes = new Uint8Array(size);
          var left = 0, broken = false;
          var answered = function () { if (--left === 0) finish(broken ? null : bytes); };
          for (var at = 0; at < size; at += piece) {
            ++left;
            (function (key) {
              var part = store.get(key);
              part.onsuccess = function () {
                var value = part.result;
                if (value instanceof ArrayBuffer && value.byteLength === Math.min(piece, size - key)) bytes.set(new Uint8Array(value), key);
                else broken = true;
                answered();
              };
              part.onerror = function () { broken = true; answered(); };
            })(at);
          }
        };
      };
    });
  });

  var names = { 'index.wasm': files.wasm.url, 'index.data': files.data.url };
  Module.locateFile = function (path) { return names[path] || path; };
  Module.instantiateWasm = function (imports, done) {
    wasm.then(function (module) {
      Module.kivraWasmModule = module;  // for the painting worker
      return WebAssembly.instantiate(module, imports).then(function (instance) { done(instance, module); });
    }).catch(fail);
    return {};
  };
  var dataBytes = null;
  Module.getPreloadedPackage = function () { var bytes = dataBytes; dataBytes = null; return bytes; };

  Promise.all([script, data]).then(function (parts) {
    dataBytes = parts[1];
    var tag = document.createElement('script');
    tag.src = URL.createObjectURL(parts[0]);
    document.body.appendChild(tag);
  }).catch(fail);

  // The bar goes once the game has drawn its first frame.
  function watch() {
    var timing = Module.kivraTiming;
    if (!timing || timing.firstFrameMs === null) { requestAnimationFrame(watch); return; }
    document.getElementById('loading').remove();
    if (Module.kivraKeepArtCache) Module.kivraKeepArtCache();
    if (performance.mark) performance.mark('kivra-first-frame');
    if ('serviceWorker' in navigator) {
      navigator.serviceWorker.register('sw.js').catch(function (error) {
        console.warn('kivra: no offline copy of the page', error);
      });
    }
  }
  show();
  requestAnimationFrame(watch);
})();
