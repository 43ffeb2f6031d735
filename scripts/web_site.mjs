// Writes the web site, and nothing else, into its own folder: the page, the
// game's script, wasm and data, the icons, the manifest and the service
// worker, each file but the page, the worker and the favicon named by its
// content (so a server may keep them for a year), and beside each file that
// shrinks a brotli (.br) and a gzip (.gz) copy for a server to send as is.
//
//   node scripts/web_site.mjs WEB_BUILD_DIR DESKTOP_KIVRA SITE_DIR
//
// WEB_BUILD_DIR holds Emscripten's index.js, index.wasm and index.data; the
// desktop game draws the icons with its own art code.
import { createHash } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, renameSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, extname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const [buildDir, kivra, siteDir] = process.argv.slice(2).map((p) => p && resolve(p));
if (!buildDir || !kivra || !siteDir) {
  console.error('usage: node scripts/web_site.mjs WEB_BUILD_DIR DESKTOP_KIVRA SITE_DIR');
  process.exit(2);
}
const webDir = join(dirname(fileURLToPath(import.meta.url)), '..', 'web');

// The menu's night sky: the colour behind the loading bar, the splash screen
// of an installed page and the phone's bars, so a start shows one colour.
const night = '#16222F';

const hash = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 12);
const site = new Map();  // name in the site -> bytes
const named = (stem, ext, bytes) => {
  const name = `${stem}-${hash(bytes)}${ext}`;
  site.set(name, bytes);
  return name;
};

// The icons, drawn by the game.
const drawn = mkdtempSync(join(tmpdir(), 'kivra-icons-'));
const icon = (size, bleed) => {
  const file = join(drawn, `${size}${bleed ? '-bleed' : ''}.png`);
  execFileSync(kivra, ['--icon', file, '--icon-size', String(size), ...(bleed ? ['--icon-bleed'] : [])]);
  return readFileSync(file);
};
const icons = {
  192: named('icon-192', '.png', icon(192, false)),
  512: named('icon-512', '.png', icon(512, false)),
  maskable: named('icon-maskable-512', '.png', icon(512, true)),
  apple: named('icon-apple-180', '.png', icon(180, true)),
};
// favicon.ico: one 48 px PNG in an icon file's frame, where a browser asks
// for it without reading the page.
const favicon = icon(48, false);
rmSync(drawn, { recursive: true, force: true });
const ico = Buffer.alloc(22);
ico.writeUInt16LE(0, 0); ico.writeUInt16LE(1, 2); ico.writeUInt16LE(1, 4);  // an icon file of one image
ico.writeUInt8(48, 6); ico.writeUInt8(48, 7); ico.writeUInt16LE(1, 10); ico.writeUInt16LE(32, 12);
ico.writeUInt32LE(favicon.length, 14); ico.writeUInt32LE(22, 18);
site.set('favicon.ico', Buffer.concat([ico, favicon]));

const manifest = named('manifest', '.webmanifest', Buffer.from(JSON.stringify({
  id: './',
  name: 'KIVRA',
  short_name: 'KIVRA',
  description: 'Drive a dog sled across the frozen delta, deliver the cargo and build up your camp.',
  start_url: './',
  scope: './',
  // Full screen where the phone allows it, else standalone (the fall-back
  // order browsers follow, written out for the ones reading display_override).
  display: 'fullscreen',
  display_override: ['fullscreen', 'standalone'],
  orientation: 'portrait',
  background_color: night,
  theme_color: night,
  icons: [
    { src: icons[192], sizes: '192x192', type: 'image/png', purpose: 'any' },
    { src: icons[512], sizes: '512x512', type: 'image/png', purpose: 'any' },
    { src: icons.maskable, sizes: '512x512', type: 'image/png', purpose: 'maskable' },
  ],
}, null, 2) + '\n'));

