// Headless Chromium for the web build's test, driven through the DevTools
// protocol over a pipe (no port, nothing to install), and a static server
// for the build folder on 127.0.0.1 only.
import { spawn } from 'node:child_process';
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize, sep } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.ico': 'image/x-icon',
};

// A file named by its content never changes: a year in any cache. The page,
// the service worker and the favicon keep their names from build to build,
// so they are asked again each time (a 304 when unchanged).
const named_by_content = /-[0-9a-f]{12}\.[a-z]+$/;

// Serves the files under `roots` ({prefix: folder}) as a web server set up
// for the site would: the brotli or gzip copy made at build time where the
// browser takes it, with its Content-Encoding; long cache lifetimes for the
// files named by their content. `plain`: every file as it is and never
// cached, as the page was served before it had a site of its own.
// Resolves to {server, origin, sent}; `sent` counts the requests answered
// and the bytes written to the network for them, headers and all, and
// `missing` the paths answered 404.
export function serve(roots, port = 0, { plain = false } = {}) {
  const sent = { bytes: 0, requests: 0, missing: [] };
  const server = createServer((request, response) => {
    const socket = request.socket, written = socket.bytesWritten;
    sent.requests++;
    response.on('finish', () => { sent.bytes += socket.bytesWritten - written; });
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    for (const [prefix, folder] of Object.entries(roots)) {
      if (!path.startsWith(prefix)) continue;
      const relative = normalize(path.slice(prefix.length) || 'index.html').replace(/^([/\\])+/, '');
      const file = join(folder, relative === '' ? 'index.html' : relative);
      if (relative.split(sep).includes('..') || /(^|[/\\])\./.test(relative)) break;
      try {
        if (!statSync(file).isFile()) break;
        const headers = { 'Content-Type': types[extname(file)] || 'application/octet-stream' };
        let body = file;
        if (plain) {
          headers['Cache-Control'] = 'no-store';
        } else {
          headers['Cache-Control'] = named_by_content.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache';
          headers.Vary = 'Accept-Encoding';
          const accepted = String(request.headers['accept-encoding'] || '');
          for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
            if (!new RegExp(`\\b${encoding}\\b`).test(accepted)) continue;
            try { if (!statSync(file + suffix).isFile()) continue; } catch { continue; }
            headers['Content-Encoding'] = encoding;
            body = file + suffix;
            break;
          }
        }
        const bytes = readFileSync(body);
        const tag = `"${createHash('sha1').update(bytes).digest('hex').slice(0, 16)}"`;
        if (!plain) headers.ETag = tag;
        if (!plain && request.headers['if-none-match'] === tag) {
          response.writeHead(304, headers);
          response.end();
          return;
        }
        headers['Content-Length'] = bytes.length;
        response.writeHead(200, headers);
        response.end(request.method === 'HEAD' ? undefined : bytes);
        return;
      } catch { break; }
    }
    sent.missing.push(path);
    response.writeHead(404);
    response.end('not found');
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () =>
    resolve({ server, origin: `http://127.0.0.1:${server.address().port}`, sent })));
}

// On a run, the developer key 4 pressed twice a second, each press dropping
// a repair kit ahead of the sled so the run lasts. Returns the stop: it
// resolves once the last press is over. With `on` false it presses nothing.
export function dropKits(page, on = true) {
  let dropping = on;
  const wait = (ms) => new Promise((r) => setTimeout(r, ms));
  const pressing = (async () => {
    while (dropping) {
      await page.key('keyDown', '4');
      await wait(40);
      await page.key('keyUp', '4');
      await wait(460);
    }
  })();
  return async () => {
    dropping = false;
    await pressing;
  };
}

export function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    for (const dir of (process.env.PATH || '').split(':')) {
      try { if (statSync(join(dir, name)).isFile()) return join(dir, name); } catch { /* next */ }
    }
  }
  return null;
}

export class Browser {
  // `autoplay`: Chrome's autoplay policy; a phone's default asks for a gesture.
  static async launch({ width, height, autoplay = 'no-user-gesture-required' }) {
    const binary = findChromium();
    if (!binary) throw new Error('chromium is not installed; run scripts/web_deps.sh');
    const profile = mkdtempSync(join(tmpdir(), 'kivra-chromium-'));
    const args = [
      '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
      '--remote-debugging-pipe', `--window-size=${width},${height}`, '--hide-scrollbars',
      `--autoplay-policy=${autoplay}`, 'about:blank',
    ];
    // Chromium's sandbox refuses to start as root; elsewhere it stays on.
    if (process.geteuid && process.geteuid() === 0) args.unshift('--no-sandbox');
    const child = spawn(binary, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const browser = new Browser(child, profile);
    child.stderr.on('data', (chunk) => { browser.stderr += chunk; });
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.stderr = '';
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.exited = new Promise((resolve) => child.on('exit', resolve));
    let buffer = Buffer.alloc(0);
    child.stdio[4].on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      let end;
      while ((end = buffer.indexOf(0)) >= 0) {
        const message = JSON.parse(buffer.subarray(0, end).toString('utf8'));
        buffer = buffer.subarray(end + 1);
        if (message.id && this.pending.has(message.id)) {
          const { resolve, reject, method } = this.pending.get(message.id);
          this.pending.delete(message.id);
          if (message.error) reject(new Error(`${method}: ${message.error.message}`));
          else resolve(message.result);
        } else if (message.method) {
          for (const listener of this.listeners) listener(message);
        }
      }
    });
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  on(listener) { this.listeners.push(listener); }

