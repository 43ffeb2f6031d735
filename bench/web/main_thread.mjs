// The page's main thread through a night run, from Chromium's trace, for
// one or more sites side by side (A B A B ..., each round a fresh browser):
// per display frame, all the thread's tasks, the animation frame (the
// game's steps and drawing), the picture's upload into the canvas
// (putImageData) and the canvas's copy out for the page's compositing,
// unthrottled and with the CPU slowed 4x. What lies outside the animation
// frame is the browser's own work for the frame, which the game's timing
// (bench_web.mjs) does not see but a slow phone pays for.
//
//   node bench/web/main_thread.mjs ROUNDS SITE_DIR [SITE_DIR ...]
import { loadavg } from 'node:os';
import { resolve } from 'node:path';
import { Browser, dropKits, serve } from '../../tests/web/browser.mjs';

const [roundsArg, ...sites] = process.argv.slice(2);
if (!roundsArg || !sites.length) {
  console.error('usage: node bench/web/main_thread.mjs ROUNDS SITE_DIR [SITE_DIR ...]');
  process.exit(2);
}
const view = { width: 768, height: 1366 };
const night = 'seed=10&clock=2026-12-22T12:00:00&room=gameplay&mission=0';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const traced = {
  'ThreadControllerImpl::RunTask': 'tasks',
  FireAnimationFrame: 'frame',
  'Canvas2DResourceProvider::WritePixels': 'upload',
  'Canvas2DResourceProvider::ProduceCanvasResource': 'copy out',
};

// The trace's events over `ms` of the page, and the frames the game made then.
async function trace(browser, page, ms) {
  const events = [];
  let finished;
  const complete = new Promise((r) => { finished = r; });
  const listener = (message) => {
    if (message.method === 'Tracing.dataCollected') events.push(...message.params.value);
    if (message.method === 'Tracing.tracingComplete') finished();
  };
  browser.on(listener);
  await browser.send('Tracing.start', { traceConfig: { includedCategories: ['toplevel', 'devtools.timeline', 'blink'] },
                                        transferMode: 'ReportEvents' });
  const before = await page.evaluate('Module.kivraTiming.frames');
  await sleep(ms);
  const frames = (await page.evaluate('Module.kivraTiming.frames')) - before;
  await browser.send('Tracing.end');
  await complete;
  browser.listeners = browser.listeners.filter((l) => l !== listener);
  return { events, frames };
}

async function measure(site) {
  const { server, origin } = await serve({ '/': site });
  const browser = await Browser.launch(view);
  const figures = {};
  try {
    const page = await browser.newPage(view);
    await page.navigate(`${origin}/?${night}`);
    await page.waitFor('typeof Module !== "undefined" && Module.kivraTiming && Module.kivraTiming.firstFrameMs !== null',
                       'the first frame');
    await page.waitFor('Module.kivraState().room === "gameplay"', 'the run');
    // The developer key drops a repair kit ahead of the sled, so the run lasts.
    const stopKits = dropKits(page);
    for (const throttle of [1, 4]) {
      await page.send('Emulation.setCPUThrottlingRate', { rate: throttle });
      await sleep(1500);
      const { events, frames } = await trace(browser, page, 4000);
      const threads = new Map();
      for (const e of events) if (e.ph === 'M' && e.name === 'thread_name') threads.set(`${e.pid}:${e.tid}`, e.args.name);
      const sums = {};
      for (const e of events) {
        const what = traced[e.name];
        if (e.ph !== 'X' || !what || !/CrRendererMain/.test(threads.get(`${e.pid}:${e.tid}`) || '')) continue;
        sums[what] = (sums[what] || 0) + e.dur / 1000;
      }
      figures[throttle] = { frames, per_frame: Object.fromEntries(Object.values(traced).map((k) => [k, (sums[k] || 0) / Math.max(1, frames)])) };
    }
    await stopKits();
  } finally {
    await browser.close();
    server.close();
  }
  return figures;
}

console.log('night run, ms of the main thread a frame (4 s traced of each, after 1.5 s)');
console.log('round site                       CPU  frames  tasks  frame  upload  copy out  outside frame  load');
for (let round = 1; round <= Number(roundsArg); ++round)
  for (const site of sites) {
    const figures = await measure(resolve(site));
    for (const throttle of [1, 4]) {
      const { frames, per_frame: f } = figures[throttle];
      console.log(`${String(round).padStart(5)} ${site.slice(-26).padEnd(26)} ${String(throttle).padStart(2)}x  ${String(frames).padStart(6)}` +
                  `  ${f.tasks.toFixed(2).padStart(5)}  ${f.frame.toFixed(2).padStart(5)}  ${f.upload.toFixed(2).padStart(6)}` +
                  `  ${f['copy out'].toFixed(2).padStart(8)}  ${(f.tasks - f.frame).toFixed(2).padStart(13)}  ${loadavg()[0].toFixed(1)}`);
    }
  }
