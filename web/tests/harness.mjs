// What the page's tests share: the machine's Chromium driven by playwright-core
// (its own browser downloads are not used), a page that fails its test on any
// console error or any request beyond its own load, quorvane-cli to compare
// with, a file picker that records what is written and downloads without one,
// and screenshots.
//
// From the environment (set by CTest): QUORVANE_PAGE, the built quorvane.html;
// QUORVANE_CLI, the host build's quorvane-cli; QUORVANE_SCREENSHOTS, a folder.

import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { createHash } from 'node:crypto';
import { accessSync, constants, mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

function required(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set (the tests run through CTest: make test)`);
  return value;
}

export const pagePath = required('QUORVANE_PAGE');
export const pageUrl = pathToFileURL(pagePath).href;
const cliPath = required('QUORVANE_CLI');
const screenshots = required('QUORVANE_SCREENSHOTS');

function chromiumOnPath() {
  for (const folder of (process.env.PATH ?? '').split(delimiter)) {
    try {
      accessSync(join(folder, 'chromium'), constants.X_OK);
      return join(folder, 'chromium');
    } catch {}
  }
  throw new Error('chromium is not on PATH (make test installs it)');
}

// Playwright adds --headless, a fresh profile and, unless the sandbox is
// asked for, --no-sandbox: Chromium's sandbox cannot run as root. Scroll bars
// stay, as a user sees them (and the screenshots show them).
export function launch() {
  return chromium.launch({
    executablePath: chromiumOnPath(),
    chromiumSandbox: process.getuid?.() !== 0,
    ignoreDefaultArgs: ['--hide-scrollbars'],
    args: [
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
}

// One Chromium for every file when all.mjs runs them in one process;
// otherwise each file launches its own. Either way each test gets a fresh
// context (withPage), so that no test sees what another left.
let sharing = false;
let shared = null;

export function shareBrowser() {
  sharing = true;
}

// The browser for a file's tests, given back with closeBrowser.
export async function openBrowser() {
  if (!sharing) return launch();
  // A browser that crashed under one file's tests would fail every file after it.
  if (!shared?.isConnected()) shared = await launch();
  return shared;
}

export async function closeBrowser(browser) {
  if (browser !== shared) await browser?.close();
}

export async function closeSharedBrowser() {
  await shared?.close();
  shared = null;
}

// Runs body(page) on a fresh page and fails on what the page must never do:
// log an error, throw, or ask for anything but itself.
export async function withPage(browser, body, { url = pageUrl, viewport = { width: 720, height: 520 }, init } = {}) {
  const context = await browser.newContext({ viewport, acceptDownloads: true });
  const page = await context.newPage();
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') problems.push(`console ${message.type()}: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`uncaught: ${error.message}`));
  page.on('request', (request) => {
    // A download made in the page is a blob: URL, which goes to no network;
    // the page's own address is asked for without its fragment.
    if (request.url() !== url.split('#')[0] && !request.url().startsWith('blob:')) problems.push(`request: ${request.url()}`);
  });
  // init: a function, or [function, its argument].
  if (init) await page.addInitScript(...(Array.isArray(init) ? init : [init]));
  try {
    await page.goto(url);
    await body(page);
  } catch (error) {
    // What the page said is often why a wait in the body ran out.
    if (problems.length && error instanceof Object) error.pageProblems = problems;
    throw error;
  } finally {
    await context.close();
  }
  assert.deepEqual(problems, [], 'the page logged an error or made a request');
}

