// The pictures the game paints at its first start, kept in the browser's
// storage as the desktop keeps them in its cache folder, so a later start
// reads them instead of painting them again (the cache names the build that
// painted it: a new build paints and keeps its own). The folder is read in
// before the game starts and written out once its first frame is shown.
var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  var folder = '/home/web_user/.cache';
  var mount = null;
  var written = false;

  // Only this folder's storage is synced, never the saves' (their writer
  // runs on its own).
  function sync(populate, done) {
    mount.type.syncfs(mount, populate, function (error) {
      if (error) console.warn('kivra: the picture cache in the browser storage is not used', error);
      done();
    });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    try { FS.mkdir(folder); } catch (error) { /* already there */ }
    mount = FS.mount(IDBFS, {}, folder).mount;
    addRunDependency('kivra-art-cache');
    sync(true, function () { removeRunDependency('kivra-art-cache'); });
  });

  Module.kivraKeepArtCache = function () {
    if (!mount || written) return;
    written = true;
    sync(false, function () {});
  };
})();
