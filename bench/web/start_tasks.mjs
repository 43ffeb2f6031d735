// The page's start-up, task by task: what keeps the browser's main thread
// busy from the navigation to a few seconds after the first frame, on a first
// visit (nothing stored) and a second (the offline copy and the picture cache
// there). The page is opened as Lighthouse's mobile audit opens it (a phone's
// screen, touch, no throttling: Lighthouse records unthrottled and counts
// each task four times as long), with Chromium's trace and its sampling
// profiler on. For every task that passes LIMIT ms (12.5: 50 ms once counted
// four times) it prints its start, its length and the functions the samples
// found in it (a wasm linked with --profiling-funcs names its functions;
// otherwise they show as wasm-function[N]); then an estimate of Lighthouse's
// blocking time: what each task past FCP has beyond 50 ms once counted 4x.
//
//   node bench/web/start_tasks.mjs SITE_DIR [SECONDS_AFTER_FIRST_FRAME] [LIMIT_MS] [--json OUT.json]
import { writeFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { Browser, serve } from '../../tests/web/browser.mjs';

const args = process.argv.slice(2);
const jsonAt = args.indexOf('--json');
const jsonOut = jsonAt >= 0 ? resolve(args.splice(jsonAt, 2)[1]) : null;
const [siteArg, secondsArg, limitArg] = args;
if (!siteArg) {
  console.error('usage: node bench/web/start_tasks.mjs SITE_DIR [SECONDS_AFTER_FIRST_FRAME] [LIMIT_MS] [--json OUT.json]');
  process.exit(2);
}
const siteDir = resolve(siteArg);
const afterSeconds = Number(secondsArg || 4);
const limitMs = Number(limitArg || 12.5);
const slowdown = 4;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Lighthouse 12's phone: its screen, scale factor and user agent.
const phone = {
  width: 412, height: 823, deviceScaleFactor: 1.75, mobile: true,
  userAgent: 'Mozilla/5.0 (Linux; Android 11; moto g power (2022)) AppleWebKit/537.36 (KHTML, like Gecko) ' +
             'Chrome/119.0.0.0 Mobile Safari/537.36',
};
const categories = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'toplevel', 'v8.execute',
                    'blink.user_timing', 'loading', 'disabled-by-default-v8.cpu_profiler'];

async function traceVisit(browser, url) {
  const page = await browser.newPage(phone);
  const events = [];
  let complete;
  const done = new Promise((r) => { complete = r; });
  browser.on((message) => {
    if (message.sessionId !== page.sessionId) return;
    if (message.method === 'Tracing.dataCollected') events.push(...message.params.value);
    if (message.method === 'Tracing.tracingComplete') complete();
  });
  await page.send('Tracing.start', { transferMode: 'ReportEvents', traceConfig: {
    includedCategories: categories, recordMode: 'recordContinuously', enableSampling: true } });
  await page.navigate(url);
  await page.waitFor('window.Module && Module.kivraTiming && Module.kivraTiming.firstFrameMs !== null',
                     'the first frame', 120000);
  const firstFrameMs = await page.evaluate('Module.kivraTiming.firstFrameMs');
  await sleep(afterSeconds * 1000);
  await page.send('Tracing.end');
  await done;
  await browser.send('Target.closeTarget', { targetId: page.targetId }).catch(() => {});
  return { events, firstFrameMs };
}

// The page's main thread: the renderer thread with the most task time.
function mainThread(events) {
  const names = new Map();
  for (const e of events) if (e.ph === 'M' && e.name === 'thread_name') names.set(`${e.pid}:${e.tid}`, e.args.name);
  const busy = new Map();
  for (const e of events) {
    const key = `${e.pid}:${e.tid}`;
    if (e.ph === 'X' && e.name === 'RunTask' && names.get(key) === 'CrRendererMain') busy.set(key, (busy.get(key) || 0) + e.dur);
  }
  return [...busy.entries()].sort((a, b) => b[1] - a[1])[0]?.[0];
}

