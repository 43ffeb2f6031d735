// Serves the web site on this machine only, as a server set up for it would
// (precompressed files, long cache lifetimes for files named by content):
//   node tests/web/serve.mjs SITE_DIR [PORT]        (make web writes build-web/site)
import { resolve } from 'node:path';
import { serve } from './browser.mjs';

const [dir, port] = process.argv.slice(2);
if (!dir) {
  console.error('usage: node tests/web/serve.mjs SITE_DIR [PORT]');
  process.exit(2);
}
const { origin } = await serve({ '/': resolve(dir) }, Number(port || 0));
console.log(`KIVRA is served at ${origin}/ (Ctrl-C stops it)`);