// The table quorvane-cli -o writes for the expression, as bytes.
export function cliTable(expression) {
  const folder = mkdtempSync(join(tmpdir(), 'quorvane-web-'));
  try {
    execFileSync(cliPath, ['-o', join(folder, 'table.txt'), '--', expression]);
    return readFileSync(join(folder, 'table.txt'));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// What quorvane-cli writes to standard output with these arguments, as bytes.
export function cliOutput(args) {
  return execFileSync(cliPath, args, { maxBuffer: 1 << 30 });
}

// The SHA-256 of each piece of what quorvane-cli writes with these arguments,
// cut at the given sizes, read as it streams (a 25-variable table is 1.8 GB),
// and how many bytes followed them; the pipe through cat gives quorvane-cli a
// plain pipe for -o /dev/stdout.
export function cliDigests(args, sizes) {
  return new Promise((resolve, reject) => {
    const cli = spawn('sh', ['-c', '"$0" "$@" | cat', cliPath, ...args]);
    const digests = [];
    let piece = 0;
    let hash = createHash('sha256');
    let left = sizes[0];
    let extra = 0;
    cli.stdout.on('data', (data) => {
      for (let at = 0; at < data.length; ) {
        if (piece >= sizes.length) {
          extra += data.length - at;
          break;
        }
        const take = Math.min(left, data.length - at);
        hash.update(data.subarray(at, at + take));
        at += take;
        left -= take;
        if (left === 0) {
          digests.push(hash.digest('hex'));
          hash = createHash('sha256');
          left = sizes[++piece];
        }
      }
    });
    cli.on('error', reject);
    cli.on('close', () => resolve({ digests, extra }));
  });
}

// The last line of quorvane-cli's table, read as it streams (a 25-variable table is 1.8 GB).
export function cliLastLine(expression) {
  const tail = execFileSync('sh', ['-c', '"$0" -- "$1" | tail -n 1', cliPath, expression]);
  return tail.toString('latin1').replace(/\r?\n$/, '');
}

export async function screenshot(page, name) {
  mkdirSync(screenshots, { recursive: true });
  await page.screenshot({ path: join(screenshots, `${name}.png`) });
}

// The pane's rows in the document, as [line number from 1, text]: the
// header, which stays in view, first.
export function paneRows(page) {
  return page.$$eval('#pane [role="row"]', (rows) => rows.map((row) => [Number(row.getAttribute('aria-rowindex')), row.textContent]));
}

// The rows in view under the header.
export const bodyRows = async (page) => (await paneRows(page)).slice(1);

// The pixels of one line of the pane.
export const lineHeight = (page) => page.$eval('#pane', (pane) => parseFloat(getComputedStyle(pane).getPropertyValue('--line')));

export const focusedId = (page) => page.evaluate(() => document.activeElement?.id || document.activeElement?.classList[0]);

// The message under the field, once it is shown.
export async function problemText(page) {
  await page.waitForSelector('#problem:not([hidden])');
  return page.textContent('#problem');
}

// Whether the line above the table marks it as the earlier expression's.
export const markedEarlier = (page) => page.$eval('#table-of', (line) => line.classList.contains('earlier'));

// Types the expression into the field as a user would, and presses Enter.
export async function generate(page, expression) {
  await page.fill('#expression', '');
  await page.focus('#expression');
  await page.keyboard.insertText(expression);
  await page.keyboard.press('Enter');
}

// Waits until the dialog of that id has closed and given the focus back.
export const closed = (page, id) =>
  page.waitForFunction((dialog) => {
    const box = document.getElementById(dialog);
    return !box.open && !box.contains(document.activeElement);
  }, id);

// The open message box's text, once it is open.
export async function messageText(page) {
  await page.waitForSelector('#message[open]');
  return page.textContent('#message-text');
}

// Twenty-five variables, the most a table can have: the letters but T and F, and [.
export const AllVariables = [...'abcdeghijklmnopqrsuvwxyz['];

export const waitForTable = (page) => page.waitForFunction(() => document.querySelector('#pane [role="row"]'));

// The largest chunk a save may write: a chunk of rows, or one with the header.
export const ChunkLimit = (1 << 20) + 64;

// For init: no file picker, so that the page falls back to a download. Every
// Blob part is recorded.
export function withoutPicker() {
  delete window.showSaveFilePicker;
  window.blobParts = [];
  const BrowserBlob = window.Blob;
  window.Blob = class extends BrowserBlob {
    constructor(parts = [], options) {
      super(parts, options);
      for (const part of parts) window.blobParts.push(part instanceof BrowserBlob ? 'Blob' : part.length);
    }
  };
}

// For init: a file picker whose file records, for each chunk written, its size
// and its SHA-256, and the picker's options; how it ends is set by
// window.pickerEnds.
export function fakePicker() {
  window.saved = { options: null, sizes: [], digests: [], closed: false, aborted: false };
  window.pickerEnds = 'close';
  const hex = (buffer) => [...new Uint8Array(buffer)].map((byte) => byte.toString(16).padStart(2, '0')).join('');
  window.showSaveFilePicker = async (options) => {
    window.saved.options = options;
    if (window.pickerEnds === 'cancel') throw new DOMException('The user aborted a request.', 'AbortError');
    return {
      createWritable: async () => ({
        write: async (chunk) => {
          if (window.pickerEnds === 'write fails') throw new DOMException('The disk is full.', 'QuotaExceededError');
          window.saved.sizes.push(chunk.length);
          window.saved.digests.push(hex(await crypto.subtle.digest('SHA-256', chunk)));
        },
        close: async () => {
          window.saved.closed = true;
        },
        abort: async () => {
          window.saved.aborted = true;
        },
      }),
    };
  };
}

// Chromium drops, without a word, a page's eleventh download of a burst that
// comes less than a second after the burst's first: a test that made more in
// one page would wait for a download that never comes, or not, as fast as the
// machine runs it. No page may make more, and a test that tries fails at once.
export const DownloadsPerPage = 10;
const downloadsMade = new WeakMap();

// The download that save() starts: { name, bytes }.
export async function downloadOf(page, save) {
  const made = (downloadsMade.get(page) ?? 0) + 1;
  assert.ok(made <= DownloadsPerPage, `download ${made} of one page, more than Chromium is sure to let through`);
  downloadsMade.set(page, made);
  const [download] = await Promise.all([page.waitForEvent('download'), save()]);
  return { name: download.suggestedFilename(), bytes: readFileSync(await download.path()) };
}

// For init: the clipboard records what the page writes (window.copied).
export function recordClipboard() {
  window.copied = [];
  Object.defineProperty(navigator, 'clipboard', {
    value: { writeText: async (text) => { window.copied.push(text); } },
    configurable: true,
  });
}

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// What axe-core finds on the page as it stands, under WCAG 2.1 A and AA and
// its best practices: [{ id, impact, targets }].
export async function accessibilityFaults(page) {
  if (!(await page.evaluate(() => Boolean(window.axe)))) await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const { violations } = await window.axe.run(document, {
      runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'] },
    });
    return violations.map(({ id, impact, nodes }) => ({ id, impact, targets: nodes.map((node) => node.target.join(' ')) }));
  });
}