// Every sample of the sampling profiler on that thread: its time (µs) and
// its stack, leaf last, as function names.
function samples(events, pid, tid) {
  const profiles = new Map();
  for (const e of events) {
    if (e.pid !== pid) continue;
    if (e.name === 'Profile') profiles.set(e.id, { tid: e.tid, start: e.args.data.startTime, nodes: new Map(), times: [], ids: [] });
    if (e.name === 'ProfileChunk') {
      const profile = profiles.get(e.id);
      if (!profile) continue;
      const data = e.args.data;
      for (const node of data.cpuProfile?.nodes ?? []) profile.nodes.set(node.id, node);
      for (const id of data.cpuProfile?.samples ?? []) profile.ids.push(id);
      for (const delta of data.timeDeltas ?? []) profile.times.push(delta);
    }
  }
  const out = [];
  for (const profile of profiles.values()) {
    if (profile.tid !== tid) continue;
    const stackOf = new Map();
    const stack = (id) => {
      if (stackOf.has(id)) return stackOf.get(id);
      const node = profile.nodes.get(id);
      if (!node) return [];
      const name = shortName(node.callFrame.functionName) || `(anonymous ${node.callFrame.url?.split('/').pop() ?? ''})`;
      const made = [...(node.parent ? stack(node.parent) : []), name];
      stackOf.set(id, made);
      return made;
    };
    let time = profile.start;
    for (let i = 0; i < profile.ids.length; ++i) {
      time += profile.times[i] ?? 0;
      out.push({ time, stack: stack(profile.ids[i]) });
    }
  }
  return out.sort((a, b) => a.time - b.time);
}

// A C++ name without its namespaces of the library, template arguments and
// parameters: `assets::load`, `draw_menu::draw`.
function shortName(name) {
  if (!name) return name;
  let out = '', depth = 0;
  for (const c of name.replaceAll('std::__2::', '').replaceAll('(anonymous namespace)::', '')) {
    if (c === '<') depth++;
    else if (c === '>') depth = Math.max(0, depth - 1);
    else if (c === '(' && depth === 0 && out.length) break;
    else if (depth === 0) out += c;
  }
  return out.trim();
}

const idle = new Set(['(root)', '(program)', '(idle)', '(garbage collector)']);
// Frames every task of a kind goes through, which say nothing of it.
const plumbing = new Set(['Browser_mainLoop_runner', 'runIter', 'callUserCallback', 'js-to-wasm', 'wasm-to-js',
  'platform::on_display_frame', 'platform::timed_steps', '__function::__func::operator', 'doRun', 'callMain',
  'Module._main', 'main', '_emscripten_asm_const_int', 'mainThreadEM_ASM', 'run', 'runCaller']);

// The trace's own events within a task on its thread (script, style, paint,
// a canvas's work), by name, each counted for the time not in its children.
function eventSelfTimes(threadEvents, task) {
  const inside = threadEvents.filter((e) => e !== task && e.ts >= task.ts && e.ts + e.dur <= task.ts + task.dur)
    .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  const self = new Map();
  const stack = [];
  for (const e of inside) {
    while (stack.length && e.ts >= stack[stack.length - 1].ts + stack[stack.length - 1].dur) stack.pop();
    if (stack.length) self.set(stack[stack.length - 1].name, (self.get(stack[stack.length - 1].name) || 0) - e.dur);
    self.set(e.name, (self.get(e.name) || 0) + e.dur);
    stack.push(e);
  }
  const covered = inside.filter((e) => !inside.some((o) => o !== e && o.ts <= e.ts && o.ts + o.dur >= e.ts + e.dur && o.dur > e.dur))
    .reduce((a, e) => a + e.dur, 0);
  self.set('(task, outside any event)', task.dur - covered);
  return [...self.entries()].filter(([, d]) => d > 0).sort((a, b) => b[1] - a[1]).slice(0, 6)
    .map(([name, d]) => ({ name, ms: Math.round(d / 100) / 10 }));
}

