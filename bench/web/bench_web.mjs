// The page's frame costs in headless Chromium, beside the desktop's headless
// figures for the same play: a night delivery (seed 10, board slot 0, a
// Tuesday noon, which the board makes a night run; the developer key 4 drops
// a repair kit ahead of the sled twice a second so the run lasts) and the
// quiet screens (the menu as the game opens, the camp), each unthrottled and
// with the CPU slowed 4x as Lighthouse models a mid-range phone.
//
// For each: the work of a display frame (the steps it owed and one drawing),
// mean and p95; the game steps it made a second (60 is real time); the
// frames drawn a second; and for the run, the distance the sled covered a
// second of real time.
//
//   node bench/web/bench_web.mjs BUILD_WEB_DIR DESKTOP_KIVRA [SECONDS]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { Browser, dropKits, serve } from '../../tests/web/browser.mjs';

const [webArg, desktopArg, secondsArg] = process.argv.slice(2);
if (!webArg) {
  console.error('usage: node bench/web/bench_web.mjs BUILD_WEB_DIR DESKTOP_KIVRA [SECONDS]');
  process.exit(2);
}
const webDir = resolve(webArg);
const desktop = desktopArg && resolve(desktopArg);
const seconds = Number(secondsArg || 6);
const view = { width: 768, height: 1366 };
const night = { seed: 10, clock: '2026-12-22T12:00:00', room: 'gameplay', mission: 0 };
const screens = [
  { name: 'night run', query: night, kits: true },
  { name: 'menu (opening)', query: { seed: 10, clock: night.clock } },
  { name: 'camp', query: { seed: 10, clock: night.clock, room: 'camp' } },
];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const stats = (values) => {
  if (!values.length) return { mean: NaN, p95: NaN };
  const sorted = [...values].sort((a, b) => a - b);
  return { mean: values.reduce((a, b) => a + b, 0) / values.length,
           p95: sorted[Math.min(sorted.length - 1, Math.floor(0.95 * sorted.length))] };
};

// A reading of the page: its clock, the game's frame and the sled's distance.
const reading = (page) => page.evaluate(`(() => { const s = Module.kivraState();
    return { t: performance.now(), frame: s.frame, room: s.room, dist: s.player ? s.player.mydist : null,
             entries: Module.kivraTiming.frames }; })()`);

async function measurePage(browser, origin, screen, throttle) {
  const page = await browser.newPage(view);
  const query = new URLSearchParams(Object.entries(screen.query).map(([k, v]) => [k, String(v)]));
  await page.navigate(`${origin}/?${query}`);
  await page.waitFor('typeof Module !== "undefined" && Module.kivraTiming && Module.kivraTiming.firstFrameMs !== null',
                     'the first frame');
  if (screen.query.room)
    await page.waitFor(`Module.kivraState().room === ${JSON.stringify(screen.query.room)}`, 'the room');
  await page.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  const stopKits = dropKits(page, Boolean(screen.kits));
  await sleep(1500);  // the room's first frames and the throttle settle
  const before = await reading(page);
  await sleep(seconds * 1000);
  const after = await reading(page);
  await stopKits();
  const timing = await page.evaluate(`(() => { const t = Module.kivraTiming; const n = t.frames - ${before.entries};
      return { works: t.works.slice(-n), steps: t.steps.slice(-n), starts: t.starts.slice(-n) }; })()`);
  await page.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await page.send('Page.close').catch(() => {});
  const wall = (after.t - before.t) / 1000;
  const made = timing.steps.reduce((a, b) => a + b, 0);
  const perStep = timing.works.map((w, i) => w / Math.max(1, timing.steps[i]));
  return {
    frame: stats(timing.works), step: stats(perStep),
    fps: timing.works.length / wall, steps_per_second: (after.frame - before.frame) / wall,
    distance_per_second: after.dist !== null && before.dist !== null ? (after.dist - before.dist) / wall : null,
    room: after.room, made,
  };
}

