// The pictures the game paints at its first start, kept in the browser's
// storage as the desktop keeps them in its cache folder, so a later start
// reads them instead of painting them again (the cache names the build that
// painted it: a new build paints and keeps its own). The file is read in
// before the game starts and written out once its first frame is shown.
//
// It is some megabytes, and IndexedDB copies what it stores or reads on the
// page's main thread, in one go for each record: so the file is kept in
// pieces of its own, each read or written in a task of its own, and the
// page stays free to draw and answer in between. They are written in one
// transaction, so a tab closed on the way leaves the old file or the new,
// never a mix.
var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  var folder = '/home/web_user/.cache';
  var file = folder + '/kivra/art-cache.bin';  // where the game keeps it (its cache folder)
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
        var keys = [];
        for (var at = 0; at < size; at += piece) keys.push(at);
        // Asked for all at once (no round trip between them); each answer
        // still comes in a task of its own.
        var store = db.transaction('pieces', 'readonly').objectStore('pieces');
        var left = keys.length, broken = false;
        var finish = function () {
          db.close();
          if (!broken) {
            try {
              FS.writeFile(file, bytes, { canOwn: true });
              readStamp = FS.stat(file).mtime.getTime();
            } catch (error) { warn(error); }
          }
          done();
        };
        keys.forEach(function (key) {
          var request = store.get(key);
          request.onsuccess = function () {
            var part = request.result;
            if (part instanceof ArrayBuffer && part.byteLength === Math.min(piece, size - key)) bytes.set(new Uint8Array(part), key);
            else broken = true;
            if (--left === 0) finish();
          };
          request.onerror = function () { broken = true; if (--left === 0) finish(); };
        });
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
      // One transaction, so the file is kept whole or not at all; each
      // piece is put from the answer to the last, a task of its own.
      var transaction;
      try { transaction = db.transaction('pieces', 'readwrite', { durability: 'relaxed' }); } catch (error) { db.close(); return; }
      var store = transaction.objectStore('pieces');
      transaction.oncomplete = function () { db.close(); };
      transaction.onerror = transaction.onabort = function () { warn(transaction.error); db.close(); };
      var at = 0;
      var next = function () {
        if (at >= bytes.length) { store.put(bytes.length, 'size'); return; }
        var end = Math.min(bytes.length, at + piece);
        var request = store.put(bytes.slice(at, end).buffer, at);
        at = end;
        request.onsuccess = next;
      };
      next();
    });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    [folder, folder + '/kivra'].forEach(function (path) {
      try { FS.mkdir(path); } catch (error) { /* already there */ }
    });
    addRunDependency('kivra-art-cache');
    readIn(function () { removeRunDependency('kivra-art-cache'); });
  });

  Module.kivraKeepArtCache = function () {
    if (written) return;
    written = true;
    // The storage this cache was kept in before it went in pieces.
    try { indexedDB.deleteDatabase(folder); } catch (error) { /* none */ }
    // In a task of its own: reading the file out copies some megabytes.
    setTimeout(writeOut, 0);
  };
})();
