// The web page's audit: Lighthouse's mobile run (a simulated slow 4G and a 4x
// slower CPU) on Debian's Chromium for the scores, then a first and a second
// visit under the same network and CPU, applied for real through the DevTools
// protocol, for the bytes the server sent and the time to the game's first
// frame. With BEFORE_DIR, an older page (a site folder, or a build folder from
// before the site had one, served plain as it then was) is audited the same
// way beside the site.
//
//   node tests/web/audit_web.mjs SITE_DIR OUT_DIR [BEFORE_DIR]
import { spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import lighthouse from 'lighthouse';
import { Browser, findChromium, serve } from './browser.mjs';

const [siteDir, outDir, beforeDir] = process.argv.slice(2).map((p) => p && resolve(p));
if (!siteDir || !outDir) {
  console.error('usage: node tests/web/audit_web.mjs SITE_DIR OUT_DIR [BEFORE_DIR]');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Lighthouse's slow 4G as applied throttling: 150 ms round trips and 1.6 Mbit/s
// down, scaled as Lighthouse scales them for a real connection.
const slow4g = { offline: false, latency: 150 * 3.75, downloadThroughput: (1.6 * 1024 * 0.9 * 1024) / 8,
                 uploadThroughput: (750 * 0.9 * 1024) / 8 };
const phone = { width: 412, height: 823 };

// Chromium with a DevTools port for Lighthouse; resolves to {port, close}.
async function launchForLighthouse() {
  const profile = mkdtempSync(join(tmpdir(), 'kivra-audit-'));
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
                '--remote-debugging-port=0', 'about:blank'];
  if (process.geteuid && process.geteuid() === 0) args.unshift('--no-sandbox');
  const child = spawn(findChromium(), args, { stdio: ['ignore', 'ignore', 'pipe'] });
  const port = await new Promise((ok, fail) => {
    let text = '';
    child.stderr.on('data', (chunk) => {
      text += chunk;
      const found = /DevTools listening on ws:\/\/[^:]+:(\d+)\//.exec(text);
      if (found) ok(Number(found[1]));
    });
    child.on('exit', () => fail(new Error('chromium ended before it listened:\n' + text.slice(-2000))));
  });
  const close = async () => {
    child.kill('SIGTERM');
    await new Promise((r) => (child.exitCode !== null ? r() : child.on('exit', r)));
    // Its helpers may still be writing for a moment; tmp keeps what they leave.
    try { rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 }); } catch { /* left */ }
  };
  return { port, close };
}

// Lighthouse's first visit (nothing stored), then its second in the same
// profile, everything the first left kept.
async function lighthouseScores(url, name) {
  const chrome = await launchForLighthouse();
  try {
    const first = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error' });
    writeFileSync(join(outDir, `lighthouse-${name}.json`), first.report);
    await sleep(5000);
    const second = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error', disableStorageReset: true });
    writeFileSync(join(outDir, `lighthouse-${name}-second.json`), second.report);
    return { ...summary(first.lhr), second_visit: summary(second.lhr) };
  } finally { await chrome.close(); }
}

// The scores and figures of one Lighthouse run, and the audits short of full marks.
function summary(lhr) {
  const { categories, audits } = lhr;
  const score = (id) => Math.round((categories[id]?.score ?? 0) * 100);
  const failing = Object.values(audits).filter((a) => a.score !== null && a.score < 1 &&
    a.scoreDisplayMode !== 'informative' && a.scoreDisplayMode !== 'manual' && a.scoreDisplayMode !== 'notApplicable');
  return {
    performance: score('performance'), accessibility: score('accessibility'),
    best_practices: score('best-practices'), seo: score('seo'),
    fcp_ms: Math.round(audits['first-contentful-paint'].numericValue),
    lcp_ms: Math.round(audits['largest-contentful-paint'].numericValue),
    tbt_ms: Math.round(audits['total-blocking-time'].numericValue),
    tti_ms: Math.round(audits.interactive?.numericValue ?? 0),
    bytes: audits['total-byte-weight'].numericValue,
    below_full_marks: failing.map((a) => `${a.id} (${a.score})`),
  };
}