  // A page of its own, attached; `send` through the returned object. A
  // profile with `mobile` is a phone: its scale factor, user agent and
  // orientation, and touches only.
  async newPage(profile) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, sessionId, targetId);
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    await page.send('Log.enable');
    if (profile.userAgent) await page.send('Emulation.setUserAgentOverride', { userAgent: profile.userAgent, platform: 'Linux armv8l' });
    await page.setMetrics(profile);
    // Every tab keeps the keyboard's focus, as in windows side by side: the
    // test says which one plays.
    await page.send('Emulation.setFocusEmulationEnabled', { enabled: true });
    // A desktop has a mouse for its pointer; a touch sent to it still
    // arrives, as from a touch screen beside the mouse.
    if (profile.mobile) await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    return page;
  }

  async close() {
    try { await Promise.race([this.send('Browser.close'), new Promise((r) => setTimeout(r, 3000))]); } catch { /* gone */ }
    if (this.child.exitCode === null) this.child.kill('SIGKILL');
    await this.exited;
    try { rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 }); } catch { /* its helpers may still be writing; tmp keeps it */ }
  }
}

export class Page {
  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.console = [];
    // Errors and warnings: the page's own console, its exceptions, and the
    // browser's words about the page (a cancel it ignored, a failed load).
    this.troubles = [];
    browser.on((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.consoleAPICalled') {
        const text = message.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
        this.console.push(text);
        if (message.params.type === 'error' || message.params.type === 'warning') this.troubles.push(`console ${message.params.type}: ${text}`);
      }
      if (message.method === 'Runtime.exceptionThrown') {
        const text = 'exception: ' + (message.params.exceptionDetails.exception?.description ?? message.params.exceptionDetails.text);
        this.console.push(text);
        this.troubles.push(text);
      }
      if (message.method === 'Log.entryAdded' && ['error', 'warning'].includes(message.params.entry.level)) {
        const entry = message.params.entry;
        this.troubles.push(`browser ${entry.level} (${entry.source}): ${entry.text} ${entry.url ?? ''}`.trim());
      }
    });
  }

  // The window's size in CSS px, its scale factor, and for a phone its orientation.
  setMetrics({ width, height, deviceScaleFactor = 1, mobile = false }) {
    const params = { width, height, deviceScaleFactor, mobile };
    if (mobile) params.screenOrientation = width > height ? { type: 'landscapePrimary', angle: 90 } : { type: 'portraitPrimary', angle: 0 };
    return this.send('Emulation.setDeviceMetricsOverride', params);
  }

  close() { return this.browser.send('Target.closeTarget', { targetId: this.targetId }); }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (result.exceptionDetails)
      throw new Error(`page: ${result.exceptionDetails.exception?.description ?? result.exceptionDetails.text}`);
    return result.result.value;
  }

  // Polls `expression` until it is truthy; its value.
  async waitFor(expression, what, timeoutMs = 120000) {
    const start = Date.now();
    for (;;) {
      let value;
      try {
        value = await this.evaluate(expression);
      } catch (error) {
        // A page loading anew has no script to ask for a moment.
        if (!/navigated or closed|context/i.test(error.message)) throw error;
      }
      if (value) return value;
      if (Date.now() - start > timeoutMs)
        throw new Error(`timed out waiting for ${what}\n--- page console ---\n${this.console.slice(-30).join('\n')}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  async navigate(url) { await this.send('Page.navigate', { url }); }

  // A mouse button at (x, y). SDL reports a button where the pointer last
  // moved to, so a press is preceded by a move there, as a real mouse does.
  async mouse(type, x, y) {
    if (type === 'mousePressed') await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y, buttons: 0 });
    return this.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', buttons: type === 'mouseReleased' ? 0 : 1,
                                                   clickCount: 1 });
  }

  // A finger down at (x, y), or lifted.
  touch(type, x, y) {
    return this.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
  }

  // A key down or up; `key` as the DOM names it ("4", "ArrowLeft").
  key(type, key) {
    const digit = /^[0-9]$/.test(key);
    return this.send('Input.dispatchKeyEvent', { type, key, code: digit ? `Digit${key}` : key,
                                                 windowsVirtualKeyCode: digit ? key.charCodeAt(0) : 0 });
  }

  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(data, 'base64');
  }
}
