// Puts quorvane.html together: page.html with page.css and the modules bundled
// by esbuild, the WebAssembly binary inside as the base64 of its gzip, the
// answers' worker as the text of its own bundle, and the help's JSON. The
// page needs nothing beside itself, and its Content-Security-Policy admits only
// its own inline script and style, its worker made from that text, and no
// request of any kind.
//
// Usage: node build.mjs --core quorvane_core.mjs --help help.json --version V --out quorvane.html
// (the binary is expected beside the core's glue, as quorvane_core.wasm)

import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));

function options(argv) {
  const named = {};
  for (let i = 2; i < argv.length; i += 2) named[argv[i].replace(/^--/, '')] = argv[i + 1];
  for (const name of ['core', 'help', 'version', 'out']) {
    if (!named[name]) throw new Error(`build.mjs: --${name} is missing`);
  }
  return named;
}

async function loadEsbuild() {
  try {
    return await import('esbuild');
  } catch {
    throw new Error(`build.mjs: esbuild is missing; run npm ci in ${here}`);
  }
}

// The modules that the build provides: quorvane:core (the glue), quorvane:wasm
// (the binary, as the base64 of its gzip), quorvane:worker (the worker's
// bundle, as text), quorvane:help (JSON) and quorvane:build (the version).
function buildInputs(core, help, version, worker) {
  const files = { core: resolve(core), help: resolve(help) };
  const wasm = resolve(core).replace(/\.mjs$/, '.wasm');
  const made = {
    build: () => `export const version = ${JSON.stringify(version)};`,
    wasm: () => `export default ${JSON.stringify(gzipSync(readFileSync(wasm), { level: 9 }).toString('base64'))};`,
    worker: () => `export default ${JSON.stringify(worker)};`,
  };
  return {
    name: 'quorvane',
    setup(build) {
      build.onResolve({ filter: /^quorvane:/ }, ({ path }) => {
        const name = path.slice('quorvane:'.length);
        return name in made ? { path: name, namespace: 'quorvane' } : { path: files[name] };
      });
      build.onLoad({ filter: /.*/, namespace: 'quorvane' }, ({ path }) => ({ contents: made[path](), loader: 'js' }));
    },
  };
}

// The page's script is a module; the worker's a classic script, the only kind
// of worker that Chromium starts from a blob: made by a page opened from disk
// (the glue's import.meta.url, which only finds the files that core.js
// hands over, is the worker's own address there).
async function bundle(esbuild, entry, plugin, format = 'esm') {
  const built = await esbuild.build({
    entryPoints: [join(here, entry)],
    bundle: true,
    format,
    define: format === 'iife' ? { 'import.meta.url': 'self.location.href' } : {},
    target: 'es2022',
    charset: 'utf8',
    legalComments: 'none',
    plugins: [plugin],
    write: false,
    logLevel: 'warning',
  });
  return built.outputFiles[0].text;
}

const hash = (text) => `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;

// Inline text must neither end its element early nor open an HTML comment.
function checkInline(text, tag) {
  for (const marker of [`</${tag}`, '<!--']) {
    if (text.toLowerCase().includes(marker)) throw new Error(`build.mjs: the inline ${tag} holds ${marker}`);
  }
  return text;
}

async function main() {
  const { core, help, version, out } = options(process.argv);
  const esbuild = await loadEsbuild();
  const worker = await bundle(esbuild, 'worker.js', buildInputs(core, help, version, ''), 'iife');
  const script = checkInline(await bundle(esbuild, 'main.js', buildInputs(core, help, version, worker)), 'script');
  const style = checkInline(readFileSync(join(here, 'page.css'), 'utf8'), 'style');
  const policy = [
    "default-src 'none'",
    `script-src ${hash(script)} 'wasm-unsafe-eval'`,
    'worker-src blob:',
    `style-src ${hash(style)}`,
    'img-src data:',
    "base-uri 'none'",
    "form-action 'none'",
  ].join('; ');
  const parts = { '@CSP@': policy, '@STYLE@': style, '@SCRIPT@': script };
  const page = readFileSync(join(here, 'page.html'), 'utf8').replace(/@CSP@|@STYLE@|@SCRIPT@/g, (token) => parts[token]);
  writeFileSync(out, page);
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