// A first and a second visit in one browser profile, the network and the CPU
// slowed for real: the bytes the server sent for each (the second counts from
// its navigation on), the first frame's time from the navigation's start.
async function visits(url, sent, name) {
  const browser = await Browser.launch(phone);
  const out = {};
  try {
    for (const visit of ['first', 'second']) {
      const page = await browser.newPage(phone);
      await page.send('Network.enable');
      await page.send('Network.emulateNetworkConditions', slow4g);
      await page.send('Emulation.setCPUThrottlingRate', { rate: 4 });
      const before = { ...sent };
      await page.navigate(url);
      await page.waitFor('window.Module && Module.kivraTiming && Module.kivraTiming.firstFrameMs !== null',
                         `the first frame (${visit} visit)`, 300000);
      const firstFrame = await page.evaluate('Module.kivraTiming.firstFrameMs');
      // The offline copy, where the page makes one, is part of the first visit.
      await page.evaluate(`(async () => {
        if (!('serviceWorker' in navigator) || !document.querySelector('link[rel=manifest]')) return;
        const ready = await navigator.serviceWorker.ready;
        for (let i = 0; i < 600 && !navigator.serviceWorker.controller; ++i) await new Promise((r) => setTimeout(r, 100));
      })()`);
      await sleep(1000);
      out[visit] = { bytes: sent.bytes - before.bytes, requests: sent.requests - before.requests,
                     first_frame_ms: Math.round(firstFrame) };
      writeFileSync(join(outDir, `${name}-${visit}-visit.png`), await page.screenshot());
      await browser.send('Target.closeTarget', { targetId: page.targetId }).catch(() => {});
    }
  } finally { await browser.close(); }
  return out;
}

// An older page is served as its own build meant it to be: a site (with its
// service worker) as a site, a bare build folder plain.
const pages = [['site', siteDir, false]];
if (beforeDir) pages.push(['before', beforeDir, !existsSync(join(beforeDir, 'sw.js'))]);
const results = {};
for (const [name, dir, plain] of pages) {
  const { server, origin, sent } = await serve({ '/': dir }, 0, { plain });
  try {
    const url = `${origin}/`;
    results[name] = { lighthouse: await lighthouseScores(url, name), visits: await visits(url, sent, name) };
  } finally { server.close(); }
}
writeFileSync(join(outDir, 'audit.json'), JSON.stringify(results, null, 2) + '\n');

const rows = [
  ['Lighthouse Performance', (r) => r.lighthouse.performance, '>= 90'],
  ['Lighthouse Accessibility', (r) => r.lighthouse.accessibility, '>= 90'],
  ['Lighthouse Best practices', (r) => r.lighthouse.best_practices, '100'],
  ['Lighthouse SEO', (r) => r.lighthouse.seo, '100'],
  ['Lighthouse FCP (ms)', (r) => r.lighthouse.fcp_ms, ''],
  ['Lighthouse LCP (ms)', (r) => r.lighthouse.lcp_ms, ''],
  ['Lighthouse TBT (ms)', (r) => r.lighthouse.tbt_ms, ''],
  ['Lighthouse TTI (ms)', (r) => r.lighthouse.tti_ms, ''],
  ['Lighthouse Performance, 2nd visit', (r) => r.lighthouse.second_visit.performance, ''],
  ['Lighthouse TBT, 2nd visit (ms)', (r) => r.lighthouse.second_visit.tbt_ms, ''],
  ['Lighthouse bytes, 2nd visit', (r) => r.lighthouse.second_visit.bytes, ''],
  ['Lighthouse bytes, 1st visit', (r) => r.lighthouse.bytes, ''],
  ['Sent, first visit (bytes)', (r) => r.visits.first.bytes, '<= 2000000'],
  ['Sent, second visit (bytes)', (r) => r.visits.second.bytes, '<= 100000'],
  ['First frame, first visit (ms)', (r) => r.visits.first.first_frame_ms, '<= 10000'],
  ['First frame, second visit (ms)', (r) => r.visits.second.first_frame_ms, '<= 2000'],
];
const names = Object.keys(results);
console.log(['', ...names, 'goal'].map((c, i) => (i === 0 ? c.padEnd(32) : String(c).padStart(12))).join(''));
for (const [label, get, goal] of rows)
  console.log([label.padEnd(32), ...names.map((n) => String(get(results[n])).padStart(12)), goal.padStart(12)].join(''));
for (const name of names)
  console.log(`${name}: below full marks: ${results[name].lighthouse.below_full_marks.join(', ') || 'none'}`);
console.log(`audit: reports and screenshots in ${outDir}`);
