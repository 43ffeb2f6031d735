// The pictures the game paints at its first start, kept in the browser's
// storage as the desktop keeps them in its cache folder, so a later start
// reads them instead of painting them again (the cache names the build that
// painted it: a new build paints and keeps its own). The file is read in
// before the game starts and written out once its first frame is shown.
//
// It is some megabytes, and IndexedDB copies what it stores or reads on the
// page's main thread, in one go for each record: so the file is kept in
// pieces of its own, each read or written in a task of its own, and the
// page stays free to draw and answer in between. The record of its size
// goes last, so a file cut short by a closed tab is never read as whole.
var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  var folder = '/home/web_user/.cache';
  var file = folder + '/art-cache.bin';
  var database = 'kivra-art-cache';
  var piece = 512 * 1024;   // bytes
  var readStamp = null;     // the file's time as read in
  var written = false;

  function open(then) {
    if (typeof indexedDB === 'undefined') { then(null); return; }
    var request;
    try { request = indexedDB.open(database, 1); } catch (error) { then(null); return; }
    request.onupgradeneeded = function () { request.result.createObjectStore('pieces'); };
    request.onsuccess = function () { then(request.result); };
    request.onerror = function () { then(null); };
  }
  function warn(error) { console.warn('kivra: the picture cache in the browser storage is not used', error); }

  // Reads record `key`, in a task of its own; `then(value)`, undefined when absent.
  function get(db, key, then) {
    var request = db.transaction('pieces', 'readonly').objectStore('pieces').get(key);
    request.onsuccess = function () { then(request.result); };
    request.onerror = function () { then(undefined); };
  }

  function readIn(done) {
    open(function (db) {
      if (!db) { done(); return; }
      get(db, 'size', function (size) {
        if (typeof size !== 'number' || size <= 0) { db.close(); done(); return; }
        var bytes = new Uint8Array(size);
        var at = 0;
        var next = function () {
          if (at >= size) {
            db.close();
            try {
              FS.writeFile(file, bytes, { canOwn: true });
              readStamp = FS.stat(file).mtime.getTime();
            } catch (error) { warn(error); }
            done();
            return;
          }
          get(db, at, function (part) {
            if (!(part instanceof ArrayBuffer) || part.byteLength !== Math.min(piece, size - at)) {
              db.close();
              done();
              return;
            }
            bytes.set(new Uint8Array(part), at);
            at += part.byteLength;
            next();
          });
        };
        next();
      });
    });
  }

  // Writes the file out a piece a task, the size record last; a file not
  // changed since it was read in is not written again.
  function writeOut() {
    var bytes;
    try {
      if (readStamp !== null && FS.stat(file).mtime.getTime() === readStamp) return;
      bytes = FS.readFile(file);
    } catch (error) { return; }  // no cache was made
    open(function (db) {
      if (!db) return;
      var at = 0;
      var put = function (key, value, then) {
        var transaction = db.transaction('pieces', 'readwrite');
        transaction.objectStore('pieces').put(value, key);
        transaction.oncomplete = function () { setTimeout(then, 0); };
        transaction.onerror = transaction.onabort = function () { warn(transaction.error); db.close(); };
      };
      var next = function () {
        if (at >= bytes.length) { put('size', bytes.length, function () { db.close(); }); return; }
        var end = Math.min(bytes.length, at + piece);
        var part = bytes.slice(at, end).buffer;
        var key = at;
        at = end;
        put(key, part, next);
      };
      // The old size goes first: until the new one is written, nothing reads a mix.
      put('size', 0, next);
    });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    try { FS.mkdir(folder); } catch (error) { /* already there */ }
    addRunDependency('kivra-art-cache');
    readIn(function () { removeRunDependency('kivra-art-cache'); });
  });

  Module.kivraKeepArtCache = function () {
    if (written) return;
    written = true;
    // The storage this cache was kept in before it went in pieces.
    try { indexedDB.deleteDatabase(folder); } catch (error) { /* none */ }
    writeOut();
  };
})();