// The desktop's headless frames of the same play, each frame's time written
// by the game itself (--frame-times).
function measureDesktop(screen) {
  const work = mkdtempSync(join(tmpdir(), 'kivra-bench-web-'));
  try {
    const frames = Math.round(60 * (1.5 + seconds));
    const script = [];
    if (screen.kits) for (let f = 20; f < frames; f += 30) script.push(`${f} key 4`);
    script.push(`89 state ${join(work, 'settled.json')}`);
    script.push(`${frames - 1} state ${join(work, 'state.json')}`);
    writeFileSync(join(work, 'script.txt'), script.join('\n') + '\n');
    const args = ['--headless', '--seed', String(screen.query.seed), '--clock', screen.query.clock, '--frames',
                  String(frames), '--script', join(work, 'script.txt'), '--data-dir', join(work, 'data'),
                  '--cache-dir', join(work, 'cache'), '--frame-times', join(work, 'times.txt')];
    if (screen.query.room) args.push('--room', screen.query.room);
    if (screen.query.mission !== undefined) args.push('--mission', String(screen.query.mission));
    execFileSync(desktop, args, { stdio: ['ignore', 'ignore', 'inherit'] });
    const times = readFileSync(join(work, 'times.txt'), 'utf8').trim().split('\n').map(Number);
    const settled = times.slice(90);  // as on the page: after 1.5 s
    const read = (name) => JSON.parse(readFileSync(join(work, name), 'utf8'));
    const [from, to] = [read('settled.json'), read('state.json')];
    return { frame: stats(settled), first: Math.max(...times.slice(0, 90)), most: Math.max(...times),
             distance_per_frame: to.player && from.player ? (to.player.mydist - from.player.mydist) / (frames - 1 - 89)
                                                          : null };
  } finally { rmSync(work, { recursive: true, force: true }); }
}

const f1 = (x) => (x === null || Number.isNaN(x) ? '-' : x.toFixed(1));
const f2 = (x) => (x === null || Number.isNaN(x) ? '-' : x.toFixed(2));
const { server, origin } = await serve({ '/': webDir });
const browser = await Browser.launch(view);
const rows = [];
try {
  for (const screen of screens) {
    const row = { name: screen.name };
    for (const throttle of [1, 4]) row[throttle] = await measurePage(browser, origin, screen, throttle);
    if (desktop) row.desktop = measureDesktop(screen);
    rows.push(row);
  }
} finally {
  await browser.close();
  server.close();
}

console.log(`web page, ${seconds} s of each after 1.5 s to settle; times in ms of the main thread`);
console.log('screen           CPU  frame mean  p95   step mean  p95   frames/s  steps/s  distance/s');
for (const row of rows)
  for (const throttle of [1, 4]) {
    const r = row[throttle];
    console.log(`${row.name.padEnd(16)} ${String(throttle).padStart(2)}x  ${f2(r.frame.mean).padStart(9)} ${f2(r.frame.p95).padStart(6)}` +
                `  ${f2(r.step.mean).padStart(9)} ${f2(r.step.p95).padStart(6)}  ${f1(r.fps).padStart(8)}  ${f1(r.steps_per_second).padStart(7)}` +
                `  ${r.distance_per_second === null ? '-' : f1(r.distance_per_second)}`);
  }
const run = rows[0];
if (run[1].distance_per_second && run[4].distance_per_second)
  console.log(`night run at 4x CPU: ${(100 * run[4].distance_per_second / run[1].distance_per_second).toFixed(1)} % of the unthrottled distance a second`);
if (desktop) {
  console.log('\ndesktop headless, the same play (one step and one drawing a frame, frames back to back)');
  console.log('screen           frame mean  p95   first 90 frames max  any frame max  distance/s at 60 steps');
  for (const row of rows) {
    const d = row.desktop;
    console.log(`${row.name.padEnd(16)} ${f2(d.frame.mean).padStart(10)} ${f2(d.frame.p95).padStart(6)}  ${f2(d.first).padStart(19)}` +
                `  ${f2(d.most).padStart(13)}  ${d.distance_per_frame === null ? '-' : f1(d.distance_per_frame * 60)}`);
  }
}
