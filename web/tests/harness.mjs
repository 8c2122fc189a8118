// What the page's tests share: the machine's Chromium driven by playwright-core
// (its own browser downloads are not used), a page that fails its test on any
// console error or any request beyond its own load, quorvane-cli to compare
// with, and screenshots.
//
// From the environment (set by CTest): QUORVANE_PAGE, the built quorvane.html;
// QUORVANE_CLI, the host build's quorvane-cli; QUORVANE_SCREENSHOTS, a folder.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { accessSync, constants, mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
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
    // A download made in the page is a blob: URL, which goes to no network.
    if (request.url() !== url && !request.url().startsWith('blob:')) problems.push(`request: ${request.url()}`);
  });
  if (init) await page.addInitScript(init);
  try {
    await page.goto(url);
    await body(page);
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

// The last line of quorvane-cli's table, read as it streams (a 25-variable table is 1.8 GB).
export function cliLastLine(expression) {
  const tail = execFileSync('sh', ['-c', '"$0" -- "$1" | tail -n 1', cliPath, expression]);
  return tail.toString('latin1').replace(/\r?\n$/, '');
}

export async function screenshot(page, name) {
  mkdirSync(screenshots, { recursive: true });
  await page.screenshot({ path: join(screenshots, `${name}.png`) });
}

// The pane's rows in the document, as [line number from 1, text].
export function paneRows(page) {
  return page.$$eval('#pane [role="row"]', (rows) => rows.map((row) => [Number(row.getAttribute('aria-rowindex')), row.textContent]));
}

export const focusedId = (page) => page.evaluate(() => document.activeElement?.id || document.activeElement?.className);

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
