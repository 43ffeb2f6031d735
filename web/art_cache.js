// The pictures the game paints at its first start, kept in the browser's
// storage as the desktop keeps them in its cache folder, so a later start
// reads them instead of painting them again (the cache names the build that
// painted it: a new build paints and keeps its own). The file is read in
// before the game starts (the page's loader reads it while the game's files
// come) and written out once its first frame is shown.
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
  var piece = 512 * 1024;   // bytes (the loader reads them back as they are)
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
    // The page's loader began reading the file while the game's own files
    // came (web/loader.js); the game starts once it is in.
    var read = Module.kivraArtCacheRead;
    if (!read) return;
    addRunDependency('kivra-art-cache');
    read.then(function (bytes) {
      if (bytes) {
        try {
          FS.writeFile(file, bytes, { canOwn: true });
          readStamp = FS.stat(file).mtime.getTime();
        } catch (error) { warn(error); }
      }
      if (performance.mark) performance.mark('kivra-art-cache-read');
      removeRunDependency('kivra-art-cache');
    });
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
