// Painting in a worker: the pictures the art cache lacks are painted by a
// second instance of the game's wasm on a worker of its own, so the page's
// main thread only takes each finished section in (in short steps) and
// stays free to draw the loading bar and answer. The worker needs none of
// the page's runtime: painting is plain computation on the wasm's own
// memory, so it gets the few imports that needs (the heap growing, the
// clock, copying) and for the rest a stub that says which was called.
// Should the worker fail, the game paints what did not come itself.
var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  // The worker's code, run from its own text.
  function painter() {
    onmessage = function (event) {
      var module = event.data.module;
      var memory = null, table = null, exports = null, tempRet0 = 0;
      var bytes = function () { return new Uint8Array(memory.buffer); };
      var words = function () { return new Uint32Array(memory.buffer); };
      var provided = {
        emscripten_resize_heap: function (size) {
          size = size >>> 0;
          var old = memory.buffer.byteLength;
          var want = Math.min(2147483648, Math.max(size, old + (old >>> 1)));
          try { memory.grow(Math.ceil((want - old) / 65536)); return 1; } catch (e) { return 0; }
        },
        emscripten_get_heap_max: function () { return 2147483648; },
        emscripten_memcpy_big: function (to, from, count) { bytes().copyWithin(to, from, from + count); },
        emscripten_get_now: function () { return performance.now(); },
        setTempRet0: function (value) { tempRet0 = value; },
        getTempRet0: function () { return tempRet0; },
        abort: function () { throw new Error('the painting aborted'); },
        fd_write: function (fd, iov, count, written) {
          var total = 0, text = '';
          for (var i = 0; i < count; ++i) {
            var at = words()[(iov >> 2) + i * 2], length = words()[(iov >> 2) + i * 2 + 1];
            text += new TextDecoder().decode(bytes().slice(at, at + length));
            total += length;
          }
          if (text.trim()) console.warn('kivra painter: ' + text.trim());
          words()[written >> 2] = total;
          return 0;
        },
        environ_sizes_get: function (count, size) { words()[count >> 2] = 0; words()[size >> 2] = 0; return 0; },
        environ_get: function () { return 0; },
      };
      var imports = {};
      WebAssembly.Module.imports(module).forEach(function (entry) {
        var space = imports[entry.module] = imports[entry.module] || {};
        if (entry.kind !== 'function') return;
        var name = entry.name;
        if (provided[name]) { space[name] = provided[name]; return; }
        if (/^invoke_/.test(name)) {
          // A call that may unwind (setjmp, exceptions): none should in painting.
          space[name] = function (index) { return table.get(index).apply(null, Array.prototype.slice.call(arguments, 1)); };
          return;
        }
        space[name] = function () { throw new Error('the painting called ' + name); };
      });
      WebAssembly.instantiate(module, imports).then(function (instance) {
        exports = instance.exports;
        memory = exports.memory;
        table = exports.__indirect_function_table;
        exports.__wasm_call_ctors();
        event.data.sections.forEach(function (index) {
          var at = exports.kivra_paint_section(index);
          var made = bytes().slice(at, at + exports.kivra_painted_size());
          postMessage({ index: index, bytes: made.buffer }, [made.buffer]);
        });
        postMessage({ done: true });
      }).catch(function (error) { postMessage({ error: String(error && error.stack || error) }); });
    };
  }

  // Asked by the game with the sections its cache lacks; false where no
  // worker can paint them (the game then paints them itself).
  Module.kivraPaintElsewhere = function (sections) {
    Module.kivraSectionsPainted = sections.length;  // for the tests: 0 when all came from the cache
    var module = Module.kivraWasmModule;
    if (!module || typeof Worker === 'undefined' || !sections.length) return false;
    var worker;
    try {
      var source = URL.createObjectURL(new Blob(['(' + painter.toString() + ')()'], { type: 'text/javascript' }));
      worker = new Worker(source);
      URL.revokeObjectURL(source);
    } catch (error) {
      console.warn('kivra: no worker to paint in', error);
      return false;
    }
    var failed = function (why) {
      console.warn('kivra: the painting worker failed; the game paints on its own', why);
      worker.terminate();
      Module._kivra_paint_here();
    };
    worker.onerror = function (event) { event.preventDefault(); failed(event.message); };
    worker.onmessage = function (event) {
      var message = event.data;
      if (message.error) { failed(message.error); return; }
      if (message.done) { worker.terminate(); return; }
      var made = new Uint8Array(message.bytes);
      var room = Module._kivra_section_room(message.index, made.length);
      if (room) HEAPU8.set(made, room);
      Module._kivra_section_arrived(message.index);
    };
    try {
      worker.postMessage({ module: module, sections: sections });
    } catch (error) {
      worker.terminate();
      console.warn('kivra: the wasm cannot go to a worker', error);
      return false;
    }
    return true;
  };
})();