function analyse({ events, firstFrameMs }, visit) {
  const key = mainThread(events);
  if (!key) throw new Error('no renderer main thread in the trace');
  const [pid, tid] = key.split(':').map(Number);
  const navigation = events.find((e) => e.pid === pid && e.name === 'navigationStart' && e.args?.data?.isLoadingMainFrame);
  const origin = navigation ? navigation.ts : Math.min(...events.filter((e) => e.pid === pid && e.ts).map((e) => e.ts));
  const paint = events.find((e) => e.pid === pid && e.name === 'firstContentfulPaint' && e.ts >= origin);
  const fcpMs = paint ? (paint.ts - origin) / 1000 : 0;
  const tasks = events.filter((e) => e.pid === pid && e.tid === tid && e.ph === 'X' && e.name === 'RunTask' && e.ts >= origin)
    .sort((a, b) => a.ts - b.ts);
  // Only top-level tasks (a nested run loop's tasks lie inside another).
  const top = [];
  for (const task of tasks) if (!top.length || task.ts >= top[top.length - 1].ts + top[top.length - 1].dur) top.push(task);
  const all = samples(events, pid, tid);
  const threadEvents = events.filter((e) => e.pid === pid && e.tid === tid && e.ph === 'X' && e.dur);
  const long = [];
  let blocking = 0;
  for (const task of top) {
    const ms = task.dur / 1000;
    const startMs = (task.ts - origin) / 1000;
    if (startMs >= fcpMs) blocking += Math.max(0, ms * slowdown - 50);
    if (ms < limitMs) continue;
    const inside = all.filter((s) => s.time >= task.ts && s.time < task.ts + task.dur);
    const self = new Map(), inclusive = new Map();
    for (const s of inside) {
      const leaf = s.stack[s.stack.length - 1];
      if (idle.has(leaf)) continue;
      self.set(leaf, (self.get(leaf) || 0) + 1);
      for (const name of new Set(s.stack))
        if (!idle.has(name) && !plumbing.has(name)) inclusive.set(name, (inclusive.get(name) || 0) + 1);
    }
    const share = (map) => [...map.entries()].sort((a, b) => b[1] - a[1]).slice(0, 12)
      .map(([name, n]) => ({ name, share: Math.round((100 * n) / Math.max(1, inside.length)) }));
    long.push({ start_ms: Math.round(startMs), ms: Math.round(ms * 10) / 10, samples: inside.length,
                inclusive: share(inclusive), self: share(self), events: eventSelfTimes(threadEvents, task) });
  }
  return { visit, first_frame_ms: Math.round(firstFrameMs), fcp_ms: Math.round(fcpMs), tasks: top.length,
           long_tasks: long, blocking_estimate_ms: Math.round(blocking) };
}

const { server, origin } = await serve({ '/': siteDir });
const browser = await Browser.launch(phone);
const results = [];
try {
  for (const visit of ['first', 'second']) {
    results.push(analyse(await traceVisit(browser, `${origin}/`), visit));
    await sleep(3000);
  }
} finally {
  await browser.close();
  server.close();
}
for (const r of results) {
  console.log(`\n== ${r.visit} visit: first frame ${r.first_frame_ms} ms, FCP ${r.fcp_ms} ms, ${r.tasks} tasks, ` +
              `${r.long_tasks.length} over ${limitMs} ms; blocking time counted ${slowdown}x after FCP: ${r.blocking_estimate_ms} ms`);
  for (const t of r.long_tasks) {
    console.log(`  at ${String(t.start_ms).padStart(6)} ms  ${String(t.ms).padStart(7)} ms  (x${slowdown}: ${Math.round(t.ms * slowdown)})`);
    console.log('      in:   ' + t.inclusive.map((f) => `${f.name} ${f.share}%`).join(', '));
    console.log('      self: ' + t.self.slice(0, 6).map((f) => `${f.name} ${f.share}%`).join(', '));
    console.log('      trace: ' + t.events.map((e) => `${e.name} ${e.ms} ms`).join(', '));
  }
}
if (jsonOut) writeFileSync(jsonOut, JSON.stringify(results, null, 2) + '\n');