const game = {
  script: named('kivra', '.js', readFileSync(join(buildDir, 'index.js'))),
  wasm: named('kivra', '.wasm', readFileSync(join(buildDir, 'index.wasm'))),
  data: named('kivra', '.data', readFileSync(join(buildDir, 'index.data'))),
};

// The build's name: every file's name but the page's and the worker's (each
// holds its content's hash), and the favicon's content.
const build = hash([...site.keys()].sort().join('\n') + hash(site.get('favicon.ico')) +
                   hash(readFileSync(join(webDir, 'shell.html'))) + hash(readFileSync(join(webDir, 'loader.js'))));

const files = Object.fromEntries(Object.entries(game).map(([part, name]) => [part, { url: name, bytes: site.get(name).length }]));
const head = [
  `<link rel="manifest" href="${manifest}">`,
  '<link rel="icon" href="favicon.ico" sizes="48x48">',
  `<link rel="icon" href="${icons[192]}" sizes="192x192" type="image/png">`,
  `<link rel="apple-touch-icon" href="${icons.apple}">`,
  `<meta name="theme-color" content="${night}">`,
].join('\n');
const loader = `<script>window.kivraSite = ${JSON.stringify({ build, files })};</script>\n` +
               `<script>\n${readFileSync(join(webDir, 'loader.js'), 'utf8')}</script>`;
const shell = readFileSync(join(webDir, 'shell.html'), 'utf8');
for (const mark of ['</head>', '{{{ SCRIPT }}}'])
  if (!shell.includes(mark)) throw new Error(`web/shell.html has no ${mark}`);
site.set('index.html', Buffer.from(shell.replace('</head>', `${head}\n</head>`).replace('{{{ SCRIPT }}}', () => loader)));

const worker = readFileSync(join(webDir, 'service_worker.js'), 'utf8')
  .replace("'{{{ BUILD }}}'", () => JSON.stringify(build))
  .replace('{{{ FILES }}}', () => JSON.stringify([...site.keys()].sort()));
site.set('sw.js', Buffer.from(worker));

// Written into a new folder that then takes the old one's place, so a server
// never sees half a site. A compressed copy already made for a file of the
// same content is kept.
const compressible = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest', '.ico', '.json']);
const next = `${siteDir}.new`;
rmSync(next, { recursive: true, force: true });
mkdirSync(next, { recursive: true });
const sizes = [];
for (const [name, bytes] of [...site].sort()) {
  writeFileSync(join(next, name), bytes);
  const row = { name, bytes: bytes.length };
  if (compressible.has(extname(name))) {
    for (const [suffix, squeeze] of [
      ['.br', (b) => brotliCompressSync(b, { params: { [constants.BROTLI_PARAM_QUALITY]: 11,
        [constants.BROTLI_PARAM_LGWIN]: 24, [constants.BROTLI_PARAM_SIZE_HINT]: b.length } })],
      ['.gz', (b) => gzipSync(b, { level: 9 })]]) {
      const old = join(siteDir, name + suffix);
      const small = /-[0-9a-f]{12}\./.test(name) && existsSync(old) ? readFileSync(old) : squeeze(bytes);
      if (small.length >= bytes.length) continue;
      writeFileSync(join(next, name + suffix), small);
      row[suffix] = small.length;
    }
  }
  sizes.push(row);
}
rmSync(siteDir, { recursive: true, force: true });
renameSync(next, siteDir);

const total = (key) => sizes.reduce((sum, row) => sum + (row[key] ?? row.bytes), 0);
for (const row of sizes)
  console.log(`  ${row.name.padEnd(36)} ${String(row.bytes).padStart(9)}` +
              (row['.br'] ? `   br ${String(row['.br']).padStart(9)}   gz ${String(row['.gz']).padStart(9)}` : ''));
console.log(`web site: build ${build}, ${sizes.length} files, ${total('bytes')} bytes, ` +
            `${total('.br')} with brotli, ${total('.gz')} with gzip, in ${siteDir}`);
