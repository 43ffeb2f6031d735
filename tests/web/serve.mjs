// Serves the web build on this machine only: node tests/web/serve.mjs DIR [PORT]
import { resolve } from 'node:path';
import { serve } from './browser.mjs';

const [dir, port] = process.argv.slice(2);
if (!dir) {
  console.error('usage: node tests/web/serve.mjs BUILD_WEB_DIR [PORT]');
  process.exit(2);
}
const { origin } = await serve({ '/': resolve(dir) }, Number(port || 0));
console.log(`KIVRA is served at ${origin}/ (Ctrl-C stops it)`);
