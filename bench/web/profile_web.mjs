// Where the page's main thread spends a screen's frames: Chromium's sampling
// profiler over a few seconds of the bench's plays (the night run, the menu
// as the game opens, the camp), the functions with the most time of their
// own, JavaScript, the browser's canvas calls and WebAssembly alike (a site
// linked with --profiling-funcs names the game's functions). "(program)" is
// the browser's own work outside any script (painting, compositing),
// "(idle)" the thread waiting for the next display frame.
//
//   node bench/web/profile_web.mjs SITE_DIR [SCREEN] [SECONDS] [SCALE]
//
// SCREEN is one of: run, menu, camp (all three when left out); SCALE the
// device's pixels to a CSS pixel (1 when left out; a phone has 2 to 3).
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { Browser, dropKits, serve } from '../../tests/web/browser.mjs';

const [siteArg, screenArg, secondsArg, scaleArg] = process.argv.slice(2);
if (!siteArg) {
  console.error('usage: node bench/web/profile_web.mjs SITE_DIR [run|menu|camp] [SECONDS] [SCALE]');
  process.exit(2);
}
const seconds = Number(secondsArg || 4);
const scale = Number(scaleArg || 1);
const clock = '2026-12-22T12:00:00';
const plays = {
  run: { seed: 10, clock, room: 'gameplay', mission: 0 },
  menu: { seed: 10, clock },
  camp: { seed: 10, clock, room: 'camp' },
};
const chosen = screenArg && screenArg !== 'all' ? [screenArg] : Object.keys(plays);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// The bench's window, or a phone's (CSS px) at the scale asked for.
const view = scale === 1 ? { width: 768, height: 1366 } : { width: 412, height: 915, deviceScaleFactor: scale };

// The game's function names, from the symbol map the build leaves beside
// the site (a site without one shows wasm-function[N]).
const symbols = new Map();
const symbolFile = process.env.KIVRA_WASM_SYMBOLS || join(dirname(resolve(siteArg)), 'index.js.symbols');
if (existsSync(symbolFile))
  for (const line of readFileSync(symbolFile, 'utf8').split('\n')) {
    const at = line.indexOf(':');
    if (at > 0) symbols.set(`wasm-function[${line.slice(0, at)}]`, line.slice(at + 1));
  }

const { server, origin } = await serve({ '/': resolve(siteArg) });
const browser = await Browser.launch(view);
try {
  for (const name of chosen) {
    const play = plays[name];
    const page = await browser.newPage(view);
    await page.navigate(`${origin}/?${new URLSearchParams(Object.entries(play).map(([k, v]) => [k, String(v)]))}`);
    await page.waitFor('typeof Module !== "undefined" && Module.kivraTiming && Module.kivraTiming.firstFrameMs !== null',
                       'the first frame');
    if (play.room) await page.waitFor(`Module.kivraState().room === ${JSON.stringify(play.room)}`, 'the room');
    await sleep(1500);
    await page.send('Profiler.enable');
    await page.send('Profiler.setSamplingInterval', { interval: 100 });
    const before = await page.evaluate('Module.kivraTiming.frames');
    await page.send('Profiler.start');
    const stopKits = dropKits(page, name === 'run');
    await sleep(seconds * 1000);
    await stopKits();
    const { profile } = await page.send('Profiler.stop');
    const frames = (await page.evaluate('Module.kivraTiming.frames')) - before;
    const canvas = await page.evaluate('[Module.canvas.width, Module.canvas.height].join("x")');
    await page.send('Page.close').catch(() => {});

    const byNode = new Map(profile.nodes.map((node) => [node.id, node]));
    const self = new Map();
    let total = 0;
    profile.samples.forEach((id, i) => {
      const dt = (profile.timeDeltas[i] || 0) / 1000;
      const frame = byNode.get(id).callFrame;
      let key = frame.functionName || `(anonymous ${frame.url.split('/').pop()}:${frame.lineNumber})`;
      // The map escapes its punctuation (\28 for "("); the argument lists go.
      if (symbols.has(key))
        key = symbols.get(key).replace(/\\([0-9a-f]{2})/g, (_, hex) => String.fromCharCode(parseInt(hex, 16)))
          .replace(/(.)\(.*\)( const)?$/, '$1');
      self.set(key, (self.get(key) || 0) + dt);
      total += dt;
    });
    const busy = total - (self.get('(idle)') || 0);
    console.log(`\n${name}: ${frames} frames in ${seconds} s, canvas ${canvas}, busy ${(100 * busy / total).toFixed(1)} %` +
                ` (${(busy / Math.max(1, frames)).toFixed(2)} ms a frame)`);
    console.log('   ms/frame   % busy  function (self time)');
    [...self.entries()].filter(([key]) => key !== '(idle)').sort((a, b) => b[1] - a[1]).slice(0, 18)
      .forEach(([key, ms]) => console.log(`${(ms / Math.max(1, frames)).toFixed(3).padStart(11)}  ${(100 * ms / busy).toFixed(1).padStart(7)}  ${key}`));
  }
} finally {
  await browser.close();
  server.close();
}
