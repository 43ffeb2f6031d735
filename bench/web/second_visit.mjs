// The second visit's start, side by side: for each site, a fresh browser
// profile makes a first visit (unthrottled: only what it leaves matters, the
// offline copy and the picture cache), then a second under the audit's slow
// 4G and 4x slower CPU, applied through the DevTools protocol. The sites take
// turns (A, B, A, B ...), so a busy machine slows both alike. For each visit
// it prints the time to the game's first frame from the navigation's start,
// and on the way: when the wasm had come, when the picture cache was read in,
// and when the game's loop began (the start's slices over).
//
//   node bench/web/second_visit.mjs SITE_DIR [OTHER_SITE_DIR ...] [--rounds N]
import { resolve } from 'node:path';
import { Browser, serve } from '../../tests/web/browser.mjs';

const args = process.argv.slice(2);
const roundsAt = args.indexOf('--rounds');
const rounds = roundsAt >= 0 ? Number(args.splice(roundsAt, 2)[1]) : 3;
const sites = args.map((p) => resolve(p));
if (!sites.length) {
  console.error('usage: node bench/web/second_visit.mjs SITE_DIR [OTHER_SITE_DIR ...] [--rounds N]');
  process.exit(2);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const slow4g = { offline: false, latency: 150 * 3.75, downloadThroughput: (1.6 * 1024 * 0.9 * 1024) / 8,
                 uploadThroughput: (750 * 0.9 * 1024) / 8 };
const phone = { width: 412, height: 823 };
const firstFrame = 'window.Module && Module.kivraTiming && Module.kivraTiming.firstFrameMs !== null';

async function secondVisit(url) {
  const browser = await Browser.launch(phone);
  try {
    const first = await browser.newPage(phone);
    await first.navigate(url);
    await first.waitFor(firstFrame, 'the first frame (first visit)', 300000);
    await first.evaluate(`(async () => {
      const ready = await navigator.serviceWorker.ready;
      for (let i = 0; i < 600 && !navigator.serviceWorker.controller; ++i) await new Promise((r) => setTimeout(r, 100));
    })()`);
    await sleep(4000);  // the picture cache written out
    await browser.send('Target.closeTarget', { targetId: first.targetId }).catch(() => {});
    const page = await browser.newPage(phone);
    await page.send('Network.enable');
    await page.send('Network.emulateNetworkConditions', slow4g);
    await page.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await page.navigate(url);
    await page.waitFor(firstFrame, 'the first frame (second visit)', 300000);
    return await page.evaluate(`(() => {
      const t = Module.kivraTiming;
      const mark = (name) => { const m = performance.getEntriesByName(name)[0]; return m ? Math.round(m.startTime) : null; };
      const came = (pattern) => { const e = performance.getEntriesByType('resource').find((r) => pattern.test(r.name));
                                  return e ? Math.round(e.responseEnd) : null; };
      return { first_frame: Math.round(t.firstFrameMs), wasm: came(/\.wasm$/), script: came(/kivra-[0-9a-f]+\.js$/),
               data: came(/\.data$/), cache_read: mark('kivra-art-cache-read'), loop: Math.round(t.loopStartMs),
               painted: Module.kivraSectionsPainted };
    })()`);
  } finally { await browser.close(); }
}

const { execSync } = await import('node:child_process');
const servers = await Promise.all(sites.map((dir) => serve({ '/': dir })));
const results = sites.map(() => []);
for (let round = 0; round < rounds; ++round) {
  for (let i = 0; i < sites.length; ++i) {
    const figures = await secondVisit(`${servers[i].origin}/`);
    results[i].push(figures);
    const load = execSync('uptime').toString().trim().replace(/.*load average: /, '');
    console.log(`round ${round + 1} ${sites[i]}: ${JSON.stringify(figures)} (load ${load})`);
  }
}
for (const { server } of servers) server.close();
for (let i = 0; i < sites.length; ++i) {
  const frames = results[i].map((r) => r.first_frame).sort((a, b) => a - b);
  console.log(`${sites[i]}: second visit's first frame ${frames.join(', ')} ms (median ${frames[frames.length >> 1]})`);
}
