// The web build in headless Chromium: the main menu appears, taps by control
// name reach the camp, a delivery starts and the trail scrolls, and money
// saved in the page is there after a reload. The page is held and stepped
// frame by frame for the pictures, so the same input at the same frames
// gives the desktop's headless frames to compare with; the start-up and a
// run's frame times are measured with the page running freely. Then, with
// the network gone, the page starts from its offline copy, a delivery is
// played to its report, and its pay is there after another offline start;
// the links say they need a connection. Last, a new build of the site
// replaces the old one whole at the next start, the saves untouched.
//
//   node tests/web/test_web.mjs SITE_DIR DESKTOP_KIVRA OUT_DIR
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, renameSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Browser, serve } from './browser.mjs';

const [webDir, desktopKivra, outDir] = process.argv.slice(2).map((p) => p && resolve(p));
if (!webDir || !outDir) {
  console.error('usage: node tests/web/test_web.mjs SITE_DIR DESKTOP_KIVRA OUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });

const view = { width: 768, height: 1366 };
const seed = 7;
const clock = '2026-12-22T10:00:00';  // a Tuesday morning
const query = `seed=${seed}&clock=${clock}`;
const failures = [];
const check = (ok, message) => { if (!ok) { failures.push(message); console.error('FAIL: ' + message); } };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The site may be swapped under the server (a new build, or none: offline).
const roots = { '/shots/': outDir, '/': webDir };
const { server, origin, sent } = await serve(roots);
const report = { pictures: {}, timing: {} };

// Where a view point lands on the page, in CSS px: the view is letterboxed
// into the window as the game does it.
function onPage(size, [x, y]) {
  const scale = Math.min(size.width / 768, size.height / 1366);
  return [Math.round((size.width - 768 * scale) / 2 + x * scale), Math.round((size.height - 1366 * scale) / 2 + y * scale)];
}

function centre(state, screen, name) {
  const box = state[screen]?.controls?.[name];
  if (!box) throw new Error(`no control "${name}" on ${screen} in room ${state.room} (${state.menu_state ?? ''}): ` +
                            JSON.stringify(state[screen]?.controls ?? {}));
  return [Math.round((box[0] + box[2]) / 2), Math.round((box[1] + box[3]) / 2)];
}

// A page held still: every frame is made by `step`, every input lands on a
// known frame and is written down as the desktop script's line.
class HeldGame {
  // `finger`: presses are touches, as on a phone.
  constructor(page, size = view, finger = false) { this.page = page; this.size = size; this.finger = finger; this.script = []; }
  state() { return this.page.evaluate('Module.kivraState()'); }
  async step(frames) {
    const made = await this.page.evaluate(`Module._kivra_step(${frames})`);
    if (made !== frames) throw new Error(`the game stopped after ${made} of ${frames} frames`);
    return this.state();
  }
  async frame() { return (await this.state()).frame; }
  // A finger on the named control for `frames` frames.
  async press(screen, name, frames = 1) {
    const state = await this.state();
    const [x, y] = centre(state, screen, name);
    const [px, py] = onPage(this.size, [x, y]);
    this.script.push(`${state.frame} press ${x} ${y}`);
    if (this.finger) await this.page.touch('touchStart', px, py);
    else await this.page.mouse('mousePressed', px, py);
    await this.step(frames);
    this.script.push(`${state.frame + frames} release`);
    if (this.finger) await this.page.touch('touchEnd', px, py);
    else await this.page.mouse('mouseReleased', px, py);
    // A view drawn after the one that saw the release lists its own controls.
    return this.step(3);
  }
  // A key for one frame.
  async key(name) {
    this.script.push(`${await this.frame()} key ${name}`);
    await this.page.key('keyDown', name);
    await this.step(1);
    await this.page.key('keyUp', name);
    return this.step(1);
  }
  // The picture on the canvas now: the frame before the state's `frame`.
  async shot(name) {
    const state = await this.state();
    const frame = state.frame - 1;
    writeFileSync(join(outDir, `web-${name}.png`), await this.page.screenshot());
    writeFileSync(join(outDir, `web-${name}.json`), JSON.stringify(state, null, 2) + '\n');
    this.script.push(`${frame} shot desktop-${name}.png`);
    this.script.push(`${frame} state desktop-${name}.json`);
    report.pictures[name] = { frame };
  }
}

// A page running freely: inputs land on whatever frame is current.
class FreeGame {
  constructor(page, size = view) { this.page = page; this.size = size; }
  state() { return this.page.evaluate('Module.kivraState()'); }
  async frames(count) {
    const until = (await this.state()).frame + count;
    await this.page.waitFor(`Module.kivraState().frame >= ${until}`, `frame ${until}`);
  }
  async press(screen, name, frames = 2) {
    const [x, y] = onPage(this.size, centre(await this.state(), screen, name));
    await this.page.mouse('mousePressed', x, y);
    await this.frames(frames);
    await this.page.mouse('mouseReleased', x, y);
    await this.frames(3);
  }
  // The same with a finger, as on a phone.
  async touch(screen, name, frames = 2) {
    const [x, y] = onPage(this.size, centre(await this.state(), screen, name));
    await this.page.touch('touchStart', x, y);
    await this.frames(frames);
    await this.page.touch('touchEnd', x, y);
    await this.frames(3);
  }
}

// `early`: a script run in the page before any of its own.
async function openGame(browser, url, profile = view, early = null) {
  const page = await browser.newPage(profile);
  if (early) await page.send('Page.addScriptToEvaluateOnNewDocument', { source: early });
  await page.navigate(url);
  await page.waitFor('typeof Module !== "undefined" && Module.kivraTiming && Module.kivraTiming.loopStartMs !== null',
                     'the game to start');
  return page;
}

// From the first start's choices to the camp: "Menu!", a figure, "Play".
async function toCamp(game, shots) {
  await game.press('draw_menu', 'Menu!');
  await game.press('draw_menu', 'Male');
  let state = await game.state();
  check(state.room === 'menu' && state.menu_state === 'main', `the main menu is up (room ${state.room}, ${state.menu_state})`);
  if (shots) { await game.step(30); await game.shot('menu'); }
  await game.press('draw_menu', 'Play');
  if (game.step) await game.step(30); else await game.frames(30);
  state = await game.state();
  check(state.room === 'camp', `"Play" reaches the camp (room ${state.room})`);
  return state;
}

async function toRun(game, shots) {
  await game.press('draw_camp', 'Start Delivery >');
  // A delivery's entry is named by its title, as the screen shows it.
  const board = (await game.state()).mission_array;
  await game.press('draw_camp', board[0].mission_title);
  await game.press('draw_camp', 'Play >', 50);
  if (game.step) await game.step(60); else await game.frames(60);
  const state = await game.state();
  check(state.room === 'gameplay', `holding "Play >" starts the delivery (room ${state.room})`);
  return state;
}

const stats = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const mean = values.reduce((a, b) => a + b, 0) / values.length;
  return { count: values.length, mean: +mean.toFixed(2), p50: +at(0.5).toFixed(2), p95: +at(0.95).toFixed(2),
           max: +sorted[sorted.length - 1].toFixed(2) };
};


// ---- The phone: 412 x 915 CSS px at a scale factor of 2.625, touches only,
// an Android browser's user agent, and sound only after a gesture.
const phone = {
  width: 412, height: 915, deviceScaleFactor: 2.625, mobile: true, autoplay: 'document-user-activation-required',
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 Mobile Safari/537.36',
};
const sideways = { ...phone, width: phone.height, height: phone.width };

// The picture's extent in a screenshot (device px): the box of every pixel
// that is not the bars' black.
// With `at` ([x, y] in device px), the colour there too.
async function pictureExtent(page, file, at = [0, 0]) {
  return page.evaluate(`(async () => {
    const image = await new Promise((ok, fail) => { const i = new Image(); i.onload = () => ok(i);
      i.onerror = () => fail(new Error('cannot load ${file}')); i.src = '/shots/${file}?' + Date.now(); });
    const c = document.createElement('canvas'); c.width = image.width; c.height = image.height;
    const g = c.getContext('2d'); g.drawImage(image, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    let left = c.width, top = c.height, right = -1, bottom = -1;
    for (let y = 0; y < c.height; ++y) for (let x = 0; x < c.width; ++x) {
      const i = (y * c.width + x) * 4;
      if (Math.max(d[i], d[i + 1], d[i + 2]) > 12) {
        if (x < left) left = x; if (x > right) right = x; if (y < top) top = y; if (y > bottom) bottom = y; }
    }
    const a = (${Math.round(at[1])} * c.width + ${Math.round(at[0])}) * 4;
    return { shot: [c.width, c.height], picture: [left, top, right + 1, bottom + 1], colour: [d[a], d[a + 1], d[a + 2]] };
  })()`);
}

// Where the picture must lie in a screenshot of that size: the view
// letterboxed into all of it.
function letterboxIn([width, height]) {
  const scale = Math.min(width / 768, height / 1366);
  const w = 768 * scale, h = 1366 * scale;
  return [(width - w) / 2, (height - h) / 2, (width + w) / 2, (height + h) / 2].map((v) => Math.round(v));
}

// How far two shots differ: the pixels that differ and the largest difference.
async function shotDifference(page, fileA, fileB) {
  return page.evaluate(`(async () => {
    const load = (src) => new Promise((ok, fail) => { const i = new Image(); i.onload = () => ok(i);
      i.onerror = () => fail(new Error('cannot load ' + src)); i.src = '/shots/' + src + '?' + Date.now(); });
    const pixels = (image) => { const c = document.createElement('canvas'); c.width = image.width; c.height = image.height;
      const g = c.getContext('2d'); g.drawImage(image, 0, 0); return g.getImageData(0, 0, c.width, c.height).data; };
    const [a, b] = (await Promise.all([load('${fileA}'), load('${fileB}')])).map(pixels);
    if (a.length !== b.length) return { size: [a.length, b.length] };
    let differing = 0, most = 0;
    for (let i = 0; i < a.length; i += 4) {
      const d = Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]), Math.abs(a[i + 2] - b[i + 2]));
      if (d) { differing++; most = Math.max(most, d); }
    }
    return { differing, most };
  })()`);
}

// The page draws only the rows a frame changed: what it shows after frames
// drawn so is the picture drawn whole. The loop is held for the two shots;
// `release`: let it go again after.
async function bandsAsWhole(page, name, release = false) {
  await page.evaluate('Module._kivra_hold(1)');
  const counts = await page.evaluate('({ ...Module.kivraShownCounts })');
  const bands = await shoot(page, `${name}-bands`);
  await page.evaluate('Module.kivraShowWhole()');
  const whole = await shoot(page, `${name}-whole`);
  if (release) await page.evaluate('Module._kivra_hold(0)');
  const difference = await shotDifference(page, bands, whole);
  check(!difference.size && difference.differing === 0,
        `${name}: the picture drawn in bands is the picture drawn whole (${JSON.stringify(difference)}, ${JSON.stringify(counts)})`);
  return counts;
}

// Frames the page's loop made, whether or not a game runs under a card.
const loopFrames = (page, count) => page.evaluate('Module.kivraTiming.frames').then((now) =>
  page.waitFor(`Module.kivraTiming.frames >= ${now + count}`, `${count} more frames`));

async function shoot(page, name) {
  const file = `phone-${name}.png`;
  writeFileSync(join(outDir, file), await page.screenshot());
  return file;
}

// The troubles of our own making: every error and warning but the browser's
// own word on a sound started before a gesture (it is started by the tap).
// SDL's sound on the web plays through a ScriptProcessorNode, which the
// browser calls deprecated; that is the library's, not ours.
const ours = (troubles) => troubles.filter((t) => !/AudioContext was not allowed to start/.test(t) &&
  !/favicon\.ico/.test(t) && !/ScriptProcessorNode is deprecated/.test(t));

async function phoneProfile() {
  report.phone = { scales: {} };
  // 1. Every scale factor: the picture fills its letterbox at the screen's
  // pixels, and a finger on "Menu!" taps it.
  const scales = process.env.KIVRA_WEB_SCALES ? process.env.KIVRA_WEB_SCALES.split(',').map(Number) : [1, 1.5, 2, 2.625, 3];
  for (const scale of scales) {
    const profile = { ...phone, deviceScaleFactor: scale };
    const b = await Browser.launch(profile);
    try {
      // Every cancel of a touch that cannot be cancelled is counted.
      const page = await openGame(b, `${origin}/?${query}`, profile, `window.kivraVainCancels = 0;
        const cancel = Event.prototype.preventDefault;
        Event.prototype.preventDefault = function () {
          if (!this.cancelable && this instanceof TouchEvent) window.kivraVainCancels++;
          return cancel.call(this); };
        // The loudest sample the page's sound has sent out.
        window.kivraLoudest = 0;
        const processor = AudioContext.prototype.createScriptProcessor;
        AudioContext.prototype.createScriptProcessor = function (...args) {
          const node = processor.apply(this, args);
          let fill = null;
          node.onaudioprocess = (event) => {
            if (fill) fill(event);
            for (let c = 0; c < event.outputBuffer.numberOfChannels; ++c)
              for (const v of event.outputBuffer.getChannelData(c)) window.kivraLoudest = Math.max(window.kivraLoudest, Math.abs(v));
          };
          Object.defineProperty(node, 'onaudioprocess', { set(f) { fill = f; }, get() { return fill; } });
          return node;
        };`);
      const game = new FreeGame(page, profile);
      await game.frames(40);
      let state = await game.state();
      check(state.menu_state === 'camp mode', `x${scale}: a first start asks how to play (${state.menu_state})`);
      const file = await shoot(page, `scale-${scale}`);
      // The control is drawn where the finger goes: its row's panel colour
      // inside its box's corner (the middle may be a letter).
      const row = state.draw_menu.controls['Menu!'];
      const [tx, ty] = onPage(profile, [row[0] + 8, row[1] + 8]);
      const extent = await pictureExtent(page, file, [tx * scale, ty * scale]);
      check(extent.colour.join() === '34,54,74', `x${scale}: "Menu!" is drawn where its box says (${extent.colour} at ${tx}, ${ty} CSS px)`);
      const want = letterboxIn(extent.shot);
      report.phone.scales[scale] = { ...extent, letterbox: want };
      check(extent.picture.every((v, i) => Math.abs(v - want[i]) <= 2),
            `x${scale}: the picture fills its letterbox (${JSON.stringify(extent.picture)}, letterbox ${JSON.stringify(want)} in ${extent.shot})`);
      if (scale === 2.625) {
        // The device opens at the first gesture: none before it, or one that waits.
        const sound = await page.evaluate('Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"');
        check(sound === 'none' || sound === 'suspended', `the sound waits for a gesture before the first tap (${sound})`);
      }
      await game.touch('draw_menu', 'Menu!');
      await game.frames(5);
      state = await game.state();
      check(state.menu_state === 'gender select', `x${scale}: a finger on "Menu!" taps it (${state.menu_state})`);
      await bandsAsWhole(page, `scale-${scale}-after-tap`, true);
      if (scale === 2.625) {
        await sleep(200);
        const sound = await page.evaluate('Module.SDL2.audioContext.state');
        report.phone.sound_after_first_tap = sound;
        check(sound === 'running', `the sound runs after the first finger tap (${sound})`);
        // The device opened at that tap plays the sounds made before it: with
        // the sound turned up in the options, "Back" is heard.
        check(await page.evaluate('window.kivraLoudest') === 0, 'a new game is silent (its sound level is 0)');
        for (const name of ['Male', 'Options', 'SFX Volume', 'Back']) await game.touch('draw_menu', name);
        const heard = await page.waitFor('window.kivraLoudest > 0', 'the sound of "Back"', 5000).then(() => true, () => false);
        report.phone.loudest_after_back = await page.evaluate('window.kivraLoudest');
        check(heard, `a tap's sound is heard once the sound is turned up (loudest sample ${report.phone.loudest_after_back})`);
        // Touches the browser scrolls with come uncancelable: one on the bar
        // above the picture, where it taps nothing.
        await page.evaluate(`(() => { const c = document.getElementById('canvas');
          const t = new Touch({ identifier: 9, target: c, clientX: 200, clientY: 10 });
          for (const type of ['touchstart', 'touchmove', 'touchend'])
            c.dispatchEvent(new TouchEvent(type, { cancelable: false, bubbles: true, touches: type === 'touchend' ? [] : [t],
                                                   targetTouches: type === 'touchend' ? [] : [t], changedTouches: [t] })); })()`);
        await game.frames(3);
        const vain = await page.evaluate('window.kivraVainCancels');
        check(vain === 0, `only cancelable touches are cancelled (${vain} uncancelable ones were asked to)`);
        const status = await page.evaluate('document.getElementById("status").textContent');
        check(status === '', `the loading line is gone once the game shows (${JSON.stringify(status)})`);
      }
      check(ours(page.troubles).length === 0, `x${scale}: no error or warning (${ours(page.troubles).join(' | ')})`);
    } finally { await b.close(); }
  }

  // 2. A whole play from the first launch to a report, held and stepped,
  // with a turn sideways in the middle of the run.
  const b = await Browser.launch(phone);
  browser = b;
  const pageA = await openGame(b, `${origin}/?hold=1&${query}`, phone);
  const held = new HeldGame(pageA, phone, true);
  let state = await held.step(60);
  check(state.page_card?.shown === false, `the first tab plays (${JSON.stringify(state.page_card)})`);
  state = await toCamp(held, false);
  state = await toRun(held, false);
  check(state.text === 'Hold a finger left or right\nof the sled to steer',
        `the phone's steering lesson (${JSON.stringify(state.text)})`);
  await held.step(60);

  // Sideways: the card, and the game standing still under it.
  await pageA.setMetrics(sideways);
  await sleep(300);
  state = await held.step(3);
  const frame_sideways = state.frame;
  state = await held.step(60);
  await shoot(pageA, 'sideways');
  check(state.page_card?.shown && state.page_card.title === 'Turn your phone upright to play',
        `held sideways, the game asks for the phone upright (${JSON.stringify(state.page_card)})`);
  check(state.frame === frame_sideways && !state.focused, `the game stands still under the card (${frame_sideways} -> ${state.frame})`);
  await pageA.setMetrics(phone);
  await sleep(300);
  state = await held.step(10);
  check(!state.page_card?.shown && state.run_pause?.paused === true && state.frame > frame_sideways,
        `upright again, the run comes back under its pause card (${JSON.stringify(state.page_card)}, ${JSON.stringify(state.run_pause)})`);
  {
    await bandsAsWhole(pageA, 'upright-again');
    const extent = await pictureExtent(pageA, await shoot(pageA, 'upright-again'));
    const want = letterboxIn(extent.shot);
    report.phone.after_turning = { ...extent, letterbox: want };
    check(extent.picture.every((v, i) => Math.abs(v - want[i]) <= 2),
          `after a turn, the picture fills its letterbox again (${JSON.stringify(extent.picture)}, letterbox ${JSON.stringify(want)})`);
  }
  // A tap goes on, where the finger lands after the turn.
  await held.step(30);
  await held.page.touch('touchStart', 206, 457);
  await held.step(2);
  await held.page.touch('touchEnd', 206, 457);
  state = await held.step(5);
  check(state.run_pause?.paused === false, `a tap ends the pause (${JSON.stringify(state.run_pause)})`);
  // A finger steers: down beside the sled, sliding, held, lifted.
  const sledAt = onPage(phone, [state.player.x, state.player.y]);
  await held.page.touch('touchStart', sledAt[0] + 60, sledAt[1]);
  for (let i = 0; i < 20; ++i) {
    await held.page.touch('touchMove', sledAt[0] + 60 - i * 4, sledAt[1] - i * 2);
    await held.step(1);
  }
  await held.page.touch('touchEnd', sledAt[0] - 20, sledAt[1] - 40);
  state = await held.step(2);

  // A phone has no developer keys to drop repair kits: the run goes as the
  // sled lasts, to the delivery's report or to the broken sled's.
  for (let frames = 0; state.room === 'gameplay' && frames < 12000; frames += 60) state = await held.step(60);
  check(state.room === 'report' || state.room === 'dead', `the phone's run ends on its report (room ${state.room})`);
  check(ours(pageA.troubles).length === 0, `a whole play on the phone: no error or warning (${ours(pageA.troubles).join(' | ')})`);
  await held.step(30);
  await shoot(pageA, 'run-report');
  const phoneCounts = await bandsAsWhole(pageA, 'run-report');
  check(phoneCounts.banded > 0, `the phone's picture went up in bands of the rows that changed (${JSON.stringify(phoneCounts)})`);

  // 3. A second tab: the card, and no game of its own.
  const pageB = await openGame(b, `${origin}/?${query}`, phone);
  const second = new FreeGame(pageB, phone);
  await loopFrames(pageB, 20);
  let stateB = await second.state();
  await shoot(pageB, 'second-tab');
  check(stateB.page_card?.shown && stateB.page_card.title === 'KIVRA is open in another tab' &&
        stateB.page_card.controls?.['Play here'], `a second tab shows the card with "Play here" (${JSON.stringify(stateB.page_card)})`);

  // The first tab goes on and saves meanwhile: the report's pay, or the
  // fee for the broken sled's evacuation.
  state = await held.state();
  const moneyBefore = state.money_player;
  if (state.draw_report?.controls?.Accept) state = await held.press('draw_report', 'Accept');
  else if (state.draw_dead?.controls) state = await held.press('draw_dead', Object.keys(state.draw_dead.controls)[0], 90);
  await held.step(30);
  state = await held.state();
  check(state.room === 'camp' || state.room === 'menu', `on from the run's report (room ${state.room})`);
  check(state.money_player !== moneyBefore, `the run's end changes the money (${moneyBefore} -> ${state.money_player})`);
  state = await held.state();
  await pageA.waitFor('Module.kivraSaveIdle() && Module.kivraSaved > 0', 'the first tab to store its saves');
  const savedA = { money: state.money_player, launched: state.launched };
  report.phone.first_tab = savedA;

  // "Play here": the second tab takes over, the first stops under the card.
  // (The tab loads anew to play: its figures are read from the new page,
  // not from the one under the card that has not gone yet.)
  const [hx, hy] = onPage(phone, centre(stateB, 'page_card', 'Play here'));
  await pageB.evaluate('window.kivraBeforeTakeOver = true');
  await pageB.touch('touchStart', hx, hy);
  await sleep(100);
  await pageB.touch('touchEnd', hx, hy);
  await pageB.waitFor('!window.kivraBeforeTakeOver && typeof Module !== "undefined" && Module.kivraTiming && ' +
                      'Module.kivraTiming.frames > 30', 'the second tab to start playing');
  stateB = await second.state();
  check(!stateB.page_card?.shown && Math.abs(stateB.money_player - savedA.money) < 0.006,
        `the tab taking over has the other's latest money (${savedA.money} -> ${stateB.money_player})`);
  check(stateB.launched === savedA.launched + 1, `and goes on with its launch count (${savedA.launched} -> ${stateB.launched})`);
  const storedA = await pageA.evaluate('Module.kivraSaved');
  state = await held.step(30);
  await shoot(pageA, 'taken-over');
  check(state.page_card?.shown && state.page_card.title === 'KIVRA is open in another tab' && state.page_card.controls?.['Play here'],
        `the first tab stops under the same card (${JSON.stringify(state.page_card)})`);
  check(await pageA.evaluate('Module.kivraSaved') === storedA, 'the first tab stores nothing more');

  // A third tab waits as well.
  const pageC = await openGame(b, `${origin}/?${query}`, phone);
  await loopFrames(pageC, 10);
  const stateC = await pageC.evaluate('Module.kivraState()');
  check(stateC.page_card?.shown, `a third tab waits too (${JSON.stringify(stateC.page_card)})`);
  await pageC.close();

  // What the second tab saved is kept: its launch, on to the next.
  await pageB.waitFor('Module.kivraSaveIdle()', 'the second tab to store its saves');
  await pageB.navigate(`${origin}/?${query}`);
  await sleep(500);
  await pageB.waitFor('typeof Module !== "undefined" && Module.kivraTiming && Module.kivraTiming.frames > 10', 'the second tab again');
  const again = await second.state();
  report.phone.second_tab = { money: again.money_player, launched: again.launched };
  check(!again.page_card?.shown && Math.abs(again.money_player - savedA.money) < 0.006 && again.launched === savedA.launched + 2,
        `the second tab's saves are kept (${JSON.stringify(report.phone.second_tab)})`);

  check(ours(pageA.troubles).length === 0, `the first tab, handing over: no error or warning (${ours(pageA.troubles).join(' | ')})`);
  check(ours(pageB.troubles).length === 0, `the second tab: no error or warning (${ours(pageB.troubles).join(' | ')})`);

  // A holder that does not answer (a tab the browser froze; here one that
  // cannot hear the others) has the saves taken after a while, and stores
  // nothing more over the new holder's.
  await pageB.close();
  await sleep(300);
  const pageD = await openGame(b, `${origin}/?${query}`, phone, 'delete window.BroadcastChannel;');
  await loopFrames(pageD, 30);
  check(!(await pageD.evaluate('Module.kivraState()')).page_card?.shown, 'a tab that cannot hear the others plays');
  const pageE = await openGame(b, `${origin}/?${query}`, phone);
  await loopFrames(pageE, 10);
  const [ex, ey] = onPage(phone, centre(await pageE.evaluate('Module.kivraState()'), 'page_card', 'Play here'));
  // Every copy to the browser's storage the silent tab starts from now on.
  await pageD.evaluate(`window.kivraCopies = 0; const copy = FS.syncfs;
    FS.syncfs = function (populate) { if (!populate) kivraCopies++; return copy.apply(FS, arguments); }`);
  await pageE.touch('touchStart', ex, ey);
  await sleep(100);
  await pageE.touch('touchEnd', ex, ey);
  await pageE.waitFor('typeof Module !== "undefined" && Module.kivraTiming && Module.kivraTiming.frames > 30 && ' +
                      '!Module.kivraState().page_card.shown', 'the saves taken from the silent tab');
  const stateE = await pageE.evaluate('Module.kivraState()');
  await loopFrames(pageD, 10);
  const stateD = await pageD.evaluate('Module.kivraState()');
  const copiesD = await pageD.evaluate('kivraCopies');
  check(stateD.page_card?.shown && copiesD === 0,
        `the silent tab stops and stores nothing more (${JSON.stringify(stateD.page_card)}, ${copiesD} copies)`);
  check(Math.abs(stateE.money_player - savedA.money) < 0.006, `the saves are as they were left (${stateE.money_player})`);
  await pageD.close();

  // A copy to the browser's storage that fails even when tried again shows
  // on the banner, as a failed save does on the desktop.
  await pageE.evaluate(`FS.syncfs = function (populate, done) { var e = new Error('the quota is used up');
    e.name = 'QuotaExceededError'; setTimeout(function () { done(e); }, 0); }; Module.kivraSaveStorage()`);
  await sleep(500);
  const notices = (await pageE.evaluate('Module.kivraState()')).notices;
  check(notices?.includes('Could not save the game: the disk is full'), `a failed copy shows on the banner (${JSON.stringify(notices)})`);
}

// KIVRA_WEB_PROFILES=phone (or desktop) runs one of the two.
const profiles = (process.env.KIVRA_WEB_PROFILES || 'desktop,phone').split(',');
let browser;
try {
  if (profiles.includes('desktop')) await desktopProfile();
  if (profiles.includes('phone')) await phoneProfile();
} catch (error) {
  failures.push(error.stack || String(error));
  console.error(error.stack || String(error));
  if (browser?.stderr) console.error('--- chromium ---\n' + browser.stderr.slice(-2000));
} finally {
  if (browser) await browser.close();
  server.close();
}

async function desktopProfile() {
  // 1. A first visit, with nothing stored: the start with every picture to paint.
  browser = await Browser.launch(view);
  {
    const page = await openGame(browser, `${origin}/?${query}`);
    await page.waitFor('Module.kivraTiming.firstFrameMs !== null', 'the first frame');
    report.timing.first_visit = await page.evaluate(
      '({ first_frame_ms: Module.kivraTiming.firstFrameMs, loop_start_ms: Module.kivraTiming.loopStartMs })');
    const state = await page.evaluate('Module.kivraState()');
    check(state.room === 'menu', `the page opens on the menu (room ${state.room})`);
    // The loading bar counted every byte of the three files, and is gone.
    const bar = await page.evaluate(`({ received: kivraSite.received, gone: !document.getElementById('loading'),
      total: Object.values(kivraSite.files).reduce((sum, file) => sum + file.bytes, 0) })`);
    check(bar.received === bar.total && bar.gone, `the loading bar counts every byte and goes (${JSON.stringify(bar)})`);
    // The manifest, its icons and the service worker make it an app to install.
    await page.waitFor('navigator.serviceWorker.controller !== null', 'the offline copy to take charge');
    const { installabilityErrors } = await page.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0, `the page can be installed (${JSON.stringify(installabilityErrors)})`);
    const { errors: manifestErrors } = await page.send('Page.getAppManifest');
    check(manifestErrors.length === 0, `the manifest reads without a fault (${JSON.stringify(manifestErrors)})`);
  }
  await browser.close();

  check(sent.missing.length === 0, `the page asks for no file that is not there (${sent.missing})`);

  // The site alone is served, each file as a server set up for it sends it.
  for (const path of ['/compile_commands.json', '/CMakeCache.txt', '/Makefile', '/index.js', '/index.wasm'])
    check((await fetch(origin + path)).status === 404, `the build's own ${path} is not part of the site`);
  const page_response = await fetch(origin + '/', { headers: { 'Accept-Encoding': 'br' } });
  check(page_response.headers.get('content-encoding') === 'br' && page_response.headers.get('cache-control') === 'no-cache',
        `the page goes out with brotli and is asked again each time (${[...page_response.headers]})`);
  const wasm_name = readdirSync(webDir).find((f) => /^kivra-[0-9a-f]{12}\.wasm$/.test(f));
  for (const [encoding, type] of [['br', 'br'], ['gzip', 'gzip'], ['identity', null]]) {
    const response = await fetch(`${origin}/${wasm_name}`, { headers: { 'Accept-Encoding': encoding } });
    check(response.headers.get('content-encoding') === type && response.headers.get('content-type') === 'application/wasm' &&
          /immutable/.test(response.headers.get('cache-control')) && (await response.arrayBuffer()).byteLength > 0,
          `the wasm goes out ${encoding}, kept a year (${[...response.headers]})`);
  }

  // 2. Held and stepped: menu, camp, a delivery run to its report, whose pay is saved.
  browser = await Browser.launch(view);
  const held = new HeldGame(await openGame(browser, `${origin}/?hold=1&${query}`));
  let state = await held.step(60);
  check(state.room === 'menu' && state.menu_state === 'camp mode', `a first start asks how to play (${state.menu_state})`);
  state = await toCamp(held, true);
  await held.shot('camp');
  // A screen standing still sends the page nothing.
  {
    await held.step(60);
    const before = await held.page.evaluate('({ ...Module.kivraShownCounts })');
    await held.step(30);
    const after = await held.page.evaluate('({ ...Module.kivraShownCounts })');
    check(after.whole === before.whole && after.banded === before.banded,
          `the camp standing still uploads no frame (${JSON.stringify(before)} -> ${JSON.stringify(after)})`);
  }
  const money_at_camp = state.money_player;
  state = await toRun(held, true);
  const distance_at_start = state.player.mydist;
  await held.step(60);
  await held.shot('run');
  state = await held.step(60);
  check(state.room === 'gameplay' && state.player.mydist > distance_at_start + 500,
        `the trail scrolls under the sled (${distance_at_start} -> ${state.player?.mydist} px, room ${state.room})`);

  // On to the village: the developer key drops a repair kit in front of the
  // sled every 20 frames, which more than makes up for a hit.
  for (let frames = 0; state.room === 'gameplay' && frames < 9000; frames += 20) {
    await held.key('4');
    state = await held.step(18);
  }
  check(state.room === 'report', `the delivery arrives (room ${state.room})`);
  await held.step(30);
  state = await held.state();
  if (state.draw_report?.controls?.Accept) state = await held.press('draw_report', 'Accept');
  const saved = { money: state.money_player, launched: state.launched, figure: state.player_gender };
  check(saved.money > money_at_camp, `the delivery pays (${money_at_camp} -> ${saved.money})`);
  await held.page.waitFor('Module.kivraSaveIdle() && Module.kivraSaved > 0', 'the save to reach the browser storage');
  {
    const counts = await held.page.evaluate('({ ...Module.kivraShownCounts })');
    check(counts.banded > 0 && counts.rows < counts.banded * 1366,
          `the pictures compared went up in bands of the rows that changed (${JSON.stringify(counts)})`);
  }

  // 3. The same page loaded again, running freely: what was saved is there.
  // (The same tab: a second one would wait for this one to hand the saves over.)
  const page = held.page;
  await page.evaluate('window.kivraBeforeReload = true');
  await page.navigate(`${origin}/?${query}`);
  await page.waitFor('!window.kivraBeforeReload && typeof Module !== "undefined" && Module.kivraTiming && ' +
                     'Module.kivraTiming.loopStartMs !== null', 'the game to start again');
  await page.waitFor('Module.kivraTiming.firstFrameMs !== null', 'the first frame after the reload');
  report.timing.second_visit = await page.evaluate(
    '({ first_frame_ms: Module.kivraTiming.firstFrameMs, loop_start_ms: Module.kivraTiming.loopStartMs })');
  // The pictures painted by the first start (in its worker) come back from
  // the browser's storage: nothing is painted again.
  const painted = await page.evaluate('Module.kivraSectionsPainted ?? 0');
  check(painted === 0, `a second start reads its pictures back from the browser's storage (${painted} sections painted)`);
  const free = new FreeGame(page);
  await free.frames(30);
  state = await free.state();
  // The save file keeps money to the cent.
  check(Math.abs(state.money_player - saved.money) < 0.006,
        `the money saved survives a reload (${saved.money} -> ${state.money_player})`);
  check(state.launched === saved.launched + 1, `the launch count goes on from the saved one (${saved.launched} -> ${state.launched})`);

  // A run, running freely, for its frame times.
  // The first-start choices may come once more; whatever the menu asks, on to the main menu.
  const answer = { 'camp mode': 'Menu!', 'gender select': 'Male' };
  for (let tries = 0; tries < 3 && state.room === 'menu' && answer[state.menu_state]; ++tries) {
    await free.press('draw_menu', answer[state.menu_state]);
    await free.frames(5);
    state = await free.state();
  }
  check(state.menu_state === 'main', `the main menu after a reload (${state.menu_state})`);

  // A link opens in a new tab. The page's window.open is watched, not used:
  // the test goes nowhere but 127.0.0.1.
  await page.evaluate('window.kivraOpened = []; window.open = (url, target) => { kivraOpened.push([url, target]); return null; }');
  await free.press('draw_menu', 'links icon');
  await free.frames(5);
  await free.press('draw_menu', 'Falvoro Games Twitter');
  const opened = await page.evaluate('window.kivraOpened');
  check(opened.length === 1 && /^https:\/\//.test(opened[0][0]) && opened[0][1] === '_blank',
        `a link opens once, in a new tab (${JSON.stringify(opened)})`);
  await free.press('draw_menu', 'Back');
  await free.frames(5);
  await free.touch('draw_menu', 'Play');
  await free.frames(30);
  state = await free.state();
  check(state.room === 'camp', `a finger on "Play" reaches the camp (room ${state.room})`);
  await toRun(free, false);
  const first = await page.evaluate('Module.kivraTiming.frames');
  await free.frames(300);
  const timing = await page.evaluate(`(() => { const t = Module.kivraTiming; const n = t.frames - ${first};
      return { starts: t.starts.slice(-n), works: t.works.slice(-n) }; })()`);
  const intervals = timing.starts.slice(1).map((s, i) => s - timing.starts[i]);
  report.timing.run = { interval_ms: stats(intervals), work_ms: stats(timing.works) };
  state = await free.state();
  check(state.room === 'gameplay', `the run is still going after 300 frames (room ${state.room})`);

  // Real time on a slow phone: with the CPU slowed 4x the page draws fewer
  // frames, but each makes the steps it owes, so the sled covers the same
  // distance a second of play as on the page at full speed.
  const pace = async (throttle) => {
    await page.send('Emulation.setCPUThrottlingRate', { rate: throttle });
    await sleep(500);
    const read = () => page.evaluate(`(() => { const s = Module.kivraState();
        return { t: performance.now(), frame: s.frame, dist: s.player ? s.player.mydist : 0,
                 drawn: Module.kivraTiming.frames }; })()`);
    const before = await read();
    for (let kit = 0; kit < 6; ++kit) {  // repair kits keep the sled going
      await page.key('keyDown', '4');
      await sleep(50);
      await page.key('keyUp', '4');
      await sleep(450);
    }
    const after = await read();
    await page.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    const seconds = (after.t - before.t) / 1000;
    return { steps_per_second: +((after.frame - before.frame) / seconds).toFixed(1),
             frames_per_second: +((after.drawn - before.drawn) / seconds).toFixed(1),
             distance_per_second: +((after.dist - before.dist) / seconds).toFixed(1) };
  };
  const full = await pace(1);
  const slowed = await pace(4);
  report.timing.real_time = { full, slowed };
  for (const [name, r] of Object.entries({ full, slowed }))
    check(Math.abs(r.steps_per_second - 60) < 3, `${name} speed: the game keeps 60 steps a second (${JSON.stringify(r)})`);
  check(Math.abs(slowed.distance_per_second / full.distance_per_second - 1) < 0.05,
        `with the CPU slowed 4x the sled covers the distance a second it covers at full speed (${JSON.stringify(report.timing.real_time)})`);

  // A hidden page stands still, and goes on when it is shown again.
  const visibility = (hidden) => page.evaluate(`Object.defineProperty(document, 'hidden', { value: ${hidden},
      configurable: true }); document.dispatchEvent(new Event('visibilitychange'))`);
  await visibility(true);
  const hidden_at = (await free.state()).frame;
  await sleep(500);
  const still_at = (await free.state()).frame;
  check(still_at <= hidden_at + 1, `the game stands still while the page is hidden (${hidden_at} -> ${still_at})`);
  await visibility(false);
  await free.frames(10);
  writeFileSync(join(outDir, 'web-script.txt'), held.script.join('\n') + '\n');
  report.script = held.script;

  // 4. The same script headless on the desktop, and the pictures compared.
  if (desktopKivra) {
    const data = mkdtempSync(join(tmpdir(), 'kivra-web-desktop-'));
    try {
      const last = Math.max(...Object.values(report.pictures).map((p) => p.frame));
      execFileSync(desktopKivra, ['--headless', '--seed', String(seed), '--clock', clock, '--data-dir', data,
                                  '--script', join(outDir, 'web-script.txt'), '--frames', String(last + 1)],
                   { cwd: outDir, stdio: 'inherit' });
    } finally { rmSync(data, { recursive: true, force: true }); }
    const compare = await page.evaluate(`(async () => {
      const load = (src) => new Promise((ok, fail) => { const i = new Image(); i.onload = () => ok(i);
        i.onerror = () => fail(new Error('cannot load ' + src)); i.src = src; });
      const pixels = (image) => { const c = document.createElement('canvas'); c.width = image.width;
        c.height = image.height; const g = c.getContext('2d'); g.drawImage(image, 0, 0);
        return g.getImageData(0, 0, image.width, image.height).data; };
      const out = {};
      for (const name of ${JSON.stringify(Object.keys(report.pictures))}) {
        const [w, d] = await Promise.all([load('/shots/web-' + name + '.png?' + Date.now()),
                                          load('/shots/desktop-' + name + '.png?' + Date.now())]);
        if (w.width !== d.width || w.height !== d.height) { out[name] = { size: [w.width, w.height, d.width, d.height] }; continue; }
        const a = pixels(w), b = pixels(d);
        let same = 0, close = 0, sum = 0, most = 0, rows = new Set(), left = w.width, top = w.height, right = -1, bottom = -1;
        for (let i = 0, p = 0; i < a.length; i += 4, ++p) {
          const diff = Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]), Math.abs(a[i + 2] - b[i + 2]));
          sum += diff;
          most = Math.max(most, diff);
          if (diff === 0) same++;
          else rows.add((p / w.width) | 0);
          if (diff <= 24) close++;
          else { const x = p % w.width, y = (p / w.width) | 0;
                 left = Math.min(left, x); right = Math.max(right, x); top = Math.min(top, y); bottom = Math.max(bottom, y); }
        }
        const n = a.length / 4;
        out[name] = { identical: +(same / n).toFixed(4), within_24: +(close / n).toFixed(4),
                      mean_difference: +(sum / n).toFixed(3), max_difference: most,
                      rows_touched: rows.size ? [Math.min(...rows), Math.max(...rows)] : null, differing_box: right < 0 ? null : [left, top, right, bottom] };
      }
      return out; })()`);
    report.compare = compare;
    for (const [name, result] of Object.entries(compare)) {
      check(!result.size, `${name}: the web and desktop pictures have the same size (${result.size})`);
      // The same seed and input give the same game: the pictures may differ
      // only by a shade here and there (the web's own maths library).
      check(result.within_24 >= 0.99, `${name}: the web picture matches the desktop's (${JSON.stringify(result)})`);
    }
  }

  // 5. Offline after those visits: nothing answers but the page's own copy.
  await page.waitFor('navigator.serviceWorker.controller !== null', 'the offline copy to take charge');
  // One tab at a time plays: this one goes, so the next can.
  await page.waitFor('Module.kivraSaveIdle()', 'the saves to reach the browser storage');
  await browser.send('Target.closeTarget', { targetId: page.targetId });
  await sleep(500);
  const nowhere = mkdtempSync(join(tmpdir(), 'kivra-web-offline-'));
  roots['/'] = nowhere;
  const offlinePage = async (url) => {
    const p = await browser.newPage(view);
    await p.send('Network.enable');
    await p.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1,
                                                         uploadThroughput: -1 });
    await p.navigate(url);
    await p.waitFor('typeof Module !== "undefined" && Module.kivraTiming && Module.kivraTiming.loopStartMs !== null',
                    'the game to start offline');
    return p;
  };
  const offline = new HeldGame(await offlinePage(`${origin}/?hold=1&${query}`));
  state = await offline.step(60);
  check(Math.abs(state.money_player - saved.money) < 0.006,
        `offline, the page starts with the money saved online (${saved.money} -> ${state.money_player})`);
  for (let tries = 0; tries < 3 && state.room === 'menu' && answer[state.menu_state]; ++tries) {
    state = await offline.press('draw_menu', answer[state.menu_state]);
    state = await offline.step(5);
  }
  // A link offline says it needs a connection, and opens nothing.
  await offline.page.evaluate('window.kivraOpened = []; window.open = (url, target) => { kivraOpened.push([url, target]); return null; }');
  await offline.press('draw_menu', 'links icon');
  await offline.step(5);
  state = await offline.press('draw_menu', 'Falvoro Games Twitter');
  check((await offline.page.evaluate('window.kivraOpened')).length === 0, 'offline, a link opens nothing');
  check((state.notices || []).includes('No internet connection'),
        `offline, a link says it needs a connection (notices ${JSON.stringify(state.notices)})`);
  await offline.press('draw_menu', 'Back');
  state = await offline.step(5);
  await offline.press('draw_menu', 'Play');
  state = await offline.step(30);
  check(state.room === 'camp', `offline, "Play" reaches the camp (room ${state.room})`);
  const money_offline_start = state.money_player;
  state = await toRun(offline, false);
  for (let frames = 0; state.room === 'gameplay' && frames < 9000; frames += 20) {
    await offline.key('4');
    state = await offline.step(18);
  }
  check(state.room === 'report', `offline, the delivery arrives (room ${state.room})`);
  await offline.step(30);
  state = await offline.state();
  if (state.draw_report?.controls?.Accept) state = await offline.press('draw_report', 'Accept');
  const savedOffline = state.money_player;
  check(savedOffline > money_offline_start, `offline, the delivery pays (${money_offline_start} -> ${savedOffline})`);
  await offline.page.waitFor('Module.kivraSaveIdle()', 'the offline save to reach the browser storage');
  writeFileSync(join(outDir, 'web-offline-report.png'), await offline.page.screenshot());
  await browser.send('Target.closeTarget', { targetId: offline.page.targetId });
  const again = new FreeGame(await offlinePage(`${origin}/?${query}`));
  await again.page.waitFor('Module.kivraTiming.firstFrameMs !== null', 'the first frame offline');
  await again.frames(30);
  state = await again.state();
  check(Math.abs(state.money_player - savedOffline) < 0.006,
        `the pay of the offline delivery is there after another offline start (${savedOffline} -> ${state.money_player})`);
  await browser.send('Target.closeTarget', { targetId: again.page.targetId });
  rmSync(nowhere, { recursive: true, force: true });

  // 6. A new build: the site made again from a changed game script. The next
  // start still runs the old build whole, from its copy, while the new one is
  // fetched whole into a cache of its own; the start after runs the new one,
  // every file of it, and the old cache is gone.
  const builds = mkdtempSync(join(tmpdir(), 'kivra-web-build-'));
  try {
    const game = join(builds, 'game'), next = join(builds, 'site');
    mkdirSync(game);
    const script = readdirSync(webDir).find((f) => /^kivra-[0-9a-f]{12}\.js$/.test(f));
    const wasm = readdirSync(webDir).find((f) => /^kivra-[0-9a-f]{12}\.wasm$/.test(f));
    const data = readdirSync(webDir).find((f) => /^kivra-[0-9a-f]{12}\.data$/.test(f));
    writeFileSync(join(game, 'index.js'), readFileSync(join(webDir, script), 'utf8') + '\nvar kivraAnotherBuild = true;\n');
    copyFileSync(join(webDir, wasm), join(game, 'index.wasm'));
    copyFileSync(join(webDir, data), join(game, 'index.data'));
    const builder = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'scripts', 'web_site.mjs');
    execFileSync('node', [builder, game, desktopKivra, next], { stdio: 'ignore' });
    const siteOf = (html) => JSON.parse(/window\.kivraSite = (\{.*?\});<\/script>/.exec(html)[1]);
    const oldBuild = siteOf(readFileSync(join(webDir, 'index.html'), 'utf8')).build;
    const newBuild = siteOf(readFileSync(join(next, 'index.html'), 'utf8')).build;
    const newFiles = JSON.parse(/var files = (\[.*?\]);/.exec(readFileSync(join(next, 'sw.js'), 'utf8'))[1]);
    check(newBuild !== oldBuild, `a changed script makes a new build (${oldBuild})`);
    // A new build put up half way (its new script not there yet) changes nothing.
    const newScript = newFiles.find((f) => f.endsWith('.js') && f !== 'sw.js');
    for (const suffix of ['', '.br', '.gz']) renameSync(join(next, newScript + suffix), join(builds, newScript + suffix));
    roots['/'] = next;
    const halfway = await openGame(browser, `${origin}/?${query}`);
    const tried = await halfway.evaluate(`(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      try { await registration.update(); } catch { /* the failed install */ }
      for (let i = 0; i < 100 && (registration.installing || registration.waiting); ++i)
        await new Promise((r) => setTimeout(r, 100));
      return { caches: await caches.keys(), build: kivraSite.build }; })()`);
    check(JSON.stringify(tried.caches) === JSON.stringify([`kivra-${oldBuild}`]) && tried.build === oldBuild,
          `a new build missing a file leaves the old one in charge, whole (${JSON.stringify(tried)})`);
    await browser.send('Target.closeTarget', { targetId: halfway.targetId });
    for (const suffix of ['', '.br', '.gz']) renameSync(join(builds, newScript + suffix), join(next, newScript + suffix));
    const updating = await openGame(browser, `${origin}/?${query}`);
    check(await updating.evaluate('kivraSite.build') === oldBuild && await updating.evaluate('typeof kivraAnotherBuild') === 'undefined',
          'the start after the new build is put up still runs the old build whole');
    await updating.waitFor(`caches.keys().then((k) => k.length === 1 && k[0] === 'kivra-${newBuild}')`,
                           'the new build to replace the old cache', 120000);
    await browser.send('Target.closeTarget', { targetId: updating.targetId });
    const updated = await openGame(browser, `${origin}/?${query}`);
    await updated.waitFor('Module.kivraTiming.firstFrameMs !== null', 'the first frame of the new build');
    const seen = await updated.evaluate(`(async () => {
      const cache = await caches.open('kivra-${newBuild}');
      return { build: kivraSite.build, changed: typeof kivraAnotherBuild !== 'undefined',
               loaded: performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname.slice(1)),
               cached: (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1)).sort(),
               caches: await caches.keys() }; })()`);
    check(seen.build === newBuild && seen.changed, `the next start runs the new build (${seen.build}, script changed: ${seen.changed})`);
    const strays = seen.loaded.filter((f) => f && !f.startsWith('shots/') && !newFiles.includes(f));
    check(strays.length === 0, `every file the new build's page loads is of the new build (${strays})`);
    check(JSON.stringify(seen.cached) === JSON.stringify([...newFiles].sort()) && seen.caches.length === 1,
          `the cache holds the new build's files and no other (${JSON.stringify(seen)})`);
    const free2 = new FreeGame(updated);
    await free2.frames(30);
    state = await free2.state();
    check(Math.abs(state.money_player - savedOffline) < 0.006,
          `the saves are untouched by the update (${savedOffline} -> ${state.money_player})`);
  } finally {
    rmSync(builds, { recursive: true, force: true });
    roots['/'] = webDir;
  }
  await browser.close();
  browser = null;
}

writeFileSync(join(outDir, 'report.json'), JSON.stringify(report, null, 2) + '\n');
console.log(JSON.stringify({ timing: report.timing, compare: report.compare }, null, 2));
if (failures.length) {
  console.error(`web test: ${failures.length} failure(s)`);
  process.exit(1);
}
console.log(`web test: passed; pictures and figures in ${outDir}`);
